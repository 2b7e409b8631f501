/*
 * Carries a device document through load, visitors, save, commands and close. Visitors go through
 * applyVisitor, which hands them to m_application and afterwards sets the modified flag from the
 * description and updates the title. Saves go through runSave, which adds the handling of
 * failures: an offer to reload, else the emergency save. The tree settings notify their observers,
 * and closing switches one of them so that the views can follow. The close handler and the factory
 * for the group dialogs are shared by all documents of the process.
 */
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/devicedocs/DeviceDoc.h"

#include <filesystem>
#include <sstream>

#include "app/devicedocs/DocumentDialogs.h"
#include "app/documents/DataBaseSaveVisitors.h"
#include "app/documents/GroupFieldParamVisitor.h"
#include "app/documents/SaveFileVisitors.h"
#include "app/documents/TitleObject.h"
#include "app/documents/TreeMarkVisitors.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/shell/Quorla.h"
#include "app/shell/TreeFramePanes.h"
#include "base/ExportFile.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbstorecat/DDMainList.h"
#include "dbstorecat/DataSetOpening.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// "Reload the description from the database? ..."
constexpr UINT kReloadQuestion = 29985;

// A function-local static exists from its first use, so a handler can be set before any document
// is made; the one slot serves every document.
DeviceDoc::CloseHandler& closeHandler()
{
    static DeviceDoc::CloseHandler handler;
    return handler;
}

DeviceDoc::GroupDialogsFactory& groupDialogsFactory()
{
    static DeviceDoc::GroupDialogsFactory factory;
    return factory;
}

} // namespace

// --- TreeSettings

void TreeSettings::setForceNodeRebuild(bool value)
{
    m_forceNodeRebuild = value;
    notify();
}

void TreeSettings::setDocumentOpen(bool value)
{
    m_documentOpen = value;
    notify();
}

void TreeSettings::setShowTreeLeaves(bool value)
{
    m_showTreeLeaves = value;
    notify();
}

// --- DeviceDoc

DeviceDoc::DeviceDoc()
{
    m_treeSettings.setDocumentOpen(true);
}

DeviceDoc::~DeviceDoc()
{
    // The dialog holds plain pointers to the description and the view-model tree, so its window
    // ends here, while m_application is still there.
    if (m_infoDialog && m_infoDialog->hasWindow())
        m_infoDialog->endDialog(ui::IDOK);
    m_infoDialog.reset();
}

// Hands back the handler set before, so a caller can restore it. With an empty handler,
// closeDocument does nothing unless told to close immediately.
DeviceDoc::CloseHandler DeviceDoc::setCloseHandler(CloseHandler handler)
{
    CloseHandler previous = std::move(closeHandler());
    closeHandler() = std::move(handler);
    return previous;
}

bool DeviceDoc::isCloseHandlerInstalled()
{
    return static_cast<bool>(closeHandler());
}

DeviceDoc::GroupDialogsFactory DeviceDoc::setGroupFieldParamDialogs(GroupDialogsFactory factory)
{
    GroupDialogsFactory previous = std::move(groupDialogsFactory());
    groupDialogsFactory() = std::move(factory);
    return previous;
}

void DeviceDoc::clearFieldParamFlags()
{
    if (DeviceDescription* dd = getDeviceDescription())
        dd->clearFieldParam();
}

void DeviceDoc::relayoutTreeView()
{
    // The detail view re-lays itself out when the tree settings notify.
    m_treeSettings.notify();
}

// The mask names come from the file info kept with the view-model tree; without a tree the name is
// empty, and onUpdateCommand then disables the mask's command.
CString DeviceDoc::getSummaryMaskName()
{
    RootViewModel* root = getRootViewModel();
    return root ? root->getFileInfo().getEntry("ASNImportMask") : CString();
}

CString DeviceDoc::getFilterListName()
{
    RootViewModel* root = getRootViewModel();
    return root ? root->getFileInfo().getEntry("CertificationFeatureMask") : CString();
}

// Answers whether the document may close: true when nothing is modified, when the save succeeded
// or when the user says No; false on Cancel or a failed save. With ask false a modified document
// is saved without the question.
bool DeviceDoc::querySaveModified(bool ask)
{
    // The mark goes with the blank before it, which would stand doubled.
    CString title = TitleObject::withoutModifiedMark(getTitleText());
    if (title.IsEmpty())
        title = "Untitled";
    CString question;
    if (!ResourceMgmt::formatString(question, 15632, {title}) || question.IsEmpty())
        question = "The document " + title + " was modified.\nShall the changes be saved now?\n";
    question.Remove('*');
    if (!isModifiedDeep())
        return true;
    if (!ask)
        return saveDocument();
    switch (MessageBoxA::showMessageBox(question, MessageBoxA::ButtonsYesNoCancel, MessageBoxA::IconQuestion, 0)) {
    case MessageBoxA::AnswerYes:
        return saveDocument();
    case MessageBoxA::AnswerNo:
        return true;
    default:
        return false;
    }
}

// Changes can sit in three places: the document's own flag, the description and the view masks.
// Without a description the document counts as unmodified, whatever its own flag says.
bool DeviceDoc::isModifiedDeep() const
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return false;
    RootViewModel* root = getRootViewModel();
    return BaseDoc::isModified() || dd->isModified() || (root && root->hasModifiedViewMask());
}

bool DeviceDoc::saveDocument()
{
    DeviceDescription* dd = getDeviceDescription();
    // The tree's validity is stored in the description first, because the test for consistency
    // below reads it from there. An answer other than Yes returns false before the visitor runs,
    // which also keeps querySaveModified from letting the document close.
    if (RootViewModel* root = getRootViewModel(); root && dd)
        dd->setModelsConsistent(root->isValidDeep());
    if (dd && !dd->isConsistent()
        && MessageBoxA::showMessageBoxById(15652, MessageBoxA::ButtonsYesNo, MessageBoxA::IconQuestion, 0)
               != MessageBoxA::AnswerYes)
        return false;
    SaveVisitor visitor;
    return runSave(visitor);
}

bool DeviceDoc::runSave(AppVisitor& visitor)
{
    int result = 0;
    {
        // The scope ends this wait cursor before a message box of offerReload or panicSave can
        // open.
        SaveCursor wait;
        result = applyVisitor(&visitor);
    }
    if (result == 0)
        setModifiedFlag(false);
    else if (!offerReload())
        panicSave(result);
    updateTitle();
    return result == 0;
}

bool DeviceDoc::offerReload()
{
    DeviceDescription* dd = getDeviceDescription();
    bool changed = false;
    // The refusal may lie deep in the chain of inner errors, so the walk goes from the outermost
    // error inwards until category and code both match.
    for (const RealError* e = dd != nullptr ? dd->getError() : nullptr; e != nullptr && !changed; e = e->getInner())
        changed = e->getCategory() == DBError::kCategory && e->getCode() == DBError::kChangedByAnotherUser;
    if (!changed)
        return false;
    const int answer = MessageBoxA::showErrorHandlerReportById(dd, MessageBoxA::ButtonsYesNo, 0, kReloadQuestion, false);
    dd->resetError();
    if (answer != MessageBoxA::AnswerYes)
        return true;
    // The persistence id finds the stored description. When that fails, the database's error is
    // reported and cleared and this document stays open; the answer is still true, since the user
    // was already asked.
    std::unique_ptr<ObjectInfo> stored(DDMainList().createObjectInfoById(dd->getPersistenceId()));
    if (!stored) {
        MessageBoxA::showErrorHandlerReport(DBInterfaceMgmt::getInstance(), MessageBoxA::ButtonsOk, 0, CString(), false);
        DBInterfaceMgmt::getInstance()->resetError();
        return true;
    }
    stored->setState(2);
    // The stored one opens beside this document, which then goes with the
    // changes the user gave up.
    if (DataSetOpening::open(*stored))
        closeDocument(this, false);
    return true;
}

void DeviceDoc::saveAs()
{
    SaveAsVisitor visitor;
    runSave(visitor);
}

CString DeviceDoc::getTitleText()
{
    TitleObject* title = m_application.getTitleObject();
    return title ? title->getTitle() : CString();
}

int DeviceDoc::reportErrors(ErrorHandlerInterface* errors, bool clear, UINT buttons, UINT helpId)
{
    if (!errors || !errors->hasError())
        return 0;
    const int answer = MessageBoxA::showErrorHandlerReport(errors, buttons, helpId, CString(), false);
    if (clear)
        errors->resetError();
    return answer;
}

NodeModel* DeviceDoc::getRootModel() const
{
    return getRootViewModel();
}

bool DeviceDoc::loadFromObjectInfo(ObjectInfo* request, bool report)
{
    if (!request)
        return false;
    if (!m_application.loadFromObjectInfo(request)) {
        DeviceDescription* dd = getDeviceDescription();
        if (report && dd && dd->hasError())
            MessageBoxA::showErrorHandlerReport(dd, MessageBoxA::ButtonsOk, 0, CString(), false);
        return false;
    }
    DeviceDescription* dd = getDeviceDescription();
    // Set after a successful load, as it depends on the loaded description: 3 for an article, 2
    // otherwise.
    m_markLevel = dd && dd->isArticle() ? 3 : 2;
    return true;
}

bool DeviceDoc::loadFromObjectInfo(ObjectInfo& info)
{
    if (!loadFromObjectInfo(&info, false)) {
        // As a file that does not open: the user is told why.
        reportLoadErrors();
        return false;
    }
    updateTitle();
    return true;
}

void DeviceDoc::reportLoadErrors()
{
    // The application holds the description's errors as its own: told once.
    ErrorHandlerInterface* errors = &m_application;
    if (!errors->hasError())
        errors = getDeviceDescription();
    if (errors && errors->hasError())
        MessageBoxA::showErrorHandlerReport(errors, MessageBoxA::ButtonsOk, 0, CString(), false);
}

int DeviceDoc::getStoredDescriptionId() const
{
    DeviceDescription* dd = getDeviceDescription();
    return dd != nullptr ? dd->getPersistenceId() : -1;
}

bool DeviceDoc::isReadOnlyDocument() const
{
    RootViewModel* root = getRootViewModel();
    return root != nullptr && root->isTreeReadOnly();
}

bool DeviceDoc::storeToObjectInfo(ObjectInfo* request)
{
    return request && m_application.storeToObjectInfo(request, false) == 0;
}

void DeviceDoc::updateTitle()
{
    const CString title = getTitleText();
    if (!title.IsEmpty() && title != BaseDoc::getTitle())
        setTitle(title);
}

bool DeviceDoc::onOpenDocument(const CString& path)
{
    // An empty path loads nothing and still counts as success.
    if (path.IsEmpty())
        return true;
    DDObjectInfo request(false, path, 1, true, false);
    request.setInitAfterLoad(false);
    request.setState(2);
    const CString ext = pathExtension(path);
    // Files ending in ddu or ddp, in upper or lower case, are requested without the full read;
    // others keep what the request was built with.
    if (ext.CompareNoCase("ddu") == 0 || ext.CompareNoCase("ddp") == 0)
        request.setFullRead(false);
    const bool loaded = loadFromObjectInfo(&request, false);
    if (loaded) {
        BaseDoc::setPathName(path);
        DocumentShell::get().addToRecentFileList(path);
        return true;
    }
    reportLoadErrors();
    return false;
}

bool DeviceDoc::onCloseDocument()
{
    SaveCursor wait;
    // A description opened for editing from the database is given back.
    if (DeviceDescription* dd = getDeviceDescription())
        dd->close();
    if (RootViewModel* root = getRootViewModel())
        root->holdNotifications();
    // Comes after the tree's own notifications are held, so the tree sends none while the
    // observers of the settings react to the close.
    m_treeSettings.setDocumentOpen(false);
    return true;
}

// Writes the description's flag too, because isModifiedDeep looks at both; the view masks keep
// their own state.
void DeviceDoc::setModifiedFlag(bool modified)
{
    BaseDoc::setModifiedFlag(modified);
    if (DeviceDescription* dd = getDeviceDescription())
        dd->setModified(modified);
    updateTitle();
}

void DeviceDoc::setPathName(const CString& path, bool addToRecentList)
{
    BaseDoc::setPathName(path);
    if (addToRecentList)
        DocumentShell::get().addToRecentFileList(path);
}

// Runs a visitor and answers its result. The document's flag is then set from the description,
// replacing what it was, so a visitor makes a change count by marking the description modified.
int DeviceDoc::applyVisitor(AppVisitor* visitor)
{
    int result = 0;
    {
        SaveCursor wait;
        result = m_application.accept(visitor);
    }
    if (DeviceDescription* dd = getDeviceDescription())
        setModifiedFlag(dd->isModified());
    // Needed when there is no description; otherwise setModifiedFlag has updated the title
    // already.
    updateTitle();
    return result;
}

void DeviceDoc::refreshTree()
{
    m_treeSettings.notify();
    if (RootViewModel* root = getRootViewModel())
        root->notifyTree();
}

void DeviceDoc::relayoutDetailPane()
{
    if (CAdvancedTreeView* tree = findTreeView(this))
        tree->relayoutDetail();
}

// Offers an emergency save after a save failed with this code, which is passed to the question;
// code 0 is success and asks nothing.
void DeviceDoc::panicSave(int code)
{
    if (code == 0)
        return;
    if (MessageBoxA::showMessageBoxF(15654, MessageBoxA::ButtonsYesNo, MessageBoxA::IconInformation, {code})
        != MessageBoxA::AnswerYes)
        return;
    PanicSaveVisitor visitor;
    applyVisitor(&visitor);
}

// Text with a comma, a quote or a line break is put in quotes and each inner quote doubled: a"b,c
// becomes "a""b,c". Other text comes back unchanged.
CString csvField(const CString& text)
{
    const std::string s(text);
    if (s.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (char c : s) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return CString(quoted.c_str());
}

// Writes two tables into one file: first the helper's texts for each object, then the display list
// text of each attribute. Everything is collected in memory, so the target is touched only by the
// single write at the end.
bool DeviceDoc::writeObjectTextFile(const CString& path)
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return false;
    // Never the current directory: the chosen path or the documents folder.
    CString target = path;
    if (target.IsEmpty())
        target = platform::fromFileSystemPath(platform::userDocumentsFolder() + "/" + kObjectTextFileName);
    std::ostringstream out;
    DD_Helper* helper = dd->getHelper();
    auto text = [](const CString& t) { return std::string(csvField(t)); };
    out << "Objectname,DisplayListText,FrameText,ReferenceText,TreeText\r\n";
    for (int i = 0; i < dd->getObjectCount(); ++i) {
        MorivaObject* object = dd->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        out << text(name);
        if (helper) {
            out << ',' << text(helper->texts().getDisplayListText(name)) << ','
                << text(helper->texts().getFrameText(name)) << ',' << text(helper->texts().getReferenceText(name))
                << ',' << text(helper->texts().getTreeText(name, false, false));
        } else {
            // Four commas stand for four empty fields, so the row keeps the five columns of the
            // header.
            out << ",,,,";
        }
        out << "\r\n";
    }
    out << "ObjectName";
    for (int i = 0; i < 20; ++i) {
        char column[32];
        std::snprintf(column, sizeof column, ",DisplayListText [%02i]", i);
        out << column;
    }
    out << "\r\n";
    for (int i = 0; i < dd->getObjectCount(); ++i) {
        MorivaObject* object = dd->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        out << text(name);
        for (int a = 0; a < object->getAttributeCount(); ++a) {
            // An attribute's text is looked up under the object's name, a hyphen and the
            // attribute's index: for object X the first is X-0.
            const CString attributeName = name + "-" + CString(std::to_string(a).c_str());
            out << ',' << (helper ? text(helper->texts().getDisplayListText(attributeName)) : std::string());
        }
        out << "\r\n";
    }
    // Replaced whole or not at all, and a failed write is told as a failed
    // open, with its reason.
    CString error;
    if (!writeExportFile(platform::toFileSystemPath(target), out.str(), error)) {
        MessageBoxA::showMessageBox("Sorry, can't open the file [" + target + "], is it r/o or open?\n" + error,
                                    MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        return false;
    }
    return true;
}

// The first letter is cut off and the rest compared without regard to case: DPara gives ddr with
// ParametrisationTree, DService gives dds with ServiceTreeCu, XService gives dds with ServiceTree.
// Another type gives dds and an empty header, an empty type ddd.
CString DeviceDoc::logicalModelExtension(const CString& treeType, CString& headerValue)
{
    headerValue.Empty();
    if (treeType.IsEmpty())
        return "ddd";
    CString tail = treeType.Mid(1);
    tail.MakeUpper();
    if (tail == "PARA") {
        headerValue = "ParametrisationTree";
        return "ddr";
    }
    if (tail == "SERVICE")
        headerValue = treeType.Left(1) == "D" ? "ServiceTreeCu" : "ServiceTree";
    return "dds";
}

void DeviceDoc::runSaveFile(const CString& extension, bool defaultValues)
{
    SaveAsFileVisitor visitor(kCategory, extension, this, false, false, false);
    if (defaultValues) {
        DeviceDescription* dd = getDeviceDescription();
        const bool param = dd && dd->getLogicalModelId().Find("Param") >= 0;
        visitor.setDefaultValueMode(true, param, extension == "ldd");
    }
    applyVisitor(&visitor);
}

CString DeviceDoc::maskNameOf(int command)
{
    switch (command) {
    case kCertification:
        return getFilterListName();
    case kExtendedCertification: {
        RootViewModel* root = getRootViewModel();
        return root ? root->getFileInfo().getEntry("ExtendedCertificationFeatureMask") : CString();
    }
    case kSapSummary:
        return getSummaryMaskName();
    default:
        return CString();
    }
}

void DeviceDoc::toggleMask(int command)
{
    RootViewModel* root = getRootViewModel();
    if (!root)
        return;
    SaveCursor wait;
    const CString name = maskNameOf(command);
    const CString inForce = root->getViewMaskCount() > 0 ? root->getViewMask(0)->getName() : CString();
    // Choosing the mask in force again takes it off: with mask A in place 0, the command for A
    // loads an empty name, the command for B loads B.
    const CString next = inForce == name ? CString() : name;
    ViewMaskObjectInfo request(next, 1);
    request.setNumber(0);
    root->loadFromObjectInfo(request);
    refreshTree();
    relayoutTreeView();
}

void DeviceDoc::showInfoDialog()
{
    if (!m_infoDialog) {
        m_infoDialog = std::make_unique<CInfoDialog>(DocumentShell::get().getMainWindow());
        m_infoDialog->description = getDeviceDescription();
        m_infoDialog->rootModel = getRootViewModel();
        m_infoDialog->createModeless();
    }
    m_infoDialog->show(true);
}

// True means the command belongs to this document, even when there was nothing to act on; false
// marks an id it does not know.
bool DeviceDoc::onCommand(int id)
{
    switch (id) {
    case kSave:
        saveDocument();
        return true;
    case kSaveAs:
        saveAs();
        return true;
    case kShowTreeLeaves:
        m_treeSettings.setShowTreeLeaves(!m_treeSettings.isShowTreeLeaves());
        return true;
    case kViewMaskInfo:
        showInfoDialog();
        return true;
    case kResetFieldParam: {
        SaveCursor wait;
        clearFieldParamFlags();
        refreshTree();
        return true;
    }
    case kResetTreeIcon:
        if (DeviceDescription* dd = getDeviceDescription())
            dd->clearFlagsOnAllObjects(0xF00000 | 0x100000, true);
        if (RootViewModel* root = getRootViewModel())
            root->notifyTree();
        return true;
    case kCertification:
    case kExtendedCertification:
    case kSapSummary:
        toggleMask(id);
        return true;
    case kGroupFieldParam: {
        // Declared before the visitor, which gets only a plain pointer, so the dialogs outlive it.
        std::unique_ptr<GroupFieldParamDialogs> dialogs =
            groupDialogsFactory() ? groupDialogsFactory()() : makeProgramGroupDialogs(&m_application);
        GroupFieldParamVisitor run(dialogs.get());
        applyVisitor(&run);
        return true;
    }
    case kSaveLogicalModel: {
        DeviceDescription* dd = getDeviceDescription();
        if (!dd)
            return true;
        CString header;
        const CString ext = logicalModelExtension(dd->getTreeType(), header);
        // The header has to be in the file info before the save visitor runs; an empty one leaves
        // the entry as it was.
        if (!header.IsEmpty())
            dd->getFileInfo().setValue("ServiceTreeType", header);
        runSaveFile(ext, false);
        return true;
    }
    case kSaveDefFile:
        runSaveFile("def", true);
        return true;
    case kSaveLddFile:
        runSaveFile("ldd", true);
        return true;
    case kObjectTextFile:
        writeObjectTextFile();
        return true;
    default:
        return false;
    }
}

// checked is written only for the tree-leaves and mask commands; for the others the caller's value
// stays.
bool DeviceDoc::onUpdateCommand(int id, bool& enabled, bool& checked)
{
    DeviceDescription* dd = getDeviceDescription();
    const bool dbFlagged = DocumentShell::get().isDatabaseOpen();
    switch (id) {
    case kSave:
        // Both save commands are off while a database is open; plain save also needs a description
        // and a storage kind other than kStorageView.
        enabled = dd && m_application.getStorageKind() != ApplicationObject::kStorageView && !dbFlagged;
        return true;
    case kSaveAs:
        enabled = !dbFlagged;
        return true;
    case kShowTreeLeaves:
        enabled = true;
        checked = m_treeSettings.isShowTreeLeaves();
        return true;
    case kGroupFieldParam:
        enabled = dd
                  && (dd->getLogicalModelId() == kGroupFieldModels[0] || dd->getLogicalModelId() == kGroupFieldModels[1]);
        return true;
    case kCertification:
    case kExtendedCertification:
    case kSapSummary: {
        const CString name = maskNameOf(id);
        RootViewModel* root = getRootViewModel();
        enabled = !name.IsEmpty();
        // Compares as toggleMask does, so the check mark shows when choosing the command again
        // would take the mask off.
        checked = enabled && root && root->getViewMaskCount() > 0 && root->getViewMask(0)->getName() == name;
        return true;
    }
    case kViewMaskInfo:
    case kResetFieldParam:
    case kResetTreeIcon:
    case kSaveLogicalModel:
    case kSaveDefFile:
    case kObjectTextFile:
    case kSaveLddFile:
        enabled = true;
        return true;
    default:
        return false;
    }
}

DeviceDoc* getActiveDeviceDoc()
{
    MainApp* app = getMainApp();
    return app ? dynamic_cast<DeviceDoc*>(app->getActiveDocument()) : nullptr;
}

// Answers 1 only for an immediate close that succeeded. The path through the handler answers 0
// even when the handler was called, so 0 does not mean that the document stays open.
int closeDocument(DeviceDoc* document, bool immediately)
{
    if (!document)
        return 0;
    if (immediately)
        return document->onCloseDocument() ? 1 : 0;
    if (closeHandler())
        closeHandler()(document);
    return 0;
}
