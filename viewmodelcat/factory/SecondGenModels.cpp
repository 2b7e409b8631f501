#include "viewmodelcat/factory/SecondGenModels.h"

#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationBelmoraModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationCUModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationTAVModel.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupCUModel.h"
#include "viewmodelcat/resourcemodelbased/communication/CommunicationSetupModel.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GprsCsdSwitchingModel.h"
#include "viewmodelcat/resourcemodelbased/communication/IDFormatModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSAddressModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/communication/MBUSQuantityModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SMSTestModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"
#include "viewmodelcat/resourcemodelbased/communication/TerminalFunctionalityModel.h"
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
#include "viewmodelcat/resourcemodelbased/measurement/RegisterModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CurrentMonitorQJModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/DemandMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FrequencyMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/GeneralMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MinPowerFactorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/OperatingTimeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerFactorMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/PowerMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/SealingForLifeModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/TemperatureMonitorModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingCurrentModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingVoltageModel.h"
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

namespace {

// Files the model in the root's preparation group.
Res2ndGenModel* filed(Res2ndGenModel* model, RootViewModel* root, int group)
{
    if (!root)
        return model;
    if (group == 2)
        root->addToPrepareGroup2(model);
    else if (group == 3)
        root->addToPrepareGroup3(model);
    else if (group == 4)
        root->addToPrepareGroup4(model);
    return model;
}

// The clock, tariff, schedule, terminal and control groups; those that follow
// other groups' settings are prepared after them.
Res2ndGenModel* createTimeControlModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                       RootViewModel* root)
{
    if (kind == "DateTime")
        return new DateTimeModel(references, specification);
    if (kind == "DaylightSaving")
        return new DaylightSavingModel(references, specification);
    if (kind == "MultiActionScheduler")
        return new MultiActionSchedulerModel(references, specification);
    if (kind == "TimeWindow")
        return new TimeWindowModel(references, specification);
    if (kind == "ResetStartTime")
        return new ResetStartTimeModel(references, specification);
    if (kind == "DailyReset")
        return new DailyResetModel(references, specification);
    if (kind == "TOU")
        return filed(new TOUModel(references, specification), root, 2);
    if (kind == "ClockSynch")
        return filed(new ClockSynchModel(references, specification), root, 2);
    if (kind == "ExternalReset")
        return filed(new ExternalResetModel(references, specification), root, 2);
    if (kind == "AstronomicalClock")
        return filed(new AstronomicalClockModel(references, specification), root, 3);
    if (kind == "MeterReset")
        return filed(new MeterResetModel(references, specification), root, 4);
    if (kind == "IntegrationPeriod")
        return filed(new IntegrationPeriodModel(references, specification), root, 4);
    if (kind == "Terminal")
        return filed(new TerminalModel(references, specification), root, 3);
    if (kind == "ExternalInput")
        return filed(new ExternalInputModel(references, specification), root, 2);
    if (kind == "ControlMatrix")
        return filed(new ControlMatrixModel(references, specification), root, 4);
    if (kind == "RefEnum")
        return filed(new RefEnumModel(references, specification), root, 4);
    if (kind == "ActiveControlSources")
        return filed(new ActiveControlSourcesModel(references, specification), root, 2);
    if (kind == "TerminalTestModeConfig")
        return new TerminalTestModeConfigModel(references, specification);
    return nullptr;
}

// The general, demand, frequency, power, power-factor, operating-time,
// temperature and sealing monitors.
Res2ndGenModel* createSupervisionModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                       RootViewModel* root)
{
    if (kind == "GeneralMonitor")
        return filed(new GeneralMonitorModel(references, specification), root, 3);
    if (kind == "DemandMonitor")
        return filed(new DemandMonitorModel(references, specification), root, 3);
    if (kind == "FrequencyMonitor")
        return filed(new FrequencyMonitorModel(references, specification), root, 3);
    if (kind == "PowerMonitor")
        return filed(new PowerMonitorModel(references, specification), root, 3);
    if (kind == "PowerFactorMonitor")
        return filed(new PowerFactorMonitorModel(references, specification), root, 3);
    if (kind == "OperatingTime")
        return filed(new OperatingTimeModel(references, specification), root, 3);
    if (kind == "MinPowerFactor")
        return filed(new MinPowerFactorModel(references, specification), root, 3);
    if (kind == "TemperatureMonitor")
        return filed(new TemperatureMonitorModel(references, specification), root, 3);
    if (kind == "SealingForLife")
        return filed(new SealingForLifeModel(references, specification), root, 3);
    return nullptr;
}

// The voltage, current, quality and unbalance monitors.
Res2ndGenModel* createThresholdMonitorModel(const CString& kind, const ModelInfo& references,
                                            const CString& specification, RootViewModel* root)
{
    if (kind == "VoltageMonitor")
        return filed(new VoltageMonitorModel(references, specification), root, 3);
    if (kind == "VoltageMonitorEx")
        return filed(new VoltageMonitorModelEx(references, specification), root, 3);
    if (kind == "CurrentMonitor")
        return filed(new CurrentMonitorModel(references, specification), root, 3);
    if (kind == "UnbalanceMonitor")
        return filed(new UnbalanceMonitorModel(references, specification), root, 3);
    if (kind == "VoltageQualityMonitor")
        return filed(new VoltageQualityMonitorModel(references, specification), root, 2);
    if (kind == "MissingCurrent")
        return filed(new MissingCurrentModel(references, specification), root, 4);
    if (kind == "MissingVoltage")
        return filed(new MissingVoltageModel(references, specification), root, 4);
    if (kind == "CurrentMonitorQJ")
        return filed(new CurrentMonitorQJModel(references, specification), root, 4);
    return nullptr;
}

// The measured quantities and their registers, the displays, primary
// values, corrections and losses; the quantities are prepared before the
// registers that integrate them, the LED quantity after both.
Res2ndGenModel* createMeasurementModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                       RootViewModel* root)
{
    if (kind == "MeasuredQuantity")
        return filed(new MeasuredQuantityModel(references, specification), root, 2);
    if (kind == "MeasuredQuantityTAV")
        return filed(new MeasuredQuantityTAVModel(references, specification), root, 2);
    if (kind == "MeasuredQuantitySummation")
        return filed(new MeasuredQuantitySummationModel(references, specification), root, 2);
    if (kind == "MeasuredQuantityQJ")
        return filed(new MeasuredQuantityQJModel(references, specification), root, 2);
    if (kind == "MeasuredQuantityOKA")
        return filed(new MeasuredQuantityOKAModel(references, specification), root, 2);
    if (kind == "MeasuredQuantityLedOKAModel")
        return filed(new MeasuredQuantityLedOKAModel(references, specification), root, 4);
    if (kind == "EnergyRegister")
        return filed(new EnergyRegisterModel(references, specification), root, 3);
    if (kind == "DemandRegister")
        return filed(new DemandRegisterModel(references, specification), root, 3);
    if (kind == "EnergyPulseCountRegister")
        return filed(new EnergyPulseCountRegisterModel(references, specification), root, 3);
    if (kind == "CoincidentalDemandRegister")
        return new CoincidentalDemandRegisterModel(references, specification);
    if (kind == "RegisterValue")
        return new RegisterValueModel(references, specification);
    if (kind == "RegisterModel")
        return new RegisterModel(references, specification);
    if (kind == "CurrentHour")
        return new CurrentHourModel(references, specification);
    if (kind == "PowerFactorConfig")
        return new PowerFactorConfigModel(references, specification);
    if (kind == "CustomerMagnitudeAdjustment")
        return filed(new CustomerMagnitudeAdjustmentModel(references, specification), root, 2);
    if (kind == "CTVTErrorCorrection")
        return filed(new CTVTErrorCorrectionModel(references, specification), root, 2);
    if (kind == "LossesRes")
        return filed(new LossesResModel(references, specification), root, 2);
    if (kind == "DisplayList")
        return filed(new DisplayListModel(references, specification), root, 4);
    if (kind == "DisplayListPlyma")
        return new DisplayListPlymaModel(references, specification);
    if (kind == "PrimaryValues")
        return filed(new PrimaryValuesModel(references, specification), root, 2);
    if (kind == "PrimaryValuesQJ")
        return filed(new PrimaryValuesQJModel(references, specification), root, 2);
    if (kind == "DisplayFormat")
        return filed(new DisplayFormatModel(references, specification), root, 3);
    if (kind == "DisplayResolution")
        return new DisplayResolutionModel(references, specification);
    if (kind == "BigDisplayResolution")
        return filed(new BigDisplayResolutionModel(references, specification), root, 2);
    if (kind == "Losses")
        return filed(new LossesModel(references, specification), root, 2);
    if (kind == "StartingLoad")
        return filed(new StartingLoadModel(references, specification), root, 2);
    return nullptr;
}

} // namespace

Res2ndGenModel* createSecondGenModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                     RootViewModel* root)
{
    if (kind == "Lorne")
        return new LorneModel(references, specification);
    if (kind == "Simple")
        return new SimpleModel(references, specification);
    if (kind == "Bit")
        return new BitModel(references, specification);
    if (kind == "LinkedEnumModelEx")
        return new LinkedEnumModelEx(references, specification);
    if (kind == "ValueEnum")
        return new ValueEnumModel(references, specification);
    if (kind == "SimpleValue")
        return new SimpleValueModel(references, specification);
    if (kind == "CaptureObjectList")
        return filed(new CaptureObjectListModel(references, specification), root, 3);
    if (kind == "Event")
        return new EventModel(references, specification);
    if (kind == "EventTitle")
        return new EventTitleModel(references, specification);
    if (kind == "FieldDetectionSignal")
        return filed(new FieldDetectionSignalModel(references, specification), root, 3);
    if (kind == "ControlInputAlert")
        return filed(new ControlInputAlertModel(references, specification), root, 4);
    if (kind == "SignalStrengthProfile")
        return filed(new SignalStrengthProfileModel(references, specification), root, 4);
    if (kind == "MBUSConfiguration")
        return filed(new MBUSConfigurationModel(references, specification), root, 4);
    if (kind == "MBUSAddress")
        return filed(new MBUSAddressModel(references, specification), root, 4);
    if (kind == "MBUSQuantity")
        return filed(new MBUSQuantityModel(references, specification), root, 4);
    if (kind == "SecondChannelMedium")
        return filed(new SecondChannelMediumModel(references, specification), root, 4);
    if (kind == "APNStruct")
        return filed(new APNStructModel(references, specification), root, 4);
    if (kind == "GPRSRandomization")
        return filed(new GPRSRandomizationModel(references, specification), root, 4);
    if (kind == "PredefinedModemSettings")
        return filed(new PredefinedModemSettingsModel(references, specification), root, 4);
    if (kind == "ShortMessage")
        return filed(new ShortMessageModel(references, specification), root, 4);
    if (kind == "SMSTest")
        return filed(new SMSTestModel(references, specification), root, 4);
    if (kind == "CommunicationSetup")
        return filed(new CommunicationSetupModel(references, specification), root, 2);
    if (kind == "CommunicationSetupCU")
        return new CommunicationSetupCUModel(references, specification);
    if (kind == "IDFormat")
        return new IDFormatModel(references, specification);
    if (kind == "GprsCsdSwitching")
        return new GprsCsdSwitchingModel(references, specification);
    if (kind == "TerminalFunctionality")
        return filed(new TerminalFunctionalityModel(references, specification), root, 2);
    if (kind == "PassWordInhibition")
        return filed(new PassWordInhibitionModel(references, specification), root, 3);
    if (kind == "FormatedCommand")
        return new FormatedCommandModel(references, specification);
    if (kind == "Configuration") {
        auto* model = new ConfigurationModel(references, specification, root);
        if (root)
            root->setConfigurationModel(model);
        return model;
    }
    if (kind == "ConfigurationOKA") {
        auto* model = new ConfigurationOKAModel(references, specification, root);
        if (root)
            root->setConfigurationModel(model);
        return model;
    }
    if (kind == "ConfigurationTAV" || kind == "ConfigurationBelmora" || kind == "ConfigurationPlyma") {
        Res2ndGenModel* model = nullptr;
        if (kind == "ConfigurationTAV")
            model = new ConfigurationTAVModel(references, specification, root);
        else if (kind == "ConfigurationBelmora")
            model = new ConfigurationBelmoraModel(references, specification, root);
        else
            model = new ConfigurationPlymaModel(references, specification, root);
        if (root)
            root->setConfigurationModel(model);
        return model;
    }
    if (kind == "ConfigurationCU") {
        auto* model = new ConfigurationCUModel(references, specification, root);
        if (root)
            root->addToPrepareGroup1(model);
        return model;
    }
    if (kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ") {
        Res2ndGenModel* model = nullptr;
        if (kind == "HardwareConfigQJ")
            model = new HardwareConfigQJModel(references, specification, root);
        else
            model = new SoftwareConfigQJModel(references, specification, root);
        if (root)
            root->addToPrepareGroup1(model);
        return model;
    }
    if (Res2ndGenModel* model = createTimeControlModel(kind, references, specification, root))
        return model;
    if (Res2ndGenModel* model = createThresholdMonitorModel(kind, references, specification, root))
        return model;
    if (Res2ndGenModel* model = createMeasurementModel(kind, references, specification, root))
        return model;
    if (Res2ndGenModel* model = createSupervisionModel(kind, references, specification, root))
        return model;
    return nullptr;
}

bool isSecondGenKindBuilt(const CString& kind)
{
    return kind == "Lorne" || kind == "Simple" || kind == "Bit" || kind == "LinkedEnumModelEx" || kind == "ValueEnum" ||
           kind == "SimpleValue" || kind == "Configuration" || kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ" ||
           kind == "ConfigurationOKA" || kind == "ConfigurationTAV" || kind == "ConfigurationCU" ||
           kind == "ConfigurationBelmora" || kind == "ConfigurationPlyma" || kind == "CaptureObjectList" ||
           kind == "Event" || kind == "EventTitle" || kind == "FieldDetectionSignal" ||
           kind == "ControlInputAlert" || kind == "SignalStrengthProfile" || kind == "MBUSConfiguration" ||
           kind == "MBUSAddress" || kind == "MBUSQuantity" || kind == "SecondChannelMedium" || kind == "APNStruct" ||
           kind == "GPRSRandomization" || kind == "PredefinedModemSettings" || kind == "ShortMessage" ||
           kind == "SMSTest" || kind == "TOU" || kind == "DateTime" ||
           kind == "DaylightSaving" || kind == "ClockSynch" || kind == "AstronomicalClock" || kind == "MeterReset" ||
           kind == "IntegrationPeriod" || kind == "MultiActionScheduler" || kind == "TimeWindow" ||
           kind == "ResetStartTime" || kind == "DailyReset" || kind == "ExternalReset" || kind == "Terminal" ||
           kind == "ExternalInput" || kind == "ControlMatrix" || kind == "RefEnum" || kind == "ActiveControlSources" ||
           kind == "TerminalTestModeConfig" || kind == "VoltageMonitor" || kind == "VoltageMonitorEx" ||
           kind == "CurrentMonitor" || kind == "UnbalanceMonitor" || kind == "VoltageQualityMonitor" ||
           kind == "MissingCurrent" || kind == "MissingVoltage" || kind == "CurrentMonitorQJ" ||
           kind == "MeasuredQuantity" || kind == "MeasuredQuantityTAV" || kind == "MeasuredQuantitySummation" ||
           kind == "MeasuredQuantityQJ" || kind == "MeasuredQuantityOKA" || kind == "MeasuredQuantityLedOKAModel" ||
           kind == "EnergyRegister" || kind == "DemandRegister" || kind == "EnergyPulseCountRegister" ||
           kind == "CoincidentalDemandRegister" || kind == "RegisterValue" || kind == "RegisterModel" ||
           kind == "CurrentHour" || kind == "PowerFactorConfig" || kind == "CommunicationSetup" ||
           kind == "CommunicationSetupCU" || kind == "IDFormat" || kind == "GprsCsdSwitching" ||
           kind == "TerminalFunctionality" || kind == "PassWordInhibition" || kind == "FormatedCommand" ||
           kind == "DemandMonitor" || kind == "GeneralMonitor" || kind == "FrequencyMonitor" ||
           kind == "PowerMonitor" || kind == "PowerFactorMonitor" || kind == "OperatingTime" ||
           kind == "MinPowerFactor" || kind == "TemperatureMonitor" || kind == "SealingForLife" ||
           kind == "CustomerMagnitudeAdjustment" || kind == "CTVTErrorCorrection" || kind == "LossesRes" ||
           kind == "Losses" || kind == "StartingLoad" || kind == "DisplayResolution" || kind == "BigDisplayResolution" ||
           kind == "DisplayListPlyma" || kind == "DisplayList" || kind == "DisplayFormat" ||
           kind == "PrimaryValues" || kind == "PrimaryValuesQJ";
}
