#pragma once
// The feature set of an ordinary Tav meter: one check box per optional
// feature and a few lists, exchanged with the configuration view as letter
// flags (upper case on, lower case off). Which features are offered
// follows the firmware version the view has chosen, else the meter's own.
#include "ui/Painter.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/controls/StatusComboBox.h"
#include "views/framework/Res2ndGenView.h"
#include "views/framework/SubDlgView.h"

class ConfigurationTAVModel;
class DD_Helper;

class CFF_TAV : public SubDlgView {
public:
    static constexpr int kTemplateId = 25624;
    static constexpr int kTarifficationId = 25972;
    static constexpr int kLoadProfileId = 25971;
    static constexpr int kStoredValuesId = 25968;
    static constexpr int kDemandId = 25977;
    static constexpr int kSmsId = 25588;
    static constexpr int kAlertLedId = 26056;
    static constexpr int kDistortionId = 26443;
    static constexpr int kLoadProfile2Id = 26445;
    static constexpr int kCoincidentalId = 26444;
    static constexpr int kQualityId = 25979;
    static constexpr int kFraudId = 25978;
    static constexpr int kFrontCoverId = 25986;
    static constexpr int kTerminalCoverId = 25987;
    static constexpr int kStrongFieldId = 25985;
    static constexpr int kMaxLoadId = 26524;
    static constexpr int kMaxLoadLine1Id = 26525;
    static constexpr int kMaxLoadLine2Id = 26526;
    static constexpr int kLossesId = 26446;
    static constexpr int kReactiveId = 26447;
    static constexpr int kCalendarId = 25457;
    static constexpr int kConfigurationIdId = 25975;
    static constexpr int kMeterTypeId = 25976;
    static constexpr int kMemoryGroupId = 26512;
    static constexpr int kMemoryId = 26513;
    static constexpr int kCapacity1Id = 26516;
    static constexpr int kCapacity2Id = 26517;
    static constexpr unsigned kCalendarQuestionId = 27838;

    CFF_TAV();
    static void registerTemplate();

    void setModel(ConfigurationTAVModel* model);
    // The firmware chosen in the view; a reading forgets it again.
    void setFirmwareVersion(const CString& version) { m_firmware = version; }
    void setFunctionalRange(const CString& letter) { m_functionalRange = letter; }
    // Presets (true) or locks (false) the features of a functional range.
    void applyFunctionalRange(bool preset, const CString& letter);
    bool isMarkOptionSet() const;

    CString getValueText() const override;
    void setValueText(const CString& text) override;
    void enable(bool on) override;
    bool isValid() const override;
    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;

    GroupComboBox& tariffication() { return m_tariffication; }
    GroupComboBox& calendar() { return m_calendar; }
    GroupComboBox& memory() { return m_memory; }
    const StatusButton& distortion() const { return m_distortion; }
    const StatusButton& reactive() const { return m_reactive; }

private:
    bool hasQueries() const { return m_helper != nullptr; }
    // P05 to P49, R05 on, or P50 on.
    bool isVersion5() const;
    // P05 to P49 or P50 on: the versions that show the second profile.
    bool showsVersion5Features() const;
    bool isVersion6() const;
    bool hasBothProfiles() const;
    void enableFraudDependents();
    void setMemorySplit();
    void refreshCapacities();

    ConfigurationTAVModel* m_model = nullptr;
    DD_Helper* m_helper = nullptr;
    mutable GroupComboBox m_tariffication{false, true};
    mutable GroupComboBox m_calendar{false, true};
    mutable GroupComboBox m_memory{false, true};
    mutable StatusButton m_distortion;
    mutable StatusButton m_reactive;
    ui::Font m_meterTypeFont = ConfigurationBaseView::meterTypeFont();
    // Fields without a control, carried through the text.
    bool m_carriedV = false;
    bool m_carriedA = false;
    CString m_configurationId;
    CString m_meterType;
    CString m_calendarValue;
    CString m_firmware;
    CString m_functionalRange;
};
