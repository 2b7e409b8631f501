#include "views/forms/FormViews.h"

#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ClockSynchModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DaylightSavingModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ExternalInputModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/IntegrationPeriodModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/MeterResetModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/RefEnumModel.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/forms/ActiveControlSourcesView.h"
#include "views/forms/BitView.h"
#include "views/forms/ClockSynchView.h"
#include "views/forms/ConfigurationView.h"
#include "views/forms/ControlMatrixView.h"
#include "views/forms/DaylightSavingView.h"
#include "views/forms/ExternalInputView.h"
#include "views/forms/IntegrationPeriodView.h"
#include "views/forms/LorneView.h"
#include "views/forms/MeterResetView.h"
#include "views/forms/RefEnumView.h"
#include "views/forms/Resource2ndGenTestView.h"
#include "views/forms/SimpleView.h"
#include "views/forms/TerminalView.h"
#include "views/forms/ValueEnumView.h"
#include "viewmodelcat/framework/ResourceViewModel.h"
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
    TerminalView::registerTemplate();
    registerForm<TerminalView, TerminalModel>("TerminalView");
    DaylightSavingView::registerTemplate();
    registerForm<DaylightSavingView, DaylightSavingModel>("DaylightSavingView");
    MeterResetView::registerTemplate();
    registerForm<MeterResetView, MeterResetModel>("MeterResetView");
    ExternalInputView::registerTemplate();
    registerForm<ExternalInputView, ExternalInputModel>("ExternalInputView");
    registerForm<ControlMatrixView, ControlMatrixModel>("ControlMatrixView");
    Resource2ndGenTestView::registerTemplate();
    registerForm<Resource2ndGenTestView, ResourceViewModel>("Resource2ndGenTestView");
}
