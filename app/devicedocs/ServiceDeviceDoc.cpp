#include "app/devicedocs/ServiceDeviceDoc.h"

#include <filesystem>

#include "app/devicedocs/ServiceMeterRuns.h"
#include "app/devicedocs/ServiceObserver.h"
#include "app/documents/ParametrisationVisitor.h"
#include "dlms/client/DLMS_Interface.h"
#include "app/documents/SaveFileVisitors.h"
#include "app/documents/TitleObject.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/shell/MainFrm.h"
#include "app/shell/Quorla.h"
#include "base/CAppRegistry.h"
#include "base/SafeFileName.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ServiceTool.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/TextFile.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

CString headerValue(DeviceDescription& dd, const char* key)
{
    CString value;
    dd.getFileInfo().getValue(key, value);
    return value;
}

constexpr UINT kMeterLineText = 29970; // "Meter at %s"

// The meter's line as the documents last wrote it into the message line;
// the program has one status bar.
CString& shownMeterLine()
{
    static CString shown;
    return shown;
}

} // namespace

ServiceDeviceDoc::ServiceDeviceDoc() : m_sessionIndex(-1)
{
    m_useSessions = CAppRegistry().readNumber("ZuraViv", "UseSessions", 1) == 1;
    showTreeKind();
    showConnectionState(true);
    if (auto* title = dynamic_cast<ServiceTitleObject*>(m_application.getTitleObject()))
        title->setDocument(this);
    m_application.setTitleObject(new ServiceDocTitleObject(this));
    m_blockDocument = std::make_unique<ServiceBlockRunDocument>(*this);
}

ServiceDeviceDoc::~ServiceDeviceDoc()
{
    *m_alive = false;
    // It holds leaves of the compared trees, which go before it otherwise.
    m_compareRoot.reset();
    m_serviceObserver.reset();
    if (ParamSession* session = getDocumentSession())
        session->detach(this);
}

bool ServiceDeviceDoc::onGuiThread(const std::function<void()>& call)
{
    if (!ui::GuiThread::isAttached() || ui::GuiThread::isGuiThread())
        return false;
    ui::GuiThread::runInGuiThread(call);
    return true;
}

// --- tree mode and status

void ServiceDeviceDoc::setTreeMode(int mode)
{
    if (onGuiThread([this, mode] { setTreeMode(mode); }))
        return;
    const bool changed = mode != m_treeMode;
    m_treeMode = mode;
    if (changed)
        updateTitle();
}

bool ServiceDeviceDoc::isProductionFile() const
{
    DeviceDescription* dd = getDeviceDescription();
    return dd && dd->getFileInfo().getOpFlag();
}

bool ServiceDeviceDoc::detectTreeMode()
{
    using namespace serviceTreeMode;
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return false;
    const CString header = headerValue(*dd, "ServiceTreeType");
    CString treeType = dd->getTreeType();
    treeType.MakeUpper();
    if (header == "CompareParaTree") {
        m_treeMode = Compare;
    } else if (header == "CompareParaTreeCu") {
        m_treeMode = CompareCu;
    } else if (treeType.IsEmpty()) {
        const int named = fromTreeName(header);
        if (named >= 0 && named != Compare && named != CompareCu) {
            m_treeMode = named;
        } else {
            m_treeMode = Connecting;
            CString kind = headerValue(*dd, DeviceDescription::kKindKey);
            CString version = headerValue(*dd, "FirmwareVersion");
            if (version.IsEmpty())
                version = headerValue(*dd, "SoftwareVersion");
            const char first = version.IsEmpty() ? '\0' : version[0];
            if (kind.CompareNoCase(DeviceDescription::kKindPhysical) == 0
                && pathExtension(getPathName()).CompareNoCase("prd") == 0
                && (first == 'B' || first == 'b' || first == 'C' || first == 'c' || first == 'D' || first == 'd')) {
                m_treeMode = first == 'D' ? ParamTreeCu : ParamTree;
                dd->getFileInfo().setFileName(CString());
                dd->getFileInfo().setValue(DeviceDescription::kKindKey, DeviceDescription::kKindLogical);
                setTitle("Untitled");
            }
        }
    } else if (treeType == "DSERVICE") {
        m_treeMode = ServiceTree2Cu;
    } else if (treeType.Mid(1) == "SERVICE") {
        m_treeMode = ServiceTree2;
    } else if (treeType == "DPARA") {
        m_treeMode = ParamTree2Cu;
    } else if (treeType.Mid(1) == "PARA") {
        m_treeMode = ParamTree2;
    }
    showTreeKind();
    return true;
}

bool ServiceDeviceDoc::isShownDocument() const
{
    // The status bar tells of the document the window shows: the active
    // one, or, while none is, the one at work (a new one before its window).
    MainApp* app = getMainApp();
    const BaseDoc* shown = app ? app->getActiveDocument() : nullptr;
    return !shown || shown == this;
}

void ServiceDeviceDoc::showTreeKind()
{
    if (isShownDocument())
        ServiceDocEnvironment::get().setStatusPane(CMainFrame::kPaneTreeMode, serviceTreeMode::statusText(m_treeMode));
}

void ServiceDeviceDoc::showStatePanes()
{
    showTreeKind();
    showConnectionState(true);
}

void ServiceDeviceDoc::showStatePanesInFront()
{
    showTreeKind();
    showConnectionState(true, true);
}

void ServiceDeviceDoc::showConnectionState(bool keepSession, bool anew)
{
    ParamSession* session = getDocumentSession();
    const ParamSession::LineState line = ParamSession::lineStateOf(session);
    // A session whose line is not up yet (a DLMS session associates on its
    // first request) is kept; one the handler no longer has is forgotten.
    if (!line.open && !keepSession && !m_sessionBusy && !session)
        forgetSessionName();
    if (!isShownDocument())
        return;
    ServiceDocEnvironment& environment = ServiceDocEnvironment::get();
    // Without a line of its own the modem's call shows: dialled or hung up,
    // or let go of by this tree (Disconnect of this tree only) and up
    // still, which costs.
    CString state = line.open ? line.info : Quorla::modemCallText();
    if (state.IsEmpty())
        state = ResourceMgmt::loadStringOr(15630, "Disconnected");
    environment.setStatusPane(CMainFrame::kPaneConnection, state);
    // The state text names no host: the message line says where the meter
    // is, and gives way to any other message.
    CString where;
    if (!line.where.IsEmpty() && !ResourceMgmt::formatString(where, kMeterLineText, {line.where}))
        where = "Meter at " + line.where;
    if (!where.IsEmpty())
        environment.setStatusPane(CMainFrame::kPaneMessage, where);
    else if (anew || (!shownMeterLine().IsEmpty() &&
                      environment.getStatusPane(CMainFrame::kPaneMessage) == shownMeterLine()))
        environment.setStatusPane(CMainFrame::kPaneMessage, CString());
    shownMeterLine() = where;
}

// --- files

bool ServiceDeviceDoc::onOpenDocument(const CString& path)
{
    using namespace serviceTreeMode;
    std::error_code error;
    if (!std::filesystem::exists(platform::toFileSystemPath(path), error)) {
        MessageBoxA::showMessageBoxById(15584, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        return false;
    }
    m_needsSaveAs = false;
    if (!DeviceDoc::onOpenDocument(path))
        return false;
    // Not all the file held came in: a save asks for a name before it could
    // replace the file with the part read.
    if (!m_application.wasReadWhole())
        m_needsSaveAs = true;
    // The load left out the tree: a first-generation file gets it here.
    if (DeviceDescription* loaded = getDeviceDescription(); loaded && loaded->getTreeType().IsEmpty())
        makeTreeModels();
    detectTreeMode();
    DeviceDescription* dd = getDeviceDescription();
    if (dd && dd->isSecondGeneration()) {
        // A second-generation model shows the file-based trees in their
        // second-generation form.
        CString software;
        if (auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart("CFG01.SoftwareVersion.0")))
            software = part->getValue();
        const CString letter = software.Left(1);
        if (m_treeMode == ServiceTree) {
            m_treeMode = ServiceTree2;
            dd->setTreeType(letter + "Service");
            m_needsSaveAs = true;
        } else if (m_treeMode == ServiceTreeCu) {
            m_treeMode = ServiceTree2Cu;
            dd->setTreeType("DService");
            m_needsSaveAs = true;
        } else if (m_treeMode == ParamTree) {
            m_treeMode = ParamTree2;
            dd->setTreeType(letter + "Para");
            m_needsSaveAs = true;
        }
    }
    if (dd) {
        switch (m_treeMode) {
        case ServiceTree:
        case ServiceTreeCu:
        case GsmInstall:
            m_softwareId = headerValue(*dd, "FirmwareVersion");
            if (m_softwareId.IsEmpty())
                m_softwareId = headerValue(*dd, "SoftwareVersion");
            loadServiceMasks();
            break;
        case ParamTree:
        case ParamTreeCu:
            loadParametrisationMasks();
            dd->setFirmwareVersion(headerValue(*dd, "FirmwareVersion"));
            // The tree meets only a meter of its firmware, as when it was read.
            m_softwareId = dd->getFirmwareVersion();
            dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
            if (m_application.isPhysicalDescription()) {
                m_needsSaveAs = true;
                setModifiedFlag(true);
            }
            break;
        case Compare:
        case CompareCu: {
            DDObjectInfo request(false, path, 1, true, false);
            request.setInitAfterLoad(false);
            request.setFullRead(true);
            if (m_compareApplication.loadFromObjectInfo(&request))
                compareWith(m_compareApplication);
            dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
            break;
        }
        case ServiceTree2:
        case ServiceTree2Cu:
        case ParamTree2:
        case ParamTree2Cu:
            loadSecondGenerationMasks();
            dd->setFlagsOnAllObjects(MorivaPartFlags::L_STATE_UNCONFIRMED);
            if (m_application.isPhysicalDescription()) {
                m_needsSaveAs = true;
                setModifiedFlag(true);
            }
            // The firmware the tree was saved with comes first, as for the
            // caption: the tree meets only a meter of it.
            if (m_softwareId.IsEmpty())
                m_softwareId = takeFirmwareVersion(*dd);
            if (m_softwareId.IsEmpty())
                m_softwareId = headerValue(*dd, "SoftwareVersion");
            if (isProductionFile())
                dd->getFileInfo().setFileName(path);
            break;
        case DlmsTree:
        case DlmsTreeCu:
        case Billing:
            // A meter's own objects: no tree file holds their tree, which is
            // made from them as when they were read.
            m_application.createMeterTree(false);
            break;
        default:
            break;
        }
    }
    createServiceObserver();
    DeviceDoc::setPathName(path, true);
    buildRootCaption();
    updateTitle();
    reportCommunicationErrors(&m_application, true);
    return true;
}

bool ServiceDeviceDoc::makeTreeModels()
{
    if (getRootViewModel())
        return true;
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return false;
    if (dd->getTreeType().IsEmpty())
        return m_application.loadTree() && m_application.loadServiceMask();
    return m_application.loadParamTree();
}

bool ServiceDeviceDoc::loadServiceMasks()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd || !makeTreeModels())
        return false;
    const CString plain = dd->getLogicalModelId();
    bool ok = true;
    for (const CString& name : {plain + "_" + m_softwareId, plain, CString()}) {
        ViewMaskObjectInfo request(name, 1);
        request.setNumber(-1);
        if (!(ok = m_application.loadDescriptionMasks(&request)))
            break;
    }
    return ok;
}

bool ServiceDeviceDoc::loadParametrisationMasks()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd || !makeTreeModels())
        return false;
    bool ok = true;
    for (const CString& name : {dd->getLogicalModelId(), CString()}) {
        ViewMaskObjectInfo request(name, 1);
        request.setNumber(-1);
        if (!(ok = m_application.loadDescriptionMasks(&request)))
            break;
    }
    return ok;
}

bool ServiceDeviceDoc::loadSecondGenerationMasks()
{
    return makeTreeModels() && m_application.loadServiceMask();
}

void ServiceDeviceDoc::clearIdentificationTexts()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return;
    ModelInfo info(dd);
    info.setReferences("IDN01.VisibleValue.0!IDN02.VisibleValue.0!IDN03.VisibleValue.0!IDN04.VisibleValue.0!"
                       "IDN05.VisibleValue.0!IDN06.VisibleValue.0!IDN09.VisibleValue.0!IDN14.VisibleValue.0",
                       false, false);
    for (int i = 0; i < info.getPartCount() && i < 8; ++i)
        if (auto* text = dynamic_cast<MorivaVisibleString*>(info.getPart(i)))
            text->setValue(CString());
}

bool ServiceDeviceDoc::saveByExtension(bool askName)
{
    using namespace serviceTreeMode;
    DeviceDescription* dd = getDeviceDescription();
    if (dd) {
        dd->getFileInfo().setValue("ServiceTreeType", entry(m_treeMode).treeName);
        if (!dd->getFirmwareVersion().IsEmpty())
            dd->getFileInfo().setValue("FirmwareVersion", dd->getFirmwareVersion());
    }
    const CString ext = extension(m_treeMode, isProductionFile());
    const bool converted = m_treeMode >= ServiceTree2 && m_treeMode <= CompareCu;
    int result = 0;
    if (m_treeMode == Compare || m_treeMode == CompareCu) {
        SaveAsCompareVisitor visitor(kCategory, ext, this, converted);
        result = applyVisitor(&visitor);
    } else if (askName) {
        SaveAsFileVisitor visitor(kCategory, ext, this, true, converted, false);
        result = applyVisitor(&visitor);
    } else {
        SaveFileVisitor visitor(kCategory, ext, this, converted);
        result = applyVisitor(&visitor);
    }
    if (result == 0)
        setModifiedFlag(false);
    updateTitle();
    // The current directory stays as it is: every path written is absolute.
    return result == 0;
}

bool ServiceDeviceDoc::saveAndClearModified()
{
    if (saveByExtension(true)) {
        setModifiedFlag(false);
        m_needsSaveAs = false;
        updateTitle();
    }
    return true;
}

bool ServiceDeviceDoc::saveModified()
{
    return getDeviceDescription() ? DeviceDoc::saveModified() : true;
}

CString ServiceDeviceDoc::getTitleText()
{
    if (auto* title = dynamic_cast<ServiceTitleObject*>(m_application.getTitleObject()))
        return title->getTitle();
    return DeviceDoc::getTitleText();
}

NodeModel* ServiceDeviceDoc::getRootModel() const
{
    return m_compareRoot ? m_compareRoot.get() : DeviceDoc::getRootModel();
}

CString ServiceDeviceDoc::getFilterListName()
{
    const CString name = DeviceDoc::getFilterListName();
    const StringList parts(name, "_", false);
    if (parts.getCount() == 2)
        return "Filterlist_" + parts.getAt(1);
    return name;
}

void ServiceDeviceDoc::buildRootCaption()
{
    using namespace serviceTreeMode;
    DeviceDescription* dd = getDeviceDescription();
    RootViewModel* root = getRootViewModel();
    if (!dd || !root)
        return;
    CString software = headerValue(*dd, "FirmwareVersion");
    if (software.IsEmpty())
        software = headerValue(*dd, "SoftwareVersion");
    if (software.IsEmpty())
        software = dd->getFirmwareVersion();
    DD_Helper* helper = dd->getHelper();
    auto idText = [&](const char* path) {
        auto* part = dynamic_cast<MorivaVisibleString*>(dd->findPart(path));
        return part ? part->getValue() : CString();
    };
    if (isProductionFile()) {
        CString caption = root->title();
        if (ApplicationObject::isPrototype(dd))
            caption += " [" + ResourceMgmt::loadStringOr(18760, "Prototype") + "]";
        root->setTitle(caption);
        root->notify();
        return;
    }
    if ((m_treeMode == ServiceTree2 || m_treeMode == ServiceTree2Cu) && !idText("IDN07.VisibleValue.0").IsEmpty())
        dd->setName(idText("IDN07.VisibleValue.0"));
    (void)helper;
    CString caption;
    if (m_treeMode < ServiceTree2 || m_treeMode > ParamTree2Cu) {
        caption = dd->getName();
        // A tree of the meter's own objects is named after the meter, as
        // when it was read, not after the file it was saved to.
        if (m_treeMode == DlmsTree || m_treeMode == DlmsTreeCu || m_treeMode == Billing)
            if (const CString meter = DD_ServiceTool::logicalDeviceNameOf(*dd); isSafeFileNameText(meter))
                caption = meter;
        if (!software.IsEmpty())
            caption += " [" + software + "]";
    } else {
        if (m_rootCaption.IsEmpty())
            m_rootCaption = root->title();
        caption = m_rootCaption;
        const bool cu = m_treeMode == ServiceTree2Cu || m_treeMode == ParamTree2Cu;
        if (cu)
            caption = ResourceMgmt::loadStringOr(15806, "Norvane CU");
        if (!software.IsEmpty()) {
            const CString id = idText(cu ? "IDN16.VisibleValue.0" : "IDN07.VisibleValue.0");
            caption += id.IsEmpty() ? " [" + software + "]" : " [" + id + " - " + software + "]";
        }
    }
    root->setTitle(caption);
    root->notify();
}

bool ServiceDeviceDoc::onCloseDocument()
{
    if (!m_sessionName.IsEmpty())
        disconnect(false);
    if (m_sessionName.IsEmpty()) {
        setTreeMode(serviceTreeMode::Empty);
        showTreeKind();
        showConnectionState(true);
        return DeviceDoc::onCloseDocument();
    }
    showTreeKind();
    showConnectionState(true);
    return false;
}

bool ServiceDeviceDoc::hasMarkedItems() const
{
    // No part of any tree carries a mark: nothing to look through (after a
    // long buffer's Load the marks changed, and gathering every row shows).
    if (MorivaPart::markedParts() == 0)
        return false;
    // The answer stands while no part's marks changed, no tree changed its
    // shape and no node was made or deleted.
    const MarkedItemsAnswer now{getRootViewModel(), getDeviceDescription(), MorivaPart::markChanges(),
                                DescriptionComponent::shapeChanges(), NodeModel::nodeChanges(), true, false};
    MarkedItemsAnswer& last = m_markedItems;
    if (last.known && last.root == now.root && last.description == now.description && last.marks == now.marks
        && last.shapes == now.shapes && last.nodes == now.nodes)
        return last.marked;
    last = now;
    last.marked = findMarkedItems();
    return last.marked;
}

bool ServiceDeviceDoc::findMarkedItems() const
{
    RootViewModel* root = getRootViewModel();
    DeviceDescription* dd = getDeviceDescription();
    if (!root || !dd)
        return false;
    ModelInfo info(dd);
    root->collectPartsOfSubtree(info);
    for (int i = 0; i < info.getPartCount(); ++i)
        if (MorivaPart* part = info.getPart(i); part && (part->isFlagged() || part->isFieldParam()))
            return true;
    return false;
}

CString ServiceDeviceDoc::getLogicalModelId() const
{
    DeviceDescription* dd = getDeviceDescription();
    return dd ? dd->getLogicalModelId() : CString();
}

void ServiceDeviceDoc::setConnectionSettings(ConnectionSettings* settings)
{
    m_connectionSettings.reset(settings);
}

void ServiceDeviceDoc::createServiceObserver()
{
    m_serviceObserver.reset();
    if (getDeviceDescription())
        m_serviceObserver = std::make_unique<ServiceObserver>(*this);
}
