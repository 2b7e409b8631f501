#pragma once
// The form of the base family's meter configuration. The meter's type
// designation encodes the configuration at fixed positions: the form reads
// the configuration out of it and every edit writes the designation's
// characters and the matching model parts itself, so the pane never writes
// a value text back (isModified is false).
#include <cstdint>
#include <memory>

#include "ui/Painter.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/MeterComboBoxes.h"
#include "views/controls/StatusComboBox.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/Res2ndGenView.h"

class ConfigurationModel;
class DD_Helper;

class ConfigurationView : public ConfigurationBaseView {
public:
    static constexpr int kTemplateId = 25474;
    // Hardware
    static constexpr int kMeasurementId = 25478;
    static constexpr int kFirmwareId = 25486;
    static constexpr int kNetworkId = 25475;
    static constexpr int kConnectionId = 25476;
    static constexpr int kAccuracyId = 25477;
    static constexpr int kSensorLabelId = 25800;
    static constexpr int kSensorId = 25510;
    static constexpr int kRangeId = 25483;
    static constexpr int kImaxLabelId = 25460;
    static constexpr int kImaxId = 25484;
    static constexpr int kBasicCurrentId = 25482;
    static constexpr int kStartLabelId = 26421;
    static constexpr int kStartModeId = 26419;
    static constexpr int kStartCurrentId = 26420;
    static constexpr int kStartUnitId = 26422;
    static constexpr int kFrequencyLabelId = 26570;
    static constexpr int kFrequencyId = 26566;
    static constexpr int kInterfaceLabelId = 25596;
    static constexpr int kInterfaceId = 25500;
    static constexpr int kDisplayId = 25488;
    static constexpr int kSymmetricalLabelId = 26250;
    static constexpr int kSymmetricalId = 26249;
    static constexpr int kTamperLabelId = 26262;
    static constexpr int kTamperId = 26251;
    static constexpr int kCoverLine1Id = 26547;
    static constexpr int kCoverLine2Id = 26548;
    static constexpr int kCoverLabelId = 26603;
    static constexpr int kCoverId = 26604;
    static constexpr int kAlertLabelId = 26534;
    static constexpr int kAlertId = 25588;
    static constexpr int kDesignationId = 25491;
    static constexpr int kMeterTypeId = 25501;
    // Smart grid
    static constexpr int kSmartGroupId = 26670;
    static constexpr int kSmartId = 26697;
    static constexpr int kSmartLabelId = 26622;
    static constexpr int kNetworkMeasLabelId = 26619;
    static constexpr int kNetworkMeasId = 26611;
    static constexpr int kAlarmsLabelId = 26620;
    static constexpr int kAlarmsId = 26612;
    static constexpr int kLightingLabelId = 26621;
    static constexpr int kLightingId = 26671;
    static constexpr int kMinMaxVoltagesId = 26623;
    // Software
    static constexpr int kSoftwareGroupId = 26693;
    static constexpr int kUnLabelId = 26695;
    static constexpr int kUnId = 25487;
    static constexpr int kUnRangeLabelId = 25495;
    static constexpr int kUnRangeId = 25496;
    static constexpr int kLedLabelId = 26696;
    static constexpr int kLedId = 25498;
    static constexpr int kR2LabelId = 26705;
    static constexpr int kR2Id = 25485;
    static constexpr int kTarifficationLabelId = 26706;
    static constexpr int kTarifficationId = 25479;
    static constexpr int kTariffControlLabelId = 26707;
    static constexpr int kTariffControlId = 25481;
    static constexpr int kMemoryGroupId = 25649;
    static constexpr int kControlTableId = 25493;
    static constexpr int kDemandMonitoringId = 25490;
    static constexpr int kTotalPagesId = 25650;
    static constexpr int kInstantaneousId = 25489;
    static constexpr int kEventLogLabelId = 25525;
    static constexpr int kEventLogId = 25502;
    static constexpr int kEventPagesId = 25506;
    static constexpr int kEventRangeId = 25509;
    static constexpr int kEventEntriesId = 25651;
    static constexpr int kEventUnitId = 25666;
    static constexpr int kPrimaryValuesLabelId = 26606;
    static constexpr int kPrimaryValuesId = 26607;
    static constexpr int kStoredLabelId = 25812;
    static constexpr int kStoredId = 25492;
    static constexpr int kStoredPagesId = 25504;
    static constexpr int kStoredRangeId = 25507;
    static constexpr int kStoredEntriesId = 25652;
    static constexpr int kStoredUnitId = 25667;
    static constexpr int kPowerFactorId = 25497;
    static constexpr int kProfileLabelId = 25813;
    static constexpr int kProfileId = 25499;
    static constexpr int kProfilePagesId = 25505;
    static constexpr int kProfileRangeId = 25508;
    static constexpr int kProfileDaysId = 25653;
    static constexpr int kProfileUnitId = 25668;
    static constexpr int kSmsLabelId = 25526;
    static constexpr int kSmsId = 25503;
    static constexpr int kProfile2LabelId = 26539;
    static constexpr int kProfile2Id = 26540;
    static constexpr int kProfile2PagesId = 26503;
    static constexpr int kProfile2RangeId = 26542;
    static constexpr int kProfile2DaysId = 26544;
    static constexpr int kProfile2UnitId = 26545;
    static constexpr int kCtVtLabelId = 26240;
    static constexpr int kCtVtId = 26239;
    static constexpr int kMagnitudeLabelId = 26261;
    static constexpr int kMagnitudeId = 26260;
    static constexpr int kReactiveCalcLabelId = 26532;
    static constexpr int kReactiveCalcId = 26533;
    static constexpr int kQualityLabelId = 26535;
    static constexpr int kQualityId = 26537;
    static constexpr int kQualityTextId = 26546;
    static constexpr int kLossesLabelId = 26800;
    static constexpr int kLossesId = 26799;
    static constexpr int kSummationLabelId = 26536;
    static constexpr int kSummationId = 26538;
    static constexpr int kCalendarLabelId = 26241;
    static constexpr int kCalendarId = 25457;
    static constexpr int kConfigurationIdLabelId = 26710;
    static constexpr int kConfigurationIdId = 25494;
    // Extension board
    static constexpr int kBoardGroupId = 26694;
    static constexpr int kBoardId = 25480;

    // Messages
    static constexpr unsigned kRangeTextPhaseId = 27735;
    static constexpr unsigned kRangeTextLineId = 27736;
    static constexpr unsigned kVoltageOutsideId = 27737;
    static constexpr unsigned kEventPagesTextId = 27809;
    static constexpr unsigned kTotalPagesTextId = 27810;
    static constexpr unsigned kCalendarQuestionId = 27838;
    static constexpr unsigned kQualityTextThdId = 27869;
    static constexpr unsigned kQualityTextTthdId = 27870;

    ConfigurationView(ConfigurationModel* model, ui::Window* parent);
    ~ConfigurationView() override;
    static void registerTemplate();

    CString getValueString() const override;
    void notifyValueChanged() override;
    void refreshFromModel(const CString& text) override;
    void afterRefresh() override;
    void enableControls(bool enable) override;
    bool isModified() const override { return false; }
    void switchConfiguration(const CString& configuration) override;

    ui::Window* item(int id) const { return contentControl(id); }
    GroupComboBox* groupBox(int id) const;

protected:
    bool onContentNotify(const ui::Notification& n) override;

private:
    // What the meter boxes read of the model.
    class Queries : public ConfigurationQueries {
    public:
        explicit Queries(const ConfigurationModel* model) : m_model(model) {}
        int getConfigurationKind() const override;
        CString getR2Items() const override;
        std::int64_t getBasicCurrent() const override;
        std::int64_t getNominalVoltageRange() const override;

    private:
        const ConfigurationModel* m_model;
    };

    DD_Helper* helper() const { return m_helper; }
    bool isNormalMode() const;
    bool isTreeMode() const;
    bool isTwoPhase() const;
    bool isRogowskiB40() const;
    bool hasPrimaryValues() const;
    bool isWideRange() const;

    // --- option groups and availability
    void attachCurrentBoxes(bool primaryValues);
    bool updateCurrentSensor();
    void selectNominalRangeGroup();
    void selectDisplayGroup(std::int64_t range);
    void selectAccuracyGroup();
    void selectExtensionBoardGroup();
    void selectBasicCurrentGroup();
    void selectFrequencyGroup();
    bool isSymmetricalTerminalsAvailable() const;
    bool isExtendedReactiveAvailable() const;
    bool isAntiTamperingAvailable() const;
    void showVoltageLimits();
    void refreshStartCurrent();
    void layoutSmartGridGroup(bool enable);
    // Lengthens the designation up to the position first: blanks, but a
    // "G" at 25, the calendar base's default.
    void setDesignationChar(int position, char c);
    CString designation() const;
    void writeDesignation(const CString& text);
    void showDesignationTexts();
    // The designation texts shown, the objects it configures activated.
    void publish();
    char tamperDigit() const;
    void clearAntiTampering();
    void clearSymmetricalTerminals();
    void setNominalVoltage(long volts);
    void setSmartGridFeatures(bool on);
    void copyEventMasks(const char* from, const char* to);

    // --- edits
    void onCheckClicked(int id);
    void onBoxChanged(int id);
    void onFirmwareChanged();
    void onRangeChanged();
    void onNetworkChanged();
    void onConnectionChanged();
    void onCalendarChanged();
    void onNominalVoltageKillFocus();
    void onStartCurrentKillFocus();
    void onMemoryKillFocus(int id);
    // The typed number fields and the ranges they take, from the meter's
    // limits and pages.
    StatusEdit* numberField(int id) const;
    // What the program puts into a number field, judged by its range.
    void showNumber(int id, const CString& text);
    void bindNominalVoltageRange();
    void bindPageRanges();
    // While a number is typed, the one the field held; a text the program
    // put there that is no number reads as 0.
    long numberIn(int id) const;
    // The number at the start of the selected entry of the meter constants;
    // 0 without one.
    long selectedMeterConstant() const;
    void refreshMemoryRows();

public:
    // True fills the memory rows from the model; false checks the page
    // counts and lays the memory out again.
    void updateMemoryLayout(bool fromModel);

private:

    ConfigurationModel* m_model;
    DD_Helper* m_helper;
    Queries m_queries;
    ui::Font m_meterTypeFont;
    mutable GroupComboBox m_measurement{false, false};
    mutable GroupComboBox m_firmware{false, false};
    mutable GroupComboBox m_network{false, true};
    mutable GroupComboBox m_connection{false, false};
    mutable AccuracyComboBox m_accuracy;
    mutable GroupComboBox m_sensor{false, true};
    mutable GroupComboBox m_range{false, false};
    mutable ImaxComboBox m_imax;
    mutable GroupComboBox m_basicCurrent{false, false};
    mutable GroupComboBox m_startMode{false, true};
    StatusEdit m_startCurrent{false};
    mutable StatusEdit m_un{false};
    mutable StatusEdit m_eventPages{false};
    mutable StatusEdit m_storedPages{false};
    mutable StatusEdit m_profile2Pages{false};
    RangeSpec m_unRange{"INT=0;0"};
    RangeSpec m_eventPagesRange{"INT=1;1"};
    RangeSpec m_storedPagesRange{"INT=1;1"};
    RangeSpec m_profile2PagesRange{"INT=50;5000"};
    mutable GroupComboBox m_frequency{false, true};
    mutable GroupComboBox m_display{false, true};
    mutable R2ComboBox m_r2;
    mutable GroupComboBox m_tariffControl{false, true};
    mutable GroupComboBox m_losses{false, true};
    mutable GroupComboBox m_calendar{false, true};
    mutable GroupComboBox m_board{false, false};
    GroupWindowContainer m_smartSet;
    GroupWindowContainer m_softwareSet;
    GroupWindowContainer m_boardSet;
    int m_smartHeight = 0;
    bool m_setsCollected = false;
    // The smart-grid relayout: asked for by a firmware change, done by the
    // next enableControls.
    std::uint8_t m_relayout = 0;
    std::uint8_t m_relayoutPending = 0;
    bool m_enabled = true;
    // While the form fills its controls their reports are no user's edits.
    bool m_loading = false;
};
