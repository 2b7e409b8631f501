#pragma once
// The software configuration form of the QJ family. The meter keeps it as
// one letter text: the configuration class at position 0 and a letter per
// feature, upper case for on. The form shows the class as radio buttons,
// keeps the class defaults and visibility, and composes the text back,
// cut to the length the firmware knows.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class SoftwareConfigQJModel;

class SoftwareConfigQJView : public Res2ndGenView {
public:
    static constexpr int kTemplateId = 25467;
    // The class radio buttons, C.2 to C.8.
    static constexpr int kClassIds[] = {26081, 25540, 25539, 26350, 25531};
    static constexpr int kFunctionalRangeId = 25718;
    static constexpr int kTariffControlId = 25457;
    static constexpr int kControlLogicId = 25533;
    static constexpr int kEnergyProfileId = 25712;
    static constexpr int kSnapshotId = 26079;
    static constexpr int kVoltageDipsId = 25591;
    static constexpr int kThdId = 25824;
    static constexpr int kThdEnergyId = 26387;
    static constexpr int kInstantaneousId = 25536;
    static constexpr int kLossesId = 25590;
    static constexpr int kPowerMonitoringId = 25537;
    static constexpr int kCtVtId = 25710;
    static constexpr int kSinglePhasesId = 25588;
    static constexpr int kApparentId = 25589;
    static constexpr int kFrequencyId = 25535;
    static constexpr int kProfile2Id = 26360;
    static constexpr int kSlidingDemandId = 26527;
    static constexpr int kDemandLabelId = 26317;
    static constexpr int kDemandId = 26316;
    static constexpr int kSubsetId = 26078;
    static constexpr int kNetEnergyId = 26351;
    static constexpr int kQuadrantLabelId = 25721;
    static constexpr int kQuadrantId = 25716;
    static constexpr int kCalendarLabelId = 26359;
    static constexpr int kCalendarId = 26321;
    static constexpr int kContactsLabelId = 25720;
    static constexpr int kContactsId = 25715;
    static constexpr int kBypassId = 25530;
    static constexpr int kSoftwareIdId = 25532;
    static constexpr int kMeterTypeId = 25711;
    static constexpr unsigned kEnergyProfileTextId = 25039;
    static constexpr unsigned kStoredValuesTextId = 25040;
    static constexpr unsigned kClassQuestionId = 27769;
    static constexpr unsigned kClassQuestionAbtId = 27844;
    static constexpr int kClassC2 = 0;
    static constexpr int kClassC4 = 1;
    static constexpr int kClassC6 = 2;
    static constexpr int kClassC7 = 3;
    static constexpr int kClassC8 = 4;
    static constexpr int kMinimumLength = 20;

    SoftwareConfigQJView(SoftwareConfigQJModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;
    int getSelectedClass() const { return m_class; }
    // The verdict of the Functional Range frame on the meter's class.
    bool isFunctionalRangeValid() const { return m_classValid; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    bool isWritable() const;
    bool isInParameterTree() const;
    bool isH00() const;
    bool isRailway() const;
    int checkedClass() const;
    void showClass(int index);
    void applyConfigClass(bool reset);
    void updateDemandGroup();
    void updateTariffControlGroup();
    void onConfigClassClicked();
    // The composed text goes back to the model once the current message is
    // handled, and only when it differs from the model's.
    void postNotify();
    void setShown(int id, bool shown);
    int selectedIndex(int id) const;
    void selectIndex(int id, int index);

    SoftwareConfigQJModel* m_model;
    DD_Helper* m_helper;
    int m_class = -1;
    bool m_classValid = true;
    mutable GroupComboBox m_tariffControl{true, false};
    mutable GroupComboBox m_demand{false, true};
    mutable GroupComboBox m_calendar{false, true};
};
