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
#include "views/forms/APNStructView.h"
#include "views/forms/ActiveControlSourcesView.h"
#include "views/forms/AstronomicalClockView.h"
#include "views/forms/BigDisplayResolutionView.h"
#include "views/forms/BitView.h"
#include "views/forms/CTVTErrorCorrectionView.h"
#include "views/forms/CaptureObjectListView.h"
#include "views/forms/ClockSynchView.h"
#include "views/forms/CoincidentalDemandRegisterView.h"
#include "views/forms/CommunicationSetupCUView.h"
#include "views/forms/CommunicationSetupView.h"
#include "views/forms/ConfigurationBelmoraView.h"
#include "views/forms/ConfigurationCUView.h"
#include "views/forms/ConfigurationOKAView.h"
#include "views/forms/ConfigurationPlymaView.h"
#include "views/forms/ConfigurationTAVView.h"
#include "views/forms/ConfigurationView.h"
#include "views/forms/ControlInputAlertView.h"
#include "views/forms/ControlMatrixView.h"
#include "views/forms/CurrentHourView.h"
#include "views/forms/CurrentMonitorQJView.h"
#include "views/forms/CurrentMonitorView.h"
#include "views/forms/CustomerMagnitudeAdjustmentView.h"
#include "views/forms/DailyResetView.h"
#include "views/forms/DateTimeView.h"
#include "views/forms/DaylightSavingView.h"
#include "views/forms/DemandMonitorView.h"
#include "views/forms/DemandRegisterView.h"
#include "views/forms/DisplayFormatView.h"
#include "views/forms/DisplayListPlymaView.h"
#include "views/forms/DisplayListView.h"
#include "views/forms/DisplayResolutionView.h"
#include "views/forms/EnergyPulseCountRegisterView.h"
#include "views/forms/EnergyRegisterView.h"
#include "views/forms/EventTitleView.h"
#include "views/forms/EventView.h"
#include "views/forms/ExternalInputView.h"
#include "views/forms/ExternalResetView.h"
#include "views/forms/FieldDetectionSignalView.h"
#include "views/forms/FormatedCommandView.h"
#include "views/forms/FrequencyMonitorView.h"
#include "views/forms/GPRSRandomizationView.h"
#include "views/forms/GSMFieldView.h"
#include "views/forms/GeneralMonitorView.h"
#include "views/forms/GprsCsdSwitchingView.h"
#include "views/forms/HardwareConfigQJView.h"
#include "views/forms/IDFormatView.h"
#include "views/forms/IntegrationPeriodView.h"
#include "views/forms/LinkedEnumViewEx.h"
#include "views/forms/LorneView.h"
#include "views/forms/LossesResView.h"
#include "views/forms/LossesView.h"
#include "views/forms/MBUSAddressView.h"
#include "views/forms/MBUSConfigurationView.h"
#include "views/forms/MBUSQuantityView.h"
#include "views/forms/MeasuredQuantityLedOKAView.h"
#include "views/forms/MeasuredQuantityOKAView.h"
#include "views/forms/MeasuredQuantityQJView.h"
#include "views/forms/MeasuredQuantitySummationView.h"
#include "views/forms/MeasuredQuantityTAVView.h"
#include "views/forms/MeasuredQuantityView.h"
#include "views/forms/MeterResetView.h"
#include "views/forms/MissingCurrentView.h"
#include "views/forms/MissingVoltageView.h"
#include "views/forms/ModemResetView.h"
#include "views/forms/ModemTimeWindowView.h"
#include "views/forms/MultiActionSchedulerView.h"
#include "views/forms/OperatingTimeView.h"
#include "views/forms/PINView.h"
#include "views/forms/PassWordInhibitionView.h"
#include "views/forms/PowerFactorConfigView.h"
#include "views/forms/PowerFactorMonitorView.h"
#include "views/forms/PowerMonitorView.h"
#include "views/forms/PredefinedModemSettingsView.h"
#include "views/forms/PrimaryValuesQJView.h"
#include "views/forms/PrimaryValuesView.h"
#include "views/forms/RStringView.h"
#include "views/forms/RWStringView.h"
#include "views/forms/RefEnumView.h"
#include "views/forms/RegisterValueView.h"
#include "views/forms/ResetStartTimeView.h"
#include "views/forms/Resource2ndGenTestView.h"
#include "views/forms/SMSTestView.h"
#include "views/forms/SealingForLifeView.h"
#include "views/forms/SecondChannelMediumView.h"
#include "views/forms/ShortMessageView.h"
#include "views/forms/SignalStrengthProfileView.h"
#include "views/forms/SimpleValueView.h"
#include "views/forms/SimpleView.h"
#include "views/forms/SoftwareConfigQJView.h"
#include "views/forms/StartingLoadView.h"
#include "views/forms/TemperatureMonitorView.h"
#include "views/forms/TerminalFunctionalityView.h"
#include "views/forms/TerminalTestModeConfigView.h"
#include "views/forms/TerminalView.h"
#include "views/forms/TimeWindowView.h"
#include "views/forms/TouDlg.h"
#include "views/forms/UnbalanceMonitorView.h"
#include "views/forms/ValueEnumView.h"
#include "views/forms/VoltageMonitorView.h"
#include "views/forms/VoltageMonitorViewEx.h"
#include "views/forms/VoltageQualityMonitorView.h"
#include "views/framework/ViewFactory.h"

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
