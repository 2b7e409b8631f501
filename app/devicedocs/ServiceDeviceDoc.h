#pragma once
// The document of the program's only template: a device document with a
// meter session, a tree mode (which tree it shows, serviceTreeMode), the
// file kinds it recognises and saves, a second application object to
// compare with, and the status panes of the tree kind and the connection.
//
// Everything runs on the GUI thread. A run's worker reaches the document
// only through the GUI-thread queue: a disconnect, a tree-mode change or a
// title change asked from another thread is carried out there.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "app/devicedocs/DeviceDoc.h"
#include "app/devicedocs/ServiceTreeMode.h"
#include "app/documents/BlockParaDocument.h"
#include "app/documents/ControlBlockParam.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "app/shell/TreeContextMenus.h"
#include "base/AdvObserver.h"
#include "base/TSetOnce.h"

class ComSpec;
class ConnectionSettings;
class FolderModel;
class NodeModel;
class ParamSession;
class ParametrisationVisitor;
class ServiceDeviceDoc;
class ServiceObserver;

// What a service document needs of the program around it: the
// communication centre, the disconnect dialog, new documents, the status
// bar and the meter runs. The program's own is installed by default; tests
// install theirs.
class ServiceDocEnvironment {
public:
    virtual ~ServiceDocEnvironment() = default;

    static ServiceDocEnvironment& get();
    // Null restores the program's; answers the one before.
    static ServiceDocEnvironment* install(ServiceDocEnvironment* environment);

    // The communication centre; false unless left with OK. treeKind holds
    // the mode in and the chosen kind out.
    virtual bool runCommunicationCentre(ServiceDeviceDoc& document, bool newDocument, int& treeKind);
    // The session handler's session of the kind (1 DLMS, 2 IEC) for the
    // profile chosen; null when refused.
    virtual ParamSession* getSession(int kind);
    // The disconnect dialog for the session (null: none), shown when asked,
    // else carrying out the given result at once; answers the result.
    virtual int disconnect(ParamSession* session, ServiceDeviceDoc& document, bool show, int silentResult);
    // A new service document of the program, the active one from then on;
    // null when none could be made.
    virtual ServiceDeviceDoc* newDocument();
    virtual void setStatusPane(int pane, const CString& text);
    virtual CString getStatusPane(int pane);

    // The meter runs (null: the run is not available).
    virtual std::unique_ptr<ParametrisationVisitor> makeAssociationViewRun(ServiceDeviceDoc& document,
                                                                           ParamSession* session);
    virtual std::unique_ptr<ParametrisationVisitor> makeServiceTreeRun(ServiceDeviceDoc& document,
                                                                       ParamSession* session, const CString& softwareId,
                                                                       bool treeExists, bool read, bool continuous);
    virtual std::unique_ptr<ParametrisationVisitor> makeParametrisationRun(ServiceDeviceDoc& document, int scope,
                                                                           ParamSession* session, bool read, int kind);
    // Whether a service-tree run built the tree: it ended without error
    // and left a description with objects.
    virtual bool builtTree(ParametrisationVisitor& run);

    // The session connector at an access level, or as a reconnect of the
    // session (level -1); the dialog's result, ui::IDOK when connected.
    virtual int runSessionConnector(ServiceDeviceDoc& document, int level, bool reconnect);
    // Block parametrisation: the engine on the session, and the dialog of
    // the run's current step (null: the step has none).
    virtual std::unique_ptr<ParametrisationVisitor> makeBlockParametrisationRun(BlockParaDocument& document,
                                                                                ParamSession* session);
    virtual std::unique_ptr<BlockParaStepDialog> makeStepDialog(ControlBlockParam& run, DeviceDescription* tree,
                                                                DeviceDescription* workingCopy, WORD accessLevelMask,
                                                                BlockParaDocument& document);
    // The node selected in the document's tree view; null without one.
    virtual NodeModel* getSelectedNode(ServiceDeviceDoc& document);
};

class ServiceDeviceDoc : public DeviceDoc,
                         public AdvObserver,
                         public ServiceTreeDocument,
                         public SessionDocument {
public:
    enum Command : int {
        kLoadMarked = 48007,
        kAssociationView = 48008,
        kCompleteTree = 48009, // no handler: shown grayed
        kSendMarked = 48010,
        kUnmarkAll = 48045,
        kRemoveValues = 48054,
        kSendSelected = 48056,
        kLoadSelected = 48058,
        kNorvaneView = 48064,  // no handler: shown grayed
        kLoadIecTree = 48066,
        kExecuteService = 48067,
        kLoadServiceTree = 48072,
        kCompareTrees = 48074,
        kUseDeviceMask = 48079,
        kUseRuleMask = 48080,
        kCompareToFile = 48089,
        kCompareToMeter = 48090,
    };
    static constexpr DWORD kSessionError = 14;

    ServiceDeviceDoc();
    ~ServiceDeviceDoc() override;

    // --- tree mode and status
    void setTreeMode(int mode);
    void setServiceTreeMode(int mode) override { setTreeMode(mode); }
    int getTreeMode() const override { return m_treeMode; }
    int getServiceTreeMode() const override { return m_treeMode; }
    bool detectTreeMode();
    void showTreeKind() override;
    // The connection pane and the message line say what the session's line
    // is (ParamSession::lineStateOf); like the tree kind's pane, only while
    // this document is the one shown. Anew: whatever the message line said
    // of a line before (its end, a call's hang-up, another document's
    // meter) goes too, as when the document comes in front, a command of
    // it starts or a connect begins.
    void showConnectionState(bool keepSession, bool anew = false);
    bool isShownDocument() const;
    bool isProductionFile() const;

    // --- files
    bool onOpenDocument(const CString& path) override;
    bool onCloseDocument() override;
    bool saveModified() override;
    bool saveByExtension(bool askName);
    bool saveDocument() override { return saveByExtension(m_needsSaveAs); }
    virtual bool saveAndClearModified();
    CString getTitleText() override;
    void showStatePanes() override;
    void showStatePanesInFront() override;
    NodeModel* getRootModel() const override;
    CString getFilterListName() override;
    void buildRootCaption();
    // The view masks of the tree; a tree that a run has just built gets
    // its view model first.
    bool loadServiceMasks() override;
    bool loadParametrisationMasks() override;
    bool loadSecondGenerationMasks() override;
    void clearIdentificationTexts();

    // --- sessions (GUI thread; from a worker they are queued to it)
    bool connect(bool newDocument, bool forceDialog);
    int disconnect(bool ask);
    // The program closing every session (its options are both off there).
    void disconnect(bool ask, bool keepSession) override;
    // A run asks for the disconnect (a tree that does not match the meter);
    // the document's disconnect with its question.
    void disconnect(int reason, int quiet) override;
    void onDisconnected();

    ParamSession* getDocumentSession() const;
    bool isConnected() const;
    // Busy no more, it tells a failure of the session that came meanwhile
    // and that nothing told.
    void setSessionBusy(bool busy);
    // The run's errors are told after it (by its caller's own box): the
    // session's end under it is told with them.
    void noteRunTellsErrors() { m_toldWhileBusy = true; }
    bool isSessionBusy() const { return m_sessionBusy; }
    int reportCommunicationErrors(ErrorHandlerInterface* errors, bool clear);
    // The errors of an exchange over the document's session as the user is
    // told them (ParamSession::toldErrorsOf).
    ErrorHandlerInterface* toldErrorsOf(ErrorHandlerInterface* errors, std::optional<ErrorHandlerInterface>& lineEnd);

    // --- reading and writing
    void loadAssociationView();
    void loadIecTree();
    // The logical model file the IEC tree is built from; empty for a name
    // that is not safe.
    static CString iecTreeModelPath();
    static bool isIecTreeModelInstalled();
    void loadServiceTree();
    // Scope 1: the whole set or, with a node, the node's subtree only (the
    // node's transfer state goes 3, then 4); 2: the marked items. The
    // run's result; error 14 "Session Error" when it could not run.
    // A job's run of the service tree carries it (a one-shot write of its
    // own parts).
    int sendToDevice(int scope, bool read, NodeModel* node, ComSpec* job = nullptr);
    // "Send/Load Current Selected Items": the tree's selected node; nothing
    // without one.
    void transferSelectedNode(bool read);
    // A continuous job repeats in its dialog; any other runs once, on its
    // own parts when it has them, else on the whole set or the marks.
    bool executeCommunication(ComSpec& job) override;
    // The feature queries follow the description's identity texts.
    void updateDeviceDescription() override;
    // A run that met another meter than the tree's (its error says which):
    // the user is told, naming both, and offered a new tree of the meter
    // connected in a window of its own, which takes the connection; No
    // lets the connection go. False, and nothing done, for any other run.
    bool tellTreeOfAnotherMeter(ErrorHandlerInterface& run);
    static bool metAnotherMeter(const ErrorHandlerInterface& run);
    // "&Load Marked Items from Device": a tree of mode 13 is built again
    // from the meter, the GSM installation tree is read as it stands.
    void loadMarkedItems();
    // The guided send of modes 13 and 14: the engine between the step
    // dialogs. The first failed run's code, else 0.
    int runBlockParametrisation();
    ControlBlockParam& getControlBlockParam() { return m_blockParam; }
    int runSessionConnector(int level, bool reconnect) override;
    // Executes the service of the selected node when it is one.
    void executeService();

    // --- comparing and commands
    bool compareWith(ApplicationObject& reference);
    bool compareToFile();
    bool compareToMeter();
    bool isCompareEnabled() const;
    // The enable rule of a command; false for ids that are not the
    // service document's.
    bool updateServiceCommand(int id, bool& enabled, bool& checked);
    bool onCommand(int id) override;
    bool onUpdateCommand(int id, bool& enabled, bool& checked) override;
    void removeValues();
    void applyCertificationMaskFile();
    void updateFirmwareVersion() override;
    void disconnectFromDevice() override;
    void markSameGroup(bool marked) override;

    // --- the application's commands
    bool hasProductionFlag() const override { return isProductionFile(); }
    void exportTransferFile(const CString& caption) override;
    void exportTou(TouFile kind, const CString& caption) override;
    // The production files (one per converter definition of the meter
    // type) and, for a P/Q/R meter, the production line's parameter file.
    void exportProductionFile() override;
    void exportProductionLineParameters() override;

    // --- BaseDoc
    bool isServiceDocument() const override { return true; }
    ParamSession* getSession() override { return getDocumentSession(); }
    bool isSessionConnected() const override { return isConnected(); }
    // "Communication Center...": the centre over the document (showDialog
    // forces it while the document has a session).
    bool connect(ParamSession* /*session*/, bool showDialog) override { return connect(false, showDialog); }
    // A DLMS session associates on the session worker (MeterConnectRun);
    // a Cancel of its wait gives the session up, a modem call with it.
    void connectSessionToMeter() override;
    void connectAndLoad() override { (void)connectAndLoadDocument(); }
    bool connectAndLoadDocument() { return connectAndLoadImpl(); }

    // --- TreeDocument / ServiceTreeDocument
    ServiceTreeDocument* getServiceDocument() override { return this; }
    bool hasDeviceDescription() const override { return getDeviceDescription() != nullptr; }
    bool isOpDescription() const override { return isProductionFile(); }
    bool hasMarkedItems() const override;
    bool hasConnectedSession() const override { return isConnected(); }

    // --- SessionDocument
    bool hasOwnConnectedSession() const override { return isConnected(); }
    void forgetSession(ParamSession* session) override;
    CString getLogicalModelId() const override;
    ConnectionSettings* getConnectionSettings() override { return m_connectionSettings.get(); }
    void setConnectionSettings(ConnectionSettings* settings) override;

    // --- observer
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;
    // Also lets go of the session's marks held for the run's end.
    int applyVisitor(AppVisitor* visitor) override;

    // --- members
    const CString& getSoftwareId() const { return m_softwareId; }
    void setSoftwareId(const CString& id) override { m_softwareId = id; }
    const CString& getSessionName() const { return m_sessionName; }
    int getSessionIndex() const override { return m_sessionIndex.isSet() ? m_sessionIndex.get() : -1; }
    bool needsSaveAs() const { return m_needsSaveAs; }
    void setNeedsSaveAs(bool value) { m_needsSaveAs = value; }
    bool isFreshAssociationView() const { return m_freshAssociationView; }
    void setFreshAssociationView(bool value) { m_freshAssociationView = value; }
    bool isUseSessions() const { return m_useSessions; }
    ApplicationObject& getCompareApplication() { return m_compareApplication; }
    ApplicationObject* getCompareApplicationObject() override { return &m_compareApplication; }
    RootViewModel* getCompareRoot() const { return m_compareRoot.get(); }
    ParametrisationVisitor* getCurrentVisitor() const { return m_currentVisitor; }
    void createServiceObserver();
    ServiceObserver* getServiceObserver() const { return m_serviceObserver.get(); }

    // The compare tree's construction (equal trees of one shape): the
    // folders and differing leaf pairs of reference and own under target.
    void buildCompareTree(NodeModel* reference, NodeModel* own, FolderModel* target);
    // Removes folders left without children, depth first.
    static void pruneEmptyFolders(NodeModel* folder);

private:
    bool connectAndLoadImpl();
    // The view model of a description that has none yet (a file's, or a
    // tree a run built); GUI thread.
    bool makeTreeModels();
    // The tree with the observer of its parts let go (GUI thread).
    void dropTree();
    // A meter that did not give the maker's software identification to a
    // tree build: the association view of its current association, as for
    // any standard meter; false when the run failed otherwise.
    bool readAsStandardMeter(ParametrisationVisitor& run, ParamSession& session);
    // A session that failed, or every session without "UseSessions", is
    // given up after a send.
    void disconnectAfterSend();
    void tellNoSession(int sessionKind);
    // A line that ended without the user, told: until the user runs the
    // centre again, a command that finds no line says so in the message
    // line (tellLineLost) and opens no centre.
    void noteLineLost(const CString& where);
    void tellLineLost();
    // A new document of the tree's kind takes the session over and reads the
    // meter's association view; this one keeps its tree, without the line.
    void openTreeOfMeter(ParamSession& session);
    void forgetSessionName();
    int runVisitor(ParametrisationVisitor* run);
    void afterRunErrors(ParametrisationVisitor* run, bool showAlways);
    // Before a box tells of a failure: the modem call the failure ends is
    // hung up, and the window shows the line as it is now.
    void endFailedLine();
    // Every part of the window shows the line as it is now, before a box
    // whose loop gives no idle time: the status bar and the tool bar.
    void showWindowsLine();
    // The session's news of its failure, told once the news has reached
    // every part of the window, and the session given up.
    void tellSessionFailure();
    bool onGuiThread(const std::function<void()>& call);
    void clearReadStates();
    // The read, write and error marks of the session's reads and writes.
    void clearSessionMarks();
    bool findMarkedItems() const;

    std::unique_ptr<RootViewModel> m_compareRoot;
    CString m_softwareId;
    CString m_sessionName;
    CString m_rootCaption;
    TSetOnce<int> m_sessionIndex;
    ParametrisationVisitor* m_currentVisitor = nullptr;
    std::unique_ptr<ConnectionSettings> m_connectionSettings;
    ApplicationObject m_compareApplication;
    // The last answer of hasMarkedItems, and what it was found for: the
    // tool bar asks at every idle moment, and a long profile's tree has
    // hundreds of thousands of parts.
    struct MarkedItemsAnswer {
        const void* root = nullptr;
        const void* description = nullptr;
        std::uint64_t marks = 0;
        std::uint64_t shapes = 0;
        std::uint64_t nodes = 0;
        bool known = false;
        bool marked = false;
    };
    mutable MarkedItemsAnswer m_markedItems;
    bool m_freshAssociationView = false;
    bool m_freshSession = true;
    bool m_needsSaveAs = false;
    int m_treeMode = serviceTreeMode::Empty;
    bool m_sessionEventsEnabled = true;
    // A run's errors are being told; the session's news of them waits.
    bool m_reportingRunErrors = false;
    std::unique_ptr<ServiceObserver> m_serviceObserver;
    ControlBlockParam m_blockParam;
    std::unique_ptr<BlockParaDocument> m_blockDocument;
    bool m_useSessions = true;
    bool m_sessionBusy = false;
    // The session failed while busy, and whether its errors or a run's were
    // told since it became busy.
    bool m_failedWhileBusy = false;
    bool m_toldWhileBusy = false;
    bool m_sessionMarksPending = false;
    // The last send or load met another meter than the tree's.
    bool m_metAnotherMeter = false;
    // The document's line ended without the user (noteLineLost), at this
    // meter's place.
    bool m_lineLost = false;
    CString m_lostLine;
    // The last connect() has nothing more to tell: the user cancelled the
    // centre, or the lost line was said.
    bool m_connectDeclined = false;
    // For what is queued for the document: it may be closed meanwhile.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
