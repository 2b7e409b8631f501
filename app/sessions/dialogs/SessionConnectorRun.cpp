// What the communication centre does with its settings: profiles loaded,
// shown, stored and saved; New, Apply and Remove; Connect, Disconnect and
// Cancel; the dialled modem call and its notifications.
#include <filesystem>

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSession.h"
#include "app/sessions/ParamSessionHandler.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "app/sessions/dialogs/SessionConnectorDlg.h"
#include "app/sessions/dialogs/SessionDisConnectorDlg.h"
#include "app/sessions/dialogs/SessionDocument.h"
#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/GeneralThread.h"
#include "base/Hint.h"
#include "dlms/client/VAAAccessMgmt.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/physical/Modem.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/Network_Adapter.h"
#include "comm/physical/TapiHint.h"
#include "platform/DebugOutput.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// The characters a profile name may not hold.
constexpr const char* kForbiddenNameChars = "/\\:*?\"<>|.";

bool isAllowedNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The proposal made from the shown settings, as a name the profile folder
// takes: anything else becomes "_".
CString safeProposal(const CString& text)
{
    CString name;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = isAllowedNameChar(text[i]) ? text[i] : '_';
        if (c == '_' && !name.IsEmpty() && name[name.GetLength() - 1] == '_')
            continue;
        name += c;
    }
    name.Trim("_");
    return name.Left(64);
}

CString collapseBlanks(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] == ' ' && !out.IsEmpty() && out[out.GetLength() - 1] == ' ')
            continue;
        out += text[i];
    }
    out.Trim();
    return out;
}

CString tapiKindName(int kind)
{
    switch (kind) {
    case TapiHint::StateChange:
        return "State-Change";
    case TapiHint::Information:
        return "Line-Info";
    case TapiHint::Error:
        return "Line-Error";
    default:
        return "unknown";
    }
}

} // namespace

void CSessionConnectorDlg::ProfileBox::addName(const CString& name)
{
    m_box.addString(ui::toUtf8(name));
}

CString CSessionConnectorDlg::shownProfileName() const
{
    const int selection = m_profileBox.getCurSel();
    return selection < 0 ? CString() : ui::toCp1252(m_profileBox.getLBText(selection));
}

void CSessionConnectorDlg::openProfiles()
{
    m_profiles = std::make_unique<SessionComProfileHandler>();
    m_profiles->reload();
    m_profiles->fillComboBox(*m_profileNames);
    ParamSession* session = currentSession();
    CString preselected;
    if (session && session->isConnected())
        preselected = session->getOptionsComFilePostfix();
    // The profile of the call the modem holds.
    if (preselected.IsEmpty() && m_modem && m_modem->isConnected())
        preselected = m_modem->getCommandText();
    // A document that connected before comes back to its own settings.
    if (preselected.IsEmpty() && m_showDocumentSettings)
        preselected = m_workingProfile->getProfileName();
    if (preselected.IsEmpty())
        preselected = m_profiles->getLastProfileName();
    selectProfile(preselected);
    m_showDocumentSettings = m_showDocumentSettings && shownProfileName() == m_workingProfile->getProfileName();
}

void CSessionConnectorDlg::selectProfile(const CString& nameOrPath)
{
    if (m_profileBox.getCount() == 0)
        return;
    const CString title = nameOrPath.IsEmpty() ? CString() : FileString(nameOrPath).getFileTitle();
    const int found = title.IsEmpty() ? -1 : m_profileBox.findStringExact(-1, ui::toUtf8(title));
    m_profileBox.setCurSel(found < 0 ? 0 : found);
}

bool CSessionConnectorDlg::loadSelectedProfile()
{
    const CString name = shownProfileName();
    if (name.IsEmpty())
        return false;
    const CString path = m_profiles->findProfilePath(name, true);
    bool read = true;
    PropertyFileHandler reader(PropertyFileHandler::COMMUNICATION_FILE, m_workingProfile);
    const bool ownSettings = m_showDocumentSettings;
    m_showDocumentSettings = false;
    if (!m_sessionAccessMode && !m_reconnectMode && !ownSettings)
        read = !path.IsEmpty() && reader.importFile(path);
    if (read)
        m_workingProfile->setProfileName(name);
    m_phoneBox.fillFromList(m_workingProfile->getPhoneList());
    if (m_phoneBox.getTextCp().IsEmpty() && m_phoneBox.getCount() > 0)
        m_phoneBox.setCurSel(0);
    validatePhoneNumber(m_phoneBox.getTextCp());
    m_ipBox.fillFromList(m_workingProfile->getIPAddressList());
    if (m_ipBox.getCount() > 0)
        m_ipBox.setCurSel(0);
    else
        m_ipBox.setTextCp(CString());
    // A start protocol replaced is a change the user may keep with Apply.
    const bool corrected = showSettings();
    validateIpAddress(m_ipBox.getTextCp(), false);
    if (read) {
        m_currentProfilePath = path;
        int type = m_workingProfile->getPropertyPagesMgmt()->getSerialInterfaceType();
        CString header;
        if (PropertyFileInfo* info = reader.getFileInfo())
            if (info->getValue(PropertyFileInfo::kSerialInterfaceType, header) && !header.IsEmpty()
                && atoi(header.GetString()) != -1)
                type = atoi(header.GetString());
        if (type >= 0 && type < m_interfaceTypeBox.getCount()) {
            m_interfaceTypeBox.setCurSel(type);
            fillRates(true);
            showSettingsRate();
        }
        validatePhysicalAddress(m_physBox.getTextCp(), true);
        if (m_sessionAccessMode)
            selectAccessLevel(m_workingProfile->getVAAAccessMgmt()->getDefaultVAA());
    }
    m_profileModified = corrected;
    return corrected;
}

void CSessionConnectorDlg::reloadSelectedProfile()
{
    // The file is read whatever the mode.
    const bool access = m_sessionAccessMode;
    const bool reconnect = m_reconnectMode;
    m_sessionAccessMode = m_reconnectMode = false;
    loadSelectedProfile();
    m_sessionAccessMode = access;
    m_reconnectMode = reconnect;
}

void CSessionConnectorDlg::showSettingsRate()
{
    CString rate;
    rate.Format("%d bps", m_workingProfile->getIEC1107Mgmt()->getInitialBaudrate());
    const int found = m_rateBox.findStringExact(-1, ui::toUtf8(rate));
    m_rateBox.setCurSel(found < 0 ? 0 : found);
}

bool CSessionConnectorDlg::showSettings()
{
    ParamSession* session = currentSession();
    const bool connected = session && session->isConnected();
    ConnectionSettings& profile = *m_workingProfile;
    if (connected) {
        profile.loadFrom(m_sessionHandler->getSessionSettings());
        // The host the session reaches, whatever the lists hold.
        if (session->hasNetworkInterface())
            profile.addIPAddress(session->getLineText());
        m_phoneBox.fillFromList(profile.getPhoneList());
        m_ipBox.fillFromList(profile.getIPAddressList());
        if (session->hasNetworkInterface() && m_ipBox.getCount() > 0)
            m_ipBox.setCurSel(0);
        m_physBox.fillFromList(profile.getPhysAddressList());
    }
    SerialCommMgmt* serial = profile.getSerialCommMgmt();
    const bool tcp = profile.getIEC1107Mgmt()->isIPComm();

    if (tcp) {
        // The profile's adapter when this machine has it; else any adapter
        // that reaches the host.
        NetworkMgmt* network = profile.getNetworkMgmt();
        const int position = network->getAdapterName().IsEmpty()
                                 ? -1
                                 : ConnectorInterfaces::current().adapters().findAdapterIndex(
                                       network->getAdapterAddress(), network->getAdapterName());
        const bool adapter = position >= 0 && position + 1 < m_networkCount;
        m_interfaceBox.setCurSel(m_networkStart + (adapter ? position + 1 : 0));
        m_interfaceBox.setValid(true);
    } else {
        CString text = serial->getPortName();
        if (connected && !session->hasNetworkInterface())
            text = session->getSessionName();
        if (text == ParamSession::kModemName)
            text = serial->getModemLine();
        int found = text.IsEmpty() ? -1 : m_interfaceBox.findStringExact(-1, ui::toUtf8(text));
        // A device the user named (a pseudo-terminal, say) joins the ports.
        if (found < 0 && text.Left(5) == "/dev/" && std::filesystem::exists(text.GetString())) {
            m_interfaceBox.insertString(m_serialPortCount, ui::toUtf8(text));
            found = m_serialPortCount++;
            ++m_networkStart;
        }
        m_interfaceBox.setCurSel(found < 0 ? 0 : found);
        m_interfaceBox.setValid(true);
    }
    // Among those the interface carries.
    CString start;
    start.Format("%d", profile.getStartProtocol());
    const bool corrected = offerStartProtocols(start);
    checkButton(ID_NETWORK_DELAYS, serial->getModemType() != 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    int type = profile.getPropertyPagesMgmt()->getSerialInterfaceType();
    if (type < 0 || type >= m_interfaceTypeBox.getCount())
        type = 1;
    m_interfaceTypeBox.setCurSel(type);
    fillRates(false);
    showSettingsRate();
    // Selected first: the refill keeps it, unless the program's mode
    // decides the level.
    selectAccessLevel(profile.getVAAAccessMgmt()->getDefaultVAA());
    fillAccessLevels();

    // "<IEC device address>;<HDLC physical address>".
    IEC1107Mgmt* iec = profile.getIEC1107Mgmt();
    HDLCMgmt* hdlc = profile.getHDLCMgmt();
    bool use = iec->isDeviceAddressUsed() || hdlc->getLowerMACUsed();
    CString text = iec->getDeviceAddress() + ";";
    if (hdlc->getLowerMACUsed())
        text.AppendFormat("%u", static_cast<unsigned>(hdlc->getDestLowerMACAddress()));
    text.Trim();
    if (text == ";" || text == ";0") {
        text.Empty();
        use = false;
    }
    checkButton(ID_USE_PHYS_ADDRESS, use ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    m_physBox.fillFromList(profile.getPhysAddressList());
    const int match = m_physBox.findStringExact(-1, ui::toUtf8(text));
    if (match >= 0)
        m_physBox.setCurSel(match);
    m_physBox.setTextCp(use || !text.IsEmpty() ? text : CString());
    return corrected;
}

void CSessionConnectorDlg::storeSettings(bool apply)
{
    ConnectionSettings& profile = *m_workingProfile;
    // The trace levels as the trace window keeps them now, not as they were
    // when the profile was made or read: what it shows is what is traced.
    profile.getPropertyPagesMgmt()->loadTraceSettings();
    SerialCommMgmt* serial = profile.getSerialCommMgmt();
    const int index = interfaceIndex();
    const CString interfaceText = index < 0 ? CString() : ui::toCp1252(m_interfaceBox.getLBText(index));
    const bool delays = isButtonChecked(ID_NETWORK_DELAYS) == ui::BST_CHECKED;
    const bool network = isNetworkIndex(index);
    if (network) {
        profile.getIEC1107Mgmt()->setIPComm(true);
        serial->setPortName("TCP/IP", false);
        NetworkMgmt* settings = profile.getNetworkMgmt();
        Network_Adapter& adapters = ConnectorInterfaces::current().adapters();
        settings->setUseNetworkDelays(delays);
        // The host entry binds to no adapter: the system picks the route.
        const int adapter = adapterOfIndex(index);
        settings->setAdapterAddress(adapter < 0 ? CString() : adapters.getHardwareAddress(adapter));
        settings->setAdapterName(adapter < 0 ? CString() : adapters.getAdapterName(adapter));
    } else {
        profile.getIEC1107Mgmt()->setIPComm(false);
        if (isModemIndex(index)) {
            serial->setPortName(ParamSession::kModemName, false);
            serial->setModemLine(interfaceText);
        } else {
            serial->setPortName(interfaceText, false);
            serial->setModemLine(CString());
        }
    }
    serial->setModemType(delays ? 1 : 0);
    profile.setSerialInterfaceType(std::max(0, m_interfaceTypeBox.getCurSel()));
    const int rate = m_rateBox.getCurSel();
    if (rate >= 0)
        profile.setIECInitialBaudrate(ui::toCp1252(m_rateBox.getLBText(rate)));
    const int kind = getSelectedTreeKind();
    profile.selectVAA(getSelectedAccessLevel(kind, m_sessionAccessMode));
    profile.setPhysicalAddress(isButtonChecked(ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED, m_physBox.getTextCp());
    const bool iecKind = kind == 3 || kind == 4;
    profile.setLogicalDevice(!isCommunicationUnitKind(kind), iecKind);
    profile.setIECSelected(iecKind);
    // The local address of the adapter: its entry up to " - ", without "IP: ".
    CString local;
    if (adapterOfIndex(index) >= 0) {
        local = interfaceText;
        const int cut = local.Find(" - ");
        if (cut >= 0)
            local = local.Left(cut);
        local = collapseBlanks(local);
        if (local.Left(4) == "IP: ")
            local = local.Mid(4);
    }
    profile.setIPAddress(network, m_ipBox.getTextCp(), local);
    // Into the settings the next session is built from; a session that runs
    // takes them only when the dialog was opened to change it (Connect).
    if (apply)
        profile.applyTo(m_sessionHandler->getSessionSettings());
    if (m_deviceTypeMode)
        CAppRegistry().writeNumber("ZuraViv", "DefaultDeviceType",
                                   static_cast<DWORD>(atoi(m_documentBox.getValue().GetString())));
    profile.setProfileName(shownProfileName());
}

void CSessionConnectorDlg::rememberChoices(const CString& path)
{
    m_profiles->setLastProfileName(path);
    if (m_treeKind != 15 && !m_documentBox.getValue().IsEmpty())
        CAppRegistry().writeNumber("ZuraViv", "DefaultTreeType",
                                   static_cast<DWORD>(atoi(m_documentBox.getValue().GetString())));
}

bool CSessionConnectorDlg::saveProfile(const CString& path)
{
    // A profile saved is no connection made: what runs stays as it is.
    storeSettings(false);
    rememberChoices(path);
    createDirectories(FileString(path).getDirectory());
    return writeProfileFile(path, m_workingProfile->toRegistryText(false));
}

bool CSessionConnectorDlg::advancedSettingsValid()
{
    // The pages of "Advanced..." check the working profile as the sheet's
    // OK does; the first that refuses says why.
    CQorOptions pages(CQorOptions::kAdvancedCaption, PersistentPropertyPage::CommunicationGroup, this, 0, 0,
                      m_workingProfile, false, false);
    return pages.validateAll();
}

void CSessionConnectorDlg::onNewProfile()
{
    if (!advancedSettingsValid())
        return;
    const int index = interfaceIndex();
    CString name = index < 0 ? CString() : ui::toCp1252(m_interfaceBox.getLBText(index));
    name.Replace("/", "_");
    if (index < m_serialPortCount) {
        auto textOf = [](ui::ComboBox& box) {
            const int selection = box.getCurSel();
            return selection < 0 ? CString() : ui::toCp1252(box.getLBText(selection));
        };
        name += " - " + textOf(m_interfaceTypeBox) + " - " + textOf(m_rateBox) + " - " + textOf(m_accessBox);
        if (isButtonChecked(ID_USE_PHYS_ADDRESS) == ui::BST_CHECKED)
            name += " - " + m_physBox.getTextCp();
    }
    name = safeProposal(name);
    for (;;) {
        TextInputDialog input(dialogText(18742), dialogText(18743), name, this);
        if (input.doModal() != ui::IDOK)
            return;
        name = input.getText();
        // A name becomes a file name only when it is a safe one.
        if (name.FindOneOf(kForbiddenNameChars) >= 0 || !isSafeProfileName(name)) {
            MessageBoxA::showMessageBoxById(48093, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation, 0);
            continue;
        }
        break;
    }
    SaveCursor wait;
    const CString path = m_profiles->findProfilePath(name, false);
    saveProfile(path);
    m_profiles->registerProfile(path, *m_profileNames);
    selectProfile(name);
    m_profileModified = false;
    updateControls();
    m_currentProfilePath = path;
}

void CSessionConnectorDlg::onApplyProfile()
{
    if (!advancedSettingsValid())
        return;
    SaveCursor wait;
    const CString name = shownProfileName();
    if (name.IsEmpty())
        return;
    saveProfile(m_profiles->findProfilePath(name, true));
    m_profileModified = false;
    enableItem(ID_APPLY, false);
    gotoItem(ID_CONNECT);
}

void CSessionConnectorDlg::onRemoveProfile()
{
    const CString name = shownProfileName();
    if (m_profileBox.getCount() == 0 || name.IsEmpty())
        return;
    if (MessageBoxA::showMessageBoxById(18736, MessageBoxA::ButtonsYesNo, MessageBoxA::IconInformation, 0)
        != MessageBoxA::AnswerYes)
        return;
    SaveCursor wait;
    m_profiles->removeProfile(name, *m_profileNames);
    if (m_profileBox.getCount() > 0) {
        selectProfile(ui::toCp1252(m_profileBox.getLBText(0)));
        loadSelectedProfile();
        updateControls();
    } else {
        updateControls();
        gotoItem(ID_NEW);
    }
}

void CSessionConnectorDlg::onConnect()
{
    // Before anything is asked, stored or sent to the modem.
    if (!modemTakesNumber())
        return;
    rememberChoices(m_currentProfilePath);
    m_keepOpen = false;
    if (m_profileModified) {
        const int answer =
            MessageBoxA::showMessageBoxById(18741, MessageBoxA::ButtonsYesNoCancel, MessageBoxA::IconInformation, 0);
        if (answer == MessageBoxA::AnswerCancel)
            return;
        if (answer == MessageBoxA::AnswerYes)
            onApplyProfile();
    }
    storeSettings(false);
    ParamSessionSettings* settings = m_sessionHandler->getSessionSettings();
    if (m_sessionAccessMode || m_reconnectMode) {
        // What the dialog was opened for: the running session takes the
        // settings (its caller associates anew).
        m_workingProfile->applyTo(settings);
        m_sessionHandler->applySessionSettings(settings->getPortName());
        endDialog(ui::IDOK);
        return;
    }
    // A session whose line has closed (it ended, or the meter closed it
    // while idle) holds nothing the new connection needs: it goes, for
    // every tree, without a question.
    if (ParamSession* closed = currentSession(); closed && !holdingSession())
        CSessionDisConnectorDlg::carryOut(CSessionDisConnectorDlg::CLOSE_ALL, closed, m_document);
    const int kind = getSelectedTreeKind();
    {
        // Compared before anything is taken: No leaves the session and its
        // settings as they are.
        ParamSessionSettings chosen;
        m_workingProfile->applyTo(&chosen);
        if (!chosen.matchesSession(currentSession(), kind == 3 || kind == 4)) {
            if (MessageBoxA::showMessageBoxById(18735, MessageBoxA::ButtonsYesNo, MessageBoxA::IconInformation, 0)
                != MessageBoxA::AnswerYes)
                return;
            // The user's choices stand: the profile is not read again.
            disconnectSession(false);
        }
    }
    m_dialling = false;
    m_treeKind = getSelectedTreeKind();
    storeSettings(true);
    if (isModemIndex(interfaceIndex())) {
        if (m_modem)
            m_modem->setCommandText(m_currentProfilePath);
        dialModem();
    }
    else if (isButtonChecked(ID_NETWORK_DELAYS) == ui::BST_CHECKED)
        waitInitialDelay();
    if (!m_dialling && !m_keepOpen)
        endDialog(ui::IDOK);
}

void CSessionConnectorDlg::disconnectSession(bool reloadProfile)
{
    if (m_dialling)
        hangUpModem();
    if (ParamSession* session = currentSession()) {
        CSessionDisConnectorDlg disconnect(session, m_document, this);
        if (disconnect.doModalAndDisconnect() == CSessionDisConnectorDlg::CLOSE_ALL_HANG_UP)
            hangUpModem();
        if (hasWindow() && reloadProfile && !m_documentSettings)
            reloadSelectedProfile();
    } else {
        hangUpModem();
    }
    updateStatusTexts();
    updateControls();
    if (m_sessionAccessMode)
        onCancel();
}

void CSessionConnectorDlg::onCancel()
{
    if (m_dialling)
        hangUpModem();
    endDialog(ui::IDCANCEL);
}

// The modem call

void CSessionConnectorDlg::dialModem()
{
    if (!m_modem || m_modem->isConnected())
        return;
    const CString phone = m_phoneBox.getTextCp();
    if (phone.IsEmpty())
        return;
    enableItem(ID_CONNECT, false);
    enableItem(ID_DISCONNECT, true);
    m_workingProfile->addPhone(phone);
    m_phoneBox.fillFromList(m_workingProfile->getPhoneList());
    m_dialling = true;
    updateControls();
    if (!m_observingModem) {
        m_modem->attach(this, nullptr);
        m_observingModem = true;
    }
    // The modem as the profile sets it up.
    const SerialCommMgmt* serial = m_workingProfile->getSerialCommMgmt();
    m_modem->configureLines(serial->getModemInitString(), serial->getModemDialCommand(),
                            static_cast<DWORD>(serial->getModemBaudrate()));
    // What the modem tells while it places the call is acted upon after.
    m_inDial = true;
    m_modem->dial(interfaceIndex() - m_serialPortCount, "T" + phone, phone);
    m_inDial = false;
    // A modem on its own thread acts on its line's events there.
    if (!m_modem->runsOnOwnThread())
        setTimer(kModemTimer, kModemTimerMs);
    std::vector<std::unique_ptr<Hint>> held;
    held.swap(m_heldHints);
    for (const std::unique_ptr<Hint>& hint : held)
        if (const auto* tapi = dynamic_cast<const TapiHint*>(hint.get()))
            onTapiNotify(m_modem, *tapi);
}

bool CSessionConnectorDlg::modemTakesNumber()
{
    if (!isModemIndex(interfaceIndex()) || !m_modem || m_modem->isConnected() || m_sessionAccessMode
        || m_reconnectMode)
        return true;
    const CString refusal = m_modem->refusalOfNumber(interfaceIndex() - m_serialPortCount, m_phoneBox.getTextCp());
    if (refusal.IsEmpty())
        return true;
    MessageBoxA::showMessageBoxF(15674, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, {refusal});
    gotoItem(ID_PHONE);
    return false;
}

void CSessionConnectorDlg::hangUpModem()
{
    m_dialling = false;
    m_keepOpen = true;
    updateControls();
    if (m_modem) {
        m_modem->hangUp(false);
        if (m_observingModem) {
            m_modem->detach(this);
            m_observingModem = false;
        }
        killTimer(kModemTimer);
        setStatus(ID_STATUS_RIGHT, dialogText(15636));
    }
}

void CSessionConnectorDlg::waitInitialDelay()
{
    SerialCommMgmt* serial = m_workingProfile->getSerialCommMgmt();
    if (serial->getModemType() == 0)
        return;
    const std::string saved = getItemText(ID_STATUS_RIGHT);
    setStatus(ID_STATUS_RIGHT, dialogText(15634));
    Delay delay;
    delay.sleep(static_cast<DWORD>(std::max(0, serial->getInitialDelay())));
    setItemText(ID_STATUS_RIGHT, saved);
}

void CSessionConnectorDlg::onTimer(int id)
{
    if (id == kModemTimer && m_modem && m_observingModem && !m_modem->runsOnOwnThread())
        m_modem->processLineEvents();
}

void CSessionConnectorDlg::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const auto* tapi = dynamic_cast<const TapiHint*>(hint);
    if (!tapi) {
        // News of the handler or of its session: shown once what caused it
        // is over (a document may give the session up meanwhile).
        std::shared_ptr<bool> alive = m_alive;
        if (!ui::GuiThread::post([this, alive] {
                if (*alive)
                    showLineState();
            }))
            showLineState();
        return;
    }
    if (ui::GuiThread::isAttached()) {
        // Acted upon on the GUI thread once the modem's notification is
        // over (the dialog may detach and hang up then); dropped when the
        // dialog is gone.
        std::shared_ptr<bool> alive = m_alive;
        std::shared_ptr<TapiHint> copy(static_cast<TapiHint*>(tapi->clone()));
        ui::GuiThread::post([this, alive, source, copy] {
            if (*alive)
                onTapiNotify(source, *copy);
        });
        return;
    }
    if (m_inDial) {
        m_heldHints.emplace_back(tapi->clone());
        return;
    }
    onTapiNotify(source, *tapi);
}

void CSessionConnectorDlg::onTapiNotify(AdvSubject* /*source*/, const TapiHint& hint)
{
    // Only while the dialog listens to the modem (news queued before it
    // stopped listening is dropped).
    if (!m_modem || !m_observingModem)
        return;
    platform::debugOutputFormat("Notify from TAPI: %s %lu: %s\n", tapiKindName(hint.getKind()).GetString(),
                                static_cast<unsigned long>(hint.getCode()), hint.getText().GetString());
    switch (hint.getKind()) {
    case TapiHint::StateChange:
        setStatus(ID_STATUS_LEFT, hint.getText());
        break;
    case TapiHint::Information: {
        CString text = hint.getText();
        text.Remove('\t');
        setStatus(ID_STATUS_RIGHT, text);
        break;
    }
    case TapiHint::Error: {
        if (m_observingModem) {
            m_modem->detach(this);
            m_observingModem = false;
        }
        killTimer(kModemTimer);
        setStatus(ID_STATUS_LEFT, dialogText(15616));
        setStatus(ID_STATUS_RIGHT, CString());
        // The modem ends the call of its error itself: before the box.
        CSessionDisConnectorDlg::waitForCallEnd(m_modem);
        // A carrier lost right after CONNECT is told in the modem's words
        // alone, as the session made over the call tells the same end a
        // moment later: one event, one box, however soon it comes.
        if (hint.getCode() == Modem::kCodeCarrierLost)
            MessageBoxA::showMessageBox(hint.getText(), MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
        else
            MessageBoxA::showMessageBoxF(15674, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, {hint.getText()});
        if (m_dialling) {
            hangUpModem();
            m_dialling = false;
        }
        m_modem->resetError();
        setStatus(ID_STATUS_LEFT, CString());
        setStatus(ID_STATUS_RIGHT, CString());
        break;
    }
    default:
        break;
    }
    const bool connected = m_modem->isConnected();
    enableItem(ID_CONNECT, connected || !m_dialling);
    if (connected && m_dialling) {
        m_dialling = false;
        if (m_observingModem) {
            m_modem->detach(this);
            m_observingModem = false;
        }
        killTimer(kModemTimer);
        waitInitialDelay();
        endDialog(ui::IDOK);
    }
}
