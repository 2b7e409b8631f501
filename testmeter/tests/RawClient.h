/*
 * Builds request APDUs as plain octet vectors and sends them through one virtual exchange(), which
 * each kind of connection implements for its own framing. RawClient::get and RawClient::read work
 * on top of exchange(): they send a request, follow the meter's blocks by sending back each
 * block's number, and hand out the bare encoded value. Connections are opened in the constructors,
 * so connected() has to be checked before the first exchange. Failures come back as empty vectors
 * rather than exceptions. The caller associates with aarq() before asking for data and may end
 * with kRelease.
 */
#pragma once
// A client of the test meter that sends APDUs built by hand: over a wrapper
// socket of its own, or through our HDLC client station, or our IEC client
// in mode E and then HDLC; on TCP or on the meter's pseudo-terminal. Long
// answers are gathered block by block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "comm/physical/NetworkInterface.h"
#include "comm/physical/NetworkMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "platform/Socket.h"
#include "testmeter/Axdr.h"
#include "testmeter/TestMeter.h"

namespace testmeter::client {

// Milliseconds that one socket call or HDLC receive may wait, so that a silent meter fails a test
// instead of hanging it.
constexpr DWORD kHangMs = 10000;

// Takes head by value: the caller's vector stays as it was, and a braced list can stand on either
// side.
inline ByteArray joined(ByteArray head, const ByteArray& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

inline ByteArray obisOctets(const Obis& name) { return ByteArray(name.begin(), name.end()); }

// The association request: logical or short names, the low-level password
// when one is given, the conformance and receive size proposed.
inline ByteArray aarq(bool shortNames, const std::string& password = "", DWORD proposed = 0xFFFFFF,
                      WORD receiveSize = 0xFFFF)
{
    // The application context name: an object identifier of seven octets whose last one selects
    // the referencing, 1 for logical and 2 for short names.
    ByteArray body{0xA1, 0x09, 0x06, 0x07, 0x60, 0x85, 0x74, 0x05, 0x08, 0x01, static_cast<BYTE>(shortNames ? 2 : 1)};
    if (!password.empty()) {
        // Announces authentication, names the low-level mechanism, then opens the password field.
        // Both lengths count from the password: "wrong" has five characters, which gives AC 07 80
        // 05.
        body = joined(body, {0x8A, 0x02, 0x07, 0x80, 0x8B, 0x07, 0x60, 0x85, 0x74, 0x05, 0x08, 0x02, 0x01, 0xAC,
                             static_cast<BYTE>(password.size() + 2), 0x80, static_cast<BYTE>(password.size())});
        body.insert(body.end(), password.begin(), password.end());
    }
    // The initiate request, always 14 octets: DLMS version 6, three octets of conformance and two
    // of receive size, high octet first. A proposal of 0x007E1F goes out as 00 7E 1F.
    const ByteArray initiate{0x01, 0x00, 0x00, 0x00, 0x06, 0x5F, 0x1F, 0x04, 0x00,
                             static_cast<BYTE>(proposed >> 16), static_cast<BYTE>(proposed >> 8),
                             static_cast<BYTE>(proposed), static_cast<BYTE>(receiveSize >> 8),
                             static_cast<BYTE>(receiveSize)};
    body = joined(body, {0xBE, static_cast<BYTE>(initiate.size() + 2), 0x04, static_cast<BYTE>(initiate.size())});
    body = joined(body, initiate);
    // The length is a single octet, and BER's short form ends at 127. Without a password the body
    // is 11 + 4 + 14 = 29 octets (0x1D); a password adds 17 and its own length, so it may have at
    // most 81 characters.
    return joined({0x60, static_cast<BYTE>(body.size())}, body);
}

// A get of one attribute, with invoke id and priority fixed at C1. The selection is appended as it
// is given, so it must already hold the encoded access selector and its parameters.
inline ByteArray getRequest(WORD classId, const Obis& name, BYTE attribute, const ByteArray& selection = {})
{
    ByteArray apdu{0xC0, 0x01, 0xC1, static_cast<BYTE>(classId >> 8), static_cast<BYTE>(classId)};
    apdu = joined(apdu, obisOctets(name));
    apdu.push_back(attribute);
    if (selection.empty())
        apdu.push_back(0x00);
    else
        apdu = joined(joined(apdu, {0x01}), selection);
    return apdu;
}

// The value must be encoded already, type tag included. The 00 before it says that there is no
// selective access.
inline ByteArray setRequest(WORD classId, const Obis& name, BYTE attribute, const ByteArray& value)
{
    ByteArray apdu{0xC1, 0x01, 0xC1, static_cast<BYTE>(classId >> 8), static_cast<BYTE>(classId)};
    apdu = joined(apdu, obisOctets(name));
    apdu.insert(apdu.end(), {attribute, 0x00});
    return joined(apdu, value);
}

// A read of one variable by its two-octet short name; name 0x0208 gives 05 01 02 02 08.
inline ByteArray readRequest(WORD name) { return {0x05, 0x01, 0x02, static_cast<BYTE>(name >> 8), static_cast<BYTE>(name)}; }

// One name, then a list of one value, hence the second count of 01 after the name. The value must
// be encoded already.
inline ByteArray writeRequest(WORD name, const ByteArray& value)
{
    return joined({0x06, 0x01, 0x02, static_cast<BYTE>(name >> 8), static_cast<BYTE>(name), 0x01}, value);
}

// A release request with the reason "normal".
inline const ByteArray kRelease{0x62, 0x03, 0x80, 0x01, 0x00};

// One client of the meter's line.
class RawClient {
public:
    // Virtual because connectTo() hands clients out as RawClient pointers, and deleting one must
    // run the derived destructor that closes the link.
    virtual ~RawClient() = default;
    // The answer to the APDU; empty when none came.
    virtual ByteArray exchange(const ByteArray& apdu) = 0;
    bool connected() const { return m_connected; }

    // A get's value: the data after the normal answer, or the blocks' raw
    // data joined; empty with the data-access result in `refused`.
    ByteArray get(WORD classId, const Obis& name, BYTE attribute, const ByteArray& selection = {},
                  BYTE* refused = nullptr, int* blocks = nullptr)
    {
        ByteArray answer = exchange(getRequest(classId, name, attribute, selection));
        ByteArray value;
        int count = 0;
        // A get response with a data block: octet 3 is the last-block flag, 4 to 7 the block
        // number, 8 the choice between raw data and an error, and a length with the raw octets
        // follows. The size test keeps these fixed octets within the answer.
        while (answer.size() > 8 && answer[0] == 0xC4 && answer[1] == 0x02) {
            ++count;
            const bool last = answer[3] != 0;
            const ByteArray number(answer.begin() + 4, answer.begin() + 8);
            OctetReader reader(answer.data() + 9, answer.size() - 9);
            if (answer[8] != 0x00)
                break;
            const ByteArray raw = reader.octets(reader.length());
            value.insert(value.end(), raw.begin(), raw.end());
            if (last) {
                answer.clear();
                break;
            }
            // Sends back the number just received, which acknowledges that block and asks for the
            // one after it. After block 1 the request is C0 02 C1 00 00 00 01.
            answer = exchange(joined({0xC0, 0x02, 0xC1}, number));
        }
        if (blocks != nullptr)
            *blocks = count;
        if (count > 0)
            return value;
        // A normal answer with data: C4 01 C1 00 02 02 ... returns the octets from 02 02 on, the
        // same form that joined blocks have.
        if (answer.size() > 4 && answer[0] == 0xC4 && answer[1] == 0x01 && answer[3] == 0x00)
            return ByteArray(answer.begin() + 4, answer.end());
        // A refusal has exactly five octets, C4 01 C1 01 and the result. Any other answer leaves
        // `refused` untouched, so the caller should give it a starting value.
        if (refused != nullptr && answer.size() == 5)
            *refused = answer[4];
        return ByteArray();
    }
    // A short-name read's value, block by block; empty with the
    // data-access error in `refused`.
    ByteArray read(const ByteArray& request, BYTE* refused = nullptr, int* blocks = nullptr)
    {
        ByteArray answer = exchange(request);
        ByteArray raw;
        int count = 0;
        // A read response with one result that is a data block: octet 3 is the last-block flag, 4
        // and 5 the block number, then a length and the raw octets.
        while (answer.size() > 6 && answer[0] == 0x0C && answer[1] == 0x01 && answer[2] == 0x02) {
            ++count;
            const bool last = answer[3] != 0;
            OctetReader reader(answer.data() + 6, answer.size() - 6);
            const ByteArray part = reader.octets(reader.length());
            raw.insert(raw.end(), part.begin(), part.end());
            if (last)
                break;
            // Asks for the next block by the number of the one received; after block 1 that is 05
            // 01 05 00 01.
            answer = exchange({0x05, 0x01, 0x05, answer[4], answer[5]});
        }
        if (blocks != nullptr)
            *blocks = count;
        // The blocks' raw data is the list of results: one, of data.
        const ByteArray results = count > 0 ? joined({0x0C}, raw) : answer;
        // With 0C put back in front, gathered blocks look like an answer that came whole, so one
        // check serves both: 0C 01 00 precedes data, and 0C 01 01 with an error octet makes the
        // four octets of a refusal.
        if (results.size() > 3 && results[0] == 0x0C && results[1] == 0x01 && results[2] == 0x00)
            return ByteArray(results.begin() + 3, results.end());
        if (refused != nullptr && results.size() == 4)
            *refused = results[3];
        return ByteArray();
    }

protected:
    // Set by the derived constructors and not updated afterwards, so it tells whether the opening
    // worked, not whether the line still stands.
    bool m_connected = false;
};

// The wrapper on a socket of the test's own.
class WrapperClient : public RawClient {
public:
    WrapperClient(int port, int client) : m_client(client)
    {
        m_connected = m_socket.connect("127.0.0.1", port, kHangMs);
    }
    ByteArray exchange(const ByteArray& apdu) override
    {
        // The wrapper header: version 1, source port, destination port 1 and the APDU's length,
        // two octets each. Only the low octet of the client is filled in, so it must be below 256.
        // A five-octet release from client 16 goes out behind 00 01 00 10 00 01 00 05.
        ByteArray message{0x00, 0x01, 0x00, static_cast<BYTE>(m_client), 0x00, 0x01,
                          static_cast<BYTE>(apdu.size() >> 8), static_cast<BYTE>(apdu.size())};
        message = joined(message, apdu);
        if (!m_socket.send(message.data(), message.size(), kHangMs))
            return ByteArray();
        // The header is read alone first, because its last two octets tell how much is still to
        // come.
        const ByteArray header = receive(8);
        if (header.size() < 8)
            return ByteArray();
        return receive((static_cast<std::size_t>(header[6]) << 8) | header[7]);
    }

private:
    // Gathers exactly `count` octets over as many receives as it takes, since TCP may deliver a
    // message in pieces. It returns fewer when a receive fails, times out or finds the line
    // closed; the time limit holds for each receive, not for the sum.
    ByteArray receive(std::size_t count)
    {
        ByteArray octets;
        while (octets.size() < count) {
            BYTE buffer[4096];
            std::size_t n = 0;
            // Asks for no more than is missing, so octets of a following message stay in the
            // socket.
            if (!m_socket.receive(buffer, std::min(sizeof buffer, count - octets.size()), kHangMs, n) || n == 0)
                break;
            octets.insert(octets.end(), buffer, buffer + n);
        }
        return octets;
    }

    platform::Socket m_socket;
    int m_client;
};

// The station settings that the direct HDLC client and the mode E client have in common; the
// client number becomes the source address, and the meter is addressed at upper address 1 without
// a lower one.
inline void configureClientStation(HDLCMgmt& settings, int client)
{
    settings.setSrcUpperMACAddress(static_cast<WORD>(client));
    settings.setDestUpperMACAddress(1);
    settings.setLowerMACUsed(false);
    settings.setReceiveTimeout(kHangMs);
    settings.setKeepAlive(0x7FFFFFFF);
    settings.setResponseTime(0);
}

// Requests behind the LLC header through a layer of ours that opens a link
// and exchanges octets: our HDLC client station, or our IEC client after
// mode E.
template <class Layer>
ByteArray exchangeThrough(Layer& layer, const ByteArray& apdu)
{
    ByteArray request = joined({0xE6, 0xE6, 0x00}, apdu);
    ByteArray response;
    layer.sendReceive(&request, &response);
    // The answer has a three-octet LLC header of its own, cut off by length without comparing it;
    // anything shorter counts as no answer.
    if (layer.hasError() || response.size() < 3)
        return ByteArray();
    return ByteArray(response.begin() + 3, response.end());
}

// Our HDLC client station, on TCP or the meter's pseudo-terminal.
class HdlcClient : public RawClient {
public:
    // proposedInfoLength: what the SNRM proposes both ways (128 proposes
    // nothing).
    HdlcClient(const TestMeter& meter, int client, WORD proposedInfoLength = 128)
        : m_serial(meter.device().c_str(), false, false)
    {
        configureClientStation(m_settings, client);
        m_settings.setMaxFrameSize(proposedInfoLength);
        if (meter.config().line == LineKind::Pty) {
            auto serial = std::make_unique<SerialAsynchInterface>(meter.device().c_str(), true, false, false, &m_serial);
            serial->setBaudrate(9600);
            m_line = std::move(serial);
        } else {
            m_network.setServerIP("127.0.0.1");
            m_network.setPortNumber(meter.port());
            m_network.setGSMResponseTimeout(0);
            m_line = std::make_unique<NetworkInterface>(false, &m_network, false);
        }
        m_station = std::make_unique<HDLC_Interface>(m_line.get(), false, false, &m_settings);
        m_station->open();
        // An opening that fails does not throw; it shows only here.
        m_connected = !m_station->hasError();
    }
    ~HdlcClient() override
    {
        // The station is closed and destroyed while m_line and the settings it was given still
        // exist.
        m_station->close(true);
        m_station.reset();
    }
    ByteArray exchange(const ByteArray& apdu) override { return exchangeThrough(*m_station, apdu); }
    HDLC_Implementation& engine() { return *m_station->getImplementation(); }

private:
    // The settings stand before m_line and m_station, which are given pointers to them. Members
    // are destroyed in reverse order, so keep the settings first.
    HDLCMgmt m_settings{false, false};
    NetworkMgmt m_network{false};
    SerialCommMgmt m_serial;
    std::unique_ptr<SerialPhysicalInterface> m_line;
    std::unique_ptr<HDLC_Interface> m_station;
};

// Our IEC client: mode E, then HDLC.
class ModeEClient : public RawClient {
public:
    ModeEClient(const TestMeter& meter, int client) : m_serial(meter.device().c_str(), false, false)
    {
        configureClientStation(m_hdlc, client);
        m_iec.setReactionTime(20);
        m_iec.setResponseTimeout(1000);
        m_iec.setMaxRetrys(2);
        if (meter.config().line == LineKind::Pty) {
            // The settings form a chain from IEC through the physical line to HDLC: the serial
            // settings are the middle link here, the network settings on TCP.
            m_iec.setNext(&m_serial);
            m_serial.setNext(&m_hdlc);
        } else {
            m_network.setServerIP("127.0.0.1");
            m_network.setPortNumber(meter.port());
            m_network.setGSMResponseTimeout(0);
            m_iec.setIPComm(true);
            m_iec.setIPParity(false);
            m_iec.setNext(&m_network);
            m_network.setNext(&m_hdlc);
        }
        m_layer = std::make_unique<IEC1107_Interface>(meter.device().c_str(), false, false, &m_iec);
        m_layer->openModeE();
        m_connected = !m_layer->hasError();
        // Puts the layer's error texts into the test's output. The constructor still completes,
        // and the caller sees connected() return false.
        if (!m_connected)
            ADD_FAILURE() << m_layer->getAllErrorTexts().GetString();
    }
    ~ModeEClient() override
    {
        m_layer->close(true);
        m_layer.reset();
    }
    ByteArray exchange(const ByteArray& apdu) override { return exchangeThrough(*m_layer, apdu); }
    IEC1107_Interface& layer() { return *m_layer; }

private:
    HDLCMgmt m_hdlc{false, false};
    NetworkMgmt m_network{false};
    SerialCommMgmt m_serial;
    IEC1107Mgmt m_iec{false, false};
    // Last of the members, because it is given a pointer to m_iec, whose chain leads to the
    // settings above.
    std::unique_ptr<IEC1107_Interface> m_layer;
};

// The client of the meter's transport.
inline std::unique_ptr<RawClient> connectTo(const TestMeter& meter, int client)
{
    // The meter must already be running, since the constructors connect at once. There is no
    // default case, so a compiler can warn when a new transport is not handled here.
    switch (meter.config().transport) {
    case Transport::Wrapper: return std::make_unique<WrapperClient>(meter.port(), client);
    case Transport::Hdlc: return std::make_unique<HdlcClient>(meter, client);
    case Transport::ModeE: return std::make_unique<ModeEClient>(meter, client);
    }
    return nullptr;
}

} // namespace testmeter::client
