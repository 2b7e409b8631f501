#include "views/forms/FormViews.h"

#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationTimeModel.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GSMInstallationMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CoincidentalDemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CurrentHourModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DemandRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyPulseCountRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyRegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityLedOKAModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityOKAModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityQJModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantitySummationModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasuredQuantityTAVModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PowerFactorConfigModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/UnbalanceMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageMonitorModelEx.h"
#include "viewmodelcat/resourcemodelbased/monitors/VoltageQualityMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalTestModeConfigModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeWindowModel.h"
#include "views/forms/communication/APNStructView.h"
#include "views/forms/timecontrol/ActiveControlSourcesView.h"
#include "views/forms/timecontrol/AstronomicalClockView.h"
#include "views/forms/measurement/BigDisplayResolutionView.h"
#include "views/forms/editors/BitView.h"
#include "views/forms/measurement/CTVTErrorCorrectionView.h"
#include "views/forms/monitors/CaptureObjectListView.h"
#include "views/forms/timecontrol/ClockSynchView.h"
#include "views/forms/measurement/CoincidentalDemandRegisterView.h"
#include "views/forms/communication/CommunicationSetupCUView.h"
#include "views/forms/communication/CommunicationSetupView.h"
#include "views/forms/configuration/ConfigurationBelmoraView.h"
#include "views/forms/configuration/ConfigurationCUView.h"
#include "views/forms/configuration/ConfigurationOKAView.h"
#include "views/forms/configuration/ConfigurationPlymaView.h"
#include "views/forms/configuration/ConfigurationTAVView.h"
#include "views/forms/configuration/ConfigurationView.h"
#include "views/forms/monitors/ControlInputAlertView.h"
#include "views/forms/timecontrol/ControlMatrixView.h"
#include "views/forms/measurement/CurrentHourView.h"
#include "views/forms/monitors/CurrentMonitorQJView.h"
#include "views/forms/monitors/CurrentMonitorView.h"
#include "views/forms/measurement/CustomerMagnitudeAdjustmentView.h"
#include "views/forms/timecontrol/DailyResetView.h"
#include "views/forms/timecontrol/DateTimeView.h"
#include "views/forms/timecontrol/DaylightSavingView.h"
#include "views/forms/monitors/DemandMonitorView.h"
#include "views/forms/measurement/DemandRegisterView.h"
#include "views/forms/measurement/DisplayFormatView.h"
#include "views/forms/measurement/DisplayListPlymaView.h"
#include "views/forms/measurement/DisplayListView.h"
#include "views/forms/measurement/DisplayResolutionView.h"
#include "views/forms/measurement/EnergyPulseCountRegisterView.h"
#include "views/forms/measurement/EnergyRegisterView.h"
#include "views/forms/monitors/EventTitleView.h"
#include "views/forms/monitors/EventView.h"
#include "views/forms/timecontrol/ExternalInputView.h"
#include "views/forms/timecontrol/ExternalResetView.h"
#include "views/forms/monitors/FieldDetectionSignalView.h"
#include "views/forms/communication/FormatedCommandView.h"
#include "views/forms/monitors/FrequencyMonitorView.h"
#include "views/forms/communication/GPRSRandomizationView.h"
#include "views/forms/communication/GSMFieldView.h"
#include "views/forms/monitors/GeneralMonitorView.h"
#include "views/forms/communication/GprsCsdSwitchingView.h"
#include "views/forms/configuration/HardwareConfigQJView.h"
#include "views/forms/communication/IDFormatView.h"
#include "views/forms/timecontrol/IntegrationPeriodView.h"
#include "views/forms/editors/LinkedEnumViewEx.h"
#include "views/forms/LorneView.h"
#include "views/forms/measurement/LossesResView.h"
#include "views/forms/measurement/LossesView.h"
#include "views/forms/communication/MBUSAddressView.h"
#include "views/forms/communication/MBUSConfigurationView.h"
#include "views/forms/communication/MBUSQuantityView.h"
#include "views/forms/measurement/MeasuredQuantityLedOKAView.h"
#include "views/forms/measurement/MeasuredQuantityOKAView.h"
#include "views/forms/measurement/MeasuredQuantityQJView.h"
#include "views/forms/measurement/MeasuredQuantitySummationView.h"
#include "views/forms/measurement/MeasuredQuantityTAVView.h"
#include "views/forms/measurement/MeasuredQuantityView.h"
#include "views/forms/timecontrol/MeterResetView.h"
#include "views/forms/monitors/MissingCurrentView.h"
#include "views/forms/monitors/MissingVoltageView.h"
#include "views/forms/ModemResetView.h"
#include "views/forms/communication/ModemTimeWindowView.h"
#include "views/forms/timecontrol/MultiActionSchedulerView.h"
#include "views/forms/monitors/OperatingTimeView.h"
#include "views/forms/communication/PINView.h"
#include "views/forms/communication/PassWordInhibitionView.h"
#include "views/forms/measurement/PowerFactorConfigView.h"
#include "views/forms/monitors/PowerFactorMonitorView.h"
#include "views/forms/monitors/PowerMonitorView.h"
#include "views/forms/communication/PredefinedModemSettingsView.h"
#include "views/forms/measurement/PrimaryValuesQJView.h"
#include "views/forms/measurement/PrimaryValuesView.h"
#include "views/forms/generic/RStringView.h"
#include "views/forms/generic/RWStringView.h"
#include "views/forms/timecontrol/RefEnumView.h"
#include "views/forms/measurement/RegisterValueView.h"
#include "views/forms/timecontrol/ResetStartTimeView.h"
#include "views/forms/Resource2ndGenTestView.h"
#include "views/forms/communication/SMSTestView.h"
#include "views/forms/monitors/SealingForLifeView.h"
#include "views/forms/communication/SecondChannelMediumView.h"
#include "views/forms/communication/ShortMessageView.h"
#include "views/forms/communication/SignalStrengthProfileView.h"
#include "views/forms/editors/SimpleValueView.h"
#include "views/forms/editors/SimpleView.h"
#include "views/forms/configuration/SoftwareConfigQJView.h"
#include "views/forms/measurement/StartingLoadView.h"
#include "views/forms/monitors/TemperatureMonitorView.h"
#include "views/forms/communication/TerminalFunctionalityView.h"
#include "views/forms/timecontrol/TerminalTestModeConfigView.h"
#include "views/forms/timecontrol/TerminalView.h"
#include "views/forms/timecontrol/TimeWindowView.h"
#include "views/forms/timecontrol/TouDlg.h"
#include "views/forms/monitors/UnbalanceMonitorView.h"
#include "views/forms/editors/ValueEnumView.h"
#include "views/forms/monitors/VoltageMonitorView.h"
#include "views/forms/monitors/VoltageMonitorViewEx.h"
#include "views/forms/monitors/VoltageQualityMonitorView.h"
#include "views/framework/ViewRegistry.h"

namespace {

// The factory hands every form its model as a node; a model of another
// class gets no form (the factory falls back).
template <class View, class Model>
void registerForm(const char* className)
{
    registerViewClass(className, [](const ViewArgs& a) -> GroupView* {
        auto* model = dynamic_cast<Model*>(a.model);
        return model ? new View(model, a.parent) : nullptr;
    });
}

} // namespace

void registerFormViews()
{
    SimpleView::registerTemplate();
    registerForm<SimpleView, SimpleModel>("SimpleView");
    registerForm<BitView, BitModel>("BitView");
    ValueEnumView::registerTemplate();
    registerForm<ValueEnumView, ValueEnumModel>("ValueEnumView");
    LorneView::registerTemplate();
    registerForm<LorneView, LorneModel>("LorneView");
    RefEnumView::registerTemplate();
    registerForm<RefEnumView, RefEnumModel>("RefEnumView");
    ClockSynchView::registerTemplate();
    registerForm<ClockSynchView, ClockSynchModel>("ClockSynchView");
    IntegrationPeriodView::registerTemplate();
    registerForm<IntegrationPeriodView, IntegrationPeriodModel>("IntegrationPeriodView");
    ActiveControlSourcesView::registerTemplate();
    registerForm<ActiveControlSourcesView, ActiveControlSourcesModel>("ActiveControlSourcesView");
    ConfigurationView::registerTemplate();
    registerForm<ConfigurationView, ConfigurationModel>("ConfigurationView");
    EnergyRegisterView::registerTemplate();
    registerForm<EnergyRegisterView, EnergyRegisterModel>("EnergyRegisterView");
    DemandRegisterView::registerTemplate();
    registerForm<DemandRegisterView, DemandRegisterModel>("DemandRegisterView");
    DisplayFormatView::registerTemplate();
    registerForm<DisplayFormatView, DisplayFormatModel>("DisplayFormatView");
    MeasuredQuantityView::registerTemplate();
    registerForm<MeasuredQuantityView, MeasuredQuantityModel>("MeasuredQuantityView");
    DisplayListView::registerTemplate();
    registerForm<DisplayListView, DisplayListModel>("DisplayListView");
    CaptureObjectListView::registerTemplate();
    registerForm<CaptureObjectListView, CaptureObjectListModel>("CaptureObjectListView");
    // The monitor forms.
    FrequencyMonitorView::registerTemplate();
    registerForm<FrequencyMonitorView, FrequencyMonitorModel>("FrequencyMonitorView");
    MissingVoltageView::registerTemplate();
    registerForm<MissingVoltageView, MissingVoltageModel>("MissingVoltageView");
    MissingCurrentView::registerTemplate();
    registerForm<MissingCurrentView, MissingCurrentModel>("MissingCurrentView");
    CurrentMonitorQJView::registerTemplate();
    registerForm<CurrentMonitorQJView, CurrentMonitorQJModel>("CurrentMonitorQJView");
    PowerFactorMonitorView::registerTemplate();
    registerForm<PowerFactorMonitorView, PowerFactorMonitorModel>("PowerFactorMonitorView");
    CurrentMonitorView::registerTemplate();
    registerForm<CurrentMonitorView, CurrentMonitorModel>("CurrentMonitorView");
    PowerMonitorView::registerTemplate();
    registerForm<PowerMonitorView, PowerMonitorModel>("PowerMonitorView");
    // The general monitor, voltage quality and event rows.
    GeneralMonitorView::registerTemplate();
    registerForm<GeneralMonitorView, GeneralMonitorModel>("GeneralMonitorView");
    VoltageQualityMonitorView::registerTemplate();
    registerForm<VoltageQualityMonitorView, VoltageQualityMonitorModel>("VoltageQualityMonitorView");
    EventView::registerTemplate();
    registerForm<EventView, EventModel>("EventView");
    VoltageMonitorView::registerTemplate();
    registerForm<VoltageMonitorView, VoltageMonitorModel>("VoltageMonitorView");
    DemandMonitorView::registerTemplate();
    registerForm<DemandMonitorView, DemandMonitorModel>("DemandMonitorView");
    // The minimum power-factor register shares the operating-time form.
    OperatingTimeView::registerTemplate();
    registerForm<OperatingTimeView, OperatingTimeModel>("OperatingTimeView");
    // The communication forms.
    TerminalFunctionalityView::registerTemplate();
    registerForm<TerminalFunctionalityView, TerminalFunctionalityModel>("TerminalFunctionalityView");
    ShortMessageView::registerTemplate();
    registerForm<ShortMessageView, ShortMessageModel>("ShortMessageView");
    RWStringView::registerTemplate();
    registerForm<RWStringView, RWStringModel>("RWStringView");
    RStringView::registerTemplate();
    registerForm<RStringView, RStringModel>("RStringView");
    PINView::registerTemplate();
    registerForm<PINView, PINModel>("PINView");
    GSMFieldView::registerTemplate();
    registerForm<GSMFieldView, GSMInstallationMonitorModel>("GSMFieldView");
    ModemTimeWindowView::registerTemplate();
    registerForm<ModemTimeWindowView, CommunicationTimeModel>("ModemTimeWindowView");
    TerminalView::registerTemplate();
    registerForm<TerminalView, TerminalModel>("TerminalView");
    DaylightSavingView::registerTemplate();
    registerForm<DaylightSavingView, DaylightSavingModel>("DaylightSavingView");
    MeterResetView::registerTemplate();
    registerForm<MeterResetView, MeterResetModel>("MeterResetView");
    ExternalInputView::registerTemplate();
    registerForm<ExternalInputView, ExternalInputModel>("ExternalInputView");
    registerForm<ControlMatrixView, ControlMatrixModel>("ControlMatrixView");
    TouDlg::registerTemplate();
    registerForm<TouDlg, TOUModel>("TouDlg");
    Resource2ndGenTestView::registerTemplate();
    registerForm<Resource2ndGenTestView, ResourceViewModel>("Resource2ndGenTestView");

    RegisterValueView::registerTemplate();
    registerForm<RegisterValueView, RegisterValueModel>("RegisterValueView");
    DateTimeView::registerTemplate();
    registerForm<DateTimeView, DateTimeModel>("DateTimeView");
    ExternalResetView::registerTemplate();
    registerForm<ExternalResetView, ExternalResetModel>("ExternalResetView");
    PrimaryValuesView::registerTemplate();
    registerForm<PrimaryValuesView, PrimaryValuesModel>("PrimaryValuesView");
    PrimaryValuesQJView::registerTemplate();
    registerForm<PrimaryValuesQJView, PrimaryValuesQJModel>("PrimaryValuesQJView");
    EnergyPulseCountRegisterView::registerTemplate();
    registerForm<EnergyPulseCountRegisterView, EnergyPulseCountRegisterModel>("EnergyPulseCountRegisterView");
    DisplayResolutionView::registerTemplate();
    registerForm<DisplayResolutionView, DisplayResolutionModel>("DisplayResolutionView");
    MeasuredQuantityQJView::registerTemplate();
    registerForm<MeasuredQuantityQJView, MeasuredQuantityQJModel>("MeasuredQuantityQJView");
    MeasuredQuantityOKAView::registerTemplate();
    registerForm<MeasuredQuantityOKAView, MeasuredQuantityOKAModel>("MeasuredQuantityOKAView");
    MeasuredQuantityLedOKAView::registerTemplate();
    registerForm<MeasuredQuantityLedOKAView, MeasuredQuantityLedOKAModel>("MeasuredQuantityLedOKAView");
    BigDisplayResolutionView::registerTemplate();
    registerForm<BigDisplayResolutionView, BigDisplayResolutionModel>("BigDisplayResolutionView");
    MeasuredQuantitySummationView::registerTemplate();
    registerForm<MeasuredQuantitySummationView, MeasuredQuantitySummationModel>("MeasuredQuantitySummationView");
    MeasuredQuantityTAVView::registerTemplate();
    registerForm<MeasuredQuantityTAVView, MeasuredQuantityTAVModel>("MeasuredQuantityTAVView");
    CurrentHourView::registerTemplate();
    registerForm<CurrentHourView, CurrentHourModel>("CurrentHourView");
    CTVTErrorCorrectionView::registerTemplate();
    registerForm<CTVTErrorCorrectionView, CTVTErrorCorrectionModel>("CTVTErrorCorrectionView");
    LossesView::registerTemplate();
    registerForm<LossesView, LossesModel>("LossesView");
    LossesResView::registerTemplate();
    registerForm<LossesResView, LossesResModel>("LossesResView");
    CustomerMagnitudeAdjustmentView::registerTemplate();
    registerForm<CustomerMagnitudeAdjustmentView, CustomerMagnitudeAdjustmentModel>(
        "CustomerMagnitudeAdjustmentView");
    SimpleValueView::registerTemplate();
    registerForm<SimpleValueView, SimpleValueModel>("SimpleValueView");
    LinkedEnumViewEx::registerTemplate();
    registerForm<LinkedEnumViewEx, LinkedEnumModelEx>("LinkedEnumViewEx");
    MultiActionSchedulerView::registerTemplate();
    registerForm<MultiActionSchedulerView, MultiActionSchedulerModel>("MultiActionSchedulerView");
    CoincidentalDemandRegisterView::registerTemplate();
    registerForm<CoincidentalDemandRegisterView, CoincidentalDemandRegisterModel>("CoincidentalDemandRegisterView");
    AstronomicalClockView::registerTemplate();
    registerForm<AstronomicalClockView, AstronomicalClockModel>("AstronomicalClockView");
    // The modem-reset form would share this template.
    ResetStartTimeView::registerTemplate();
    registerForm<ResetStartTimeView, ResetStartTimeModel>("ResetStartTimeView");

    IDFormatView::registerTemplate();
    registerForm<IDFormatView, IDFormatModel>("IDFormatView");
    TimeWindowView::registerTemplate();
    registerForm<TimeWindowView, TimeWindowModel>("TimeWindowView");
    SecondChannelMediumView::registerTemplate();
    registerForm<SecondChannelMediumView, SecondChannelMediumModel>("SecondChannelMediumView");
    PredefinedModemSettingsView::registerTemplate();
    registerForm<PredefinedModemSettingsView, PredefinedModemSettingsModel>("PredefinedModemSettingsView");
    APNStructView::registerTemplate();
    registerForm<APNStructView, APNStructModel>("APNStructView");
    GPRSRandomizationView::registerTemplate();
    registerForm<GPRSRandomizationView, GPRSRandomizationModel>("GPRSRandomizationView");
    SignalStrengthProfileView::registerTemplate();
    registerForm<SignalStrengthProfileView, SignalStrengthProfileModel>("SignalStrengthProfileView");
    DisplayListPlymaView::registerTemplate();
    registerForm<DisplayListPlymaView, DisplayListPlymaModel>("DisplayListPlymaView");
    FormatedCommandView::registerTemplate();
    registerForm<FormatedCommandView, FormatedCommandModel>("FormatedCommandView");
    GprsCsdSwitchingView::registerTemplate();
    registerForm<GprsCsdSwitchingView, GprsCsdSwitchingModel>("GprsCsdSwitchingView");
    // The communication set-up, SMS test and M-Bus forms.
    CommunicationSetupView::registerTemplate();
    registerForm<CommunicationSetupView, CommunicationSetupModel>("CommunicationSetupView");
    CommunicationSetupCUView::registerTemplate();
    registerForm<CommunicationSetupCUView, CommunicationSetupCUModel>("CommunicationSetupCUView");
    SMSTestView::registerTemplate();
    registerForm<SMSTestView, SMSTestModel>("SMSTestView");
    MBUSAddressView::registerTemplate();
    registerForm<MBUSAddressView, MBUSAddressModel>("MBUSAddressView");
    MBUSQuantityView::registerTemplate();
    registerForm<MBUSQuantityView, MBUSQuantityModel>("MBUSQuantityView");
    MBUSConfigurationView::registerTemplate();
    registerForm<MBUSConfigurationView, MBUSConfigurationModel>("MBUSConfigurationView");
    // The small option forms; the modem reset shares the reset start
    // time's template.
    PassWordInhibitionView::registerTemplate();
    registerForm<PassWordInhibitionView, PassWordInhibitionModel>("PassWordInhibitionView");
    DailyResetView::registerTemplate();
    registerForm<DailyResetView, DailyResetModel>("DailyResetView");
    TerminalTestModeConfigView::registerTemplate();
    registerForm<TerminalTestModeConfigView, TerminalTestModeConfigModel>("TerminalTestModeConfigView");
    PowerFactorConfigView::registerTemplate();
    registerForm<PowerFactorConfigView, PowerFactorConfigModel>("PowerFactorConfigView");
    EventTitleView::registerTemplate();
    registerForm<EventTitleView, EventTitleModel>("EventTitleView");
    registerForm<ModemResetView, Res2ndGenModel>("ModemResetView");
    // The supervision forms.
    UnbalanceMonitorView::registerTemplate();
    registerForm<UnbalanceMonitorView, UnbalanceMonitorModel>("UnbalanceMonitorView");
    ControlInputAlertView::registerTemplate();
    registerForm<ControlInputAlertView, ControlInputAlertModel>("ControlInputAlertView");
    FieldDetectionSignalView::registerTemplate();
    registerForm<FieldDetectionSignalView, FieldDetectionSignalModel>("FieldDetectionSignalView");
    StartingLoadView::registerTemplate();
    registerForm<StartingLoadView, StartingLoadModel>("StartingLoadView");
    SealingForLifeView::registerTemplate();
    registerForm<SealingForLifeView, SealingForLifeModel>("SealingForLifeView");
    TemperatureMonitorView::registerTemplate();
    registerForm<TemperatureMonitorView, TemperatureMonitorModel>("TemperatureMonitorView");
    VoltageMonitorViewEx::registerTemplate();
    registerForm<VoltageMonitorViewEx, VoltageMonitorModelEx>("VoltageMonitorViewEx");
    // The configuration forms of the second-generation families.
    ConfigurationOKAView::registerTemplate();
    registerForm<ConfigurationOKAView, ConfigurationOKAModel>("ConfigurationOKAView");
    HardwareConfigQJView::registerTemplate();
    registerForm<HardwareConfigQJView, HardwareConfigQJModel>("HardwareConfigQJView");
    SoftwareConfigQJView::registerTemplate();
    registerForm<SoftwareConfigQJView, SoftwareConfigQJModel>("SoftwareConfigQJView");
    ConfigurationCUView::registerTemplate();
    registerForm<ConfigurationCUView, ConfigurationCUModel>("ConfigurationCUView");
    // The configuration forms of the Tav, Plyma and Belmora families.
    ConfigurationTAVView::registerTemplate();
    registerForm<ConfigurationTAVView, ConfigurationTAVModel>("ConfigurationTAVView");
    ConfigurationPlymaView::registerTemplate();
    registerForm<ConfigurationPlymaView, ConfigurationPlymaModel>("ConfigurationPlymaView");
    ConfigurationBelmoraView::registerTemplate();
    registerForm<ConfigurationBelmoraView, ConfigurationBelmoraModel>("ConfigurationBelmoraView");
}
