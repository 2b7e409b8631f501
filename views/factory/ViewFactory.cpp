/*
 * Turns a node into a view in two steps. The first picks a class name, a template and some
 * settings from the node's code, position, orientation and dialog id, and leaves the model as it
 * is. The second looks up a creator for that name, falls back if there is none, writes the
 * template into the model and only then builds the view. The generic codes are tried before the
 * resource ones, so a resource model with a generic code gets the generic view and keeps its
 * template. The creators are in a registry shared by the whole program, filled with the built-in
 * views at the first lookup.
 */
#include "views/factory/ViewFactory.h"

#include <new>

#include "viewmodelcat/framework/ResourceViewModel.h"
#include "views/forms/FormViews.h"
#include "views/generic/ElementViews.h"
#include "views/profiles/ProfileView.h"
#include "views/framework/ResourceView.h"

namespace {

// Rows are searched after the switch in chooseGeneric, so a row for a code handled there would
// have no effect.
struct GenericEntry {
    std::uint16_t code;
    const char* className;
};

// Generic and first-generation views (no template). Codes 1, 19, 28, 7, 9, 100
// and 101 are decided in code.
constexpr GenericEntry kGenericViews[] = {
    {3, "DropDownView"},
    {4, "TextView"},
    {6, "RadioButtonView"},
    {8, "LinkEnumView"},
    {10, "HorizTreeStateButtonView"},
    {11, "SeparatorView"},
    {12, "DoubleView"},
    {13, "ArrowView"},
    {14, "LinkedRadioButtonView"},
    {15, "TimeView"},
    {16, "DateView"},
    {17, "ServiceView"},
    {18, "IdStringView"},
    {20, "LoadProfileView"},
    {21, "GenericProfileView"},
    {22, "UnitScaleView"},
    {23, "OSCheckBoxView"},
    {24, "GenericAttributeView"},
    {25, "LoadProfileView"},
    {27, "HugeTextView"},
    {102, "TariffControlDetailView"},
    {103, "GridCtrlView"},
    {104, "GridCtrlView"},
    {105, "GridCtrlView"},
    {106, "GridCtrlView"},
    {107, "GridCtrlView"},
    {108, "TariffControlDetailView"},
    {viewCode::Bit, "BitView"},
};

struct ResourceEntry {
    std::uint16_t code;
    const char* className;
    int templateId;
};

// Searched from the top for resource models whose code is not generic. Two codes may share a
// template and differ in class, as 376 and 393 do with 27860. Codes 306, 317 and 356 have no row,
// so they end at the diagnostic view unless the model holds the modem time window's template.
constexpr ResourceEntry kResourceViews[] = {
    {302, "GSMFieldView", 25119},
    {303, "RWStringView", 25122},
    {304, "RStringView", 25127},
    {305, "PINView", 25125},
    {307, "TouDlg", 25136},
    {308, "EnergyRegisterView", 25416},
    {309, "MeasuredQuantityView", 25230},
    {310, "ExternalInputView", 25241},
    {311, "DemandRegisterView", 25255},
    {312, "VoltageMonitorView", 25284},
    {313, "OperatingTimeView", 25265},
    {314, "PowerFactorMonitorView", 25274},
    {315, "CurrentMonitorView", 25308},
    {316, "DisplayListView", 25426},
    {318, "DemandMonitorView", 25365},
    {319, "DisplayFormatView", 25380},
    {320, "MeterResetView", 25324},
    {321, "DaylightSavingView", 25450},
    {322, "SimpleView", 25424},
    {323, "TerminalView", 25452},
    {324, "RefEnumView", 25455},
    {327, "CaptureObjectListView", 25439},
    {328, "ValueEnumView", 102},
    {329, "PrimaryValuesView", 25496},
    {330, "ConfigurationView", 25474},
    {331, "ClockSynchView", 25497},
    {332, "PowerMonitorView", 25563},
    {333, "FrequencyMonitorView", 25562},
    {334, "MissingCurrentView", 25561},
    {335, "MissingVoltageView", 25560},
    {336, "LorneView", 25463},
    {337, "ShortMessageView", 25597},
    {338, "IntegrationPeriodView", 25566},
    {339, "ExternalResetView", 25564},
    {340, "ActiveControlSourcesView", 25565},
    {341, "MeasuredQuantityQJView", 25599},
    {342, "DisplayResolutionView", 25600},
    {343, "PrimaryValuesQJView", 25601},
    {344, "CurrentMonitorQJView", 25572},
    {345, "TerminalFunctionalityView", 25575},
    {346, "ConfigurationOKAView", 25579},
    {347, "MeasuredQuantityOKAView", 25577},
    {348, "HardwareConfigQJView", 25465},
    {349, "SoftwareConfigQJView", 25467},
    {350, "CommunicationSetupView", 25585},
    {351, "IDFormatView", 25587},
    {352, "DateTimeView", 25588},
    {353, "SMSTestView", 25590},
    {354, "MeasuredQuantityLedOKAView", 25594},
    {355, "RegisterValueView", 25603},
    {357, "BigDisplayResolutionView", 25607},
    {358, "LossesResView", 25610},
    {359, "CustomerMagnitudeAdjustmentView", 25611},
    {360, "CTVTErrorCorrectionView", 27813},
    {361, "CurrentHourView", 25618},
    {362, "MeasuredQuantityTAVView", 25620},
    {363, "ConfigurationTAVView", 25622},
    {364, "GeneralMonitorView", 25627},
    {365, "EventView", 25629},
    {366, "VoltageQualityMonitorView", 25632},
    {367, "EventTitleView", 27816},
    {368, "PowerFactorConfigView", 27825},
    {369, "TerminalTestModeConfigView", 27843},
    {370, "DailyResetView", 27848},
    {371, "PassWordInhibitionView", 27854},
    {372, "SimpleValueView", 27856},
    {373, "ConfigurationBelmoraView", 27857},
    {374, "LinkedEnumViewEx", 27859},
    {375, "ConfigurationPlymaView", 27861},
    {376, "ModemResetView", 27860},
    {377, "ConfigurationCUView", 27870},
    {378, "MBUSQuantityView", 27877},
    {379, "MBUSAddressView", 27879},
    {380, "MBUSConfigurationView", 27882},
    {381, "MultiActionSchedulerView", 27881},
    {382, "CoincidentalDemandRegisterView", 27890},
    {383, "FieldDetectionSignalView", 27891},
    {384, "SecondChannelMediumView", 27893},
    {385, "GprsCsdSwitchingView", 27895},
    {386, "TimeWindowView", 27896},
    {387, "EnergyPulseCountRegisterView", 27898},
    {388, "DisplayListPlymaView", 27900},
    {389, "FormatedCommandView", 27901},
    {390, "MeasuredQuantitySummationView", 27903},
    {391, "LossesView", 27907},
    {392, "StartingLoadView", 27908},
    {393, "ResetStartTimeView", 27860},
    {394, "CommunicationSetupCUView", 27910},
    {395, "ControlInputAlertView", 27912},
    {396, "UnbalanceMonitorView", 27914},
    {397, "AstronomicalClockView", 27916},
    {398, "PredefinedModemSettingsView", 27927},
    {399, "SignalStrengthProfileView", 27929},
    {400, "GPRSRandomizationView", 27931},
    {401, "APNStructView", 27932},
    {402, "TemperatureMonitorView", 27933},
    {403, "SealingForLifeView", 27935},
    {404, "VoltageMonitorViewEx", 27936},
};

// The one class that needs no creator, since createGroupView can build it directly. A creator
// registered under this name still takes precedence.
constexpr const char* kResourceViewClass = "ResourceView";
constexpr const char* kTestViewClass = "Resource2ndGenTestView";

// The views built in code come first, so that a class registered before
// or after (a test's stand-in) replaces them and is not replaced by them.
void ensureBuiltInViews()
{
    static bool done = false;
    if (done)
        return;
    // Set before registering, so that a lookup made during the registration returns at once
    // instead of starting it again. It also means that a class taken out of the registry later is
    // not put back from here.
    done = true;
    registerUnderneath([] {
        registerElementViews();
        registerProfileViews();
        registerFormViews();
    });
}

// Lookups in this file go through here, so the built-in views are registered before the first
// answer is given. Null means that the class has no creator.
const ViewCreator* findCreator(const std::string& className)
{
    ensureBuiltInViews();
    return findViewCreator(className);
}

// Returns false with the choice untouched for a code it does not know, so the caller can go on
// with the resource codes. The template stays 0 on these branches, which keeps the model's own
// dialog id.
bool chooseGeneric(const NodeModel* model, std::uint16_t code, std::uint16_t position, ViewChoice& choice)
{
    // Position 1 alone counts as the top; 0 and 2 are treated alike.
    const bool top = position == 1;
    switch (code) {
    case viewCode::ArrayRow:
        // Among its buffer's rows a row shows its values; on its own pane
        // it heads the views of its values.
        if (!top) {
            choice.className = "ArrayRowView";
            return true;
        }
        [[fallthrough]];
    case viewCode::Folder:
    case viewCode::FolderAlt:
        choice.className = "FolderView";
        choice.top = top;
        // An array row that falls through to here gets variant 0, like the plain folder.
        choice.variant = code == viewCode::FolderAlt ? 1 : 0;
        choice.useSourceShape = top;
        return true;
    case viewCode::CheckBox:
    case viewCode::CheckBoxAlt: {
        const CString& orientation = model->getOrientation();
        // The position gives the default and a known orientation overrides it. The comparison is
        // case-sensitive: _horizontal_ at position 1 matches neither word and stays vertical.
        bool vertical = top;
        if (orientation == "_HORIZONTAL_")
            vertical = false;
        else if (orientation == "_VERTICAL_")
            vertical = true;
        choice.className = vertical ? "CheckBoxView" : "HorizCheckBoxView";
        return true;
    }
    case viewCode::IdDetail:
    case viewCode::IdDetailAlt:
        choice.className = top ? "VerticalIdDetailView" : "HorizIdDetailView";
        // Both codes use the same classes, so the flag is what tells the view which one it is.
        choice.flag = code == viewCode::IdDetail ? 0 : 1;
        return true;
    default:
        break;
    }
    for (const GenericEntry& entry : kGenericViews) {
        if (entry.code == code) {
            choice.className = entry.className;
            // Codes 102 and 108 share a class; the flag is 1 for 108.
            choice.flag = code == 108 ? 1 : 0;
            if (code >= 103 && code <= 107) {
                // One id for each code from 103 to 107: code 105 takes index 2, which is 25033.
                // The range test above and this array have to change together, or the index runs
                // past the end.
                constexpr int kGridIds[] = {25024, 25032, 25033, 25034, 25035};
                choice.gridId = kGridIds[code - 103];
            }
            return true;
        }
    }
    return false;
}

} // namespace

// May be the first lookup of the program and then registers the built-in views.
bool isViewClassRegistered(const std::string& className)
{
    return findCreator(className) != nullptr;
}

ViewChoice chooseView(const NodeModel* model, std::uint16_t position)
{
    ViewChoice choice;
    if (!model)
        return choice;
    const std::uint16_t code = model->viewTypeCode();
    if (chooseGeneric(model, code, position, choice))
        return choice;
    // From here on a resource model is needed. A plain node with code 320, for example, leaves
    // with an empty class name although the table has a row for that code.
    const auto* resource = dynamic_cast<const ResourceViewModel*>(model);
    if (!resource)
        return choice;
    // Sticky: a model that once got this template keeps its view.
    if (resource->getDialogId() == kModemTimeWindowTemplateId || code == viewCode::ModemTimeWindow) {
        // Tested before the table: a model with code 320 that holds template 25104 gets this view,
        // not MeterResetView. A generic code has already returned above, so the template does not
        // hold against those.
        choice.className = "ModemTimeWindowView";
        choice.templateId = kModemTimeWindowTemplateId;
        return choice;
    }
    for (const ResourceEntry& entry : kResourceViews) {
        if (entry.code == code) {
            choice.className = entry.className;
            choice.templateId = entry.templateId;
            choice.resetControls = code == viewCode::GSMField;
            return choice;
        }
    }
    if (code == viewCode::Resource) {
        // The template is left at 0, so the view uses the dialog id that the model already has.
        choice.className = kResourceViewClass;
        return choice;
    }
    if (code == viewCode::ControlMatrix) {
        choice.className = "ControlMatrixView";
        return choice;
    }
    // Any other code on a resource model ends here, for example 2 or 356.
    choice.className = kTestViewClass;
    choice.templateId = kTestViewTemplateId;
    return choice;
}

GroupView* createGroupView(NodeModel* model, ui::Window* parent, std::uint16_t position, NodeModel* layoutSource)
{
    ViewChoice choice = chooseView(model, position);
    if (choice.className.empty())
        return nullptr;
    auto* resource = dynamic_cast<ResourceViewModel*>(model);
    const ViewCreator* creator = findCreator(choice.className);
    // The plain resource view is let through without a creator because it is built directly below.
    if (!creator && choice.className != kResourceViewClass) {
        // No view of that class yet: the diagnostic view stands in.
        if (!resource)
            return nullptr;
        // Starts from a fresh choice so that nothing meant for the other class is carried over.
        // Code 302 without a creator, for instance, must not reset the controls of the diagnostic
        // view.
        choice = ViewChoice{};
        choice.className = kTestViewClass;
        choice.templateId = kTestViewTemplateId;
        // This may be null as well; a plain resource view is then built on the diagnostic
        // template.
        creator = findCreator(choice.className);
    }
    // Has to come before the creator runs. The id remains in the model even if the construction
    // then fails, and the next chooseView sees it.
    if (resource && choice.templateId != 0)
        resource->setDialogId(choice.templateId);

    ViewArgs args;
    args.model = model;
    args.parent = parent;
    args.position = position;
    args.layoutSource = layoutSource;
    args.top = choice.top;
    args.variant = choice.variant;
    args.flag = choice.flag;
    args.gridId = choice.gridId;
    // Hands the creator this same function, so that a view can make views for other nodes by the
    // same rules.
    args.makeView = &createGroupView;
    // The shape is copied into the arguments, so later changes to the source do not reach them.
    // Asking for it creates one in a source that has none, which makes this a possible change to
    // the source model. Without a source the default shape stays.
    if (choice.useSourceShape && layoutSource)
        args.shape = *layoutSource->getOrCreateShape();

    GroupView* view = nullptr;
    try {
        // With no creator, resource is not null here: the class ResourceView is chosen for
        // resource models alone, and the fallback above has returned for the others.
        view = creator ? (*creator)(args) : new ResourceView(resource, parent, false);
    } catch (const std::bad_alloc&) {
        // Only a failed allocation becomes null; other exceptions pass on to the caller.
        return nullptr;
    }
    // Done after construction, when a virtual call reaches the override of the finished class. The
    // cast also passes over a null view or one that is not a resource view.
    if (choice.resetControls)
        if (auto* resourceView = dynamic_cast<ResourceView*>(view))
            resourceView->resetControls();
    return view;
}
