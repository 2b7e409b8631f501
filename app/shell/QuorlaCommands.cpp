// The application's commands and the rules that enable and check them.
#include "app/options/CQorOptions.h"
#include "app/printing/PrinterSetup.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/CommandLine.h"
#include "app/shell/MainFrm.h"
#include "app/shell/QorOptionsLanguage.h"
#include "app/shell/QorTracer.h"
#include "app/shell/Quorla.h"
#include "app/shell/SysLogExportDlg.h"
#include "app/shell/ViewReadMe.h"
#include "base/CAppRegistry.h"
#include "app/shell/UserLogViewDlg.h"
#include "base/ResourceMgmt.h"
#include "base/SystemPlatform.h"
#include "comm/physical/ModemInstance.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/LorneModel.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

enum : int {
    kNothing = 50013,
    kAbout = 57664,
    kOptions = 50009,
    kDatabaseBrowser = 49030,
    kLanguage = 50044,
    kPrintSetup = 57606,
    kPrint = 57607,
    kPrintDirect = 57608,
    kPrintPreview = 57609,
    kNew = 57600,
    kOpen = 57601,
    kRecentFile = 57616,
    kRecentFileEntries = 6,
    kCloseAllSessions = 48073,
    kCommunicationCenter = 48078,
    kExportTransfer = 50023,
    kExportTouW4 = 50022,
    kExportTouDlms = 50039,
    kConvertLmo = 50026,
    kLoadDefValues = 50079,
    kConfigParam = 50031,
    kLorne = 50077,
    kExportUserLog = 50032,
    kEventViewer = 50033,
    kExportProduction = 50035,
    kUpdateFirmware = 48094,
    kExportLineParams = 50037,
    kDisconnect = 48069,
    kReleaseNotes = 50041,
    kTracerSettings = 50042,
    kAssociatePrd = 50045,
    kTracerTest = 50046,
    kShowTracer = 50011,
    kClearTracer = 50017,
    kExit = 57665,
    kCascade = 57650,
    kTile = 57651,
};

// The entry's text in the main menu without its "&" and ".".
CString commandCaption(int id)
{
    const ui::Menu* menu = ui::findMenu(CMainFrame::kResourceId);
    const ui::MenuItem* item = menu ? menu->find(id) : nullptr;
    if (!item)
        return CString();
    CString text = ui::toCp1252(item->text);
    text.Remove('&');
    text.Remove('.');
    return text;
}

bool isOneOf(int value, std::initializer_list<int> values)
{
    for (int v : values)
        if (v == value)
            return true;
    return false;
}

} // namespace

bool updateApplicationCommand(int id, const AppCommandContext& c, ui::CommandState& state)
{
    if (id > kRecentFile && id < kRecentFile + kRecentFileEntries) {
        state.enabled = static_cast<size_t>(id - kRecentFile) < c.recentFiles;
        return true;
    }
    switch (id) {
    case kNothing:
    case kAbout:
    case kOptions:
    case kLanguage:
    case kPrintSetup:
    case kNew:
    case kOpen:
    case kCloseAllSessions:
    case kConvertLmo:
    case kReleaseNotes:
    case kTracerSettings:
    case kAssociatePrd:
    case kTracerTest:
    case kExit:
    case kCascade:
    case kTile:
        state.enabled = true;
        return true;
    case kDatabaseBrowser:
        state.enabled = c.databaseInstalled;
        return true;
    case kRecentFile:
        // With an empty list the entry still reads "Recent File", grayed.
        state.enabled = c.recentFiles > 0;
        return true;
    case kCommunicationCenter:
        // Without a service document the centre starts a new connection.
        state.enabled = true;
        return true;
    case kExportTransfer:
        state.enabled = c.serviceDocument && isOneOf(c.treeMode, {9, 10});
        return true;
    case kExportTouW4:
    case kExportTouDlms:
        state.enabled = c.serviceDocument && isOneOf(c.treeMode, {9, 10, 13, 14}) && c.hasDescription && c.hasTou;
        return true;
    case kLoadDefValues:
        state.enabled = c.deviceDocument;
        return true;
    case kConfigParam:
        state.checked = c.configurationParametrisation;
        state.enabled = !c.deviceDocument;
        return true;
    case kLorne:
        state.enabled = c.productionFlag;
        state.checked = c.productionFlag && c.lorneElements;
        return true;
    case kExportUserLog:
    case kEventViewer:
        state.enabled = c.isWinNT;
        return true;
    case kExportProduction:
    case kExportLineParams:
        state.enabled = c.productionFlag;
        return true;
    case kUpdateFirmware:
        state.enabled = !c.configurationParametrisation && c.serviceDocument && c.treeMode == 13 && c.hasDescription
            && !(c.firmwareP01 && c.variantLetterT);
        return true;
    case kDisconnect:
        state.enabled = (c.serviceDocument && c.sessionConnected) || c.modemConnected;
        return true;
    case kShowTracer:
        state.enabled = true;
        state.checked = c.shownTracerVisible;
        return true;
    case kClearTracer:
        state.enabled = c.tracerWindowVisible;
        return true;
    default:
        return false;
    }
}

bool Quorla::isModemConnected()
{
    Modem* modem = ModemInstance::getInstance()->getModem();
    return modem && modem->isConnected();
}

AppCommandContext Quorla::commandContext()
{
    AppCommandContext c;
    BaseDoc* doc = getActiveDocument();
    if (doc) {
        c.serviceDocument = doc->isServiceDocument();
        c.deviceDocument = doc->isDeviceDocument();
        c.hasDescription = doc->hasDescription();
        c.treeMode = doc->getServiceTreeMode();
        c.sessionConnected = doc->isSessionConnected();
        c.hasTou = c.hasDescription && doc->hasTou();
        c.productionFlag = c.serviceDocument && c.hasDescription && doc->hasProductionFlag();
        c.firmwareP01 = doc->getKnownFirmwareVersion() == "P01";
        c.variantLetterT = doc->isVariantLetterT();
    }
    c.lorneElements = areLorneElementsShown();
    c.modemConnected = isModemConnected();
    c.configurationParametrisation = m_configurationParametrisation;
    c.shownTracerVisible = m_shownTracer && m_shownTracer->hasWindow() && m_shownTracer->isVisible();
    if (DialogBase* tracer = NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false))
        c.tracerWindowVisible = tracer->hasWindow() && tracer->isVisible();
    c.isWinNT = SystemPlatform().isWinNT();
    c.recentFiles = m_recentFiles.count();
    c.databaseInstalled = getPersistenceFactory() != nullptr && isDatabaseBrowserInstalled();
    return c;
}

void Quorla::onUpdateCommand(int id, ui::CommandState& state)
{
    const AppCommandContext context = commandContext();
    // These updates rebuild the communication popup first: for the active
    // service document, and for none from "Communication Center...".
    if (m_mainFrame && (id == kCommunicationCenter || (id == kDisconnect && context.serviceDocument)))
        m_mainFrame->fillCommunicationMenu();
    state.handled = updateApplicationCommand(id, context, state);
}

bool Quorla::onCommand(int id)
{
    if (id >= kRecentFile && id < kRecentFile + kRecentFileEntries) {
        ui::CommandState state;
        updateApplicationCommand(id, commandContext(), state);
        if (state.enabled)
            openRecentFile(static_cast<size_t>(id - kRecentFile));
        return true;
    }
    ui::CommandState state;
    updateApplicationCommand(id, commandContext(), state);
    if (!state.enabled)
        return true;
    BaseDoc* doc = getActiveDocument();
    switch (id) {
    case kNothing:
        break;
    case kAbout: {
        CAboutDlg about(m_mainFrame.get());
        about.doModal();
        break;
    }
    case kNew:
        newDocumentWithSession();
        break;
    case kOpen:
        onFileOpen();
        break;
    case kCloseAllSessions:
        closeAllSessions();
        break;
    case kDatabaseBrowser:
        openDatabaseBrowser();
        break;
    case kConvertLmo:
        convertLogicalModel();
        break;
    case kPrintSetup:
        printing::editPrinterSetup(m_mainFrame.get());
        break;
    case kCommunicationCenter:
        if (doc && doc->isServiceDocument()) {
            // Only the centre's Connect connects: its Cancel leaves the line
            // as it was.
            if (doc->connect(nullptr, true))
                doc->connectSessionToMeter();
        } else {
            newDocumentWithSession();
        }
        break;
    case kConfigParam:
        m_configurationParametrisation = !m_configurationParametrisation;
        break;
    case kExportTransfer:
        doc->exportTransferFile(commandCaption(id));
        break;
    case kExportTouW4:
        doc->exportTou(BaseDoc::TouFile::IecW4, commandCaption(id));
        break;
    case kExportTouDlms:
        doc->exportTou(BaseDoc::TouFile::DlmsXml, commandCaption(id));
        break;
    case kExportProduction:
        doc->exportProductionFile();
        break;
    case kExportLineParams:
        doc->exportProductionLineParameters();
        break;
    case kUpdateFirmware:
        doc->updateFirmwareVersion();
        break;
    case kLoadDefValues:
        doc->loadDefaultValueFile();
        break;
    case kLorne:
        setLorneElementsShown(!areLorneElementsShown());
        refreshActiveDocument();
        CAppRegistry().writeNumber("ViewModel", "LORNE_Model", areLorneElementsShown() ? 1 : 0);
        break;
    case kOptions:
    case kTracerSettings: {
        const bool tracer = id == kTracerSettings;
        const int answer =
            CQorOptions::open(tracer ? CQorOptions::kTracerCaption : CQorOptions::kOptionsCaption,
                              tracer ? PersistentPropertyPage::TracerGroup : PersistentPropertyPage::GeneralGroup,
                              m_mainFrame.get(), 0, 0, nullptr, false, false);
        // The trace window shows, and the connection traces, the levels
        // just stored.
        if (tracer && answer == ui::IDOK)
            if (auto* window = dynamic_cast<QorTracer*>(
                    NonModalDialogManager::getInstance()->findDialog(QorTracer::kTemplateId, false)))
                window->takeStoredLevels();
        refreshActiveDocument();
        break;
    }
    case kLanguage: {
        CQorOptions_Language language(m_mainFrame.get());
        language.doModal();
        break;
    }
    case kReleaseNotes: {
        CViewReadMe notes(m_mainFrame.get());
        notes.doModal();
        break;
    }
    case kExportUserLog: {
        CSysLogExportDlg dialog(m_mainFrame.get());
        dialog.doModal();
        break;
    }
    case kEventViewer: {
        CUserLogViewDlg viewer(m_mainFrame.get());
        viewer.doModal();
        break;
    }
    case kDisconnect:
        if (doc && doc->isServiceDocument())
            doc->disconnectFromDevice();
        else
            closeAllSessions();
        break;
    case kAssociatePrd: {
        CRegisterFileExtension reg;
        if (reg.registerExtension("prd"))
            MessageBoxA::showMessageBoxById(57700, ui::MB_OK, ui::MB_ICONINFORMATION, 57700);
        else
            MessageBoxA::showMessageBoxById(57701, ui::MB_OK, ui::MB_ICONEXCLAMATION, 57701);
        break;
    }
    case kTracerTest: {
        NonModalDialogManager* manager = NonModalDialogManager::getInstance();
        if (DialogBase* tracer = manager->findDialog(QorTracer::kTemplateId, false))
            tracer->show(true);
        else
            manager->addDialog(std::make_unique<QorTracer>(m_mainFrame.get()), true);
        break;
    }
    case kShowTracer:
        showTraceWindow();
        break;
    case kClearTracer:
        if (m_shownTracer && m_shownTracer->hasWindow())
            m_shownTracer->clearView();
        break;
    case kExit:
        if (m_mainFrame && m_mainFrame->onClose())
            m_mainFrame->show(false);
        break;
    case kCascade:
        if (m_mainFrame)
            m_mainFrame->cascade();
        break;
    case kTile:
        if (m_mainFrame)
            m_mainFrame->tile();
        break;
    default:
        return false;
    }
    return true;
}
