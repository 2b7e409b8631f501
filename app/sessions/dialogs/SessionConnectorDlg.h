#pragma once
// The "Communication Center": the user chooses the kind of tree a document
// shows, a stored communication profile, the interface (serial port, modem
// line or network adapter) and its settings, the start protocol, the access
// level and the physical address, and connects or disconnects the session.
// The dialog edits one working profile and hands it through the session
// settings to the session handler; the caller opens the session.
//
// The modem's notifications reach the dialog on the GUI thread: while a
// call is dialled the dialog has the modem act on its line's events from a
// timer of the GUI thread, and a notification from any other thread is
// handed over to the GUI thread.
//
// While it is open the dialog watches the session handler and its session:
// a line that opens, closes or ends meanwhile shows at once (the lock of the
// settings, the hint beside Connect and the two status fields follow the
// line's state, ParamSession::lineStateOf).
#include <memory>
#include <vector>

#include "app/sessions/SessionComProfileHandler.h"
#include "app/sessions/dialogs/SessionDialogControls.h"
#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

class ConnectionSettings;
class Modem;
class ParamSession;
class ParamSessionHandler;
class SessionDocument;
class Hint;
class TapiHint;

class CSessionConnectorDlg : public ui::Dialog, public AdvObserver {
public:
    static constexpr int kTemplateId = 15789;
    enum ControlId : int {
        ID_DOCUMENT_GROUP = 15833,
        ID_DOCUMENT_TYPE = 15832,
        ID_USE_OBJECT_SELECTION = 15857,
        ID_OBJECT_SELECTOR = 15856,
        ID_PROFILE_GROUP = 15834,
        ID_PROFILES = 15835,
        ID_NEW = 15836,
        ID_APPLY = 15838,
        ID_REMOVE = 15837,
        ID_SETTINGS_GROUP = 15839,
        ID_INTERFACE_LABEL = 15840,
        ID_INTERFACE = 15841,
        ID_INTERFACE_TYPE_LABEL = 15865,
        ID_INTERFACE_TYPE = 15868,
        ID_PHONE_LABEL = 15842,
        ID_PHONE = 15843,
        ID_IP_LABEL = 15873,
        ID_IP_ADDRESS = 15874,
        ID_IP_HINT = 15882,
        ID_REMOVE_ENTRY = 15881,
        ID_RATE_LABEL = 15861,
        ID_RATE = 15863,
        ID_NETWORK_DELAYS = 15844,
        ID_START_LABEL = 16131,
        ID_START_PROTOCOL = 16132,
        ID_ADVANCED = 15849,
        ID_ACCESS_LABEL = 15845,
        ID_ACCESS_LEVEL = 15846,
        ID_USE_PHYS_ADDRESS = 15847,
        ID_PHYS_ADDRESS = 15848,
        ID_PHYS_HINT = 15879,
        ID_REMOVE_PHYS = 15880,
        ID_STATUS_LEFT = 15850,
        ID_STATUS_RIGHT = 15851,
        // Why Connect is greyed, where the user cannot see it otherwise.
        ID_CONNECT_HINT = 15883,
        ID_CONNECT = 15852,
        ID_DISCONNECT = 15853,
    };
    static constexpr int kNoTree = 17;
    static constexpr int kEmptyTree = 5;
    // The network entry that reaches a host the user names, by any adapter.
    static constexpr const char* kHostEntryText = "TCP/IP (host name or address)";
    static constexpr int kModemTimer = 1;
    static constexpr int kModemTimerMs = 20;

    // Document mode: the tree kind may be chosen when mayChooseTree is set.
    CSessionConnectorDlg(bool mayChooseTree, int initialTreeKind, SessionDocument* document, ui::Window* parent);
    // Field-parametrisation mode: the device type instead of the tree kind.
    CSessionConnectorDlg(ui::Window* parent, bool forceIecStart);
    ~CSessionConnectorDlg() override;

    void setSessionAccessMode(int level);
    void setReconnectMode(int level);
    // The program's "Configuration Parameterisation" mode: the access level
    // is 15 and cannot be chosen.
    void setConfigurationParametrisation(bool on) { m_configurationParametrisation = on; }

    int getSelectedTreeKind();
    static bool isCommunicationUnitKind(int kind);
    int getSelectedAccessLevel(int kind, bool ignoreSession);
    void selectAccessLevel(int level);

    bool validatePhysicalAddress(const CString& text, bool mark);
    bool validateIpAddress(const CString& text, bool mark);
    bool validatePhoneNumber(const CString& text);

    ConnectionSettings* getWorkingProfile() const { return m_workingProfile; }
    CString getCurrentProfilePath() const { return m_currentProfilePath; }
    bool isProfileModified() const { return m_profileModified; }
    bool isDialling() const { return m_dialling; }
    int getSerialPortCount() const { return m_serialPortCount; }
    int getModemLineCount() const { return m_modemLineCount; }
    int getNetworkStart() const { return m_networkStart; }
    int getNetworkCount() const { return m_networkCount; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onCancel() override;
    void onTimer(int id) override;
    void onDestroy() override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;
    void onTapiNotify(AdvSubject* source, const TapiHint& hint);

private:
    // The profile box as the profile handler fills it.
    class ProfileBox : public ProfileNameBox {
    public:
        explicit ProfileBox(ui::ComboBox& box) : m_box(box) {}
        void clearNames() override { m_box.resetContent(); }
        void addName(const CString& name) override;

    private:
        ui::ComboBox& m_box;
    };

    void setUp();
    // Lists.
    void fillInterfaceList();
    void fillDocumentTypes();
    void showOwnTreeKind();
    void buildAccessLevelLists();
    void fillAccessLevels();
    void fillRates(bool keepPosition);
    void compactLayout();
    // Enabling and texts.
    void updateControls();
    void updateStatusTexts();
    void onTreeKindChanged();
    void onInterfaceChanged();
    void onInterfaceTypeChanged();
    void leaveAddressBox(int id);
    // The phone, IP-address or physical-address box of that id.
    SessionStatusBox& addressBox(int id);
    void removeEntry();
    void removePhysAddress();
    bool isModemIndex(int index) const;
    bool isNetworkIndex(int index) const;
    // The adapter behind a network entry; -1 for the host entry and others.
    int adapterOfIndex(int index) const;
    int interfaceIndex() const;
    // The interface shown (a connected session's own) is a network entry.
    bool showsNetwork() const;
    // Offers the start protocols the shown interface carries and selects
    // the one wanted among them; true when that was the wrapper on a line,
    // and HDLC took its place, in the working profile too.
    bool offerStartProtocols(const CString& wanted);
    // The working profile and its files.
    void openProfiles();
    // Modified only where the profile's start protocol could not be shown.
    bool loadSelectedProfile();
    void reloadSelectedProfile();
    // True when a start protocol the interface cannot carry was replaced.
    bool showSettings();
    void showSettingsRate();
    // The controls into the working profile; with apply also into the
    // settings that new sessions are built from (never into a running one).
    void storeSettings(bool apply);
    void rememberChoices(const CString& path);
    bool saveProfile(const CString& path);
    void selectProfile(const CString& nameOrPath);
    CString shownProfileName() const;
    // False, after the refusing page's message, while a page of the
    // advanced settings holds a value it would not keep.
    bool advancedSettingsValid();
    void onNewProfile();
    void onApplyProfile();
    void onRemoveProfile();
    void onConnect();
    // The advanced communication settings of the working profile.
    void onAdvanced();
    // The profile is read again afterwards unless the caller keeps what
    // the user chose.
    void disconnectSession(bool reloadProfile = true);
    void dialModem();
    // The number the modem is to dial, checked as the modem checks it; a
    // refusal is told, and false.
    bool modemTakesNumber();
    void hangUpModem();
    void waitInitialDelay();
    void setStatus(int id, const CString& text);
    ParamSession* currentSession() const;
    // The current session unless its line is gone (ParamSession::isLineGone)
    // or it failed without its connection; null otherwise.
    ParamSession* holdingSession() const;
    // Watches the handler and its current session (again after a change).
    void watchLine();
    void unwatchLine();
    // What the line is now, in every control that tells it.
    void showLineState();
    const std::vector<int>& levelListOf(int kind) const;

    SessionStatusBox m_interfaceBox;
    SessionStatusBox m_phoneBox;
    SessionStatusBox m_ipBox;
    SessionStatusBox m_physBox;
    SessionGroupBox m_documentBox;
    SessionGroupBox m_startBox;
    ui::ComboBox m_profileBox;
    ui::ComboBox m_interfaceTypeBox;
    ui::ComboBox m_rateBox;
    ui::ComboBox m_accessBox;
    std::unique_ptr<ProfileBox> m_profileNames;
    std::unique_ptr<SessionComProfileHandler> m_profiles;
    std::vector<CString> m_accessTextCache;
    std::vector<int> m_baseMeterLevels;
    std::vector<int> m_communicationUnitLevels;
    // The level behind each entry the access-level box shows.
    std::vector<int> m_shownLevels;
    bool m_profileModified = false;
    int m_serialPortCount = 0;
    int m_networkStart = -1;
    int m_networkCount = -1;
    int m_modemLineCount = 0;
    int m_presetAccessLevel = 0;
    int m_treeKind = kNoTree;
    // The kind of the tree the document shows, which the dialog keeps;
    // kNoTree when the kind is the user's choice.
    int m_ownTreeKind = kNoTree;
    bool m_dialling = false;
    bool m_keepOpen = false;
    bool m_mayChooseTree = false;
    bool m_deviceTypeMode = false;
    bool m_forceIecStart = false;
    bool m_sessionAccessMode = false;
    bool m_reconnectMode = false;
    bool m_configurationParametrisation = false;
    bool m_ownsWorkingProfile = false;
    // The document's own settings of its last connection are shown as they
    // are, not the profile's file, until another profile is chosen.
    bool m_showDocumentSettings = false;
    // The document connected before: after a Disconnect the dialog keeps
    // showing what it connected with, for the user to change and connect.
    bool m_documentSettings = false;
    bool m_observingModem = false;
    bool m_watchingHandler = false;
    ParamSession* m_watchedSession = nullptr;
    bool m_inDial = false;
    std::vector<std::unique_ptr<Hint>> m_heldHints;
    Modem* m_modem = nullptr;
    ParamSessionHandler* m_sessionHandler = nullptr;
    SessionDocument* m_document = nullptr;
    CString m_currentProfilePath;
    std::unique_ptr<ConnectionSettings> m_ownedProfile;
    ConnectionSettings* m_workingProfile = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Where the session reaches its meter, for the user ("127.0.0.1:4059",
// "COM1 (/dev/ttyS0)"); its name when it tells none.
CString lineOf(ParamSession& session);
