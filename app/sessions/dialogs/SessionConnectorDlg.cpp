#include "app/sessions/dialogs/SessionConnectorDlg.h"

#include <algorithm>
#include <mutex>

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "base/CAppRegistry.h"
#include "base/StringList.h"
#include "comm/physical/Modem.h"
#include "comm/physical/ModemInstance.h"
#include "comm/physical/Network_Adapter.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr ui::Style kChild = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kTab = kChild | ui::WS_TABSTOP;
constexpr ui::Style kDropList = kTab | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kEditList = kTab | ui::CBS_DROPDOWN | ui::WS_VSCROLL;

const char* const kTreeTexts[] = {
    "Service Tree (Base Meter)",
    "Service Tree (Communication Unit)",
    "Parameterisation Tree (Base Meter)",
    "dlms User Association View (Base Meter)",
    "dlms User Association View (Communication Unit)",
    "Billing Values and Profiles (Base Meter)",
    "IEC Service Tree (Base Meter)",
    "IEC Service Tree (Communication Unit)",
    "Installation View for GSM (Communication Unit)",
    "Compare Tree (Base Meter)",
    "Base Meter",
    "Communication Unit",
    "Parameterisation Tree (Communication Unit)",
    "Compare Tree (Communication Unit)",
};
constexpr const char* kTreeValues = "6~7~9~0~1~2~3~4~8~15~100~101~10~16";
// A new document may also be the association view of the base meter or of
// the communication unit, or the billing values: what any standard meter
// serves.
constexpr const char* kTreeGroups = "2|12|0|3|4|5~~2|12|9|13|0";
constexpr const char* kAssociationViewValue = "0";
// The group added for a document's own kind that the offered groups lack.
constexpr int kOwnKindGroup = 3;

const char* const kAccessTexts[] = {
    "[0] Public Access",
    "[1] Data Collection",
    "[2] Utility Field Service",
    "[3] Utility Service (Service Menu required)",
    "[4] Extended Utility Service (Hardware Switch required)",
    "[5] Extended Consumer",
    "[6] Remote Data Collection",
    "[7] Remote Service  ",
    "[A] Utility defined",
    "[C] Read Administrator ",
    "[D] Utility Administrator",
    "[E] Distributer Service",
    "[F] Manufacturer Access",
    "[X] User Defined",
};

const char* const kInterfaceTypes[] = {"3-wire connection without echo", "Optical Head",
                                       "Bluetooth Optical Head (PMR_1)", "Bluetooth Optical Head (PMR_1A)"};
const char* const kStartTexts[] = {"automatically, according to interface type", "IEC", "HDLC", "COSEM Wrapper"};
// The start protocols offered: all three over the network, IEC and HDLC on
// a serial port or a modem line, which carry no wrapper.
constexpr const char* kStartGroups = "0|1|2|3~1|2|3~1|2";
constexpr int kNetworkStarts = 1;
constexpr int kLineStarts = 2;
constexpr const char* kWrapperStart = "3";
constexpr const char* kHdlcStart = "2";

// The text of a modem line in the interface list: its own name, unless an
// entry of the list has that name already.
CString modemLineText(const CString& line, const ui::ComboBox& list)
{
    if (list.findStringExact(-1, ui::toUtf8(line)) < 0)
        return line;
    return "Modem on " + line;
}

// The box's entry of a tree kind: the second generation's trees are
// offered as the first generation's.
CString entryOfKind(int kind)
{
    switch (kind) {
    case 11: kind = 6; break;
    case 12: kind = 7; break;
    case 13: kind = 9; break;
    case 14: kind = 10; break;
    default: break;
    }
    CString value;
    value.Format("%d", kind);
    return value;
}

} // namespace

CString lineOf(ParamSession& session)
{
    const CString line = session.getLineText();
    return line.IsEmpty() ? session.getSessionName() : line;
}

namespace {

void registerConnectorTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        using D = CSessionConnectorDlg;
        ui::DialogTemplate t;
        t.id = D::kTemplateId;
        t.cx = 406;
        t.cy = 283;
        t.caption = "Communication Center";
        t.items = {
            {ui::ItemKind::Button, D::ID_DOCUMENT_GROUP, "Document Type", 7, 4, 392, 32, kChild | ui::BS_GROUPBOX},
            {ui::ItemKind::ComboBox, D::ID_DOCUMENT_TYPE, "", 14, 16, 250, 150, kDropList},
            {ui::ItemKind::Button, D::ID_USE_OBJECT_SELECTION, "Use Object Selection", 272, 18, 70, 10,
             ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Button, D::ID_OBJECT_SELECTOR, "&Object Selector...", 344, 15, 50, 14,
             ui::WS_CHILD | ui::WS_TABSTOP},
            {ui::ItemKind::Button, D::ID_PROFILE_GROUP, "Communication Profile Selection", 7, 40, 392, 32,
             kChild | ui::BS_GROUPBOX},
            {ui::ItemKind::ComboBox, D::ID_PROFILES, "", 14, 52, 210, 150, kDropList | ui::CBS_SORT},
            {ui::ItemKind::Button, D::ID_NEW, "&New...", 232, 51, 50, 14, kTab},
            {ui::ItemKind::Button, D::ID_APPLY, "&Apply", 287, 51, 50, 14, kTab},
            {ui::ItemKind::Button, D::ID_REMOVE, "&Remove", 342, 51, 50, 14, kTab},
            {ui::ItemKind::Button, D::ID_SETTINGS_GROUP, "Communication Profile Settings", 7, 76, 392, 176,
             kChild | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, D::ID_INTERFACE_LABEL, "Interface", 14, 91, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_INTERFACE, "", 90, 89, 200, 150, kDropList},
            {ui::ItemKind::Static, D::ID_INTERFACE_TYPE_LABEL, "Interface Type", 14, 109, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_INTERFACE_TYPE, "", 90, 107, 200, 100, kDropList},
            {ui::ItemKind::Static, D::ID_PHONE_LABEL, "Phone", 14, 109, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_PHONE, "", 90, 107, 200, 100, kEditList},
            {ui::ItemKind::Static, D::ID_IP_LABEL, "IP Address", 14, 109, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_IP_ADDRESS, "", 90, 107, 150, 100, kEditList},
            {ui::ItemKind::Static, D::ID_IP_HINT, "(host:port)", 244, 109, 50, 8, kChild},
            {ui::ItemKind::Button, D::ID_REMOVE_ENTRY, "Remo&ve", 297, 106, 50, 14, kTab},
            {ui::ItemKind::Static, D::ID_RATE_LABEL, "Transmission Rate", 14, 127, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_RATE, "", 90, 125, 100, 100, kDropList},
            {ui::ItemKind::Button, D::ID_NETWORK_DELAYS, "Network Delays", 200, 126, 90, 10,
             kTab | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::Static, D::ID_START_LABEL, "Start Protocol", 14, 145, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_START_PROTOCOL, "", 90, 143, 200, 100, kDropList},
            {ui::ItemKind::Static, D::ID_ACCESS_LABEL, "Access Level", 14, 163, 72, 8, kChild},
            {ui::ItemKind::ComboBox, D::ID_ACCESS_LEVEL, "", 90, 161, 200, 150, kDropList},
            {ui::ItemKind::Button, D::ID_USE_PHYS_ADDRESS, "Physical Address", 14, 181, 72, 10,
             kTab | ui::BS_AUTOCHECKBOX},
            {ui::ItemKind::ComboBox, D::ID_PHYS_ADDRESS, "", 90, 179, 120, 100, kEditList},
            {ui::ItemKind::Static, D::ID_PHYS_HINT, "(IEC;hdlc)", 215, 181, 60, 8, kChild},
            {ui::ItemKind::Button, D::ID_REMOVE_PHYS, "Re&move", 297, 178, 50, 14, kTab},
            // A line of text with room for its descent inside the frame.
            {ui::ItemKind::Static, D::ID_STATUS_LEFT, "", 14, 203, 180, 13, kChild | ui::SS_SUNKEN},
            {ui::ItemKind::Static, D::ID_STATUS_RIGHT, "", 200, 203, 192, 13, kChild | ui::SS_SUNKEN},
            {ui::ItemKind::Button, D::ID_ADVANCED, "Ad&vanced...", 14, 228, 60, 14, kTab},
            {ui::ItemKind::Static, D::ID_CONNECT_HINT, "", 14, 258, 218, 20, kChild},
            {ui::ItemKind::Button, D::ID_CONNECT, "Co&nnect", 239, 262, 50, 14, kTab | ui::BS_DEFPUSHBUTTON},
            {ui::ItemKind::Button, D::ID_DISCONNECT, "&Disconnect", 294, 262, 50, 14, kTab},
            {ui::ItemKind::Button, ui::IDCANCEL, "&Cancel", 349, 262, 50, 14, kTab},
        };
        ui::registerDialogTemplate(t);
    });
}

// Controls from the document-type box up to Connect, in window order.
constexpr int kEditableIds[] = {
    15832, 15857, 15856, 15834, 15835, 15836, 15838, 15837, 15839, 15840, 15841, 15865, 15868, 15843, 15874, 15882,
    15881, 15861, 15863, 15844, 16131, 16132, 15849, 15842, 15873, 15845, 15846, 15847, 15848, 15879, 15880, 15850, 15851,
};

} // namespace

CSessionConnectorDlg::CSessionConnectorDlg(bool mayChooseTree, int initialTreeKind, SessionDocument* document,
                                           ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_treeKind(initialTreeKind), m_mayChooseTree(mayChooseTree),
      m_document(document)
{
    setUp();
}

CSessionConnectorDlg::CSessionConnectorDlg(ui::Window* parent, bool forceIecStart)
    : ui::Dialog(kTemplateId, parent), m_treeKind(kNoTree), m_deviceTypeMode(true), m_forceIecStart(forceIecStart)
{
    setUp();
}

void CSessionConnectorDlg::setUp()
{
    registerConnectorTemplate();
    if (m_document && m_document->getConnectionSettings()) {
        m_workingProfile = m_document->getConnectionSettings();
        m_ownsWorkingProfile = true;
        m_documentSettings = true;
        m_showDocumentSettings = !m_workingProfile->getProfileName().IsEmpty();
    } else if (m_document) {
        m_workingProfile = new ConnectionSettings(true);
        m_document->setConnectionSettings(m_workingProfile);
        m_ownsWorkingProfile = true;
    } else {
        m_ownedProfile = std::make_unique<ConnectionSettings>(true);
        m_workingProfile = m_ownedProfile.get();
    }
    ModemInstance* holder = ModemInstance::getInstance();
    if (!holder->getModem())
        holder->setModem(new Modem());
    m_modem = holder->getModem();
    // Its commands and waits never hold up the window.
    m_modem->runOnOwnThread();
    m_sessionHandler = ParamSessionHandler::getInstance(m_modem);
}

CSessionConnectorDlg::~CSessionConnectorDlg()
{
    *m_alive = false;
    unwatchLine();
    if (m_observingModem && m_modem)
        m_modem->detach(this);
}

void CSessionConnectorDlg::onDestroy()
{
    killTimer(kModemTimer);
    unwatchLine();
    ui::Dialog::onDestroy();
}

void CSessionConnectorDlg::setSessionAccessMode(int level)
{
    m_sessionAccessMode = true;
    m_presetAccessLevel = level;
}

void CSessionConnectorDlg::setReconnectMode(int level)
{
    m_reconnectMode = true;
    if (level >= 0)
        m_presetAccessLevel = level;
}

bool CSessionConnectorDlg::isCommunicationUnitKind(int kind)
{
    switch (kind) {
    case 1:
    case 4:
    case 7:
    case 8:
    case 10:
    case 12:
    case 14:
    case 16:
        return true;
    default:
        return false;
    }
}

ParamSession* CSessionConnectorDlg::currentSession() const
{
    return m_sessionHandler ? m_sessionHandler->getParamSession(0) : nullptr;
}

ParamSession* CSessionConnectorDlg::holdingSession() const
{
    ParamSession* session = currentSession();
    // One that failed without its connection is given up by its document
    // once the user has read why: it holds nothing meanwhile either.
    const bool failed = session && session->hasError() && !session->isConnected();
    return session && !session->isLineGone() && !failed ? session : nullptr;
}

void CSessionConnectorDlg::watchLine()
{
    if (m_sessionHandler && !m_watchingHandler) {
        m_sessionHandler->attach(this, nullptr);
        m_watchingHandler = true;
    }
    ParamSession* session = currentSession();
    if (session == m_watchedSession)
        return;
    if (m_watchedSession)
        m_watchedSession->detach(this);
    m_watchedSession = session;
    if (m_watchedSession)
        m_watchedSession->attach(this, nullptr);
}

void CSessionConnectorDlg::unwatchLine()
{
    if (m_watchedSession)
        m_watchedSession->detach(this);
    m_watchedSession = nullptr;
    if (m_sessionHandler && m_watchingHandler)
        m_sessionHandler->detach(this);
    m_watchingHandler = false;
}

void CSessionConnectorDlg::subjectGone(AdvSubject* subject)
{
    if (subject == m_watchedSession)
        m_watchedSession = nullptr;
    AdvObserver::subjectGone(subject);
}

void CSessionConnectorDlg::showLineState()
{
    if (!hasWindow())
        return;
    watchLine();
    updateControls();
}

bool CSessionConnectorDlg::onInitDialog()
{
    WindowTitle::setTitle(this, CString(), CString());
    subclassItem(ID_INTERFACE, m_interfaceBox);
    subclassItem(ID_PHONE, m_phoneBox);
    subclassItem(ID_IP_ADDRESS, m_ipBox);
    subclassItem(ID_PHYS_ADDRESS, m_physBox);
    subclassItem(ID_DOCUMENT_TYPE, m_documentBox);
    subclassItem(ID_START_PROTOCOL, m_startBox);
    subclassItem(ID_PROFILES, m_profileBox);
    subclassItem(ID_INTERFACE_TYPE, m_interfaceTypeBox);
    subclassItem(ID_RATE, m_rateBox);
    subclassItem(ID_ACCESS_LEVEL, m_accessBox);
    m_profileNames = std::make_unique<ProfileBox>(m_profileBox);
    for (const char* type : kInterfaceTypes)
        m_interfaceTypeBox.addString(type);

    m_startBox.setItemTexts({kStartTexts[0], kStartTexts[1], kStartTexts[2], kStartTexts[3]});
    m_startBox.setItemValues("0~1~2~3");
    m_startBox.setGroups(kStartGroups);
    m_startBox.selectGroup(kNetworkStarts);

    fillInterfaceList();
    openProfiles();
    buildAccessLevelLists();
    fillDocumentTypes();
    fillAccessLevels();
    m_profileModified = loadSelectedProfile();

    bool focusNew = false;
    if (m_profileBox.getCount() == 0) {
        m_interfaceBox.setCurSel(0);
        m_interfaceTypeBox.setCurSel(1);
        fillRates(false);
        offerStartProtocols("1");
        m_accessBox.setCurSel(0);
        MessageBoxA::showMessageBoxById(15785, MessageBoxA::ButtonsOk, MessageBoxA::IconInformation, 0);
        focusNew = true;
    }
    ParamSession* session = currentSession();
    if (session && session->isConnected()) {
        selectAccessLevel(getSelectedAccessLevel(m_treeKind, false));
        if (m_sessionAccessMode || (m_reconnectMode && m_presetAccessLevel != 0))
            selectAccessLevel(m_presetAccessLevel);
    }
    compactLayout();
    // From now on every change of the line shows here at once.
    watchLine();
    updateControls();
    if (m_forceIecStart) {
        m_startBox.selectValue("1");
        m_startBox.enable(false);
    }
    if (ui::Window* phys = getItem(ID_PHYS_ADDRESS))
        phys->setToolTip("IEC;hdlc");
    if (ui::Window* host = getItem(ID_IP_ADDRESS))
        host->setToolTip("host:port");
    centerOver(getParentWindow());
    if (focusNew) {
        // Once the dialog is up: showing it gives the focus to its default button.
        gotoItem(ID_NEW);
        ui::GuiThread::post([alive = m_alive, this] {
            if (*alive && hasWindow())
                gotoItem(ID_NEW);
        });
        return false;
    }
    return true;
}

// Lists

void CSessionConnectorDlg::fillInterfaceList()
{
    ConnectorInterfaces& machine = ConnectorInterfaces::current();
    m_interfaceBox.resetContent();
    // Each port once: the machine may name a device twice.
    const CStringArray ports = machine.serialPorts();
    for (int i = 0; i < ports.GetSize(); ++i)
        if (m_interfaceBox.findStringExact(-1, ui::toUtf8(ports[i])) < 0)
            m_interfaceBox.addString(ui::toUtf8(ports[i]));
    m_serialPortCount = m_interfaceBox.getCount();
    m_modemLineCount = 0;
    if (m_modem) {
        // The modem lines are dialled by position, so each stays; a line
        // named after its port says that it is the modem there.
        const CStringArray lines = machine.modemLines();
        for (int i = 0; i < lines.GetSize(); ++i)
            m_interfaceBox.addString(ui::toUtf8(modemLineText(lines[i], m_interfaceBox)));
        m_modemLineCount = lines.GetSize();
    }
    m_networkStart = m_interfaceBox.getCount();
    m_interfaceBox.addString(kHostEntryText);
    const StringList adapters(machine.adapters().listAdapters(), "\n", true);
    for (int i = 0; i < adapters.getCount(); ++i)
        m_interfaceBox.addString(ui::toUtf8(adapters.getAt(i)));
    m_networkCount = adapters.getCount() + 1;
}

void CSessionConnectorDlg::fillDocumentTypes()
{
    std::vector<CString> texts;
    for (const char* text : kTreeTexts)
        texts.emplace_back(text);
    m_documentBox.setItemTexts(texts);
    m_documentBox.setItemValues(kTreeValues);
    showItem(ID_USE_OBJECT_SELECTION, false);
    showItem(ID_OBJECT_SELECTOR, false);
    CAppRegistry registry;
    if (m_deviceTypeMode) {
        m_documentBox.setGroups("10|11");
        m_documentBox.selectGroup(0);
        CString value;
        value.Format("%u", static_cast<unsigned>(registry.readNumber("ZuraViv", "DefaultDeviceType", 100)));
        m_documentBox.selectValue(value);
        setItemText(ID_DOCUMENT_GROUP, ui::toUtf8(dialogText(18740)));
        return;
    }
    m_documentBox.setGroups(kTreeGroups);
    m_documentBox.selectGroup(0);
    if (m_mayChooseTree && (m_treeKind == 15 || m_treeKind == 16)) {
        m_documentBox.selectGroup(2);
        m_mayChooseTree = false;
    }
    CString remembered;
    remembered.Format("%u", static_cast<unsigned>(registry.readNumber("ZuraViv", "DefaultTreeType", 0)));
    // A remembered kind that is not offered gives way to the association view.
    auto selectRemembered = [this, &remembered] {
        if (!m_documentBox.selectValue(remembered))
            m_documentBox.selectValue(kAssociationViewValue);
    };
    if (m_treeKind == kNoTree)
        selectRemembered();
    // A document that shows a tree keeps its kind: whatever is remembered
    // or connected, the box shows the document's kind and the dialog
    // answers it.
    if (!m_mayChooseTree && m_treeKind >= 0 && m_treeKind < kNoTree && m_treeKind != kEmptyTree)
        m_ownTreeKind = m_treeKind;
    switch (m_treeKind) {
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
        m_documentBox.selectValue(entryOfKind(m_treeKind));
        break;
    default:
        if (m_ownTreeKind != kNoTree) {
            m_documentBox.selectValue(entryOfKind(m_treeKind));
        } else if (!holdingSession()) {
            selectRemembered();
            m_treeKind = getSelectedTreeKind();
        }
        break;
    }
    if (m_ownTreeKind != kNoTree && m_documentBox.getValue().IsEmpty())
        showOwnTreeKind();
}

void CSessionConnectorDlg::showOwnTreeKind()
{
    // The kind's entry where the offered group lacks it: a group of its own.
    const CString value = entryOfKind(m_ownTreeKind);
    const StringList values(kTreeValues, "~", true);
    for (int item = 0; item < values.getCount(); ++item) {
        if (values.getAt(item) != value)
            continue;
        CString groups = kTreeGroups;
        groups.AppendFormat("~%d", item);
        m_documentBox.setGroups(groups);
        m_documentBox.selectGroup(kOwnKindGroup);
        m_documentBox.selectValue(value);
        return;
    }
}

int CSessionConnectorDlg::getSelectedTreeKind()
{
    if (m_ownTreeKind != kNoTree) {
        m_treeKind = m_ownTreeKind;
    } else if (hasWindow()) {
        const CString text = m_documentBox.getValue();
        const int v = text.IsEmpty() ? -1 : atoi(text.GetString());
        int kind = kNoTree;
        switch (v) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
        case 15:
        case 16:
            kind = v;
            break;
        case 100:
            kind = m_deviceTypeMode ? 0 : kNoTree;
            break;
        case 101:
            kind = m_deviceTypeMode ? 1 : kNoTree;
            break;
        default:
            break;
        }
        m_treeKind = kind;
    }
    if (m_document && m_document->getLogicalModelId() == "Param21") {
        switch (m_treeKind) {
        case 6:
            m_treeKind = 11;
            break;
        case 7:
            m_treeKind = 12;
            break;
        case 9:
            m_treeKind = 13;
            break;
        case 10:
            m_treeKind = 14;
            break;
        default:
            break;
        }
    }
    return m_treeKind;
}

void CSessionConnectorDlg::buildAccessLevelLists()
{
    m_baseMeterLevels = {0, 1, 2, 3, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16};
    m_communicationUnitLevels = {0, 1, 2, 10, 15, 16};
}

const std::vector<int>& CSessionConnectorDlg::levelListOf(int kind) const
{
    return isCommunicationUnitKind(kind) ? m_communicationUnitLevels : m_baseMeterLevels;
}

void CSessionConnectorDlg::fillAccessLevels()
{
    if (m_accessTextCache.empty())
        for (const char* text : kAccessTexts)
            m_accessTextCache.emplace_back(text);
    const int kind = m_treeKind;
    int count = 13;
    if (kind == 3 || kind == 4)
        count = std::min(count, 5);
    bool extra = false;
    if (isCommunicationUnitKind(kind) && count > 3) {
        count = 3;
        extra = kind != 4;
    }
    // The texts the box is to show; each stands for its level by its place
    // among the 14 texts, so that a short list keeps the right levels.
    std::vector<int> textIndices;
    for (int i = 0; i < count; ++i)
        textIndices.push_back(i);
    if (extra) {
        textIndices.push_back(8);
        textIndices.push_back(12);
    }
    textIndices.push_back(13);
    bool same = m_accessBox.getCount() == static_cast<int>(textIndices.size());
    for (std::size_t i = 0; same && i < textIndices.size(); ++i)
        same = m_accessBox.getLBText(static_cast<int>(i)) == ui::toUtf8(m_accessTextCache[textIndices[i]]);
    if (!same) {
        const int previous = m_accessBox.getCount() > 0 ? getSelectedAccessLevel(kind, true) : -1;
        m_accessBox.resetContent();
        m_shownLevels.clear();
        for (int index : textIndices) {
            m_accessBox.addString(ui::toUtf8(m_accessTextCache[index]));
            m_shownLevels.push_back(m_baseMeterLevels[index]);
        }
        selectAccessLevel(previous < 0 ? 0 : previous);
        if (m_sessionAccessMode || (m_reconnectMode && m_presetAccessLevel != 0))
            selectAccessLevel(m_presetAccessLevel);
    }
    if (m_configurationParametrisation)
        selectAccessLevel(15);
}

int CSessionConnectorDlg::getSelectedAccessLevel(int /*kind*/, bool ignoreSession)
{
    if (!ignoreSession) {
        ParamSession* session = currentSession();
        if (session && session->isConnected()) {
            ParamSessionSettings* settings = m_sessionHandler->getSessionSettings();
            return settings ? settings->getAccessLevel() : 0;
        }
    }
    const int position = m_accessBox.getCurSel();
    if (position < 0 || position >= static_cast<int>(m_shownLevels.size()))
        return 0;
    return m_shownLevels[position];
}

void CSessionConnectorDlg::selectAccessLevel(int level)
{
    for (std::size_t position = 0; position < m_shownLevels.size(); ++position) {
        if (m_shownLevels[position] == level && static_cast<int>(position) < m_accessBox.getCount()) {
            m_accessBox.setCurSel(static_cast<int>(position));
            return;
        }
    }
    m_accessBox.setCurSel(0);
    m_profileModified = true;
}

void CSessionConnectorDlg::fillRates(bool keepPosition)
{
    const int position = m_rateBox.getCurSel();
    const bool threeWire = m_interfaceTypeBox.getCurSel() == 0;
    m_rateBox.resetContent();
    const StringList rates(ConnectionSettings::baudRateList(threeWire), "\n", true);
    for (int i = 0; i < rates.getCount(); ++i) {
        const std::string rate = ui::toUtf8(rates.getAt(i));
        if (m_rateBox.findStringExact(-1, rate) < 0)
            m_rateBox.addString(rate);
    }
    m_rateBox.setCurSel(keepPosition && threeWire && position >= 0 && position < m_rateBox.getCount() ? position : 0);
}

void CSessionConnectorDlg::compactLayout()
{
    // The phone row and the modem's left status serve modem lines only.
    if (m_modem && m_modemLineCount > 0)
        return;
    showItem(ID_PHONE_LABEL, false);
    showItem(ID_PHONE, false);
    showItem(ID_STATUS_LEFT, false);
    ui::Window* left = getItem(ID_STATUS_LEFT);
    ui::Window* right = getItem(ID_STATUS_RIGHT);
    if (left && right) {
        const ui::Rect l = left->getRect();
        const ui::Rect r = right->getRect();
        right->move({l.left, r.top, r.right, r.bottom});
    }
}

// Sections of the interface list

bool CSessionConnectorDlg::isModemIndex(int index) const
{
    return index >= m_serialPortCount && index < m_serialPortCount + m_modemLineCount;
}

bool CSessionConnectorDlg::isNetworkIndex(int index) const
{
    return m_networkStart >= 0 && index >= m_networkStart && index < m_networkStart + m_networkCount;
}

int CSessionConnectorDlg::adapterOfIndex(int index) const
{
    return isNetworkIndex(index) && index > m_networkStart ? index - m_networkStart - 1 : -1;
}

int CSessionConnectorDlg::interfaceIndex() const
{
    return m_interfaceBox.getCurSel();
}

bool CSessionConnectorDlg::showsNetwork() const
{
    if (m_networkStart == -1)
        return false;
    ParamSession* session = holdingSession();
    return session ? session->hasNetworkInterface() : interfaceIndex() >= m_networkStart;
}

bool CSessionConnectorDlg::offerStartProtocols(const CString& wanted)
{
    const bool network = showsNetwork();
    m_startBox.selectGroup(network ? kNetworkStarts : kLineStarts);
    if (m_startBox.selectValue(wanted) || network || wanted != kWrapperStart)
        return false;
    // The wrapper's DLMS goes over the line as HDLC.
    m_startBox.selectValue(kHdlcStart);
    m_workingProfile->getPropertyPagesMgmt()->setStartProtocol(PropertyPagesMgmt::START_HDLC);
    return true;
}

// Enabling and texts

void CSessionConnectorDlg::updateControls()
{
    if (!hasWindow())
        return;
    // A session holds the settings until its line is gone: then the next
    // Connect gives it up.
    ParamSession* session = holdingSession();
    const bool editable = (!session || m_deviceTypeMode || m_reconnectMode) && !m_dialling;
    const bool modemConnected = m_modem && m_modem->isConnected();
    const int index = interfaceIndex();
    const bool isModem = isModemIndex(index);
    const bool isNetwork = showsNetwork();
    const bool isSerial = !isModem && !isNetwork;

    for (int id : kEditableIds)
        enableItem(id, editable);
    enableItem(ID_CONNECT, editable);
    enableItem(ID_ADVANCED, !m_dialling);
    const bool dlmsSession = session && session->getSessionType() == ParamSession::KIND_DLMS;
    if (m_sessionAccessMode && dlmsSession) {
        enableItem(ID_ACCESS_LEVEL, true);
        enableItem(ID_CONNECT, true);
    } else if (m_reconnectMode && dlmsSession) {
        enableItem(ID_CONNECT, true);
        enableItem(ID_DISCONNECT, false);
    }
    if (!m_sessionAccessMode) {
        enableItem(ID_DOCUMENT_TYPE, m_mayChooseTree && !m_dialling);
        if (isModem) {
            enableItem(ID_STATUS_LEFT, true);
            enableItem(ID_STATUS_RIGHT, true);
        }
        const bool named = !shownProfileName().IsEmpty();
        if (editable) {
            enableItem(ID_PHYS_ADDRESS, isButtonChecked(ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED);
            enableItem(ID_REMOVE, named);
            enableItem(ID_APPLY, named && m_profileModified);
            enableItem(ID_CONNECT, !isModem || !m_phoneBox.getTextCp().IsEmpty());
            enableItem(ID_PHONE, isModem);
        }
        if (modemConnected) {
            enableItem(ID_PROFILES, false);
            enableItem(ID_INTERFACE, false);
            enableItem(ID_PHONE, false);
            enableItem(ID_NETWORK_DELAYS, false);
            enableItem(ID_STATUS_LEFT, true);
            enableItem(ID_STATUS_RIGHT, true);
        }
        showItem(ID_RATE_LABEL, isSerial);
        showItem(ID_RATE, isSerial);
        if (isModem)
            validatePhoneNumber(m_phoneBox.getTextCp());
        const bool phoneRow = isModem && m_modem;
        showItem(ID_PHONE_LABEL, phoneRow);
        showItem(ID_PHONE, phoneRow);
        showItem(ID_REMOVE_ENTRY, isModem || isNetwork);
        if (m_configurationParametrisation)
            enableItem(ID_ACCESS_LEVEL, false);
        const bool ownConnected = m_document && m_document->hasOwnConnectedSession();
        const bool connectAllowed = getItem(ID_CONNECT)->isEnabled();
        // A network entry needs the meter's host.
        const bool hostNamed = !isNetworkIndex(index) || validateIpAddress(m_ipBox.getTextCp(), false);
        enableItem(ID_CONNECT, connectAllowed && m_profileBox.getCount() > 0 && editable && !ownConnected
                                   && m_interfaceBox.isValid() && hostNamed);
        // A connection that stands is why nothing here can be changed.
        CString hint;
        if (ownConnected && !m_reconnectMode)
            hint = dialogText(30050);
        else if (session && !editable && !m_dialling)
            hint.Format(dialogText(30051).GetString(), lineOf(*session).GetString());
        setStatus(ID_CONNECT_HINT, hint);
        enableItem(ID_PROFILES, m_profileBox.getCount() > 0 && editable && !modemConnected);
    }
    showItem(ID_INTERFACE_TYPE_LABEL, isSerial);
    showItem(ID_INTERFACE_TYPE, isSerial);
    showItem(ID_IP_LABEL, isNetwork);
    showItem(ID_IP_ADDRESS, isNetwork);
    showItem(ID_IP_HINT, isNetwork);
    updateStatusTexts();
}

void CSessionConnectorDlg::setStatus(int id, const CString& text)
{
    setItemText(id, ui::toUtf8(text));
}

void CSessionConnectorDlg::updateStatusTexts()
{
    // The two fields tell the line's state, whatever else the user changes.
    if (m_modem && m_modem->isConnected()) {
        setStatus(ID_STATUS_RIGHT, m_modem->getInfoText());
        setStatus(ID_STATUS_LEFT, m_modem->getStateText());
        return;
    }
    const ParamSession::LineState line = ParamSession::lineStateOf(currentSession(), true);
    if (line.open) {
        setStatus(ID_STATUS_LEFT, dialogText(15631));
        setStatus(ID_STATUS_RIGHT, line.info);
        return;
    }
    // A modem line's fields tell its call while none is up: the dialling's
    // news, else "Disconnected" and "No Info" (not the words of a call that
    // ended meanwhile).
    if (m_dialling)
        return;
    if (isModemIndex(interfaceIndex())) {
        setStatus(ID_STATUS_LEFT, dialogText(15638));
        setStatus(ID_STATUS_RIGHT, dialogText(15636));
        return;
    }
    setStatus(ID_STATUS_LEFT, CString());
    setStatus(ID_STATUS_RIGHT, CString());
}

// Validation

bool CSessionConnectorDlg::validatePhysicalAddress(const CString& text, bool mark)
{
    bool valid = true;
    const bool use = isButtonChecked(ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED;
    if (use || !text.IsEmpty()) {
        const StringList parts(text, ";", false);
        valid = !text.IsEmpty() && parts.getCount() == 2;
        if (valid && !parts.getAt(1).IsEmpty()) {
            const CString second = parts.getAt(1);
            for (int i = 0; valid && i < second.GetLength(); ++i)
                valid = second[i] >= '0' && second[i] <= '9';
            valid = valid && second.GetLength() <= 5 && atol(second.GetString()) <= 0xFFFF;
        }
    }
    if (mark)
        m_physBox.setValid(valid);
    return valid;
}

namespace {

bool isDecimal(const CString& text, long below)
{
    if (text.IsEmpty() || text.GetLength() > 6)
        return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    return atol(text.GetString()) < below;
}

bool isHostLabel(const CString& label)
{
    if (label.IsEmpty() || label.GetLength() > 63 || label[0] == '-' || label[label.GetLength() - 1] == '-')
        return false;
    for (int i = 0; i < label.GetLength(); ++i) {
        const char c = label[i];
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-'))
            return false;
    }
    return true;
}

// Four numbers below 256, or a host name; numbers alone are an address.
bool isHostText(const CString& host)
{
    if (host.IsEmpty() || host.GetLength() > 253)
        return false;
    const StringList labels(host, ".", false);
    bool numeric = true;
    for (int i = 0; i < labels.getCount(); ++i) {
        if (!isHostLabel(labels.getAt(i)))
            return false;
        numeric = numeric && isDecimal(labels.getAt(i), 1000000);
    }
    if (!numeric)
        return true;
    if (labels.getCount() != 4)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!isDecimal(labels.getAt(i), 256))
            return false;
    return true;
}

} // namespace

bool CSessionConnectorDlg::validateIpAddress(const CString& text, bool mark)
{
    // Every network entry names a host of the same form: a host name or a
    // dotted address, and a port when it is not the profile's.
    bool valid = true;
    if (isNetworkIndex(interfaceIndex())) {
        const StringList parts(text, ":", true);
        valid = parts.getCount() == 1 || (parts.getCount() == 2 && isDecimal(parts.getAt(1), 65536));
        valid = valid && isHostText(parts.getAt(0));
    }
    if (mark || valid)
        m_ipBox.setValid(valid, mark);
    return valid;
}

bool CSessionConnectorDlg::validatePhoneNumber(const CString& text)
{
    const int index = interfaceIndex();
    const bool valid = !isModemIndex(index) || !text.IsEmpty();
    m_phoneBox.setValid(valid);
    return valid;
}

// Reactions

bool CSessionConnectorDlg::onNotify(const ui::Notification& n)
{
    const bool picked = n.code == ui::CBN_SELCHANGE;
    switch (n.id) {
    case ID_DOCUMENT_TYPE:
        if (picked)
            onTreeKindChanged();
        return true;
    case ID_USE_OBJECT_SELECTION:
        updateControls();
        return true;
    case ID_PROFILES:
        if (picked) {
            reloadSelectedProfile();
            updateControls();
        }
        return true;
    case ID_NEW:
        if (n.code == ui::BN_CLICKED)
            onNewProfile();
        return true;
    case ID_APPLY:
        if (n.code == ui::BN_CLICKED)
            onApplyProfile();
        return true;
    case ID_REMOVE:
        if (n.code == ui::BN_CLICKED)
            onRemoveProfile();
        return true;
    case ID_INTERFACE:
        if (picked)
            onInterfaceChanged();
        return true;
    case ID_INTERFACE_TYPE:
        if (picked)
            onInterfaceTypeChanged();
        return true;
    case ID_PHONE:
    case ID_IP_ADDRESS:
    case ID_PHYS_ADDRESS:
        if (n.code == ui::CBN_KILLFOCUS) {
            leaveAddressBox(n.id);
        } else if (picked || n.code == ui::CBN_EDITCHANGE) {
            addressBox(n.id).noteUserEntry();
            m_profileModified = true;
            updateControls();
        }
        return true;
    case ID_REMOVE_ENTRY:
        if (n.code == ui::BN_CLICKED)
            removeEntry();
        return true;
    case ID_REMOVE_PHYS:
        if (n.code == ui::BN_CLICKED)
            removePhysAddress();
        return true;
    case ID_RATE:
    case ID_ACCESS_LEVEL:
        if (picked) {
            m_profileModified = true;
            updateControls();
        }
        return true;
    case ID_NETWORK_DELAYS:
        if (n.code == ui::BN_CLICKED) {
            m_profileModified = true;
            updateControls();
        }
        return true;
    case ID_START_PROTOCOL:
        if (picked) {
            m_workingProfile->getPropertyPagesMgmt()->setStartProtocol(atoi(m_startBox.getValue().GetString()));
            m_profileModified = true;
            updateControls();
        }
        return true;
    case ID_USE_PHYS_ADDRESS:
        if (n.code == ui::BN_CLICKED) {
            m_profileModified = true;
            validatePhysicalAddress(m_physBox.getTextCp(), true);
            updateControls();
        }
        return true;
    case ID_ADVANCED:
        if (n.code == ui::BN_CLICKED)
            onAdvanced();
        return true;
    case ID_CONNECT:
        if (n.code == ui::BN_CLICKED)
            onConnect();
        return true;
    case ID_DISCONNECT:
        if (n.code == ui::BN_CLICKED)
            disconnectSession();
        return true;
    default:
        break;
    }
    return ui::Dialog::onNotify(n);
}

void CSessionConnectorDlg::onAdvanced()
{
    // An existing session's settings are only shown, unless the dialog was
    // opened to change them.
    const bool readOnly = holdingSession() && !m_deviceTypeMode && !m_reconnectMode;
    // The sheet shows the profile, and the form is filled from it again
    // afterwards: the form's own choices go into it first.
    if (!readOnly)
        storeSettings(false);
    if (CQorOptions::open(CQorOptions::kAdvancedCaption, PersistentPropertyPage::CommunicationGroup, this, 0, 0,
                          m_workingProfile, readOnly, false) != ui::IDOK)
        return;
    m_profileModified = true;
    showSettings();
    updateControls();
}

void CSessionConnectorDlg::onTreeKindChanged()
{
    m_treeKind = getSelectedTreeKind();
    fillAccessLevels();
    if (currentSession()) {
        // Into the working profile only: a kind chosen is no connection
        // made, and a session that runs keeps the settings of its
        // association.
        storeSettings(false);
        if (m_sessionAccessMode) {
            updateControls();
            return;
        }
    }
    checkButton(ID_USE_OBJECT_SELECTION, ui::BST_UNCHECKED);
    if ((m_treeKind == 0 || m_treeKind == 1) && m_mayChooseTree)
        checkButton(ID_USE_OBJECT_SELECTION,
                    CAppRegistry().readNumber("Session", "Filter", 0) ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    updateControls();
}

void CSessionConnectorDlg::onInterfaceChanged()
{
    const int index = interfaceIndex();
    if (isModemIndex(index)) {
        if (m_phoneBox.getTextCp().IsEmpty() && m_phoneBox.getCount() > 0)
            m_phoneBox.setCurSel(0);
        setStatus(ID_STATUS_LEFT, dialogText(15638));
        setStatus(ID_STATUS_RIGHT, dialogText(15636));
        m_interfaceTypeBox.setCurSel(0);
    } else if (isNetworkIndex(index)) {
        if (m_ipBox.getTextCp().IsEmpty() && m_ipBox.getCount() > 0)
            m_ipBox.setCurSel(0);
        m_interfaceTypeBox.setCurSel(0);
        checkButton(ID_NETWORK_DELAYS, ui::BST_CHECKED);
    } else {
        m_phoneBox.setTextCp(CString());
        setStatus(ID_STATUS_LEFT, CString());
        setStatus(ID_STATUS_RIGHT, CString());
    }
    m_interfaceBox.setValid(true);
    m_ipBox.setValid(true);
    validateIpAddress(m_ipBox.getTextCp(), false);
    offerStartProtocols(m_startBox.getValue());
    m_profileModified = true;
    updateControls();
}

void CSessionConnectorDlg::onInterfaceTypeChanged()
{
    fillRates(true);
    m_profileModified = true;
    updateControls();
}

void CSessionConnectorDlg::leaveAddressBox(int id)
{
    if (id == ID_PHONE) {
        const CString text = m_phoneBox.getTextCp();
        if (validatePhoneNumber(text) && !text.IsEmpty()) {
            m_workingProfile->addPhone(text);
            m_phoneBox.fillFromList(m_workingProfile->getPhoneList());
        }
        return;
    }
    SessionStatusBox& box = addressBox(id);
    // Only what the user entered is refused: a box he passes through, or
    // one a profile left empty, says nothing.
    if (!box.hasUserEntry())
        return;
    const CString text = box.getTextCp();
    const bool valid = id == ID_IP_ADDRESS ? validateIpAddress(text, true) : validatePhysicalAddress(text, true);
    if (!valid) {
        MessageBoxA::showMessageBoxById(48095, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
        return;
    }
    if (text.IsEmpty())
        return;
    if (id == ID_IP_ADDRESS) {
        m_workingProfile->addIPAddress(text);
        m_ipBox.fillFromList(m_workingProfile->getIPAddressList());
        validateIpAddress(text, true);
    } else {
        m_workingProfile->addPhysAddress(text);
        m_physBox.fillFromList(m_workingProfile->getPhysAddressList());
        validatePhysicalAddress(text, true);
    }
}

SessionStatusBox& CSessionConnectorDlg::addressBox(int id)
{
    return id == ID_PHONE ? m_phoneBox : id == ID_IP_ADDRESS ? m_ipBox : m_physBox;
}

void CSessionConnectorDlg::removeEntry()
{
    const int index = interfaceIndex();
    if (isModemIndex(index)) {
        m_workingProfile->removePhone(m_phoneBox.getTextCp());
        m_phoneBox.setTextCp(CString());
        m_phoneBox.fillFromList(m_workingProfile->getPhoneList());
        validatePhoneNumber(m_phoneBox.getTextCp());
    } else if (isNetworkIndex(index)) {
        m_workingProfile->removeIPAddress(m_ipBox.getTextCp());
        m_ipBox.setTextCp(CString());
        m_ipBox.fillFromList(m_workingProfile->getIPAddressList());
        validateIpAddress(m_ipBox.getTextCp(), false);
    }
    m_profileModified = true;
    updateControls();
}

void CSessionConnectorDlg::removePhysAddress()
{
    const CString text = m_physBox.getTextCp();
    if (!m_workingProfile->getPhysAddressList().IsEmpty())
        m_workingProfile->removePhysAddress(text);
    m_physBox.setTextCp(CString());
    m_physBox.fillFromList(m_workingProfile->getPhysAddressList());
    validatePhysicalAddress(m_physBox.getTextCp(), true);
    m_profileModified = true;
    updateControls();
}
