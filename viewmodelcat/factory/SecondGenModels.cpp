#include "viewmodelcat/factory/SecondGenModels.h"

#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelOKA.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModelQJ.h"
#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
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
    Res2ndGenModel* model = nullptr;
    int group = 0;
    if (kind == "TOU") {
        model = new TOUModel(references, specification);
        group = 2;
    } else if (kind == "ClockSynch") {
        model = new ClockSynchModel(references, specification);
        group = 2;
    } else if (kind == "ExternalReset") {
        model = new ExternalResetModel(references, specification);
        group = 2;
    } else if (kind == "AstronomicalClock") {
        model = new AstronomicalClockModel(references, specification);
        group = 3;
    } else if (kind == "MeterReset") {
        model = new MeterResetModel(references, specification);
        group = 4;
    } else if (kind == "IntegrationPeriod") {
        model = new IntegrationPeriodModel(references, specification);
        group = 4;
    }
    if (model && root) {
        if (group == 2)
            root->addToPrepareGroup2(model);
        else if (group == 3)
            root->addToPrepareGroup3(model);
        else
            root->addToPrepareGroup4(model);
    }
    return model;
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
    return nullptr;
}

bool isSecondGenKindBuilt(const CString& kind)
{
    return kind == "Lorne" || kind == "Simple" || kind == "Bit" || kind == "LinkedEnumModelEx" || kind == "ValueEnum" ||
           kind == "SimpleValue" || kind == "Configuration" || kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ" ||
           kind == "ConfigurationOKA" || kind == "TOU" || kind == "DateTime" || kind == "DaylightSaving" ||
           kind == "ClockSynch" || kind == "AstronomicalClock" || kind == "MeterReset" || kind == "IntegrationPeriod" ||
           kind == "MultiActionScheduler" || kind == "TimeWindow" || kind == "ResetStartTime" || kind == "DailyReset" ||
           kind == "ExternalReset";
}
