#include "app/start/ProgramServices.h"

#include <algorithm>
#include <iterator>

#include "app/dbbrowser/AskNames.h"
#include "app/dbbrowser/DBBrowserFrame.h"
#include "app/devicedocs/DeviceDocsSeams.h"
#include "app/devicedocs/ElementWatchSE.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentsSeams.h"
#include "app/shell/LanguageHandler.h"
#include "app/shell/MainFrm.h"
#include "app/shell/NodeModelExplorerSE.h"
#include "app/shell/ProgressIconStatusBar.h"
#include "app/shell/Quorla.h"
#include "app/shell/ShellSeams.h"
#include "app/shell/SysEventLogTracer.h"
#include "base/BaseSeams.h"
#include "base/CStringBuffer.h"
#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "base/RunProgress.h"
#include "base/SaveStatusBar.h"
#include "base/Trace.h"
#include "comm/physical/NetworkServer.h"
#include "comm/physical/PhysicalSeams.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBInterfaceSeams.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dbstorecat/DataSetOpening.h"
#include "devicedescriptioncat/DDSeams.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_ObjectsFilter.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "dlms/client/DLMS_ClientSeams.h"
#include "dlms/client/UserLog.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_TypesSeams.h"
#include "meterinterfacecat/morivacat/MeterInterfaceSeams.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "pgstorecat/DatabaseSettings.h"
#include "rules/RuleFactory.h"
#include "platform/AtomicFile.h"
#include "platform/OtherProgramWait.h"
#include "ui/Frame.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "viewmodelcat/framework/CountryDirectory.h"
#include "viewmodelcat/framework/ViewModelSeams.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"
#include "views/dialogs/InputBox.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/OtherProgramWaitBox.h"
#include "views/dialogs/StatusDialog.h"
#include "views/framework/ResourceView.h"
#include "views/framework/ViewsSeams.h"

namespace {

// A notice needs no answer: from a worker it goes to the GUI thread's queue
// and the worker goes on.
void tellUser(const CString& text, UINT icon, UINT helpId = 0)
{
    auto show = [text, icon, helpId] { MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, icon, helpId); };
    if (ui::GuiThread::isGuiThread() || !ui::GuiThread::post(show))
        show();
}

// A question waits for its answer: a worker's wait is bounded by its run
// (see ui::GuiThread::WaitBound), past which the answer is no.
bool askUser(const CString& text, UINT buttons, UINT helpId, int yes)
{
    return MessageBoxA::showMessageBox(text, buttons, MessageBoxA::IconQuestion, helpId) == yes;
}

// The documents library's view of the program.
class ProgramDocumentShell : public DocumentShell {
public:
    std::vector<DocumentAccess*> getOpenDocuments(const DocumentAccess* except) override
    {
        std::vector<DocumentAccess*> documents;
        MainApp* app = getMainApp();
        if (DocumentTemplate* t = app ? app->getDocTemplate() : nullptr)
            for (BaseDoc* doc : t->getDocuments())
                if (auto* device = dynamic_cast<DeviceDoc*>(doc); device && device != except)
                    documents.push_back(device);
        return documents;
    }
    int accept(AppVisitor* visitor, ApplicationObject* fallback) override
    {
        if (DeviceDoc* doc = getActiveDeviceDoc())
            return doc->applyVisitor(visitor);
        return DocumentShell::accept(visitor, fallback);
    }
    void refreshActiveDocument() override
    {
        if (MainApp* app = getMainApp())
            app->refreshActiveDocument();
    }
    void refreshActiveTree() override
    {
        if (DeviceDoc* doc = getActiveDeviceDoc())
            doc->refreshTree();
    }
    bool isConfigurationParameterisation() const override
    {
        MainApp* app = getMainApp();
        return app && app->isConfigurationParametrisation();
    }
    void addToRecentFileList(const CString& path) override
    {
        if (MainApp* app = getMainApp())
            app->addToRecentFileList(path);
    }
    ui::Window* getMainWindow() override
    {
        MainApp* app = getMainApp();
        return app ? app->getBaseMainFrame() : nullptr;
    }
    CString getCurrentLanguage() const override { return LanguageHandler::getCurrentLanguage(false); }
    MaskAnswer askSaveReloadCancel(const CString& kindName) override
    {
        SaveReloadCancel dialog(getMainWindow());
        dialog.setMessage(kindName);
        switch (dialog.doModal()) {
        case SaveReloadCancel::Save:
            return MaskSave;
        case SaveReloadCancel::Reload:
            return MaskReload;
        default:
            return MaskCancel;
        }
    }
    bool askDataSetName(CString& name, const CString& viewModelPath, bool& isTemplate, bool& isArticle) override
    {
        return ::askDescriptionName(name, viewModelPath, isTemplate, isArticle, getMainWindow());
    }
    bool askViewMaskName(CString& name) override { return ::askViewMaskName(name, CString(), getMainWindow()); }
    CString savedTreeKind(const CString& serviceTreeType) const override
    {
        const int mode = serviceTreeMode::fromTreeName(serviceTreeType);
        if (mode < 0)
            return CString();
        return serviceTreeMode::titleText(mode, false) + " (." + serviceTreeMode::entry(mode).extension + ")";
    }
    void notifyDataSetStored() override
    {
        // The store's own hint: a browser does not list anew for it.
        if (DBConnectionMgmt* connection = DBConnectionMgmt::peekInstance()) {
            const Hint stored(kDataSetStoredHint);
            connection->notify(connection, &stored);
        }
    }
    void notifyDataSetWritten(AdvSubject& description) override
    {
        if (DBConnectionMgmt* connection = DBConnectionMgmt::peekInstance())
            connection->notify(&description, nullptr);
    }

private:
    static constexpr int kDataSetStoredHint = 10;
};

// Configuration edits reach the program's active document and GUI queue.
class ProgramConfigurationHost : public ConfigurationChangeHost {
public:
    void markActiveDocumentModified() override
    {
        if (DeviceDoc* doc = getActiveDeviceDoc())
            doc->setModifiedFlag(true);
    }
    void refreshActiveDocument() override
    {
        if (MainApp* app = getMainApp())
            app->refreshActiveDocument();
    }
    void beginWaitCursor() override { ui::setAppCursor(ui::Cursor::Wait); }
    void endWaitCursor() override { ui::setAppCursor(ui::Cursor::Arrow); }
    void postToGuiThread(std::function<void()> call) override { ui::GuiThread::post(std::move(call)); }
};

// The main window's status bar, found on the GUI thread only: a worker's
// status texts go through the status dialog.
class MainFrameStatusBar : public StatusBarControl {
public:
    CString getPaneText(int pane) const override
    {
        ui::Frame* bar = findMainStatusBar();
        return bar ? ui::toCp1252(bar->getPaneText(pane)) : CString();
    }
    void setPaneText(int pane, const CString& text) override
    {
        if (ui::Frame* bar = findMainStatusBar())
            bar->setPaneText(pane, ui::toUtf8(text));
    }
};

StatusBarControl* findMainFrameStatusBar()
{
    static MainFrameStatusBar bar;
    return ui::GuiThread::isGuiThread() && findMainStatusBar() ? &bar : nullptr;
}

// The language handler's countries, asked when a model needs them.
class LanguageHandlerCountries : public CountryDirectory {
public:
    CString getCountryListText(const CString& separator) const override
    {
        CString text;
        for (const auto& country : LanguageHandler::getInstance()->getCountries())
            text += country->getName(true, false) + separator;
        return text;
    }
    bool findCountryName(int code, CString& name) const override
    {
        const CountryElement* country = LanguageHandler::getInstance()->findCountryByCode(code);
        if (!country)
            return false;
        name = country->getName(true, false);
        return true;
    }
    int findCountryIndex(int code) const override { return LanguageHandler::getInstance()->getCountryIndexByCode(code); }
    int getCountryCodeAt(int index) const override { return LanguageHandler::getInstance()->getCountryCodeAt(index); }
};

void closeThroughTemplate(DeviceDoc* doc)
{
    // Later, from the event loop: the document may be inside one of its
    // own operations now.
    ui::GuiThread::post([doc] {
        MainApp* main = getMainApp();
        DocumentTemplate* t = main ? main->getDocTemplate() : nullptr;
        if (!t)
            return;
        const std::vector<BaseDoc*> docs = t->getDocuments();
        if (std::find(docs.begin(), docs.end(), doc) != docs.end())
            t->closeDocument(doc);
    });
}

// The runs show themselves in the status dialog, with its window and the
// meter's picture; one shown already (a profile export's) takes the run.
RunProgress* openStatusDialogForRun(bool& opened)
{
    StatusDialog* shown = StatusDialog::getInstance(false);
    opened = shown == nullptr;
    if (shown == nullptr)
        return openStatusDialog(1, true);
    if (!shown->hasDialogWindow())
        shown->createWindow();
    return shown;
}

ProgramDocumentShell g_documentShell;
ProgramConfigurationHost g_configurationHost;
LanguageHandlerCountries g_countries;
WindowOtherProgramWaiter g_otherProgramWaiter;

// One service of the program: how it goes in, and how it comes out again
// (null: it points at nothing of the program's and stays).
struct ProgramService {
    const char* seam;
    void (*install)(Quorla& app);
    void (*remove)();
};

// In the order they go in. A service that needs another says so; the rest
// need nothing installed before them.
const ProgramService kServices[] = {
    // The libraries' own wiring first: whatever is made from here on may
    // read rules, data sets and meter families.
    {"rule-factory maker", [](Quorla&) { RuleFactory::install(); }, nullptr},
    {"data-set handlers of requests", [](Quorla&) { DBObjectMgmt::installRequestHandlers(); }, nullptr},
    {"family-code lookup", [](Quorla&) { DD_Families::installFamilyTable(); }, nullptr},
    // Before the first description or view mask: both take their data
    // interface from the factory when they are made. The factory installs
    // the database interface; the program object's shut-down releases both.
    // The settings choose the local file (made only when it is first needed)
    // or a shared database server.
    {"persistence factory", [](Quorla&) { createPersistenceFactoryFromSettings(); },
     [] {
         if (getPersistenceFactory())
             releasePersistence();
     }},

    // What the user is told: a worker's notice goes to the GUI thread.
    {"out-of-memory reporter",
     [](Quorla&) {
         CStringBuffer::setOutOfMemoryReporter([](const CString& text) { tellUser(text, MessageBoxA::IconStop); });
     },
     [] { CStringBuffer::setOutOfMemoryReporter({}); }},
    {"trace refusal notice",
     [](Quorla&) { Trace::setRefusalNotice([](const CString& text) { tellUser(text, MessageBoxA::IconExclamation); }); },
     [] { Trace::setRefusalNotice({}); }},
    {"data-warning handler",
     [](Quorla&) { setDataWarningHandler([](const CString& text) { tellUser(text, MessageBoxA::IconExclamation); }); },
     [] { setDataWarningHandler({}); }},
    {"incoming-call announcer",
     [](Quorla&) {
         NetworkServer::setCallAnnouncer([](const CString& text) { tellUser(text, MessageBoxA::IconInformation); });
     },
     [] { NetworkServer::setCallAnnouncer({}); }},
    {"filter-file message",
     [](Quorla&) {
         setFilterFileMessage([](UINT textId, const CString& path) {
             CString text;
             ResourceMgmt::loadString(text, textId);
             tellUser(text + "\n" + path, MessageBoxA::IconExclamation, textId);
         });
     },
     [] { setFilterFileMessage({}); }},

    // What the user is asked.
    {"corrupted-file question",
     [](Quorla&) {
         setCorruptedFileQuestion([](const CString& message) {
             return askUser(message, MessageBoxA::ButtonsYesNo, 0, MessageBoxA::AnswerYes);
         });
     },
     [] { setCorruptedFileQuestion({}); }},
    {"identification-string question",
     [](Quorla&) {
         idStrings::setQuestion([](const CString& message) {
             return askUser(message, MessageBoxA::ButtonsOkCancel, idStrings::kWrongFormatQuestionId,
                            MessageBoxA::AnswerOk);
         });
     },
     [] { idStrings::setQuestion({}); }},
    // The models check without a description's helper.
    {"identification-string check",
     [](Quorla&) {
         idStrings::setCheck([](const CString& text, CString& normalised, CString& proposal) {
             CString displayList;
             return IdStringValidation::checkIdString(text, normalised, displayList, proposal, false, nullptr,
                                                      CString());
         });
     },
     [] { idStrings::setCheck({}); }},

    // The shell's windows and lists, looked up when they are asked for (the
    // main window comes with the program object's start-up).
    {"status-bar finder", [](Quorla&) { setStatusBarFinder(findMainFrameStatusBar); },
     [] { setStatusBarFinder({}); }},
    // Stored data sets open in device documents of the program.
    {"data-set opening",
     [](Quorla& app) {
         DataSetOpening::setOpener([&app](ObjectInfo& info) { return app.openDescriptionRequest(info); });
         DataSetOpening::setOpenCheck([&app](ObjectInfo& info, bool activate) {
             auto* d = dynamic_cast<DeviceDescription*>(info.getObject());
             return d == nullptr || app.checkDataSetNotOpen(d->getPersistenceId(), info.getState() == 2, activate);
         });
     },
     [] {
         DataSetOpening::setOpener({});
         DataSetOpening::setOpenCheck({});
     }},
    {"database browser window",
     [](Quorla&) {
         Quorla::setDatabaseBrowser({[](ui::MdiFrame* frame) { DBBrowserFrame::open(frame); }, [] { DBBrowserFrame::closeAll(); }});
     },
     [] {
         DBBrowserFrame::closeAll();
         Quorla::setDatabaseBrowser({});
     }},
    {"conversion to a new logical model",
     [](Quorla&) { Quorla::setLogicalModelConversion(ApplicationObject::convertDescriptionFile); },
     [] { Quorla::setLogicalModelConversion({}); }},
    {"country directory", [](Quorla&) { setCountryDirectory(&g_countries); }, [] { setCountryDirectory(nullptr); }},
    {"progress of the runs", [](Quorla&) { setRunProgressOpener(openStatusDialogForRun); },
     [] { setRunProgressOpener({}); }},
    {"records of running saves, for removing what a killed one left",
     [](Quorla&) { platform::setWriteRecordFolder(platform::programWriteRecordFolder()); },
     [] { platform::setWriteRecordFolder(std::string()); }},
    // A save, a setting or the store that meets another program's lock
    // waits with the window live.
    {"wait for another program's lock", [](Quorla&) { platform::setOtherProgramWaiter(&g_otherProgramWaiter); },
     [] { platform::setOtherProgramWaiter(nullptr); }},
    // The writer takes itself out when the shut-down deletes it.
    {"user-log writer", [](Quorla&) { setUserLogWriter(SysEventLogTracer::getInstance()); },
     [] { setUserLogWriter(nullptr); }},

    // The documents in the program.
    {"document shell", [](Quorla&) { DocumentShell::install(&g_documentShell); },
     [] { DocumentShell::install(nullptr); }},
    {"configuration-change host", [](Quorla&) { setConfigurationChangeHost(&g_configurationHost); },
     [] { setConfigurationChangeHost(nullptr); }},
    {"node explorer's watch",
     [](Quorla&) { NodeModelExplorerSE::setWatchFactory([] { return std::make_unique<ElementWatchSE>(nullptr); }); },
     [] { NodeModelExplorerSE::setWatchFactory({}); }},
    // A group switched on or off in the detail pane changed the active
    // document; its tree is refreshed from the event loop, as the view
    // whose box was clicked may go with it.
    {"group switch of resource views",
     [](Quorla&) {
         groupSwitchHooks().documentChanged = [] {
             if (DeviceDoc* doc = getActiveDeviceDoc()) {
                 doc->setModifiedFlag(true);
                 doc->relayoutDetailPane();
             }
         };
         groupSwitchHooks().afterChange = [] {
             ui::GuiThread::post([] {
                 if (MainApp* app = getMainApp())
                     app->refreshActiveDocument();
             });
         };
     },
     [] { groupSwitchHooks() = {}; }},
    {"editors' writes into objects",
     [](Quorla&) {
         // From the event loop: the editor that wrote may go with the tree.
         objectWrittenHook() = [] {
             ui::GuiThread::post([] {
                 if (DeviceDoc* doc = getActiveDeviceDoc())
                     doc->refreshTree();
             });
         };
     },
     [] { objectWrittenHook() = {}; }},
    {"dialogs' help pages",
     [](Quorla&) { helpTopicHook() = [](ui::Window* window, unsigned topic) { QorObject::showHelpTopic(window, topic); }; },
     [] { helpTopicHook() = {}; }},
    {"device documents' close path", [](Quorla&) { DeviceDoc::setCloseHandler(closeThroughTemplate); },
     [] { DeviceDoc::setCloseHandler({}); }},
    {"the program object's documents",
     [](Quorla& app) { app.setDocumentFactory([] { return std::make_unique<ServiceDeviceDoc>(); }); }, nullptr},
};

} // namespace

void installProgramServices(Quorla& app)
{
    for (const ProgramService& service : kServices)
        service.install(app);
}

void removeProgramServices()
{
    for (auto it = std::rbegin(kServices); it != std::rend(kServices); ++it)
        if (it->remove)
            it->remove();
}

seams::Table programSeams()
{
    seams::Table all;
    for (const seams::Table* table :
         {&baseSeams(), &dlmsTypesSeams(), &meterInterfaceSeams(), &dbInterfaceSeams(), &commPhysicalSeams(),
          &dlmsClientSeams(), &deviceDescriptionSeams(), &viewModelSeams(), &viewsSeams(), &documentsSeams(),
          &shellSeams(), &deviceDocsSeams()})
        all.insert(all.end(), table->begin(), table->end());
    return all;
}
