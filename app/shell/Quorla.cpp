/*
 * Runs the program from start to exit. initInstance prepares the settings names, the language
 * texts, the document template and the main frame in that order, then opens a named document from
 * a timer or starts a new session. Opening a file by name usually ends in
 * Quorla::openDocumentFile, which first looks for a document already showing the file and loads
 * only when there is none. Modem notifications arrive in updateWithHint and end as an icon and
 * texts in the status bar. exitInstance runs the ShutdownSteps once, in a fixed order. The
 * template and the main frame can be null before the start and after a failed one, so many methods
 * test them.
 */
#include "app/shell/Quorla.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "app/sessions/ParamSessionHandler.h"
#include "app/shell/AboutDlg.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/DesktopOpener.h"
#include "app/shell/LanguageHandler.h"
#include "app/shell/CommandLine.h"
#include "app/shell/MainFrm.h"
#include "app/shell/QorTracer.h"
#include "app/shell/QuorlaMenus.h"
#include "app/shell/SplashWnd.h"
#include "app/shell/SysEventLogTracer.h"
#include "app/shell/SysLogExportDlg.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/InterThreadNotifyPost.h"
#include "base/ResourceMgmt.h"
#include "base/Seams.h"
#include "base/Singleton.h"
#include "base/SystemPlatform.h"
#include "base/ToolKind.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/TapiHint.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"
#include "dlms/types/DLMS_PDU.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/AtomicFile.h"
#include "platform/EventLog.h"
#include "platform/Folders.h"
#include "platform/Module.h"
#include "platform/OrdinaryFile.h"
#include "platform/StringTable.h"
#include "platform/TextFile.h"
#include "ui/Application.h"
#include "ui/HelpWindow.h"
#include "ui/Painter.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "views/dialogs/DialogBase.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/dialogs/WindowTitle.h"

namespace {

// One id serves the resource lookup, the registration of the drawn picture and the
// ProgressIconStatusBar made in updateWithHint, so the three have to agree.
constexpr int kModemIconBitmap = 20002;

// The modem's two pictures side by side, 16 pixels each: the line up, the
// line down. Drawn here unless the resources brought their own.
void registerModemIcons()
{
    if (!ui::Image::fromResource(kModemIconBitmap).isEmpty())
        return;
    ui::Image bitmap = ui::Image::blank(32, 16, {255, 255, 255});
    if (auto p = ui::paintOn(bitmap)) {
        // The index is the picture number: 0 fills x 0 to 15 with a green lamp, 1 fills x 16 to 31
        // with a grey one. updateWithHint calls setImage(0) for a connected line and setImage(1)
        // otherwise, so the order must stay.
        for (int i = 0; i < 2; ++i) {
            const int x = i * 16;
            const ui::Color lamp = i == 0 ? ui::Color{0, 160, 0} : ui::Color{128, 128, 128};
            p->setPen({0, 0, 0});
            p->setBrush({220, 220, 220});
            p->drawRect(ui::Rect::fromSize(x + 1, 4, 14, 9));
            p->setBrush(lamp);
            p->drawEllipse(ui::Rect::fromSize(x + 9, 6, 5, 5));
        }
    }
    ui::registerImage(kModemIconBitmap, bitmap);
}

} // namespace

namespace {

// Not an owner: the constructor points it at the newest program object, and the destructor clears
// it.
MainApp* g_mainApp = nullptr;

// What the start's sweep left alone of saves that an earlier run did not
// end: in the event log, and told once the main window is up.
void tellUnfinishedSaves()
{
    // The sweep is platform::removeInterruptedWrites(), which initInstance runs before it makes
    // the frame. Calling this earlier than that would find nothing to tell.
    const std::vector<std::string> left = platform::takeSweepNotices();
    if (left.empty())
        return;
    CString text =
        ResourceMgmt::loadStringOr(30100, "A save that an earlier run of the program did not end is not finished:");
    // Two notices give two entries in the event log but one message box, whose text grows by a
    // paragraph per notice.
    for (const std::string& notice : left) {
        const CString words = platform::fromFileSystemPath(notice);
        SysEventLogTracer::getInstance()->reportEvent(words, EVENTLOG_WARNING_TYPE);
        text += "\n\n" + words;
    }
    MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
}

bool fileExists(const CString& path)
{
    // The overload with an error code does not throw: a path that is missing or cannot be examined
    // simply answers false. Folders, pipes and devices are no regular files and answer false as
    // well, while a link is judged by its target.
    std::error_code error;
    return !path.IsEmpty() && std::filesystem::is_regular_file(platform::toFileSystemPath(path), error);
}

// A name given at the start that opens no document is told as File → Open
// tells it: what stands there instead of a file, or that nothing does.
// Looked at, never opened: an open would reach the other end of a pipe.
void tellUnopenedStartup(const CString& path)
{
    const std::string file = platform::toFileSystemPath(path);
    struct stat st {};
    // A failed stat leaves its reason in errno; an existing object is judged by its kind. A result
    // of 0 means that the kind gave no reason, and the next step replaces it so that
    // describeReadFailure is given a real error number.
    int why = ::stat(file.c_str(), &st) != 0 ? errno : platform::refusalOfKind(st.st_mode, st.st_rdev);
    // The null device holds no document either.
    if (why == 0)
        why = EINVAL;
    // The splash may still be up at this point of the start, and the message box waits for the
    // user, so it goes first.
    closeSplash();
    MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(19702, "Can't open file for read") + "\n" +
                                    platform::fromFileSystemPath(platform::describeReadFailure(file, why)),
                                MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
}

// Strips whole runs of double quotes at both ends and keeps those inside: ""a"b" has its first
// other character at 2 and its last at 4, which leaves a"b. A text that is empty or all quotes
// becomes empty.
CString trimQuotes(CString text)
{
    std::string s(text);
    const size_t first = s.find_first_not_of('"');
    if (first == std::string::npos)
        return CString();
    const size_t last = s.find_last_not_of('"');
    return CString(s.substr(first, last - first + 1).c_str());
}

} // namespace

// --- MainApp

MainApp::MainApp()
{
    g_mainApp = this;
}

MainApp::~MainApp()
{
    // The template goes before the frame. Left to the members' own destruction the order would be
    // the reverse, because m_mainFrame is declared after m_template.
    m_template.reset();
    m_mainFrame.reset();
    // Compared first, so that the end of an older program object does not take away the pointer to
    // a newer one.
    if (g_mainApp == this)
        g_mainApp = nullptr;
}

MainApp* getMainApp()
{
    return g_mainApp;
}

// The first refusal from saveModified ends the loop, so the documents after it are not asked
// about. Without a template there is nothing to lose and the answer is true.
bool MainApp::saveAllDocuments(bool ask)
{
    if (!m_template)
        return true;
    for (BaseDoc* doc : m_template->getDocuments())
        if (ask && !m_template->saveModified(doc))
            return false;
    return true;
}

BaseDoc* MainApp::getActiveDocument()
{
    CChildFrame* frame = m_mainFrame ? m_mainFrame->getActiveChildFrame() : nullptr;
    return frame ? frame->getDocument() : nullptr;
}

bool MainApp::newWindowMaximised() const
{
    const CChildFrame* active = m_mainFrame ? m_mainFrame->getActiveChildFrame() : nullptr;
    return !active || active->isMaximized();
}

void MainApp::showWindowsOf(BaseDoc* doc, bool maximised)
{
    // A null document is accepted, so callers can pass on the result of a failed open untested.
    // With maximised false the windows stay as they came up.
    if (!maximised || !doc || !m_template)
        return;
    for (CChildFrame* frame : m_template->getFrames(doc))
        frame->showMaximized();
}

void MainApp::bringToFront(BaseDoc* doc)
{
    // Of a document with several windows only the first is raised. It is restored from its
    // minimised state before it is activated.
    const std::vector<CChildFrame*> frames = m_template ? m_template->getFrames(doc) : std::vector<CChildFrame*>();
    if (frames.empty() || !m_mainFrame)
        return;
    if (frames.front()->isMinimized())
        frames.front()->showNormal();
    m_mainFrame->activateChild(frames.front());
}

BaseDoc* MainApp::showDocumentOfFile(const CString& path)
{
    BaseDoc* open = m_template ? m_template->findDocumentOfFile(path) : nullptr;
    if (open)
        bringToFront(open);
    return open;
}

bool MainApp::openDescriptionRequest(ObjectInfo& info)
{
    if (!m_template)
        return false;
    const bool maximised = newWindowMaximised();
    // The loader captures info by reference, which is valid only while this method runs, so it
    // must not be kept for later. A null document means that nothing was opened.
    BaseDoc* doc = m_template->openWith([&info](BaseDoc& d) { return d.loadFromObjectInfo(info); });
    showWindowsOf(doc, maximised);
    return doc != nullptr;
}

// With activate false this is a pure query that stops at the first match. With activate true it
// acts: for a request to edit id 7, a read-only document showing 7 is closed and does not count,
// while a writable one comes to the front and makes the answer false.
bool MainApp::checkDataSetNotOpen(int persistenceId, bool forEditing, bool activate)
{
    // Ids of 0 and below name no stored description, so no open document can be in their way.
    if (!m_template || persistenceId <= 0)
        return true;
    bool notOpen = true;
    for (BaseDoc* doc : m_template->getDocuments()) {
        if (doc->getStoredDescriptionId() != persistenceId)
            continue;
        if (!activate)
            return false;
        if (forEditing && doc->isReadOnlyDocument()) {
            // The answer stays true after this close; only a document that remains open turns it
            // to false.
            m_template->closeDocument(doc);
            continue;
        }
        bringToFront(doc);
        notOpen = false;
    }
    return notOpen;
}

int MainApp::newFile()
{
    if (m_template) {
        const bool maximised = newWindowMaximised();
        showWindowsOf(m_template->newDocument(), maximised);
    }
    return 0;
}

// --- QorObject

CString QorObject::getToolName()
{
    // The name is also part of file names: helpFolderIn appends ".help" to it and loadLanguageDll
    // builds the library's path from it. A changed name therefore changes where both are looked
    // for.
    switch (getToolKind()) {
    case ToolKind::DatabaseEdition:
        return "Quorlex";
    case ToolKind::ThisProgram:
        return "Quorla";
    default:
        return platform::moduleTitle();
    }
}

namespace {

// Read from the settings on each call, so a change takes effect without a restart. When it is set,
// the help methods show the topic's number and the page's path before they try to open the page.
bool debugHelp()
{
    return CAppRegistry().readNumber("Settings", "DebugHelp", 0) != 0;
}

// Drops trailing separators of both kinds before it adds one: "help//" and "index.html" give
// "help/index.html". An empty folder yields the bare name, without a leading slash.
CString slashJoin(const CString& folder, const CString& name)
{
    std::string f(folder);
    while (!f.empty() && (f.back() == '/' || f.back() == '\\'))
        f.pop_back();
    return CString(f.empty() ? std::string(name) : f + "/" + std::string(name));
}

CString helpFolderIn(const CString& folder)
{
    return slashJoin(folder, QorObject::getToolName() + ".help");
}

} // namespace

CString QorObject::getHelpFilePath()
{
    // The language folder's page is taken only if it exists. The fallback below is returned
    // unchecked, which is why showHelpTopic and winHelp test for the file themselves.
    const CString start = slashJoin(helpFolderIn(LanguageHandler::getLanguageFolder()), "index.html");
    if (FileString(start).exists())
        return start;
    const FileString folder(getToolName() + ".help", "Path", "ApplicationHelp", "", "", "", true,
                            DefaultFolderKind::ProgramFolder);
    return slashJoin(folder, "index.html");
}

namespace {

// The topic's page beside the start page that was found.
CString topicPage(const CString& start, unsigned contextId)
{
    // Keeps everything up to and including the last slash: "x/Quorla.help/index.html" with id 120
    // becomes "x/Quorla.help/120.html". Without a slash, npos + 1 wraps to 0 and only "120.html"
    // remains.
    std::string base(start);
    base = base.substr(0, base.find_last_of('/') + 1);
    return CString((base + std::to_string(contextId) + ".html").c_str());
}

} // namespace

bool QorObject::showHelpPage(const CString& page)
{
    // The start page is looked up anew on each call, and the help window's folder is derived from
    // it, so the two belong together. The window takes its texts as UTF-8, hence the conversions.
    const std::string start = ui::toUtf8(getHelpFilePath());
    const std::string folder = start.substr(0, start.find_last_of('/'));
    return ui::HelpWindow::show(folder, start, ui::toUtf8(page), [](const std::string& url) { openOnDesktop(url); })
           != nullptr;
}

void QorObject::showHelpTopic(ui::Window* window, unsigned contextId)
{
    const CString page = topicPage(getHelpFilePath(), contextId);
    if (debugHelp())
        MessageBoxA::showMessageBoxF(15714, ui::MB_OK, ui::MB_ICONINFORMATION, {static_cast<int>(contextId), page});
    // The file is tested first, so the help window is asked only for a page that exists. A failure
    // of either step leads to the same message.
    if (!FileString(page).exists() || !showHelpPage(page)) {
        (void)window;
        MessageBoxA::showMessageBox("There is no help page for this topic.", ui::MB_OK,
                                    ui::MB_ICONINFORMATION, 0);
    }
}

void QorObject::winHelp(DWORD data, UINT command)
{
    const CString start = getHelpFilePath();
    // data matters only for command 1. A context without a page falls through to the start page
    // and no message appears, unlike in showHelpTopic.
    if (command == 1) {
        const CString page = topicPage(start, data);
        if (debugHelp())
            MessageBoxA::showMessageBoxF(15714, ui::MB_OK, ui::MB_ICONINFORMATION, {static_cast<int>(data), page});
        if (FileString(page).exists() && showHelpPage(page))
            return;
    }
    // The index and every other request show the start page.
    if (FileString(start).exists())
        showHelpPage(start);
}

namespace {

// The language library once loaded; kept until the process ends.
std::unique_ptr<StringTable>& languageLibrary()
{
    // Owns the table whose raw pointer loadLanguageLibrary hands to platform::setResourceModule,
    // so it has to live as long as texts are looked up in it.
    static std::unique_ptr<StringTable> library;
    return library;
}

// Major and minor of a "major.minor[...]" text; false when it has none.
bool readMajorMinor(const CString& text, DWORD& major, DWORD& minor)
{
    unsigned a = 0, b = 0;
    char dot = 0;
    // "3.12.7" converts three items, 3, the dot and 12, and the rest is ignored. "3" converts only
    // one and "3,12" has the wrong separator, so both are refused. major and minor are written
    // only on success.
    if (std::sscanf(text.GetString(), "%u%c%u", &a, &dot, &b) != 3 || dot != '.')
        return false;
    major = a;
    minor = b;
    return true;
}

void refuseLanguageLibrary(UINT id, UINT icon)
{
    MessageBoxA::showMessageBoxById(id, MessageBoxA::ButtonsOk, icon, id);
}

} // namespace

bool QorObject::loadLanguageDll()
{
    if (LanguageHandler::getCurrentLanguage(false).IsEmpty())
        return true;
    const CString path = libraryPathInFolder(LanguageHandler::getLanguageFolder(), getToolName());
    return loadLanguageLibrary(path);
}

// Three checks come before anything is changed: the path is a file, the table loads, the version
// fits. Each failure has its own message, and the texts in use until then stay in force.
bool QorObject::loadLanguageLibrary(const CString& path)
{
    if (!fileExists(path)) {
        refuseLanguageLibrary(15710, MessageBoxA::IconInformation);
        return false;
    }
    // A data file tells its version only once it is read.
    auto library = std::make_unique<StringTable>();
    if (!library->load(platform::toFileSystemPath(path).c_str())) {
        refuseLanguageLibrary(15708, MessageBoxA::IconExclamation);
        return false;
    }
    const platform::ProgramVersion program = platform::programVersion();
    // A library without this text is refused just like one with a different version. For program
    // version 2.5 a library marked "2.5.1" is accepted and one marked "2.6" is not.
    const CString* version = library->find(kLibraryVersionId);
    DWORD major = 0, minor = 0;
    if (!version || !readMajorMinor(*version, major, minor) || major != program.major || minor != program.minor) {
        refuseLanguageLibrary(15712, MessageBoxA::IconInformation);
        return false;
    }
    // The pointer has to be handed over before the move, which leaves library null. The move also
    // destroys a table loaded earlier, and by then that one is no longer the installed module.
    platform::setResourceModule(library.get());
    languageLibrary() = std::move(library);
    return true;
}

void QorObject::refreshActiveDocument()
{
    if (BaseDoc* doc = getActiveDocument())
        if (doc->isDeviceDocument())
            doc->refreshTree();
}

// --- the shut-down steps

void ShutdownSteps::logShutdown(const CString& text)
{
    SysEventLogTracer::getInstance()->reportEvent(text, EVENTLOG_INFORMATION_TYPE);
}

void ShutdownSteps::deleteModelCaches()
{
    // Before the descriptors their parts are typed by.
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
}

void ShutdownSteps::deleteDlmsDescriptions()
{
    releasePduDescriptions();
}

void ShutdownSteps::deleteDescriptorManager()
{
    MorivaDescrManager::destroyInstance();
}

void ShutdownSteps::releaseButtonImages()
{
    ThreeStateButton::releaseSharedImages();
}

void ShutdownSteps::deleteGenericViewStream()
{
    GenericViewStreamCreate::destroyInstance();
}

void ShutdownSteps::stopNotificationCarrier()
{
    InterThreadNotifyPost::destroyInstance();
}

void ShutdownSteps::releaseDatabase()
{
    releasePersistence();
}

void ShutdownSteps::destroySingletons()
{
    SingletonInstanceHandler::destroyAll();
}

// --- Quorla

Quorla::Quorla() : m_shutdown(std::make_unique<ShutdownSteps>()) {}

Quorla::~Quorla()
{
    // The modem instance is process-wide and can outlive this object, so its watcher is taken back
    // first; a later notification would otherwise reach a destroyed object. peekInstance may
    // answer null, in which case nothing is to be undone.
    if (ModemInstance* modems = ModemInstance::peekInstance())
        modems->setWatcher(nullptr, nullptr);
    m_modemIcon.reset(); // before the frame whose pane it shows in
    // The earlier main window is put back only while this frame still holds the role. A window
    // that took it over in the meantime keeps it.
    if (m_mainFrame && ui::Application::mainWindow() == m_mainFrame.get())
        ui::Application::setMainWindow(m_previousMainWindow);
    // Documents and frame end here, while the members and overrides of Quorla still exist. The
    // base destructor then resets pointers that are already empty.
    m_template.reset();
    m_mainFrame.reset();
}

void Quorla::setDocumentFactory(DocumentTemplate::DocumentFactory factory)
{
    // Handed on once, when initInstance makes the template, so it has to be set before the start.
    m_documentFactory = std::move(factory);
}

void Quorla::setShutdownSteps(std::unique_ptr<ShutdownSteps> steps)
{
    // Null brings back the default steps, so m_shutdown is never null and exitInstance can use it
    // without a test.
    m_shutdown = steps ? std::move(steps) : std::make_unique<ShutdownSteps>();
}

void Quorla::setSingleShot(SingleShot singleShot)
{
    m_singleShot = std::move(singleShot);
}

bool Quorla::initInstance(const std::vector<std::string>& args)
{
    // The settings key: maker, then the program's name and its version.
    const platform::ProgramVersion version = platform::programVersion();
    // Versions below 1 share one settings key: 0.9 becomes "1.0", because the major is raised to 1
    // and the minor is dropped. 3.7 stays "3.7" and gives a profile such as "Quorla\3.7".
    const DWORD major = std::max<DWORD>(version.major, 1);
    const DWORD minor = version.major >= 1 ? version.minor : 0;
    // Loaded before loadLanguageDll installs this start's library, so the settings key does not
    // change with the language that library brings.
    const CString appName = ResourceMgmt::loadStringOr(57344, "Quorla");
    CString profile = appName + "\\" + CString(std::to_string(major).c_str()) + "." + CString(std::to_string(minor).c_str());
    AppRegistryNames names;
    // Names that are already set are kept, so a host can choose its own settings key before the
    // start. The settings read further down depend on this step.
    if (!CAppRegistry::getApplicationNames(names))
        CAppRegistry::setApplicationNames({ResourceMgmt::loadStringOr(20005, "Norvane"), profile, appName});

    std::string title(ResourceMgmt::loadStringOr(20010, "Quorla"));
    // Only the first line of the resource text is the title: "Quorla\nDocument" gives "Quorla".
    // Without a line break find answers npos and the whole text is taken.
    setApplicationTitle(CString(title.substr(0, title.find('\n')).c_str()));
    // Has to precede loadLanguageDll, which takes the library's file name from getToolName, and
    // that depends on the tool kind.
    setToolKind(ToolKind::ThisProgram);

    CCustomCommandLineInfo info;
    info.parse(args);
    // A refused library leaves the program's own texts.
    loadLanguageDll();

    if (SysEventLogTracer::registerEventSource(appName, "QorSystemLog.dll")) {
        SysEventLogTracer::getInstance()->reportEvent(ResourceMgmt::loadStringOr(48056, "Application start up"),
                                                      EVENTLOG_INFORMATION_TYPE);
    }

    // The list is read before the frame's menu shows it and before getStartupDocument may take its
    // first entry.
    m_recentFiles.readList();
    platform::removeInterruptedWrites();
    m_template = std::make_unique<DocumentTemplate>(m_documentFactory);
    registerQuorlaMenus();
    m_mainFrame = std::make_unique<CMainFrame>();
    // A failure ends the start before the template, the modem's watcher or the application has
    // been given the frame, so dropping it leaves no pointer behind.
    if (!m_mainFrame->loadFrame(ui::Rect::fromSize(40, 40, 1024, 720))) {
        m_mainFrame.reset();
        return false;
    }
    m_template->setMainFrame(m_mainFrame.get());
    m_mainFrame->showRecentFiles(m_recentFiles.menuTexts());
    // The pictures are registered before the watcher is set, because a notification of a connected
    // line creates the icon from this id.
    registerModemIcons();
    // The modem the first Communication Center makes is watched as well.
    ModemInstance::getInstance()->setWatcher(this, InterThreadNotifyPost::getInstance());
    // Remembered for the destructor, which puts it back.
    m_previousMainWindow = ui::Application::mainWindow();
    ui::Application::setMainWindow(m_mainFrame.get());

    // The switch from the command line applies to the one showSplash call below and is turned off
    // right after it.
    setSplashEnabled(info.m_bShowSplash);
    showSplash(m_mainFrame.get(), 20059);
    setSplashEnabled(false);

    // A window saved minimised comes back normal.
    const int state = m_mainFrame->getSavedShowState();
    // The saved state was read before this call, so showing the frame cannot alter the choice that
    // follows. Only 3 leads to a maximised window.
    m_mainFrame->show();
    if (state == 3)
        m_mainFrame->showMaximized();
    else
        m_mainFrame->showNormal();

    tellUnfinishedSaves();

    CString startup = getStartupDocument(info);
    // An unquoted path with spaces arrives in pieces, so all arguments are joined again: "C:/My"
    // and "file.prd" give "C:/My file.prd". This happens only when neither the parsed command line
    // nor the reload setting named a document.
    if (startup.IsEmpty() && !args.empty()) {
        std::string raw;
        for (const std::string& a : args)
            raw += (raw.empty() ? "" : " ") + a;
        startup = trimQuotes(platform::fromFileSystemPath(raw));
    }
    CAppRegistry reg;
    if (reg.readNumber(kStartupSection, "TracerView", 0) != 0)
        showTraceWindow();

    if (fileExists(startup)) {
        // The document opens once the window is up, from a timer, never by
        // blocking the GUI thread.
        m_startupPending = true;
        // startup is captured by value because the local is gone when the timer fires. The pending
        // flag is lowered before the open, so code that runs during the open no longer sees the
        // document as waiting.
        auto open = [this, startup] {
            m_startupPending = false;
            closeSplash();
            openDocumentFile(startup);
        };
        if (m_singleShot)
            m_singleShot(kStartupDelayMs, open);
        else
            m_mainFrame->startSingleShot(kStartupDelayMs, open);
    } else if (startup.IsEmpty()) {
        // A missing setting counts as 1, so a first run without a file name begins with a new
        // document and its connection.
        if (reg.readNumber(kStartupSection, "SessionDlgAtStartUp", 1) == 1)
            newDocumentWithSession();
    } else if (startup[0] != '-') {
        // What begins with "-" is a switch (the toolkit's too), no name.
        tellUnopenedStartup(startup);
    }
    // Reached on every successful start, also while the named document still waits for its timer;
    // an override cannot count on that document being open.
    afterStartup();
    return true;
}

CString Quorla::getStartupDocument(const CCustomCommandLineInfo& info)
{
    // A name on the command line wins over the reload setting. The newest recent file is used only
    // if the setting is exactly 1 and that entry has a name to display.
    if (!info.m_strFileName.IsEmpty())
        return info.m_strFileName;
    if (CAppRegistry().readNumber(kStartupSection, "ReLoadLastDocumentAtStartUp", 0) == 1
        && !m_recentFiles.getDisplayName(0, CString(), 500, true).IsEmpty())
        return m_recentFiles[0];
    return CString();
}

void Quorla::newDocumentWithSession()
{
    BaseDoc* made = m_template ? m_template->newDocument() : nullptr;
    showWindowsOf(made, true);
    if (BaseDoc* doc = getActiveDocument())
        if (doc->isServiceDocument())
            doc->connectAndLoad();
    // The connection's dialogs hand the focus back to the window that had
    // it, the document that was in front: the new one comes forward again.
    if (made && m_mainFrame) {
        // Connecting runs dialogs, during which the new document may have been closed. The old
        // pointer is therefore only compared with the current list, and its frames are asked for
        // after it has been found there.
        const std::vector<BaseDoc*> documents = m_template->getDocuments();
        if (std::find(documents.begin(), documents.end(), made) != documents.end())
            if (const std::vector<CChildFrame*> frames = m_template->getFrames(made); !frames.empty()) {
                m_mainFrame->activateChild(frames.front());
                frames.front()->showMaximized();
            }
    }
}

BaseDoc* Quorla::openDocumentFile(const CString& path)
{
    if (!m_template || !m_mainFrame)
        return nullptr;
    // A document that already shows the file is only brought forward: the recent list is not
    // touched and afterOpen does not run again.
    if (BaseDoc* open = showDocumentOfFile(path))
        return open;
    const bool maximised = newWindowMaximised();
    BaseDoc* doc = m_template->openDocumentFile(path);
    if (!doc)
        return nullptr;
    // Only a successful load gets into the recent list. afterOpen comes last, when the document's
    // windows are already shown.
    addToRecentFileList(path);
    showWindowsOf(doc, maximised);
    doc->afterOpen();
    return doc;
}

void Quorla::closeAllSessions()
{
    // Service documents disconnect first, then the parameter sessions end, and the modem hangs up
    // last, so that the line is not cut under a session that may still run over it.
    if (m_template)
        for (BaseDoc* doc : m_template->getDocuments())
            if (doc->isServiceDocument())
                doc->disconnect(false, false);
    if (ParamSessionHandler::getInstance()->getSessionCount() > 0)
        ParamSessionHandler::getInstance()->deleteInstance();
    if (Modem* modem = ModemInstance::getInstance()->getModem())
        if (modem->isConnected())
            modem->hangUp(false);
}

bool Quorla::saveAllModified()
{
    // Asked first, as Close asks: a Cancel keeps the program, its documents
    // and their calls as they are.
    if (!saveAllDocuments(true))
        return false;
    closeAllSessions();
    return true;
}

namespace {
// The slot is made on first use and shared by the whole process, so a browser can be installed
// before any program object exists.
seams::Slot<Quorla::DatabaseBrowser>& databaseBrowser()
{
    static seams::Slot<Quorla::DatabaseBrowser> slot;
    return slot;
}
} // namespace

void Quorla::setDatabaseBrowser(DatabaseBrowser browser)
{
    databaseBrowser().install(std::move(browser));
}

bool Quorla::isDatabaseBrowserInstalled()
{
    return databaseBrowser().isInstalled();
}

namespace {
seams::Slot<Quorla::LogicalModelConversion>& logicalModelConversion()
{
    static seams::Slot<Quorla::LogicalModelConversion> slot;
    return slot;
}
} // namespace

void Quorla::setLogicalModelConversion(LogicalModelConversion conversion)
{
    logicalModelConversion().install(std::move(conversion));
}

bool Quorla::isLogicalModelConversionInstalled()
{
    return logicalModelConversion().isInstalled();
}

void Quorla::convertLogicalModel()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.filter = "Logical Model File (*.dd*)|*.dd*||";
    request.defaultExtension = "DDD";
    request.folder = platform::userDocumentsFolder();
    request.parent = m_mainFrame.get();
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return;
    // The target stays in the source's folder and keeps its extension: "m/type.ddp" becomes
    // "m/type_new.ddp", and "type" without an extension becomes "type_new". With "a.b.ddp" only
    // the last extension is split off, giving "a.b_new.ddp".
    const std::filesystem::path chosen(result.paths.front());
    std::string name = chosen.stem().string() + "_new";
    if (chosen.has_extension())
        name += chosen.extension().string();
    const std::string target = (chosen.parent_path() / name).string();
    // The dialog's paths are UTF-8 while the conversion takes CP1252 texts, so both names are
    // converted just before the call.
    if (const LogicalModelConversion convert = logicalModelConversion().get())
        convert(ui::toCp1252(chosen.string()), ui::toCp1252(target));
}

void Quorla::openDatabaseBrowser()
{
    // The browser tests true when its open function is set, so the call below cannot meet an empty
    // one.
    if (const DatabaseBrowser browser = databaseBrowser().get())
        browser.open(m_mainFrame.get());
}

void Quorla::closeAllDocuments()
{
    // That test covers open alone; closeAll is optional and needs its own. The browser's windows
    // are closed even if there is no template.
    if (const DatabaseBrowser browser = databaseBrowser().get(); browser && browser.closeAll)
        browser.closeAll();
    if (!m_template)
        return;
    for (BaseDoc* doc : m_template->getDocuments())
        m_template->closeDocument(doc);
    // Closing and purging are separate steps: the purge waits until the loop has finished with the
    // documents.
    m_template->purgeClosed();
}

void Quorla::mainWindowClosed()
{
    // This only ends the event loop, with code 0. The shut-down steps are left to exitInstance.
    // Without an application object there is no loop to end.
    if (m_endLoopOnClose && ui::Application::exists())
        ui::Application::quit(0);
}

int Quorla::exitInstance()
{
    // A second call does nothing, since the process-wide objects are gone by then. The flag is set
    // before the steps run, so a call made from within one of them returns at once too.
    if (m_exited)
        return 0;
    m_exited = true;
    if (m_mainFrame)
        m_mainFrame->savePlacement();
    // The log entry is written before anything is torn down, and the singletons are destroyed last
    // of the steps. The model caches must stay ahead of the descriptor manager, whose descriptors
    // type their parts.
    m_shutdown->logShutdown(ResourceMgmt::loadStringOr(48055, "Application Shut down"));
    m_shutdown->deleteModelCaches();
    m_shutdown->deleteDlmsDescriptions();
    m_shutdown->deleteDescriptorManager();
    m_shutdown->releaseButtonImages();
    m_shutdown->deleteGenericViewStream();
    m_shutdown->stopNotificationCarrier();
    m_shutdown->releaseDatabase();
    m_shutdown->destroySingletons();
    m_recentFiles.writeList();
    return 0;
}

void Quorla::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Notifications from any other kind of subject are ignored.
    auto* modem = dynamic_cast<Modem*>(source);
    if (!modem)
        return;
    if (modem->isConnected()) {
        // The icon is made at the first connected line, so a modem that has never been connected
        // shows none.
        if (!m_modemIcon)
            m_modemIcon = std::make_unique<ProgressIconStatusBar>(kModemIconBitmap, CMainFrame::kPaneStatusIcon);
        m_modemIcon->setImage(0);
    } else if (m_modemIcon) {
        m_modemIcon->setImage(1);
    }
    // A call that ends, whoever ends it, is told in the message line.
    const auto* tapi = dynamic_cast<const TapiHint*>(hint);
    // A notification without a hint, or with one of another type, changes the icon and nothing
    // else. Past this point m_mainFrame is set, which forgetCallEnd relies on.
    if (!tapi || !m_mainFrame)
        return;
    if (tapi->getKind() == TapiHint::Error) {
        // The call asked for failed, or ended: the last one's end is told
        // no longer, and the pane shows the line as it is.
        forgetCallEnd();
        showLinePane();
        return;
    }
    if (tapi->getKind() != TapiHint::StateChange)
        return;
    const int state = tapi->getCode();
    UINT told = 0;
    // A hang-up is told in two parts. Disconnecting raises the flag and shows the first text; the
    // next Ready or ReadyToCall lowers it and shows the outcome, confirmed or not. A further Ready
    // finds the flag down and tells nothing, so an idle modem does not repeat the message.
    if (state == Modem::Disconnecting) {
        m_modemHangingUp = true;
        told = kModemHangingUpText;
    } else if (m_modemHangingUp && (state == Modem::ReadyToCall || state == Modem::Ready)) {
        m_modemHangingUp = false;
        told = modem->isHangUpConfirmed() ? kModemHungUpText : kModemHangUpUnconfirmedText;
    }
    // The call's news has the message line.
    showLinePane();
    // Written after showLinePane, so that this text is the one left in the message pane. A state
    // without news clears the old hang-up text only when a new call is dialled or connected.
    if (told != 0)
        m_mainFrame->setPaneText(CMainFrame::kPaneMessage, ui::toUtf8(ResourceMgmt::loadStringOr(told, "")));
    else if (state == Modem::Calling || state == Modem::Connected)
        forgetCallEnd();
}

void Quorla::forgetCallEnd()
{
    // Clears the pane only if it shows one of the three hang-up texts, so a message from elsewhere
    // survives. A text missing from the resources loads as empty and matches only an already empty
    // pane, where clearing changes nothing.
    const std::string shown = m_mainFrame->getPaneText(CMainFrame::kPaneMessage);
    for (UINT said : {kModemHangingUpText, kModemHungUpText, kModemHangUpUnconfirmedText})
        if (shown == ui::toUtf8(ResourceMgmt::loadStringOr(said, "")))
            m_mainFrame->setPaneText(CMainFrame::kPaneMessage, std::string());
}

bool Quorla::modemCallIsUnderWay()
{
    // A modem or instance that does not exist counts as no call. An established connection does
    // not count either, only dialling and hanging up.
    ModemInstance* modems = ModemInstance::peekInstance();
    const Modem* modem = modems ? modems->getModem() : nullptr;
    return modem && (modem->getState() == Modem::Calling || modem->getState() == Modem::Disconnecting);
}

CString Quorla::modemCallText()
{
    ModemInstance* modems = ModemInstance::peekInstance();
    const Modem* modem = modems ? modems->getModem() : nullptr;
    if (!modem)
        return CString();
    // Progress comes first, so a line that is being hung up shows its progress even while it is
    // still connected. An empty answer means no call, which showLinePane turns into the
    // "Disconnected" text.
    if (const CString progress = modem->getProgressText(); !progress.IsEmpty())
        return progress;
    return modem->isConnected() ? ResourceMgmt::loadStringOr(kModemCallUpText, "Modem - call up") : CString();
}

void Quorla::showLinePane()
{
    // The document's line pane follows the call, also one no tree uses.
    if (BaseDoc* doc = getActiveDocument()) {
        // A document in front fills the panes itself. The pane is written directly only when there
        // is none.
        doc->showStatePanes();
    } else if (m_mainFrame) {
        const CString call = modemCallText();
        m_mainFrame->setPaneText(CMainFrame::kPaneConnection,
                                 ui::toUtf8(call.IsEmpty() ? ResourceMgmt::loadStringOr(kDisconnectedText, "Disconnected")
                                                           : call));
    }
}

void Quorla::addToRecentFileList(const CString& path)
{
    m_recentFiles.add(path);
    // Kept at once: a killed run never reaches its orderly exit.
    m_recentFiles.writeList();
    if (m_mainFrame)
        m_mainFrame->showRecentFiles(m_recentFiles.menuTexts());
}

bool Quorla::openRecentFile(size_t index)
{
    // The path is held in a copy, because a successful open adds it to the list again and can move
    // the entries.
    const CString path = m_recentFiles[index];
    if (path.IsEmpty())
        return false;
    // When the open fails, addToRecentFileList has not run, so index still names the same entry
    // for the removal below.
    if (openDocumentFile(path))
        return true;
    // A document that is gone leaves the list, as the user expects.
    m_recentFiles.remove(index);
    if (m_mainFrame)
        m_mainFrame->showRecentFiles(m_recentFiles.menuTexts());
    return false;
}

void Quorla::showTraceWindow()
{
    NonModalDialogManager* manager = NonModalDialogManager::getInstance();
    // The first call makes the window, a second one hides it while it is visible, and a third
    // shows it again. A visible trace window that this command did not show last is shown, not
    // hidden.
    auto* tracer = dynamic_cast<QorTracer*>(manager->findDialog(QorTracer::kTemplateId, false));
    if (!tracer)
        tracer = dynamic_cast<QorTracer*>(manager->addDialog(std::make_unique<QorTracer>(m_mainFrame.get()), true));
    else if (tracer == m_shownTracer && tracer->isVisible())
        tracer->show(false);
    else
        tracer->show(true);
    // Kept for the comparison above. The dialog manager owns the window, having taken it over in
    // addDialog.
    m_shownTracer = tracer;
}

void Quorla::onFileOpen()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    // The filter is joined from two texts: the first must end with "|" so that the second can
    // follow as another pair, and "||" closes the list. Translated texts have to keep this form.
    request.filter = std::string(ResourceMgmt::loadStringOr(
                         15591, "All Files (*.*)|*.*|Qor Parameterisation Document (*.ddr)|*.ddr|"
                                "Qor Service Document (*.dds)|*.dds|Qor Device Document (*.prd)|*.prd|"
                                "Qor Compare Document (*.ddc)|*.ddc|"))
        + std::string(ResourceMgmt::loadStringOr(48094, "Qor Logical Device Data (*.ldd)|*.ldd")) + "||";
    request.defaultExtension = "prd";
    request.confirmOverwrite = true;
    request.parent = m_mainFrame.get();
    // The last folder is the user's; the documents folder without one.
    CString folder = CAppRegistry().readString(kStartupSection, "ServiceDevicDescrPath", "");
    std::error_code error;
    // A remembered folder that has been deleted or cannot be reached answers false here without an
    // exception, and the documents folder takes its place.
    if (folder.IsEmpty() || !std::filesystem::is_directory(platform::toFileSystemPath(folder), error))
        folder = platform::fromFileSystemPath(platform::userDocumentsFolder());
    request.folder = ui::toUtf8(folder);
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return;
    // The dialog answers in UTF-8; the document methods take the path as a CP1252 text.
    const CString path = ui::toCp1252(result.paths.front());
    BaseDoc* active = getActiveDocument();
    // An empty document in front takes the file, unless another shows it.
    if (active && active->isServiceDocument() && !active->hasDescription() && !m_template->findDocumentOfFile(path)) {
        // The file goes into the document already in front, so no further window appears. The
        // refresh that follows acts only if the document in front is a device document.
        active->onOpenDocument(path);
        refreshActiveDocument();
    } else {
        openDocumentFile(path);
    }
    // Asked again, because the open may have put another document in front.
    active = getActiveDocument();
    const std::string p(path);
    const size_t slash = p.find_last_of("/\\");
    // Remembers the folder without its last separator, "C:\data" for "C:\data\a.prd", for the next
    // dialog. A bare file name has no folder and leaves the setting as it was, and so does a
    // document in front that is no service document.
    if (active && active->isServiceDocument() && slash != std::string::npos)
        CAppRegistry().writeString(kStartupSection, "ServiceDevicDescrPath", CString(p.substr(0, slash).c_str()));
}
