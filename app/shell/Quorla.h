#pragma once
// The program object: start-up (settings key, document template, main
// frame, user log, splash, the document opened at start), the
// application's commands, and shut-down (sessions closed, documents asked
// for, the last log entry and the process-wide singletons torn down in a
// fixed order). GUI thread only.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell/BaseDoc.h"
#include "app/shell/ProgressIconStatusBar.h"
#include "app/shell/RecentFileList.h"
#include "base/AdvObserver.h"
#include "base/VisitorClient.h"
#include "platform/CString.h"
#include "ui/Frame.h"

class CCustomCommandLineInfo;
class ObjectInfo;
class CMainFrame;
class QorTracer;

class MainApp : public VisitorClient {
public:
    MainApp();
    ~MainApp() override;
    MainApp(const MainApp&) = delete;
    MainApp& operator=(const MainApp&) = delete;

    virtual bool isSpecialMode() { return false; }
    virtual int runTextCommand(const CString&, const CString&, const CString&) { return -1; }
    virtual void refreshActiveDocument() {}
    virtual bool isConfigurationParametrisation() { return false; }
    virtual void onChildFrameActivated(ui::Window* /*window*/, ui::Window* /*frame*/) {}
    // Asks for every modified document; false when the user cancelled.
    virtual bool saveAllDocuments(bool ask);
    virtual void afterStartup() {}
    // The document of the active child frame, or null.
    virtual BaseDoc* getActiveDocument();

    CMainFrame* getBaseMainFrame() const { return m_mainFrame.get(); }
    DocumentTemplate* getDocTemplate() const { return m_template.get(); }
    // Runs the class library's new-file step: a new document in a new frame.
    int newFile();
    // Opens a stored data set in a new device document (the database's
    // lists and the browser ask through DataSetOpening); false when none
    // was opened.
    virtual bool openDescriptionRequest(ObjectInfo& info);
    // False when the stored description is open in a document already
    // (activate: that document's frame comes to the front; a read-only
    // document is closed when the request is for editing).
    virtual bool checkDataSetNotOpen(int persistenceId, bool forEditing, bool activate);
    // A document was opened or saved under this path (nothing by default).
    virtual void addToRecentFileList(const CString& /*path*/) {}

protected:
    // A new document's window comes up as the others do: maximised when no
    // document window is open or the one in front is maximised. Asked
    // before the window is made.
    bool newWindowMaximised() const;
    // The document's own windows, shown so (never whichever window happens
    // to be active once they are made).
    void showWindowsOf(BaseDoc* doc, bool maximised);
    // The document's window comes to the front; a minimised one comes back,
    // a maximised one stays so.
    void bringToFront(BaseDoc* doc);
    // A file that a document shows already is not opened again: that
    // document comes to the front. Null when no document shows it.
    BaseDoc* showDocumentOfFile(const CString& path);

    std::unique_ptr<DocumentTemplate> m_template;
    std::unique_ptr<CMainFrame> m_mainFrame;
};

// The running program object, null when none.
MainApp* getMainApp();

class QorObject : public MainApp {
public:
    // "Quorla" for this program, "Quorlex" for the database edition, else
    // the program file's title.
    static CString getToolName();
    void refreshActiveDocument() override;

    // Help is a folder of HTML pages, "<tool>.help": "index.html" starts
    // it, "<context id>.html" is a topic beside it. The start page in the
    // selected language's folder, else in the help setting's folder.
    static CString getHelpFilePath();
    // Shows the page of the help folder in the program's own help window,
    // which needs no program of the desktop; its web addresses go to the
    // desktop's opener. False when the page is none of the folder's.
    static bool showHelpPage(const CString& page);
    // Shows the topic's page; the user hears when there is none.
    static void showHelpTopic(ui::Window* window, unsigned contextId);
    // The class library's help request: context help (1) opens the topic
    // page of data, the index (3) and everything else the start page.
    static void winHelp(DWORD data, UINT command);

    // The language library: "<tool>.str" in the selected language's folder.
    // Without a selected language the program's own texts stay and the
    // answer is true; a missing, unreadable or foreign library is refused
    // with a message and the program's own texts stay too.
    static bool loadLanguageDll();
    // The same for the library at path.
    static bool loadLanguageLibrary(const CString& path);
    // The text of this id in a library is the program version it was made
    // for ("major.minor..."); major and minor must match the program's.
    static constexpr UINT kLibraryVersionId = 15709;
};

// The steps of the shut-down, in the order they run. The default deletes
// what exists of the program's process-wide objects.
class ShutdownSteps {
public:
    virtual ~ShutdownSteps() = default;
    virtual void logShutdown(const CString& text);
    virtual void deleteModelCaches();
    virtual void deleteDlmsDescriptions();
    virtual void deleteDescriptorManager();
    virtual void releaseButtonImages();
    virtual void deleteGenericViewStream();
    virtual void stopNotificationCarrier();
    virtual void releaseDatabase();
    virtual void destroySingletons();
};

// What the enable rules of the application's commands look at.
struct AppCommandContext {
    bool serviceDocument = false;
    bool deviceDocument = false;
    bool hasDescription = false;
    int treeMode = -1;
    bool hasTou = false;
    bool productionFlag = false;
    bool sessionConnected = false;
    bool modemConnected = false;
    bool configurationParametrisation = false;
    bool lorneElements = false;
    bool shownTracerVisible = false;   // the one "Show Tracer View" showed
    bool tracerWindowVisible = false; // the registered trace window
    bool isWinNT = true;
    size_t recentFiles = 0; // entries of the recent-file list
    bool firmwareP01 = false;  // the description's firmware is "P01"
    bool variantLetterT = false;
    bool databaseInstalled = false; // a database back end is installed
};

// Fills in the command's state; false for ids that are not the
// application's.
bool updateApplicationCommand(int id, const AppCommandContext& context, ui::CommandState& state);

class Quorla : public QorObject, public AdvObserver {
public:
    static constexpr int kStartupDelayMs = 2000;
    static constexpr const char* kStartupSection = "ZuraViv";

    Quorla();
    ~Quorla() override;

    // Start-up; false ends the program.
    bool initInstance(const std::vector<std::string>& args);
    // Shut-down after the main window closed; answers the exit code.
    int exitInstance();

    BaseDoc* openDocumentFile(const CString& path);
    // Asks for each modified document, then closes the sessions; false
    // (Cancel) keeps the program running, its sessions and calls too.
    bool saveAllModified();
    // Closes every document (after saveAllModified agreed).
    void closeAllDocuments();
    CString getStartupDocument(const CCustomCommandLineInfo& info);
    void newDocumentWithSession();
    void closeAllSessions();
    void showTraceWindow();
    void openDatabaseBrowser();
    void onFileOpen();

    bool isConfigurationParametrisation() override { return m_configurationParametrisation; }
    AppCommandContext commandContext();
    // The process-wide modem exists and its line is up.
    static bool isModemConnected();
    bool onCommand(int id);
    void onUpdateCommand(int id, ui::CommandState& state);

    // The database browser's window, installed by the program (49030 is
    // disabled without it).
    struct DatabaseBrowser {
        std::function<void(ui::MdiFrame*)> open;
        std::function<void()> closeAll;
        explicit operator bool() const { return static_cast<bool>(open); }
    };
    static void setDatabaseBrowser(DatabaseBrowser browser);
    static bool isDatabaseBrowserInstalled();

    // Converts a description file into one of the current logical model of
    // its model id (installed by the program; "Convert to new LMO..." does
    // nothing without it).
    using LogicalModelConversion = std::function<bool(const CString& sourcePath, const CString& targetPath)>;
    static void setLogicalModelConversion(LogicalModelConversion conversion);
    static bool isLogicalModelConversionInstalled();
    // The chosen file converted, stored beside it as <title>_new.<extension>.
    void convertLogicalModel();

    // The documents' kind (a plain document by default).
    void setDocumentFactory(DocumentTemplate::DocumentFactory factory);
    void setShutdownSteps(std::unique_ptr<ShutdownSteps> steps);
    // Starts a single-shot timer; the default runs on the main frame.
    using SingleShot = std::function<void(int ms, std::function<void()> call)>;
    void setSingleShot(SingleShot singleShot);
    // The main window closed: the event loop ends (unless switched off,
    // for a program object that runs inside another loop).
    void mainWindowClosed();
    void setEndLoopOnClose(bool end) { m_endLoopOnClose = end; }
    // The start-up document waits for its timer.
    bool isStartupDocumentPending() const { return m_startupPending; }

    void addToRecentFileList(const CString& path) override;
    // The modem's line: its icon in the status bar.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // What the status bar's line pane says of the modem's call where no
    // tree's line is open: dialled or hung up with the seconds it takes so
    // far, up, or empty for none.
    static CString modemCallText();
    // The modem dials a call or hangs one up.
    static bool modemCallIsUnderWay();
    // The line pane as the document in front has it, or the modem's call.
    void showLinePane();
    const ProgressIconStatusBar* getModemIcon() const { return m_modemIcon.get(); }
    const RecentFileList& getRecentFileList() const { return m_recentFiles; }
    // Opens entry index of the list; an entry that cannot be opened leaves it.
    bool openRecentFile(size_t index);

private:
    // Read by meter runs on their threads.
    std::atomic<bool> m_configurationParametrisation{false};
    bool m_startupPending = false;
    bool m_exited = false;
    bool m_endLoopOnClose = true;
    QorTracer* m_shownTracer = nullptr;
    ui::Window* m_previousMainWindow = nullptr;
    DocumentTemplate::DocumentFactory m_documentFactory;
    std::unique_ptr<ShutdownSteps> m_shutdown;
    SingleShot m_singleShot;
    RecentFileList m_recentFiles{6, 60};
    std::unique_ptr<ProgressIconStatusBar> m_modemIcon; // from the first connected line
    // What the message line said of the last call's end goes.
    void forgetCallEnd();
    // The modem's hang-up, told when it begins and when it is done.
    bool m_modemHangingUp = false;
    static constexpr UINT kModemHangingUpText = 30403;
    static constexpr UINT kModemHungUpText = 30404;
    static constexpr UINT kModemHangUpUnconfirmedText = 30410;
    static constexpr UINT kModemCallUpText = 30412;
    static constexpr UINT kDisconnectedText = 15630;
};
