/*
 * Declares the form as a ConfigurationBaseView whose overrides carry values both ways between the
 * controls and the model. Choices that depend on option groups are GroupComboBox members, while
 * housing, transmitting contacts and display are plain combo boxes looked up by id, so code that
 * changes a choice must know which kind it deals with.
 */
#pragma once
// The hardware configuration form of the QJ family. Most choices are
// characters of the meter's type designation, which the form rewrites in
// place and sends back with the firmware, the transmitting contacts, the
// frequency and the network type.
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"

class DD_Helper;
class HardwareConfigQJModel;

class HardwareConfigQJView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 25465;
    static constexpr int kHousingId = 25544;
    static constexpr int kNetworkId = 25548;
    static constexpr int kConnectionId = 25457;
    static constexpr int kAccuracyId = 25543;
    static constexpr int kContactsId = 25550;
    static constexpr int kFrequencyId = 25551;
    static constexpr int kSupplyVoltageId = 25708;
    static constexpr int kSupplyTypeId = 25707;
    static constexpr int kQualityLabelId = 26318;
    static constexpr int kQualityId = 25549;
    static constexpr int kDisplayId = 25545;
    static constexpr int kConfigurationIdId = 25547;
    static constexpr int kFirmwareId = 25709;
    static constexpr int kReplaceTextId = 25731;
    static constexpr unsigned kNetworkQuestionId = 27846;
    // The designation is rewritten up to this length.
    static constexpr int kDesignationLength = 12;

    HardwareConfigQJView(HardwareConfigQJModel* model, ui::Window* parent);
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    void switchConfiguration(const CString& configuration) override;

    ui::Window* item(int id) const { return contentControl(id); }
    // Returns null for an id without a group box. The pointer leads to a member of this view and
    // must not outlive it.
    GroupComboBox* groupBox(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // False when there is no model.
    bool isReadOnly() const;
    void updateNetworkGroups();
    void updateSupplyGroups();
    void onConnectionTypeChanged();
    void onNetworkTypeChanged();
    int selectedIndex(int id) const;
    void selectIndex(int id, int index);

    // Can be null, since the constructor accepts a null model and then leaves the boxes unfilled.
    // The methods test it before use.
    HardwareConfigQJModel* m_model;
    DD_Helper* m_helper;
    // Mutable because groupBox is const yet hands out pointers through which the boxes are
    // changed.
    mutable GroupComboBox m_network{false, true};
    mutable GroupComboBox m_connection{false, true};
    mutable GroupComboBox m_accuracy{false, true};
    mutable GroupComboBox m_frequency{false, true};
    mutable GroupComboBox m_supplyVoltage{false, true};
    mutable GroupComboBox m_supplyType{false, true};
    mutable GroupComboBox m_quality{false, true};
    mutable GroupComboBox m_firmware{false, true};
};
