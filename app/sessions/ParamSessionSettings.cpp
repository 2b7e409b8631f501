#include "app/sessions/ParamSessionSettings.h"

#include "app/sessions/ParamSession.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/link/wrapper/WrapperMgmt.h"
#include "comm/link/wrapper/Wrapper_Interface.h"
#include "comm/physical/Modem.h"
#include "comm/physical/NetworkMgmt.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_Interface.h"

namespace {

constexpr std::uint32_t kValueBuckets = 1009;

struct AccessLevelOfAddress {
    int address;
    int level;
};
constexpr AccessLevelOfAddress kAccessLevels[] = {
    {16, 0}, {17, 5}, {18, 6}, {19, 7}, {22, 10}, {32, 1}, {48, 2},
    {64, 3}, {80, 4}, {96, 12}, {97, 13}, {100, 14}, {104, 15},
};

} // namespace

ParamSessionSettings::ParamSessionSettings()
    : m_hdlc(new HDLCMgmt(false, false)), m_iec(new IEC1107Mgmt(false, false)), m_dlms(new DLMSMgmt(false)),
      m_serial(new SerialCommMgmt(CString(), false, false)), m_network(new NetworkMgmt(false)),
      m_values(kValueBuckets), m_wrapper(new WrapperMgmt(false))
{
}

ParamSessionSettings::~ParamSessionSettings()
{
    m_values.deleteAll();
    m_wrapper.reset();
    m_network.reset();
    m_serial.reset();
    m_dlms.reset();
    m_iec.reset();
    m_hdlc.reset();
}

void ParamSessionSettings::linkSettingsChain()
{
    // The IEC settings lead to their line in either case: an IEC session
    // starts there.
    m_iec->setNext(m_hdlc.get());
    m_hdlc->setNext(m_iec->isIPComm() ? static_cast<BaseManagement*>(m_network.get()) : m_serial.get());
    m_wrapper->setNext(m_wrapper->isIPComm() ? static_cast<BaseManagement*>(m_network.get()) : m_serial.get());
    m_dlms->setNext(m_dlms->isWithHDLC() ? static_cast<BaseManagement*>(m_iec.get()) : m_wrapper.get());
}

bool ParamSessionSettings::matchesSession(ParamSession* session, bool iecRequested) const
{
    if (!session)
        return true;
    const int kind = session->getSessionType();
    if (kind != ParamSession::KIND_IEC && iecRequested)
        return false;

    auto hdlcMatches = [&]() {
        HDLC_Interface* hdlc = session->getHDLCInterface();
        if (!hdlc)
            return true;
        const HDLCMgmt& running = hdlc->getHDLCMgmt();
        if (running.getSrcUpperMACAddress() != m_hdlc->getSrcUpperMACAddress() ||
            running.getDestUpperMACAddress() != m_hdlc->getDestUpperMACAddress() ||
            running.getLowerMACUsed() != m_hdlc->getLowerMACUsed())
            return false;
        return !m_hdlc->getLowerMACUsed() || running.getDestLowerMACAddress() == m_hdlc->getDestLowerMACAddress();
    };

    bool matches = true;
    if (kind == ParamSession::KIND_IEC) {
        if (IEC1107_Interface* iec = session->getIECInterface()) {
            const IEC1107Mgmt& running = iec->getIEC1107Mgmt();
            matches = running.getLogDeviceAddress() == m_iec->getLogDeviceAddress() &&
                      (!m_iec->isDeviceAddressUsed() || running.getDeviceAddress() == m_iec->getDeviceAddress());
        }
    } else if (DLMS_Interface* dlms = session->getDLMSInterface()) {
        const bool withHdlc = dlms->getDLMSMgmt().isWithHDLC();
        if (withHdlc != m_dlms->isWithHDLC()) {
            matches = false;
        } else if (withHdlc) {
            matches = hdlcMatches();
        } else if (Wrapper_Interface* wrapper = session->getWrapperInterface()) {
            const WrapperMgmt* running = wrapper->getWrapperMgmt();
            matches = running->getSrcPort() == m_wrapper->getSrcPort() && running->getDestPort() == m_wrapper->getDestPort();
        }
    } else {
        matches = hdlcMatches();
    }

    // A modem session must have dialled the profile's number ("T" is the
    // dial string's tone prefix).
    if (matches && session->isModemSession())
        if (Modem* modem = session->getModem()) {
            const CString dialled = modem->getDialString();
            matches = !m_phoneNumber.IsEmpty() && (dialled == m_phoneNumber || dialled == "T" + m_phoneNumber);
        }
    return matches;
}

int ParamSessionSettings::getAccessLevel(int clientAddress) const
{
    if (clientAddress == -1)
        clientAddress = m_dlms->isWithHDLC() ? m_hdlc->getSrcUpperMACAddress() : m_wrapper->getSrcPort();
    for (const AccessLevelOfAddress& entry : kAccessLevels)
        if (entry.address == clientAddress)
            return entry.level;
    return kUnknownAccessLevel;
}

CString ParamSessionSettings::getPortName() const { return m_serial->getPortName(); }

CString ParamSessionSettings::getValue(const CString& name) const
{
    CString* text = nullptr;
    return m_values.lookup(StringKey(name), text) && text ? *text : CString();
}

void ParamSessionSettings::setValue(const CString& name, const CString& text)
{
    CString* present = nullptr;
    if (m_values.lookup(StringKey(name), present) && present) {
        *present = text;
        return;
    }
    m_values.setAt(StringKey(name), new CString(text));
}
