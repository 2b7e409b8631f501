#include "app/options/CTraceParaPropertyPage.h"

#include "app/options/CTracePropertyPage.h"

namespace {

constexpr const char* kDumps = "ZuraViv";
constexpr const char* kStreams = "DeviceDescription";
constexpr const char* kConverter = "ConverterCat";
constexpr const char* kViewModel = "ViewModelCat";
constexpr const char* kDatabase = "DBInterfaceCat";

// The file edits with their "..." buttons.
constexpr int kBrowse[][2] = {{4540, 4631}, {4543, 4634}, {4749, 4747}, {5009, 5008}, {5011, 5010}};

std::vector<ui::DialogItem> items()
{
    using namespace pageStyle;
    using ui::ItemKind;
    return {
        {ItemKind::Button, 4584, "Tracing: Field &Parameterisation", 7, 4, 254, 120, kGroupBox},
        {ItemKind::Button, 4853, "Quorlex", 12, 14, 244, 36, kGroupBox},
        {ItemKind::Button, 4626, "DDP&Load", 18, 24, 50, 10, kCheck},
        {ItemKind::Edit, 4631, "", 72, 23, 160, 12, kEdit},
        {ItemKind::Button, 4540, "&...", 235, 23, 16, 12, kTab},
        {ItemKind::Button, 4628, "DDP&Save", 18, 37, 50, 10, kCheck},
        {ItemKind::Edit, 4634, "", 72, 36, 160, 12, kEdit},
        {ItemKind::Button, 4543, "&...", 235, 36, 16, 12, kTab},
        {ItemKind::Button, 4855, "Quorla", 12, 52, 244, 36, kGroupBox},
        {ItemKind::Button, 4849, "Logical DD", 18, 62, 60, 10, kCheck},
        {ItemKind::Button, 4851, "Physical DD", 84, 62, 60, 10, kCheck},
        {ItemKind::Edit, 4635, "", 18, 74, 232, 12, kEdit},
        {ItemKind::Button, 4927, "Stream Options", 12, 90, 244, 28, kGroupBox},
        {ItemKind::Button, 4924, "Stream Services", 18, 102, 70, 10, kCheck},
        {ItemKind::Button, 4925, "Stream Errors", 94, 102, 70, 10, kCheck},
        {ItemKind::Button, 4926, "Stream Access", 170, 102, 70, 10, kCheck},
        {ItemKind::Button, 4745, "Tracing: Converters", 7, 128, 254, 46, kGroupBox},
        {ItemKind::Edit, 4747, "", 14, 141, 218, 12, kEdit},
        {ItemKind::Button, 4749, "&...", 235, 141, 16, 12, kTab},
        {ItemKind::Static, ui::IDC_STATIC, "Verbose Level", 14, 159, 60, 8, kChild},
        {ItemKind::ComboBox, 4751, "", 78, 157, 100, 80, kDropList},
        {ItemKind::Button, 5006, "Tracing: &ViewModel", 7, 178, 254, 30, kGroupBox},
        {ItemKind::Edit, 5008, "", 14, 191, 218, 12, kEdit},
        {ItemKind::Button, 5009, "&...", 235, 191, 16, 12, kTab},
        {ItemKind::Button, 4607, "Tracing: &Database Interface", 7, 212, 254, 30, kGroupBox},
        {ItemKind::Edit, 5010, "", 14, 225, 218, 12, kEdit},
        {ItemKind::Button, 5011, "&...", 235, 225, 16, 12, kTab},
    };
}

} // namespace

CTraceParaPropertyPage::CTraceParaPropertyPage()
    : PersistentPropertyPage(kTemplateId, "TracerPara", nullptr, TracerGroup)
{
    registerPageTemplate(kTemplateId, 268, 273, "Parameterisation", items());
    ownCheck(4626, kDumps, "DDPLoadCheck", 0);
    ownEdit(4631, kDumps, "DDPLoad", false, "");
    ownCheck(4628, kDumps, "DDPSaveCheck", 0);
    ownEdit(4634, kDumps, "DDPSave", false, "");
    ownCheck(4849, kDumps, "DDLogCheck", 0);
    ownCheck(4851, kDumps, "DDPhysCheck", 0);
    // In the user's key: the machine key is not written by the program;
    // readers fall back to it.
    ownEdit(4635, kDumps, "DDLogPhysPath", false, "");
    ownCheck(4924, kStreams, "StreamServices", 0);
    ownCheck(4925, kStreams, "StreamErrors", 0);
    ownCheck(4926, kStreams, "StreamAccess", 0);
    ownGroupCheck(4745, kConverter, "IsTracer", 0);
    ownEdit(4747, kConverter, "TraceFileName", false, "");
    ownCombo(4751, kConverter, "VerboseLevel", 0, false,
             {"0: no Output", "1: Errors", "2: Warnings", "3: Infos", "4: Verify"});
    ownGroupCheck(5006, kViewModel, "ViewModelTrace", 0);
    ownEdit(5008, kViewModel, "ViewModelTraceFile", false, "");
    ownGroupCheck(4607, kDatabase, "DBInterfaceTrace", 0);
    ownEdit(5010, kDatabase, "DBInterfaceTraceFile", false, "");
}

void CTraceParaPropertyPage::enableDumpRows()
{
    const bool load = isButtonChecked(ID_DDP_LOAD_CHECK) == ui::BST_CHECKED;
    const bool save = isButtonChecked(ID_DDP_SAVE_CHECK) == ui::BST_CHECKED;
    enableUnlessReadOnly(ID_DDP_LOAD, load);
    enableUnlessReadOnly(ID_DDP_LOAD_BROWSE, load);
    enableUnlessReadOnly(ID_DDP_SAVE, save);
    enableUnlessReadOnly(ID_DDP_SAVE_BROWSE, save);
}

bool CTraceParaPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    enableDumpRows();
    return true;
}

void CTraceParaPropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, "PropertyPages", true);
    writeSectionLine(out, kDumps, true);
    writeBound(out, 4626, true);
    writeBound(out, 4634, false);
    writeBound(out, 4628, true);
    writeBound(out, 4631, false);
    writeBound(out, 4849, true);
    writeBound(out, 4851, true);
    writeBound(out, 4635, false);
    writeSectionLine(out, kConverter, true);
    writeBound(out, 4747, false);
    writeBound(out, 4751, true);
    writeBound(out, 4745, true);
    writeSectionLine(out, kStreams, true);
    writeBound(out, 4924, true);
    writeBound(out, 4925, true);
    writeBound(out, 4926, true);
    writeSectionLine(out, kViewModel, true);
    writeBound(out, 5006, true);
    writeBound(out, 5008, false);
    writeSectionLine(out, kDatabase, true);
    writeBound(out, 4607, true);
    writeBound(out, 5010, false);
}

bool CTraceParaPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        if (n.id == ID_DDP_LOAD_CHECK || n.id == ID_DDP_SAVE_CHECK) {
            enableDumpRows();
            return true;
        }
        for (const auto& pair : kBrowse)
            if (n.id == pair[0])
                return browseTraceFile(*this, pair[1]);
    }
    return PersistentPropertyPage::onNotify(n);
}
