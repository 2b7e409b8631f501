/*
 * Declares a view that owns its lists, edits and both feature editors by value, and reaches a
 * model and a helper through plain pointers. Framework calls arrive through the overrides, while
 * the private handlers split the reactions by the choice that changed. The public apply methods
 * and the accessors let other code run the rules or reach a control directly. Rules read the
 * choices through flags(), which takes them afresh on each call, whereas the fields beside the
 * controls keep state between calls.
 */
#pragma once
// The form of the Tav family's meter configuration, and of its Kelban
// variant (fixed for the form's life). Every choice narrows the items the
// other lists offer; the meter's feature set is edited in one of two
// embedded editors. Questions are asked only from the user's own picks, and
// work that a refresh would report or write is posted.
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/editors/CFF_KELBAN.h"
#include "views/editors/CFF_TAV.h"
#include "views/framework/Res2ndGenView.h"

// Pointers need only these names, so users of the header don't depend on either definition. Code
// that dereferences or deletes one must include the full type.
class ConfigurationTAVModel;
class DD_Helper;

class ConfigurationTAVView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 25622;
    static constexpr int kFirmwareId = 25903;
    static constexpr int kMeasurementId = 25901;
    static constexpr int kNetworkId = 25902;
    static constexpr int kConnectionId = 25904;
    static constexpr int kAccuracyId = 25905;
    static constexpr int kVoltageRangeId = 25907;
    static constexpr int kBasicCurrentId = 25908;
    static constexpr int kMaximumCurrentId = 25909;
    // A label's id can't be computed from its control's id by one fixed offset: 25911 and 26459
    // are 548 apart, as are 25912 and 26460, but 26441 and 26442 differ by 1.
    static constexpr int kInterfaceId = 25911;
    static constexpr int kInterfaceLabelId = 26459;
    static constexpr int kUnId = 25914;
    static constexpr int kUnRangeId = 25916;
    static constexpr int kLedId = 25917;
    static constexpr int kFrequencyId = 25695;
    static constexpr int kR2Id = 25918;
    static constexpr int kBoardGroupId = 25988;
    static constexpr int kBoardId = 25951;
    static constexpr int kBoardInterfaceId = 25912;
    static constexpr int kBoardInterfaceLabelId = 26460;
    static constexpr int kTariffControlId = 25920;
    static constexpr int kStartCurrentId = 26175;
    static constexpr int kStartModeId = 25457;
    static constexpr int kFunctionalRangeId = 26441;
    static constexpr int kFunctionalRangeLabelId = 26442;
    static constexpr int kEditorPlaceholderId = 25969;

    static constexpr unsigned kInterfaceTextId = 14699;
    static constexpr unsigned kRangeTextPhaseId = 27735;
    static constexpr unsigned kRangeTextLineId = 27736;
    static constexpr unsigned kFunctionalRangeQuestionId = 27847;
    static constexpr unsigned kNetworkQuestionId = 29950;

    ConfigurationTAVView(ConfigurationTAVModel* model, ui::Window* parent);
    ~ConfigurationTAVView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    // The empty body replaces the base behaviour for this step and does not call it.
    void afterRefresh() override {}
    void enableControls(bool enable) override;
    void switchConfiguration(const CString& configuration) override;
    bool isConfigurationValid() const;

    // The group of meter constants the current choices allow.
    int selectR2Group() const;
    void applyDependencies(bool fromRefresh);
    void applyFunctionalRange(bool forced);

    bool isKelbanMode() const { return m_kelban; }
    ui::Window* item(int id) const { return contentControl(id); }
    // Takes one of the control ids above. The nominal voltage and start current are StatusEdit
    // members, not GroupComboBox, so they have accessors of their own.
    GroupComboBox* groupBox(int id) const;
    StatusEdit& startCurrent() { return m_startCurrent; }
    StatusEdit& nominalVoltage() { return m_un; }
    // Both editors exist in either mode and neither accessor checks it, so ask isKelbanMode()
    // first. The references last only as long as the view.
    CFF_TAV& tavEditor() { return m_tav; }
    CFF_KELBAN& kelbanEditor() { return m_kelbanEditor; }

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // The choices the rules read, taken from the lists now.
    struct Flags;
    // Returned by value, so a result kept across a list change is stale. Flags is incomplete here
    // and must be defined before the body of flags() or a call to it.
    Flags flags() const;
    CString value(int id) const;
    bool isParaTree() const;
    bool isVersion5Line(const CString& version) const;
    void showStartCurrentRange(bool withSpec);

    void onFirmwareVersionChanged();
    void onNetworkTypeChanged();
    void onConnectionTypeChanged();
    void onStartCurrentModeChanged();
    void onNominalVoltageRangeChanged();
    void onFunctionalRangeChanged();

    // Neither pointer has an initialiser, unlike the flags below, so the constructor must set both
    // before they are read.
    ConfigurationTAVModel* m_model;
    DD_Helper* m_helper;
    bool m_kelban = false;
    bool m_enabled = true;
    bool m_loading = false;
    int m_startCurrentSpec = 0;
    CString m_lastVoltageRange;
    // The controls are mutable because const members such as groupBox() hand out non-const
    // pointers; a const method here may therefore still change what a control shows.
    mutable GroupComboBox m_firmware{true, true};
    mutable GroupComboBox m_measurement{false, true};
    mutable GroupComboBox m_network{false, true};
    mutable GroupComboBox m_connection{false, true};
    mutable GroupComboBox m_accuracy{false, true};
    mutable GroupComboBox m_voltageRange{false, true};
    mutable GroupComboBox m_basicCurrent{false, true};
    mutable GroupComboBox m_maximumCurrent{false, true};
    mutable GroupComboBox m_interface{false, true};
    mutable StatusEdit m_un{false};
    mutable GroupComboBox m_led{false, true};
    mutable GroupComboBox m_frequency{false, true};
    mutable GroupComboBox m_r2{true, true};
    mutable GroupComboBox m_board{false, true};
    mutable GroupComboBox m_boardInterface{false, true};
    mutable GroupComboBox m_tariffControl{true, true};
    mutable StatusEdit m_startCurrent{false};
    mutable GroupComboBox m_startMode{true, false};
    mutable GroupComboBox m_functionalRange{false, true};
    // Declared last, the editors are built after the lists and destroyed before them; reordering
    // the members changes that.
    mutable CFF_TAV m_tav;
    mutable CFF_KELBAN m_kelbanEditor;
};
