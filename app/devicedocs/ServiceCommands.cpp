// The service document's commands with their enable rules, and comparing
// the open tree with a file or a meter (the compare tree).
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/devicedocs/ServiceTreeMode.h"
#include "app/devicedocs/DocumentDialogs.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/TreeCompareVisitors.h"
#include "app/documents/TreeMarkVisitors.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/DLMS_Interface.h"
#include "meterinterfacecat/morivacat/MorivaAttributeFilter.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/generic/ServiceModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"


namespace {

constexpr UINT kNeedsMakersMeterText = 30550;
constexpr UINT kCompareNeedsMakersTreeText = 30551;

// The association view of a meter that gave no software identification of
// its maker, a standard meter: as it was read, or as it was saved.
bool showsStandardMeter(const ServiceDeviceDoc& document)
{
    using namespace serviceTreeMode;
    const int mode = document.getTreeMode();
    DeviceDescription* dd = document.getDeviceDescription();
    if (!dd || (mode != DlmsTree && mode != DlmsTreeCu && mode != Billing))
        return false;
    CString saved;
    dd->getFileInfo().getValue("FirmwareVersion", saved);
    return dd->getFirmwareVersion().IsEmpty() && saved.IsEmpty() && document.getSoftwareId().IsEmpty();
}

// The trees that the maker's model of a meter's software makes, which a
// compare with the meter reads through that model.
bool isMakersTree(int mode)
{
    using namespace serviceTreeMode;
    return mode >= ServiceTree && mode <= CompareCu;
}

// Told before anything goes to the meter: the command needs the maker's
// meter (or its tree), which this document has not.
void tellNeedsMakersMeter(UINT textId, const CString& what)
{
    MessageBoxA::showMessageBoxF(textId, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, {what});
}

// "Compare Trees": the meter read into the tree's flags, on the session of
// the document (connected first when it has none).
void compareTreesWithMeter(ServiceDeviceDoc& document)
{
    using namespace serviceTreeMode;
    if (!isMakersTree(document.getTreeMode())) {
        tellNeedsMakersMeter(kCompareNeedsMakersTreeText, titleText(document.getTreeMode(), false));
        return;
    }
    RootViewModel* root = document.getRootViewModel();
    if (root)
        root->holdNotifications();
    ParamSession* session = document.getDocumentSession();
    if (!session && document.connect(false, false))
        session = document.getDocumentSession();
    if (session) {
        document.setSessionBusy(true);
        const bool wasModified = document.isModified();
        const int mode = document.getTreeMode();
        std::unique_ptr<MeterFieldParamVisitor> run;
        if (mode == ServiceTree || mode == ServiceTreeCu)
            run = std::make_unique<ServiceTreeCompareVistor>(nullptr, document.getSoftwareId());
        else
            run = std::make_unique<ParamTreeCompareVisitor>(nullptr, document.getSoftwareId());
        // The run holds the session and takes its layer at each use.
        run->useSessionInterface();
        run->setSessionId(document.getSessionIndex());
        document.applyVisitor(run.get());
        document.setModifiedFlag(wasModified);
        document.refreshTree();
        if (document.getDocumentSession())
            document.reportCommunicationErrors(run.get(), false);
        if (run->hasError())
            document.disconnect(true);
        document.setSessionBusy(false);
    }
    if (root)
        root->releaseNotifications();
}

} // namespace

bool ServiceDeviceDoc::isCompareEnabled() const
{
    using namespace serviceTreeMode;
    if (m_treeMode != ParamTree2 && m_treeMode != ParamTree2Cu)
        return false;
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return true;
    if (isProductionFile())
        return false;
    const CString version = dd->getFirmwareVersion();
    if (version.GetLength() != 3)
        return false;
    const char first = version[0];
    if (first == 'B') {
        const char a = version[1];
        const char b = version[2];
        if (a < '0' || a > '9' || b < '0' || b > '9')
            return false;
        return (a - '0') * 10 + (b - '0') >= 20;
    }
    return CString("DHIMPQT").Find(first) >= 0;
}

bool ServiceDeviceDoc::updateServiceCommand(int id, bool& enabled, bool& checked)
{
    using namespace serviceTreeMode;
    const bool tree = getDeviceDescription() && getRootViewModel();
    const int m = m_treeMode;
    switch (id) {
    case kLoadMarked:
        enabled = !isProductionFile()
                  && ((hasMarkedItems() && m != IecTree) || m == GsmInstall || (tree && (m == ParamTree || m == ParamTreeCu)));
        return true;
    case kSendMarked:
        if (isProductionFile())
            enabled = false;
        else if (hasMarkedItems() && m != GsmInstall)
            enabled = true;
        else
            enabled = tree && (m == ParamTree || m == ParamTreeCu || m == ParamTree2 || m == ParamTree2Cu);
        return true;
    case kSave:
    case kSaveAs:
        enabled = tree && m != GsmInstall;
        return true;
    case kCompareToFile:
    case kCompareToMeter:
        enabled = isCompareEnabled();
        return true;
    case kUseDeviceMask: {
        RootViewModel* root = getRootViewModel();
        const int count = root ? root->getViewMaskCount() : 0;
        enabled = count >= 2;
        checked = count < 2 || root->getViewMask(count - 2)->isDisabled();
        return true;
    }
    case kUseRuleMask: {
        RootViewModel* root = getRootViewModel();
        const int count = root ? root->getViewMaskCount() : 0;
        enabled = count >= 1;
        checked = count < 2 || root->getViewMask(count - 1)->isDisabled();
        return true;
    }
    case kSendSelected:
    case kLoadSelected:
        // Only for a node: never the whole set.
        enabled = ServiceDocEnvironment::get().getSelectedNode(*this) != nullptr;
        return true;
    case kLoadIecTree:
        // Greyed while its model is not installed.
        enabled = isIecTreeModelInstalled();
        return true;
    case kCompareTrees:
        // Nothing to compare without a tree.
        enabled = tree;
        return true;
    case kAssociationView:
    case kUnmarkAll:
    case kRemoveValues:
    case kLoadServiceTree:
    case kExecuteService:
    case kResetTreeIcon:
        enabled = true;
        return true;
    default:
        return false;
    }
}

bool ServiceDeviceDoc::onUpdateCommand(int id, bool& enabled, bool& checked)
{
    return updateServiceCommand(id, enabled, checked) || DeviceDoc::onUpdateCommand(id, enabled, checked);
}

bool ServiceDeviceDoc::onCommand(int id)
{
    using namespace serviceTreeMode;
    // A command of the meter's: the message line tells the line as it is
    // at its start, not what became of an earlier one.
    switch (id) {
    case kLoadMarked:
    case kExecuteService:
    case kSendMarked:
    case kSendSelected:
    case kLoadSelected:
    case kAssociationView:
    case kLoadIecTree:
    case kLoadServiceTree:
    case kCompareTrees:
    case kCompareToMeter:
        showConnectionState(true, true);
        break;
    default:
        break;
    }
    switch (id) {
    case kSave:
        if (m_needsSaveAs) {
            if (saveByExtension(true)) {
                setModifiedFlag(false);
                m_needsSaveAs = false;
                updateTitle();
            }
        } else if (saveByExtension(false) && m_treeMode >= ServiceTree && m_treeMode <= GsmInstall) {
            if (RootViewModel* root = getRootViewModel())
                root->notifyTree();
            updateTitle();
        }
        return true;
    case kSaveAs:
        if (saveByExtension(true)) {
            setModifiedFlag(false);
            m_needsSaveAs = false;
            updateTitle();
        }
        return true;
    case kLoadMarked:
        loadMarkedItems();
        return true;
    case kExecuteService:
        executeService();
        return true;
    case kSendMarked: {
        SaveCursor wait;
        sendToDevice(2, false, nullptr);
        return true;
    }
    case kSendSelected:
    case kLoadSelected:
        transferSelectedNode(id == kLoadSelected);
        return true;
    case kAssociationView:
        loadAssociationView();
        return true;
    case kLoadIecTree:
        loadIecTree();
        return true;
    case kLoadServiceTree:
        // The service tree would take the place of the tree shown, and the
        // standard meter's identification would fail: it stays.
        if (showsStandardMeter(*this))
            tellNeedsMakersMeter(kNeedsMakersMeterText, ResourceMgmt::loadStringOr(18749, "Service Tree"));
        else
            loadServiceTree();
        return true;
    case kRemoveValues:
        removeValues();
        return true;
    case kCompareToFile:
        compareToFile();
        return true;
    case kCompareToMeter:
        compareToMeter();
        return true;
    case kCompareTrees:
        compareTreesWithMeter(*this);
        return true;
    case kResetTreeIcon:
        if (DeviceDescription* dd = getDeviceDescription()) {
            dd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD | MorivaPartFlags::L_MODIFIED, true);
            if (m_treeMode == ParamTree || m_treeMode == ParamTreeCu)
                dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
        }
        if (RootViewModel* root = getRootViewModel())
            root->notifyTree();
        return true;
    case kUseDeviceMask:
    case kUseRuleMask: {
        RootViewModel* root = getRootViewModel();
        const int count = root ? root->getViewMaskCount() : 0;
        const int index = id == kUseDeviceMask ? count - 2 : count - 1;
        if (index < 0)
            return true;
        SaveCursor wait;
        ViewMask* mask = root->getViewMask(index);
        mask->setDisabled(!mask->isDisabled());
        refreshTree();
        return true;
    }
    default:
        return DeviceDoc::onCommand(id);
    }
}

void ServiceDeviceDoc::executeService()
{
    // The service runs when its part tells the service observer; the
    // observer's run marks the session busy itself, and it stands back
    // while the document has the session marked busy.
    if (auto* service = dynamic_cast<ServiceModel*>(ServiceDocEnvironment::get().getSelectedNode(*this)))
        service->execute();
}

void ServiceDeviceDoc::removeValues()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd || !getRootViewModel())
        return;
    if (!m_freshAssociationView
        && MessageBoxA::showMessageBoxById(15588, MessageBoxA::ButtonsYesNo, MessageBoxA::IconInformation, 0)
               != MessageBoxA::AnswerYes) {
        m_freshAssociationView = false;
        return;
    }
    const MorivaAttributeFilter keep("LogicalName");
    dd->resetValues(&keep);
    m_freshAssociationView = false;
    // The parts tell their models; the tree's labels follow only a refresh.
    refreshTree();
}

void ServiceDeviceDoc::applyCertificationMaskFile()
{
    if (m_treeMode != serviceTreeMode::ParamTree2 && m_treeMode != serviceTreeMode::ParamTree2Cu)
        return;
    const CString name = getFilterListName();
    if (name.IsEmpty())
        return;
    const FileString path(name, "ZuraViv", "ViewModelMask", "y:\\MeterDatasCat\\", "ttm", CString(), false,
                          DefaultFolderKind::ProgramFolder);
    if (path.exists())
        toggleMask(kCertification);
}

void ServiceDeviceDoc::markSameGroup(bool marked)
{
    using namespace serviceTreeMode;
    if (m_treeMode != ServiceTree && m_treeMode != ServiceTreeCu && m_treeMode != ServiceTree2
        && m_treeMode != ServiceTree2Cu)
        return;
    ServiceTreeMarkSameGroupVisitor visitor(m_softwareId, marked);
    applyVisitor(&visitor);
}

void ServiceDeviceDoc::updateFirmwareVersion()
{
    CUpdateFirmwareVersionDlg dialog(m_softwareId, DocumentShell::get().getMainWindow());
    const int check = dialog.collectSteps(getDeviceDescription());
    if (check != -1) {
        MessageBoxA::showMessageBoxById(static_cast<UINT>(check), MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
        return;
    }
    if (dialog.doModal() == ui::IDOK)
        dialog.applySteps(this, getDeviceDescription());
    if (DeviceDescription* dd = getDeviceDescription())
        m_softwareId = dd->getFirmwareVersion();
}

// --- comparing

void ServiceDeviceDoc::pruneEmptyFolders(NodeModel* folder)
{
    if (!folder)
        return;
    for (int i = folder->childCount() - 1; i >= 0; --i) {
        NodeModel* c = folder->child(i);
        auto* sub = dynamic_cast<FolderModel*>(c);
        if (!sub)
            continue;
        pruneEmptyFolders(sub);
        if (sub->childCount() == 0)
            folder->removeChild(sub); // deletes it
    }
}

void ServiceDeviceDoc::buildCompareTree(NodeModel* reference, NodeModel* own, FolderModel* target)
{
    if (!reference || !own || !target)
        return;
    if (reference->childCount() > 0) {
        auto* folder = new FolderModel();
        const int n = reference->getEnumValueCount();
        if (reference->viewTypeCode() == 1 && own->viewTypeCode() == 1 && dynamic_cast<FolderModel*>(reference)
            && dynamic_cast<FolderModel*>(own) && n > 0 && n == own->getEnumValueCount()) {
            CString values;
            for (int i = 0; i < n; ++i)
                values += "|" + reference->getEnumValueText(i);
            folder->setEnumValues(values.Mid(1), 0);
        }
        folder->setNodeKey(reference->getNodeKey());
        folder->setTitle(reference->title());
        target->addChild(folder, false);
        const int count = std::min(reference->childCount(), own->childCount());
        for (int i = 0; i < count; ++i)
            buildCompareTree(reference->child(i), own->child(i), folder);
        return;
    }
    if (reference->isEqualTo(own))
        return;
    reference->setCompareMark(false);
    own->setCompareMark(true);
    // Held by reference: the leaves stay in their own trees.
    for (NodeModel* leaf : {reference, own}) {
        NodeModel* parent = leaf->parent();
        target->addChild(leaf, true);
        leaf->setParent(parent);
    }
}

bool ServiceDeviceDoc::compareWith(ApplicationObject& reference)
{
    using namespace serviceTreeMode;
    SaveCursor wait;
    DeviceDescription* refDd = reference.getDeviceDescription();
    DeviceDescription* ownDd = getDeviceDescription();
    RootViewModel* ownRoot = getRootViewModel();
    if (!refDd || !ownDd || !ownRoot || !reference.getRootViewModel())
        return false;
    const bool cu = m_treeMode == CompareCu;
    const CString refText = cu ? refDd->getHelper()->getCuConfigurationId() : refDd->getHelper()->getTypeDesignation();
    const CString ownText = cu ? ownDd->getHelper()->getCuConfigurationId() : ownDd->getHelper()->getTypeDesignation();
    if (refText != ownText) {
        MessageBoxA::showMessageBoxF(15795, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, {refText, ownText});
        return false;
    }
    // The compare tree refers to the reference's leaves: they are taken
    // into this document's second application object where it can hold
    // them.
    if (&reference != &m_compareApplication)
        m_compareApplication.adoptValuesFrom(reference);
    m_compareRoot.reset();
    m_compareRoot = std::make_unique<RootViewModel>(ownDd, ResourceMgmt::loadStringOr(18757, "Compare Tree") + " : " + refText, false);
    m_compareRoot->setTitle(ResourceMgmt::loadStringOr(18757, "Compare Tree") + " : " + refText);
    // The copy serves when it has the tree's shape; otherwise the
    // reference's own tree.
    RootViewModel* copy = m_compareApplication.getRootViewModel();
    RootViewModel* refRoot = copy && copy->childCount() > 0 && copy->childCount() == ownRoot->childCount()
                                 ? copy
                                 : reference.getRootViewModel();
    const int count = std::min(refRoot->childCount(), ownRoot->childCount());
    for (int i = 0; i < count; ++i)
        buildCompareTree(refRoot->child(i), ownRoot->child(i), m_compareRoot.get());
    pruneEmptyFolders(m_compareRoot.get());
    if (m_compareRoot->childCount() > 0) {
        setModifiedFlag(true);
        m_needsSaveAs = true;
        ownDd->clearFlagsOnAllObjects(MorivaPartFlags::L_STATE_FIELD | MorivaPartFlags::L_MODIFIED, true);
        ownDd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_FAILED);
        m_compareRoot->setTreeReadOnly(true);
        showTreeKind();
        ownDd->setName(CString());
        ownDd->getFileInfo().setFileName(CString());
        updateTitle();
        refreshTree();
        return true;
    }
    m_compareRoot.reset();
    MessageBoxA::showMessageBoxById(15797, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
    setModifiedFlag(false);
    return false;
}

bool ServiceDeviceDoc::compareToFile()
{
    using namespace serviceTreeMode;
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.filter = ui::toUtf8(ResourceMgmt::loadStringOr(15591, "All Files (*.*)|*.*|Qor Parameterisation Document (*.ddr)|*.ddr|"
                                              "Qor Service Document (*.dds)|*.dds|Qor Device Document (*.prd)|*.prd|"
                                              "Qor Compare Document (*.ddc)|*.ddc|"));
    CString ext = std::filesystem::path(std::string(getPathName())).extension().string().c_str();
    ext = ext.IsEmpty() ? CString("prd") : ext.Mid(1);
    request.defaultExtension = ui::toUtf8(ext);
    CString folder = CAppRegistry().readString("ZuraViv", "ServiceDevicDescrPath", "");
    if (folder.IsEmpty())
        folder = platform::fromFileSystemPath(platform::userDocumentsFolder());
    request.folder = ui::toUtf8(folder);
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return false;
    SaveCursor wait;
    ServiceDeviceDoc* other = ServiceDocEnvironment::get().newDocument();
    if (!other)
        return false;
    other->setTreeMode(m_treeMode == ParamTreeCu || m_treeMode == ParamTree2Cu ? CompareCu : Compare);
    other->showTreeKind();
    // With its tree: the compare tree pairs the two trees' nodes.
    DDObjectInfo load(false, ui::toCp1252(result.paths.front()), 1, true, false);
    load.setInitAfterLoad(true);
    load.setState(1);
    if (other->loadFromObjectInfo(&load, true) && other->getDeviceDescription()
        && other->compareWith(m_application))
        return true;
    closeDocument(other, false);
    return false;
}

bool ServiceDeviceDoc::compareToMeter()
{
    using namespace serviceTreeMode;
    disconnect(true);
    const int mode = m_treeMode;
    ServiceDeviceDoc* other = ServiceDocEnvironment::get().newDocument();
    if (!other)
        return false;
    other->setTreeMode(mode == ParamTree2Cu ? CompareCu : Compare);
    if (!other->connect(true, false)) {
        closeDocument(other, false);
        return false;
    }
    switch (other->getTreeMode()) {
    case DlmsTree:
    case DlmsTreeCu:
    case Billing:
        other->loadAssociationView();
        break;
    case IecTree:
    case IecTreeCu:
        other->loadIecTree();
        break;
    case ServiceTree:
    case ServiceTreeCu:
    case GsmInstall:
        other->loadServiceTree();
        break;
    default: {
        const int wanted = other->getTreeMode();
        if (wanted == Compare || wanted == CompareCu)
            other->m_treeMode = wanted == Compare ? ParamTree : ParamTreeCu;
        other->loadServiceTree();
        if (other->m_treeMode != Empty && (wanted == Compare || wanted == CompareCu))
            other->m_treeMode = wanted;
        other->applyCertificationMaskFile();
        break;
    }
    }
    if (other->getTreeMode() == Empty || other->getTreeMode() == Connecting || !other->getDeviceDescription()
        || other->getDeviceDescription()->getObjectCount() == 0) {
        closeDocument(other, false);
        return false;
    }
    other->updateTitle();
    if (other->compareWith(m_application)) {
        other->refreshTree();
        return true;
    }
    other->setModifiedFlag(false);
    closeDocument(other, false);
    return false;
}
