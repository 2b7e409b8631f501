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
#include "viewmodelcat/resourcemodelbased/communication/SignalStrengthProfileModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CTVTErrorCorrectionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListPlymaModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayResolutionModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/PrimaryValuesQJModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/LossesResModel.h"
#include "viewmodelcat/resourcemodelbased/measurement/StartingLoadModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/CaptureObjectListModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/ControlInputAlertModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/EventTitleModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/FieldDetectionSignalModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/AstronomicalClockModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DailyResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MultiActionSchedulerModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ResetStartTimeModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TOUModel.h"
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

// The clock, tariff and schedule groups; those that follow other groups'
// settings are prepared after them.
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
    return nullptr;
}

// The display, primary-value, correction and losses groups.
Res2ndGenModel* createMeasurementModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                       RootViewModel* root)
{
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
    if (Res2ndGenModel* model = createMeasurementModel(kind, references, specification, root))
        return model;
    return nullptr;
}

namespace {

bool isMeasurementKindBuilt(const CString& kind)
{
    return kind == "CustomerMagnitudeAdjustment" || kind == "CTVTErrorCorrection" || kind == "LossesRes" ||
           kind == "Losses" || kind == "StartingLoad" || kind == "DisplayResolution" || kind == "BigDisplayResolution" ||
           kind == "DisplayListPlyma" || kind == "DisplayList" || kind == "DisplayFormat" ||
           kind == "PrimaryValuesQJ";
}

} // namespace

bool isSecondGenKindBuilt(const CString& kind)
{
    return kind == "Lorne" || kind == "Simple" || kind == "Bit" || kind == "LinkedEnumModelEx" || kind == "ValueEnum" ||
           kind == "SimpleValue" || kind == "Configuration" || kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ" ||
           kind == "ConfigurationOKA" || kind == "ConfigurationTAV" || kind == "ConfigurationCU" ||
           kind == "ConfigurationBelmora" || kind == "ConfigurationPlyma" || kind == "CaptureObjectList" ||
           kind == "Event" || kind == "EventTitle" || kind == "FieldDetectionSignal" ||
           kind == "ControlInputAlert" || kind == "SignalStrengthProfile" || kind == "TOU" || kind == "DateTime" ||
           kind == "DaylightSaving" || kind == "ClockSynch" || kind == "AstronomicalClock" || kind == "MeterReset" ||
           kind == "IntegrationPeriod" || kind == "MultiActionScheduler" || kind == "TimeWindow" ||
           kind == "ResetStartTime" || kind == "DailyReset" || kind == "ExternalReset" || isMeasurementKindBuilt(kind);
}
