#include "app/options/CProtocolsPropertyPage.h"

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/ResourceMgmt.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "platform/Telephony.h"
#include "ui/Text.h"
#include "views/controls/RegistryControls.h"

namespace {

constexpr const char* kPages = "PropertyPages";
constexpr const char* kIec = "IEC1107Plus\\Client";
constexpr const char* kHdlc = "HDLC\\Client";
constexpr const char* kSerial = "SerialComm";
constexpr const char* kDlms = "DLMS";

const std::vector<std::string>& rates()
{
    static const std::vector<std::string> list = {"300",  "600",   "1200",  "2400",  "4800",
                                                  "9600", "19200", "38400", "57600", "115200"};
    return list;
}

std::vector<std::string> entryCounts()
{
    std::vector<std::string> list;
    for (int i = 1; i <= 45; ++i)
        list.push_back(std::to_string(i));
    return list;
}

std::vector<ui::DialogItem> items()
{
    using namespace pageStyle;
    using ui::ItemKind;
    using P = CProtocolsPropertyPage;
    return {
        // Kept for their bindings, hidden when the page opens.
        {ItemKind::Static, 5000, "Access Level", 14, 10, 120, 8, kChild},
        {ItemKind::ComboBox, P::ID_ACCESS_LEVEL, "", 140, 8, 210, 120, kDropList},
        {ItemKind::Static, 4973, "Transmission Rate", 14, 10, 120, 8, kChild},
        {ItemKind::ComboBox, 4974, "", 140, 8, 60, 120, kDropList},
        {ItemKind::Button, 5017, "Physical Address", 14, 10, 100, 10, kCheck},
        {ItemKind::Edit, 5018, "", 140, 8, 100, 12, kEdit},
        {ItemKind::Button, 5030, "Logical Device Address", 14, 10, 100, 10, kCheck},
        {ItemKind::Edit, 5031, "", 140, 8, 100, 12, kEdit},
        // Shown.
        {ItemKind::Static, 4966, "Echo Handling of Interface", 14, 10, 120, 8, kChild},
        {ItemKind::ComboBox, 4967, "", 140, 8, 210, 80, kDropList},
        {ItemKind::Static, 5040, "COM Port Settings", 14, 28, 120, 8, kChild},
        {ItemKind::ComboBox, 5041, "", 140, 26, 210, 80, kDropList},
        {ItemKind::Static, 5013, "Maximum Transmission Rate", 14, 46, 120, 8, kChild},
        {ItemKind::ComboBox, 5012, "", 140, 44, 60, 120, kDropList},
        {ItemKind::Static, 5014, "bps (for IEC communication only)", 204, 46, 140, 8, kChild},
        {ItemKind::Button, 5015, "Ignore Transmission Rate Switching", 140, 62, 200, 10, kCheck},
        {ItemKind::Static, 4776, "HDLC Transmit Buffer Size", 14, 82, 120, 8, kChild},
        {ItemKind::Edit, 4774, "", 140, 80, 60, 12, kEdit},
        {ItemKind::Static, 4778, "Bytes", 204, 82, 40, 8, kChild},
        {ItemKind::Static, 5043, "Maximum Number of Attributes per dlms Request", 14, 100, 120, 16, kChild},
        {ItemKind::ComboBox, 5044, "", 140, 98, 60, 120, kDropList},
        {ItemKind::Static, 5045, "Single Request Firmware Releases", 14, 124, 120, 8, kChild},
        {ItemKind::Edit, 4900, "", 140, 122, 210, 12, kEdit},
        {ItemKind::Button, 4976, "Network Delays (e.g. GSM/GPRS, Ethernet)", 7, 142, 350, 100, kGroupBox},
        {ItemKind::Static, 4977, "Initial Delay", 14, 158, 120, 8, kChild},
        {ItemKind::Edit, 4978, "", 140, 156, 60, 12, kEdit},
        {ItemKind::Static, 4979, "ms", 204, 158, 20, 8, kChild},
        {ItemKind::Static, 4981, "IEC and HDLC Timeout", 14, 176, 120, 8, kChild},
        {ItemKind::Edit, 4980, "", 140, 174, 60, 12, kEdit},
        {ItemKind::Static, 4982, "ms (IEC standard value = 1500 ms)", 204, 176, 150, 8, kChild},
        {ItemKind::Static, 4983, "", 14, 194, 336, 40, kChild},
        // Where the system's modem set-up would be: what the program sends
        // the modem.
        {ItemKind::Button, 30409, "Modem", 7, 248, 350, 70, kGroupBox},
        {ItemKind::Static, 30410, "Init String", 14, 264, 120, 8, kChild},
        {ItemKind::Edit, P::ID_MODEM_INIT, "", 140, 262, 150, 12, kEdit},
        {ItemKind::Static, 30412, "Dial Command (the number follows)", 14, 282, 124, 8, kChild},
        {ItemKind::Edit, P::ID_DIAL_COMMAND, "", 140, 280, 60, 12, kEdit},
        {ItemKind::Static, 30414, "Transmission Rate", 14, 300, 120, 8, kChild},
        {ItemKind::ComboBox, P::ID_MODEM_RATE, "", 140, 298, 60, 120, kDropList},
        {ItemKind::Static, 30416, "bps (between the PC and the modem)", 204, 300, 140, 8, kChild},
    };
}

} // namespace

CProtocolsPropertyPage::CProtocolsPropertyPage(CQorOptions* sheet, int readThrough)
    : PersistentPropertyPage(kTemplateId, "Protocols", sheet, CommunicationGroup)
{
    registerPageTemplate(kTemplateId, 364, 325, "Advanced Protocol", items());
    ownCombo(ID_ACCESS_LEVEL, "VAAAccess", "DefaultVAA", 5, false,
             {"[0] Public Access", "[1] Data Collection", "[2] Utility Field Service",
              "[3] Utility Service (Service Menu required)", "[4] Extended Utility Service (Hardware Switch required)",
              "[5] Extended Consumer", "[6] Remote Data Collection", "[7] Remote Service  ",
              "[C] Read Administrator ", "[D] Utility Administrator", "[E] Distributer Service",
              "[F] Manufacturer Access", "[X] User Defined"});
    ownCombo(ID_ECHO, kPages, "PhysicalInterfaceProperty", 0, false,
             {"automatically, according to interface type", "with echo (e.g. optical head)",
              "without echo (e.g. electrical interface)"});
    ownCombo(ID_PARITY, kSerial, "PortParity", 0, false,
             {"8 Bit (8 data bits / no parity)", "9 Bit (8 data bits / even parity)"});
    ownCombo(ID_RATE, kIec, "IEC1107_InitialBaudrate", 300, true, rates());
    ownCombo(ID_MAX_RATE, kPages, "MaxIECBaudrate", 9600, true, rates());
    ownCheck(ID_IGNORE_SWITCHING, kIec, "IEC1107_IgnoreBaudrateSwitching", 0);
    ownCheck(ID_USE_PHYSICAL, kPages, "UsePhysicalDeviceAddess", 0);
    ownEdit(ID_PHYSICAL, kPages, "PhysicalDeviceAddess", false, "");
    ownCheck(ID_USE_LOGICAL, kPages, "UseOwnLogDeviceAddess", 0);
    ownEdit(ID_LOGICAL, kPages, "OwnLogDeviceAddess", false, "");
    ownEdit(ID_FRAME_SIZE, kHdlc, "HDLC_MaxFrameSize", true, "128", 20);
    ownCombo(ID_ENTRIES, kDlms, "MaxShortNameRequestEntries", 45, true, entryCounts());
    ownEdit(ID_SINGLE_REQUEST, kDlms, "NotMultiRequestSWVersions", false, "B08;B09;B10;B11;C06;C07;C08;C09;R41;D42;D43");
    ownEdit(ID_INITIAL_DELAY, kSerial, "InitialDelay", true, "4000");
    ownEdit(ID_TIMEOUT, kIec, "IEC1107_GSMResponseTimeout", true, "4000");
    ownEdit(ID_MODEM_INIT, kSerial, keys::serialComm::kModemInitString, false, SerialCommMgmt::kDefaultModemInitString);
    ownEdit(ID_DIAL_COMMAND, kSerial, keys::serialComm::kModemDialCommand, false,
            SerialCommMgmt::kDefaultModemDialCommand);
    ownCombo(ID_MODEM_RATE, kSerial, keys::serialComm::kModemBaudrate, SerialCommMgmt::kDefaultModemBaudrate, true,
             rates());
    limitNumber(ID_FRAME_SIZE, numberRange::kFrameSize);
    limitNumber(ID_INITIAL_DELAY, numberRange::kMilliseconds);
    limitNumber(ID_TIMEOUT, numberRange::kMilliseconds);
    setHiddenControls({5000, ID_ACCESS_LEVEL, 4973, ID_RATE, ID_USE_PHYSICAL, ID_PHYSICAL, ID_USE_LOGICAL, ID_LOGICAL});
    setReadThroughAll(readThrough != 0);
}

bool CProtocolsPropertyPage::shuntFor(int startProtocol, int echoChoice)
{
    return startProtocol == 2 || (startProtocol == 0 && (echoChoice == 0 || echoChoice == 2));
}

bool CProtocolsPropertyPage::onInitDialog()
{
    PersistentPropertyPage::onInitDialog();
    CString note;
    ResourceMgmt::loadString(note, kNoteText);
    setItemText(ID_NOTE, ui::toUtf8(note));
    ConnectionSettings* settings = session();
    if (!settings) {
        m_startProtocol = static_cast<int>(CAppRegistry().readNumber(kPages, "StartProtocol", 0));
        return true;
    }
    PropertyPagesMgmt* options = settings->getPropertyPagesMgmt();
    m_startProtocol = options->getStartProtocol();
    enableUnlessReadOnly(ID_MAX_RATE, m_startProtocol != 2);
    // With start protocol 2 the rate still shows the session's value, so
    // that the export never carries an empty number.
    boundAt(ID_MAX_RATE)->setControlNumber(options->getMaxIECBaudrate());
    boundAt(ID_ECHO)->setControlNumber(options->getPhysicalInterfaceProperty());
    IEC1107Mgmt* iec = settings->getIEC1107Mgmt();
    boundAt(ID_IGNORE_SWITCHING)->setControlNumber(iec->isIgnoreBaudrateSwitching() ? 1 : 0);
    HDLCMgmt* hdlc = settings->getHDLCMgmt();
    boundAt(ID_TIMEOUT)->setControlNumber(static_cast<int>(hdlc->getGSMReceiveTimeout()));
    boundAt(ID_FRAME_SIZE)->setControlNumber(static_cast<int>(hdlc->getMaxFrameSize()));
    SerialCommMgmt* serial = settings->getSerialCommMgmt();
    boundAt(ID_INITIAL_DELAY)->setControlNumber(static_cast<int>(serial->getInitialDelay()));
    boundAt(ID_PARITY)->setControlNumber(static_cast<int>(serial->getPortParity()));
    boundAt(ID_MODEM_INIT)->setControlText(serial->getModemInitString());
    boundAt(ID_DIAL_COMMAND)->setControlText(serial->getModemDialCommand());
    boundAt(ID_MODEM_RATE)->setControlNumber(serial->getModemBaudrate());
    DLMSMgmt* dlms = settings->getDLMSMgmt();
    boundAt(ID_ENTRIES)->setControlNumber(static_cast<int>(dlms->getMaxShortNameRequestEntries()));
    boundAt(ID_SINGLE_REQUEST)->setControlText(dlms->getNotMultiRequestSWVersions());
    return true;
}

void CProtocolsPropertyPage::beforeSave()
{
    if (!hasWindow())
        return;
    const bool shunt = shuntFor(m_startProtocol, boundAt(ID_ECHO)->getControlNumber());
    if (ConnectionSettings* settings = session()) {
        settings->getIEC1107Mgmt()->setShunt(shunt);
        return;
    }
    if (!persists())
        return;
    // One timeout typed serves all four layers, as in export and session.
    const DWORD timeout = static_cast<DWORD>(boundAt(ID_TIMEOUT)->getControlNumber());
    CAppRegistry store;
    const bool written = store.writeNumber(kHdlc, "HDLC_GSMReceiveTimeout", timeout) &&
                         store.writeNumber("Network", "GSMResponseTimeout", timeout) &&
                         store.writeNumber("Wrapper", "Wrapper_NetworkResponseTimeout", timeout) &&
                         store.writeNumber(kIec, "IEC1107_Shunt", shunt ? 1 : 0);
    if (!written)
        noteSaveFailure();
}

void CProtocolsPropertyPage::onOK()
{
    PersistentPropertyPage::onOK();
    if (hasWindow())
        applyToSession();
}

void CProtocolsPropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, kPages, true);
    writeBound(out, ID_MAX_RATE, true);
    writeBound(out, ID_ECHO, true);
    writeSectionLine(out, kDlms, true);
    writeBound(out, ID_ENTRIES, true);
    writeBound(out, ID_SINGLE_REQUEST, false);
    writeSectionLine(out, kIec, true);
    writeBound(out, ID_TIMEOUT, true);
    writeBound(out, ID_IGNORE_SWITCHING, true);
    const CString timeout = boundText(ID_TIMEOUT);
    writeSectionLine(out, kHdlc, true);
    writeValueLine(out, "HDLC_GSMReceiveTimeout", true, timeout);
    writeBound(out, ID_FRAME_SIZE, true);
    writeSectionLine(out, "Network", true);
    writeValueLine(out, "GSMResponseTimeout", true, timeout);
    writeSectionLine(out, "Wrapper", true);
    writeValueLine(out, "Wrapper_NetworkResponseTimeout", true, timeout);
    writeSectionLine(out, kSerial, true);
    writeBound(out, ID_INITIAL_DELAY, true);
    writeBound(out, ID_PARITY, true);
    writeBound(out, ID_MODEM_INIT, false);
    writeBound(out, ID_DIAL_COMMAND, false);
    writeBound(out, ID_MODEM_RATE, true);
}

bool CProtocolsPropertyPage::validate()
{
    if (!PersistentPropertyPage::validate())
        return false;
    for (int id : {ID_MODEM_INIT, ID_DIAL_COMMAND}) {
        if (!hasWindow() || !changedByUser(id))
            continue;
        if (!platform::isModemCommand(ui::toCp1252(getItem(id)->getText())))
            return refuseField(id, kModemCommandText);
    }
    return true;
}
