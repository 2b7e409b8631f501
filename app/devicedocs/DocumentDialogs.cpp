/*
 * Fills the mask information dialog, runs a firmware change through its steps, and supplies the
 * dialogs that group parametrisation asks for. A firmware change depends on call order:
 * collectSteps gathers the higher versions from the description folder, the combo box offers them,
 * onOK cuts the list off at the chosen one, and applySteps walks what is left. These methods share
 * m_steps, a text of names each preceded by "|", and m_stepIndex, the position in it. Versions on
 * the way are applied in memory only; the file is saved at the target.
 */
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/devicedocs/DocumentDialogs.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <vector>

#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentShell.h"
#include "app/documents/GroupFieldParamVisitor.h"
#include "app/documents/SaveFileVisitors.h"
#include "app/paramdialogs/fieldparam/GroupFieldParam_Dlg.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/dialogs/CommunicationSecurity.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/TreeFramePanes.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "lpmconvertercat/framework/DDConverter.h"
#include "lpmconvertercat/framework/DDConverterFileInfo.h"
#include "ui/Grid.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "views/dialogs/SaveCursor.h"
#include "views/dialogs/WindowTitle.h"

namespace {

// Base style of each control in both templates; without the visible flag a control would be
// created hidden.
constexpr ui::Style kItem = ui::WS_CHILD | ui::WS_VISIBLE;

void registerDialogTemplates()
{
    static std::once_flag once;
    // Both dialog constructors come through here, but the templates are registered only once in
    // the process, even when two threads get here together.
    std::call_once(once, [] {
        ui::DialogTemplate info;
        info.id = CInfoDialog::kTemplateId;
        info.cx = 250;
        info.cy = 190;
        info.caption = "Info";
        info.items = {
            {ui::ItemKind::Static, ui::IDC_STATIC, "View Masks", 7, 7, 100, 8, kItem},
            {ui::ItemKind::Grid, CInfoDialog::kListId, "", 7, 17, 236, 70, kItem | ui::WS_BORDER | ui::WS_TABSTOP},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Device Description", 7, 93, 100, 8, kItem},
            {ui::ItemKind::Button, CInfoDialog::kArticleId, "Is Article", 7, 104, 70, 10,
             kItem | ui::BS_AUTOCHECKBOX | ui::WS_DISABLED},
            {ui::ItemKind::Button, CInfoDialog::kTemplateCheckId, "Is Template", 90, 104, 70, 10,
             kItem | ui::BS_AUTOCHECKBOX | ui::WS_DISABLED},
            {ui::ItemKind::Static, ui::IDC_STATIC, "User Mask", 7, 120, 70, 8, kItem},
            {ui::ItemKind::Edit, CInfoDialog::kUserMaskId, "", 80, 118, 163, 12, kItem | ui::WS_BORDER},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Restriction Mask", 7, 134, 70, 8, kItem},
            {ui::ItemKind::Edit, CInfoDialog::kRestrictionMaskId, "", 80, 132, 163, 12, kItem | ui::WS_BORDER},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Article Mask", 7, 148, 70, 8, kItem},
            {ui::ItemKind::Edit, CInfoDialog::kArticleMaskId, "", 80, 146, 163, 12, kItem | ui::WS_BORDER},
            {ui::ItemKind::Static, ui::IDC_STATIC, "Base Type Mask", 7, 162, 70, 8, kItem},
            {ui::ItemKind::Edit, CInfoDialog::kBaseTypeMaskId, "", 80, 160, 163, 12, kItem | ui::WS_BORDER},
            {ui::ItemKind::Button, CInfoDialog::kUpdateId, "&Update", 139, 174, 50, 14, kItem | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 193, 174, 50, 14,
             kItem | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(info);

        ui::DialogTemplate update;
        update.id = CUpdateFirmwareVersionDlg::kTemplateId;
        update.cx = 200;
        update.cy = 62;
        update.caption = "Update Firmware Version";
        update.items = {
            {ui::ItemKind::Static, ui::IDC_STATIC, "New Firmware Version", 7, 12, 90, 8, kItem | ui::SS_RIGHT},
            {ui::ItemKind::ComboBox, CUpdateFirmwareVersionDlg::kVersionsId, "", 102, 10, 90, 60,
             kItem | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Button, ui::IDOK, "OK", 88, 40, 50, 14, kItem | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, ui::IDCANCEL, "Cancel", 142, 40, 50, 14, kItem | ui::WS_TABSTOP},
        };
        ui::registerDialogTemplate(update);
    });
}


} // namespace

// --- CInfoDialog

CInfoDialog::CInfoDialog(ui::Window* parent) : ui::Dialog(kTemplateId, parent)
{
    registerDialogTemplates();
}

std::string CInfoDialog::getListText(int row, int column) const
{
    auto* grid = getItemAs<ui::Grid>(kListId);
    return grid ? grid->model().text(row, column) : std::string();
}

int CInfoDialog::getListRowCount() const
{
    // The header row is counted too: after three masks have been shown the result is at least 4.
    // Without a grid it is 0.
    auto* grid = getItemAs<ui::Grid>(kListId);
    return grid ? grid->model().rowCount() : 0;
}

bool CInfoDialog::onInitDialog()
{
    ui::Dialog::onInitDialog();
    if (auto* grid = getItemAs<ui::Grid>(kListId)) {
        ui::GridModel& m = grid->model();
        // Starts with the fixed header row alone; showMasks adds the rows below it once the number
        // of masks is known.
        m.setSize(1, 3);
        m.setFixed(1, 0);
        m.setText(0, 0, ui::toUtf8(ResourceMgmt::loadStringOr(15662, "Layer")));
        m.setText(0, 1, ui::toUtf8(ResourceMgmt::loadStringOr(15658, "Name")));
        m.setText(0, 2, ui::toUtf8(ResourceMgmt::loadStringOr(15660, "Modified")));
        grid->setEditable(false);
    }
    // Has to follow the grid setup, because it ends in showMasks, which writes its rows below the
    // header made above.
    exchange();
    return true;
}

void CInfoDialog::exchange()
{
    // Without a description the members keep their values, at first zero and empty, and the
    // controls are still filled from them. Slots 0, 2 and 5 of the description supply the
    // restriction, article and base type masks.
    if (description) {
        m_isArticle = description->isArticle() ? 1 : 0;
        m_isTemplate = description->isTemplate() ? 1 : 0;
        m_restrictionMask = description->getViewMaskNameAt(0);
        m_articleMask = description->getViewMaskNameAt(2);
        m_baseTypeMask = description->getViewMaskNameAt(5);
    }
    // This text is fixed: the user mask is not looked up in the description, whether one is set or
    // not.
    m_userMask = "not in dev desc";
    checkButton(kArticleId, m_isArticle);
    checkButton(kTemplateCheckId, m_isTemplate);
    setItemText(kUserMaskId, ui::toUtf8(m_userMask));
    setItemText(kRestrictionMaskId, ui::toUtf8(m_restrictionMask));
    setItemText(kArticleMaskId, ui::toUtf8(m_articleMask));
    setItemText(kBaseTypeMaskId, ui::toUtf8(m_baseTypeMask));
    showMasks();
}

void CInfoDialog::showMasks()
{
    auto* grid = getItemAs<ui::Grid>(kListId);
    if (!grid || !rootModel)
        return;
    ui::GridModel& m = grid->model();
    const int masks = rootModel->getViewMaskCount();
    // Rows of masks that went stay as they are.
    if (m.rowCount() < masks + 1)
        m.setSize(masks + 1, 3);
    // Mask i goes to row i + 1, below the header, so four masks need five rows. If the layer text
    // can't be formatted or comes out empty, the row is labelled "Mask 0", "Mask 1" and so on. A
    // null mask keeps its row, with the name and the modified mark blank, so the later rows don't
    // shift.
    for (int i = 0; i < masks; ++i) {
        ViewMask* mask = rootModel->getViewMask(i);
        CString layer;
        if (!ResourceMgmt::formatString(layer, 15656, {i}) || layer.IsEmpty())
            layer = CString(("Mask " + std::to_string(i)).c_str());
        m.setText(i + 1, 0, ui::toUtf8(layer));
        m.setText(i + 1, 1, mask ? ui::toUtf8(mask->getName()) : std::string());
        m.setText(i + 1, 2, mask && mask->isModified() ? "*" : "");
    }
    grid->refresh();
}

bool CInfoDialog::onNotify(const ui::Notification& n)
{
    // Reads everything again, not just the list, so the check boxes and mask names follow changes
    // made while the dialog stays open.
    if (n.code == ui::BN_CLICKED && n.id == kUpdateId) {
        exchange();
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CInfoDialog::onOK()
{
    // Nothing is read back from the controls; text typed into the mask fields is dropped.
    endDialog(ui::IDOK);
}

// --- CUpdateFirmwareVersionDlg

CUpdateFirmwareVersionDlg::CUpdateFirmwareVersionDlg(const CString& currentVersion, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_currentVersion(currentVersion)
{
    registerDialogTemplates();
}

// Takes one leading character of any kind and two digits: "B21" gives 21 and "B07" gives 7, while
// "B2" and "B2x" give -1. As -1 is lower than each valid number, a malformed file name never
// counts as higher in collectSteps, whereas a malformed current version lets each well-formed name
// of its family through.
int CUpdateFirmwareVersionDlg::versionNumber(const CString& version)
{
    if (version.GetLength() != 3)
        return -1;
    const char a = version[1];
    const char b = version[2];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return -1;
    return (a - '0') * 10 + (b - '0');
}

// Fills m_steps with the versions above the current one that have a file in the description
// folder. With "B21" as current and files for B20, B21, B22 and B30, the result is "|B22|B30" and
// -1 is returned. An empty current version or a null description ends the call before m_steps is
// touched. Call it before the dialog is shown, since onInitDialog fills the box from m_steps.
int CUpdateFirmwareVersionDlg::collectSteps(DeviceDescription* description)
{
    if (m_currentVersion.IsEmpty() || !description)
        return kUnknownVersionText;
    // Only the folder and the extension of this pattern are used. The wildcard is not expanded;
    // the loop below compares the first letter and the extension itself.
    const FileString pattern(m_currentVersion.Left(1) + "*", "ZuraViv", "PhysicalDesc", "y:\\MeterDatasCat\\", "pmo",
                             CString(), false, DefaultFolderKind::ProgramFolder);
    const std::filesystem::path patternPath(std::string(static_cast<const CString&>(pattern)));
    std::string extension = patternPath.extension().string();
    const char first = static_cast<char>(std::toupper(static_cast<unsigned char>(m_currentVersion[0])));
    std::vector<std::string> names;
    // With the error code, a folder that can't be opened yields no entries instead of an
    // exception, and the call then ends with the text for no higher version.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(patternPath.parent_path(), error)) {
        const std::string file = entry.path().filename().string();
        if (!entry.is_regular_file(error) || file.empty()
            || std::toupper(static_cast<unsigned char>(file[0])) != first)
            continue;
        // Extensions are compared without regard to case, as the first letter is, so the spelling
        // of a file name on disk doesn't matter.
        if (CString(entry.path().extension().string().c_str()).CompareNoCase(extension.c_str()) != 0)
            continue;
        names.push_back(file);
    }
    // The folder's order is the file system's; sorted, the list is the same
    // on every machine.
    std::sort(names.begin(), names.end());
    m_steps.Empty();
    const int current = versionNumber(m_currentVersion);
    for (const std::string& file : names) {
        // The version is the part before the first dot, so a name with two dots such as
        // "B22.a.pmo" still yields "B22".
        const std::size_t dot = file.find('.');
        if (dot == std::string::npos)
            continue;
        const CString name(file.substr(0, dot).c_str());
        // Only the same kind of firmware as the description's own.
        if (name.Left(1).CompareNoCase(m_currentVersion.Left(1)) != 0)
            continue;
        // Strictly higher only, so the current version is not offered again. The sorted names put
        // B22 before B30, and applySteps later takes them in that order.
        if (current < versionNumber(name))
            m_steps += "|" + name;
    }
    return m_steps.IsEmpty() ? static_cast<int>(kNoHigherVersionText) : -1;
}

// An index outside the list, including the initial -1, gives an empty string; callers read that as
// no step being there.
CString CUpdateFirmwareVersionDlg::stepAt(int index) const
{
    if (index < 0)
        return CString();
    const StringList list(m_steps, "|", true);
    return index < list.getCount() ? list.getAt(index) : CString();
}

bool CUpdateFirmwareVersionDlg::isIntermediateStep(const CString& version) const
{
    // An empty argument stands for the step at m_stepIndex. With B23 as target, B22 is
    // intermediate and B23 is not. Without the test for an empty version, the position past the
    // end of the list would count as one more intermediate step.
    const CString v = version.IsEmpty() ? stepAt(m_stepIndex) : version;
    return !m_targetVersion.IsEmpty() && !v.IsEmpty() && v != m_targetVersion;
}

bool CUpdateFirmwareVersionDlg::isTargetStep(const CString& version) const
{
    const CString v = version.IsEmpty() ? stepAt(m_stepIndex) : version;
    return v == m_targetVersion;
}

// Returns the current step and then moves on. The index advances even when there is no step and
// the result is empty.
CString CUpdateFirmwareVersionDlg::nextStep()
{
    const CString v = stepAt(m_stepIndex);
    ++m_stepIndex;
    return v;
}

bool CUpdateFirmwareVersionDlg::onInitDialog()
{
    ui::Dialog::onInitDialog();
    WindowTitle::setTitle(this, CString(), CString());
    auto* box = getItemAs<ui::ComboBox>(kVersionsId);
    if (box) {
        box->resetContent();
        const StringList list(m_steps, "|", true);
        for (int i = 0; i < list.getCount(); ++i)
            box->addString(ui::toUtf8(list.getAt(i)));
        box->setCurSel(0);
        // With no versions there is nothing to confirm, so the box and OK are disabled. Otherwise
        // m_selection takes the first entry, replacing its preset value, so getSelection matches
        // the box even if the user never changes it.
        if (box->getCount() == 0) {
            enableItem(kVersionsId, false);
            enableItem(ui::IDOK, false);
        } else {
            m_selection = ui::toCp1252(box->getLBText(0));
        }
    }
    return true;
}

bool CUpdateFirmwareVersionDlg::onNotify(const ui::Notification& n)
{
    if (n.id == kVersionsId && n.code == ui::CBN_SELCHANGE) {
        if (auto* box = getItemAs<ui::ComboBox>(kVersionsId); box && box->getCurSel() >= 0)
            m_selection = ui::toCp1252(box->getLBText(box->getCurSel()));
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void CUpdateFirmwareVersionDlg::onOK()
{
    auto* box = getItemAs<ui::ComboBox>(kVersionsId);
    const int selected = box ? box->getCurSel() : -1;
    // With nothing selected the dialog stays open and the members keep their values.
    if (selected < 0)
        return;
    m_targetVersion = ui::toCp1252(box->getLBText(selected));
    // Rebuilds the list from the box up to and including the choice. Choosing B23 from B22, B23
    // and B30 leaves "|B22|B23", so the target is the last step and B30 is never applied.
    m_steps.Empty();
    for (int i = 0; i <= selected; ++i)
        m_steps += "|" + ui::toCp1252(box->getLBText(i));
    // From here on applySteps has a first step to take; until OK is accepted the index is -1.
    m_stepIndex = 0;
    endDialog(ui::IDOK);
}

// Runs after the dialog was confirmed. Going from B21 to B23, the first pass applies B22 and goes
// on, the second applies B23 and saves. If OK was never accepted, the index is still -1, the step
// is empty and nothing changes.
void CUpdateFirmwareVersionDlg::applySteps(ServiceDeviceDoc* document, DeviceDescription* description)
{
    if (!document || !description)
        return;
    SaveCursor wait;
    for (;;) {
        const CString step = stepAt(m_stepIndex);
        // The regular end of the loop: after the target the index is past the list, and the empty
        // step is neither intermediate nor equal to the target.
        if (!isIntermediateStep() && step != m_targetVersion)
            return;
        // Still needed after the test above: with no target chosen, an empty step equals the empty
        // target and would get through.
        if (step.IsEmpty())
            return;
        // Must be fetched before setFirmwareVersion replaces it; the save below needs the old
        // version for renaming the file.
        const CString oldVersion = takeFirmwareVersion(*description);
        const CString v = nextStep();
        // A document may have no tree view; the description and its texts get the new version all
        // the same.
        if (CAdvancedTreeView* tree = findTreeView(document))
            tree->switchConfiguration(v);
        description->setFirmwareVersion(v);
        if (DD_Helper* helper = description->getHelper())
            helper->texts().writeSoftwareVersion(v);
        document->refreshTree();
        document->buildRootCaption();
        // An intermediate version is left unsaved, and the next pass builds on the description as
        // changed here.
        if (isIntermediateStep(v))
            continue;
        SaveAsFileVisitor save(DeviceDoc::kCategory, "prd", document, true, true, false);
        save.setFirmwareRename(true, oldVersion);
        document->applyVisitor(&save);
        document->setNeedsSaveAs(false);
        document->refreshTree();
        // A cancelled save leaves the document marked as modified, since the new version is then
        // only in memory; otherwise the mark is cleared.
        document->setModifiedFlag(save.isCancelled());
        document->updateTitle();
    }
}

namespace {

// Answers the questions of a group parametrisation with dialogs. The tree kind, the groups and the
// level mask are written only after OK; on false the caller's variables for them keep their
// values.
class ProgramGroupDialogs : public GroupFieldParamDialogs {
public:
    explicit ProgramGroupDialogs(ApplicationObject* application) : m_application(application) {}
    bool connectSession(int& treeKind) override
    {
        CSessionConnectorDlg dialog(DocumentShell::get().getMainWindow(), false);
        // Has to be set before the dialog runs, as the user makes the choice inside doModal.
        dialog.setConfigurationParametrisation(DocumentShell::get().isConfigurationParameterisation());
        if (dialog.doModal() != ui::IDOK)
            return false;
        treeKind = dialog.getSelectedTreeKind();
        return true;
    }
    bool chooseGroups(const CString& treeText, int defaultLevel, DDConverterFileInfo& converterFile,
                      const CString& softwareId, CString& groups) override
    {
        // The handler, its session and the session's interface can each be absent. The dialog is
        // opened even so, with a null interface.
        ParamSessionHandler* handler = ParamSessionHandler::getInstance();
        ParamSession* session = handler != nullptr ? handler->getParamSession(ParamSession::KIND_DLMS) : nullptr;
        DLMS_Interface* layer = session != nullptr ? session->getDLMSInterface() : nullptr;
        // The run loaded this converter already; the application keeps it.
        DDConverter* converter = m_application != nullptr ? m_application->getConverter(softwareId, CString()) : nullptr;
        GroupFieldParam_Dlg dialog(treeText, defaultLevel, converter, layer, softwareId);
        dialog.load(&converterFile);
        if (dialog.showDialog() != ui::IDOK)
            return false;
        groups = dialog.getSelectedKeys();
        return true;
    }
    void waitForCallEnd(Modem* modem) override { CSessionDisConnectorDlg::waitForCallEnd(modem); }
    bool chooseSecurityLevel(WORD sufficientLevels, DLMS_Interface* layer, WORD& levelMask) override
    {
        CMIFCommunicationSecurity dialog(sufficientLevels, layer, 0, DocumentShell::get().getMainWindow());
        if (dialog.doModalChecked() != ui::IDOK)
            return false;
        levelMask = dialog.getSelectedLevelBit();
        return true;
    }

private:
    // Not owned. It may be null, in which case chooseGroups hands its dialog a null converter.
    ApplicationObject* m_application;
};

} // namespace

// The caller owns the returned object, but the application is kept as a bare pointer and must
// outlive it.
std::unique_ptr<GroupFieldParamDialogs> makeProgramGroupDialogs(ApplicationObject* application)
{
    return std::make_unique<ProgramGroupDialogs>(application);
}
