#include "comm/physical/NetworkTraceMask.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "platform/DataProtection.h"

namespace {

constexpr BYTE kAarqTag = 0x60;
constexpr BYTE kCallingAuthenticationValue = 0xAC;
constexpr BYTE kProtocolVersion = 0x80;
constexpr BYTE kApplicationContextName = 0xA1;
constexpr BYTE kSoh = 0x01;
constexpr BYTE kStx = 0x02;
constexpr BYTE kEtx = 0x03;
constexpr BYTE kEot = 0x04;
constexpr BYTE kHdlcFlag = 0x7E;
constexpr BYTE kHdlcFormatType = 0xA0;
constexpr std::size_t kHdlcMaxAddressOctets = 4;

// The first octets of the DLMS services that carry data, by the way they go.
constexpr BYTE kSentDataServices[] = {0xC1, 0xC3, 0x06};     // set, action, write request
constexpr BYTE kReceivedDataServices[] = {0xC4, 0xC7, 0x0C}; // get, action, read response

std::atomic<int> g_sentInFlight{0};
std::atomic<int> g_receivedInFlight{0};

// The messages on their way out whose pieces carry a secret.
std::atomic<int> g_messagesInFlight{0};
std::mutex g_messagesMutex;
std::vector<const NetworkTraceMask::MessageInFlight::Pieces*> g_messages;

// Past an HDLC address from pos: octets up to the one with bit 0 set.
bool skipHdlcAddress(const BYTE* data, std::size_t end, std::size_t& pos)
{
    for (std::size_t n = 0; n < kHdlcMaxAddressOctets && pos < end; ++n)
        if ((data[pos++] & 0x01) != 0)
            return true;
    return false;
}

// The information field [from, to) of the HDLC frame whose opening flag is
// at i, when the whole frame lies in the block.
bool hdlcInformationField(const BYTE* data, std::size_t size, std::size_t i, std::size_t& from, std::size_t& to)
{
    if (size - i < 3 || data[i] != kHdlcFlag || (data[i + 1] & 0xF0) != kHdlcFormatType)
        return false;
    const std::size_t length = (static_cast<std::size_t>(data[i + 1] & 0x07) << 8) | data[i + 2];
    if (length > size - i - 1)
        return false;
    const std::size_t end = i + 1 + length;
    std::size_t pos = i + 3;
    if (!skipHdlcAddress(data, end, pos) || !skipHdlcAddress(data, end, pos))
        return false;
    pos += 3; // control and header check
    if (end < 2 || pos >= end - 2)
        return false;
    from = pos;
    to = end - 2;
    return true;
}

// Hides what the message hides wherever the block's octets [from, to) are
// one of its pieces; whether they are.
bool maskPiece(const BYTE* data, std::size_t from, std::size_t to,
               const NetworkTraceMask::MessageInFlight::Pieces& message, std::vector<bool>& secret)
{
    const auto begin = message.message.begin();
    const auto end = message.message.end();
    bool found = false;
    for (auto at = std::search(begin, end, data + from, data + to); at != end && from < to;
         at = std::search(at + 1, end, data + from, data + to)) {
        found = true;
        const auto offset = static_cast<std::size_t>(at - begin);
        for (std::size_t k = 0; k < to - from; ++k)
            if (message.secret[offset + k])
                secret[from + k] = true;
    }
    return found;
}

// Hides what the message hides wherever the whole message lies in the
// block (behind a wrapper header); whether it does.
bool maskWholeMessage(const BYTE* data, std::size_t size, const NetworkTraceMask::MessageInFlight::Pieces& message,
                      std::vector<bool>& secret)
{
    const std::size_t length = message.message.size();
    if (length == 0 || length > size)
        return false;
    bool found = false;
    for (const BYTE* at = std::search(data, data + size, message.message.begin(), message.message.end());
         at != data + size; at = std::search(at + 1, data + size, message.message.begin(), message.message.end())) {
        found = true;
        const auto offset = static_cast<std::size_t>(at - data);
        for (std::size_t k = 0; k < length; ++k)
            if (message.secret[k])
                secret[offset + k] = true;
    }
    return found;
}

void maskMessagesInFlight(const BYTE* data, std::size_t size, std::vector<bool>& secret)
{
    if (g_messagesInFlight.load() == 0 || size == 0)
        return;
    std::lock_guard<std::mutex> lock(g_messagesMutex);
    for (const NetworkTraceMask::MessageInFlight::Pieces* message : g_messages) {
        bool found = maskPiece(data, 0, size, *message, secret);
        found = maskWholeMessage(data, size, *message, secret) || found;
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t from = 0;
            std::size_t to = 0;
            if (hdlcInformationField(data, size, i, from, to))
                found = maskPiece(data, from, to, *message, secret) || found;
        }
        if (!found && message->hideWhereNoPiece)
            std::fill(secret.begin(), secret.end(), true);
    }
}

// Whether a service's APDU can begin at i: the block's first octet, behind
// an LLC header or behind a wrapper header. Anywhere else the octet may be
// one of the secret's own.
bool apduCanBeginAt(const BYTE* data, std::size_t i)
{
    if (i == 0)
        return true;
    if (i >= 3 && data[i - 3] == 0xE6 && (data[i - 2] == 0xE6 || data[i - 2] == 0xE7) && data[i - 1] == 0x00)
        return true;
    return i == 8 && data[0] == 0x00 && data[1] == 0x01;
}

// Hides the data of the service that carries a secret in flight: from its
// first octet on, the whole block where none begins in it.
void maskInFlight(const BYTE* data, std::size_t size, TraceWay way, std::vector<bool>& secret)
{
    const BYTE* first = way == TraceWay::Sent ? std::begin(kSentDataServices) : std::begin(kReceivedDataServices);
    const BYTE* last = way == TraceWay::Sent ? std::end(kSentDataServices) : std::end(kReceivedDataServices);
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i)
        if (std::find(first, last, data[i]) != last && apduCanBeginAt(data, i)) {
            start = i;
            break;
        }
    std::fill(secret.begin() + static_cast<std::ptrdiff_t>(start), secret.end(), true);
}

// A BER length at pos; false when it is not a form an AARQ uses or runs past
// the end.
bool readLength(const BYTE* data, std::size_t size, std::size_t& pos, std::size_t& length)
{
    if (pos >= size)
        return false;
    const BYTE first = data[pos++];
    if (first < 0x80) {
        length = first;
        return true;
    }
    const std::size_t count = first & 0x7F;
    if (count == 0 || count > 2 || size - pos < count)
        return false;
    length = 0;
    for (std::size_t i = 0; i < count; ++i)
        length = (length << 8) | data[pos++];
    return true;
}

// Hides the AC element's value of an AARQ that starts at start. The APDU may
// be cut off by the end of the block: what is there is still walked.
void maskAarq(const BYTE* data, std::size_t size, std::size_t start, std::vector<bool>& secret)
{
    std::size_t pos = start + 1;
    std::size_t apduLength = 0;
    if (!readLength(data, size, pos, apduLength))
        return;
    // Every AARQ begins with the protocol version or the context name.
    if (pos >= size || (data[pos] != kProtocolVersion && data[pos] != kApplicationContextName))
        return;
    const std::size_t end = apduLength < size - pos ? pos + apduLength : size;
    while (pos < end) {
        const BYTE tag = data[pos++];
        std::size_t length = 0;
        if (!readLength(data, size, pos, length))
            return;
        const std::size_t valueEnd = length < size - pos ? pos + length : size;
        if (tag == kCallingAuthenticationValue)
            for (std::size_t i = pos; i < valueEnd; ++i)
                secret[i] = true;
        pos = valueEnd;
    }
}

// Hides the data of SOH c d STX address "(" data ")" ETX BCC of a command
// whose data are a secret, from the first "(" to the last ")", and the block
// check after it, which tells about them. Without brackets everything up to
// the ETX is hidden. Bit 7 may carry the software parity.
void maskSecretCommand(const BYTE* data, std::size_t size, std::size_t start, std::vector<bool>& secret)
{
    auto at = [&](std::size_t i) { return static_cast<BYTE>(data[i] & 0x7F); };
    if (size - start < 4 || !NetworkTraceMask::isSecretCommand(at(start + 1), at(start + 2)) ||
        at(start + 3) != kStx)
        return;
    std::size_t end = start + 4;
    while (end < size && at(end) != kEtx && at(end) != kEot)
        ++end;
    std::size_t from = start + 4;
    std::size_t to = end;
    const std::size_t open = std::find_if(data + from, data + end, [](BYTE c) { return (c & 0x7F) == '('; }) - data;
    if (open < end) {
        from = open + 1;
        for (std::size_t i = end; i > from; --i)
            if (at(i - 1) == ')') {
                to = i - 1;
                break;
            }
    }
    for (std::size_t i = from; i < to; ++i)
        secret[i] = true;
    if (end + 1 < size)
        secret[end + 1] = true;
}

// The check sequence of an HDLC frame tells about the information it
// covers: hidden where a secret lies in the frame's information field (a
// short secret, such as a PIN, could be worked out from it).
void maskFrameChecks(const BYTE* data, std::size_t size, std::vector<bool>& secret)
{
    for (std::size_t i = 0; i < size; ++i) {
        std::size_t from = 0;
        std::size_t to = 0;
        if (!hdlcInformationField(data, size, i, from, to))
            continue;
        if (std::find(secret.begin() + static_cast<std::ptrdiff_t>(from),
                      secret.begin() + static_cast<std::ptrdiff_t>(to), true) != secret.begin() + static_cast<std::ptrdiff_t>(to))
            secret[to] = secret[to + 1] = true;
    }
}

} // namespace

bool NetworkTraceMask::isSecretCommand(BYTE letter, BYTE digit)
{
    // P0 carries the meter's challenge, not a secret.
    return (letter == 'P' && digit >= '1' && digit <= '9') || (letter == 'W' && digit == '5');
}

NetworkTraceMask::SecretInFlight::SecretInFlight(bool sent, bool received) : m_sent(sent), m_received(received)
{
    if (m_sent)
        ++g_sentInFlight;
    if (m_received)
        ++g_receivedInFlight;
}

NetworkTraceMask::SecretInFlight::~SecretInFlight()
{
    if (m_sent)
        --g_sentInFlight;
    if (m_received)
        --g_receivedInFlight;
}

NetworkTraceMask::MessageInFlight::MessageInFlight(const ByteArray& message, const std::vector<bool>* secret)
{
    m_pieces.secret = findSecrets(message.data(), message.size(), TraceWay::Sent, false);
    if (secret != nullptr && secret->size() == message.size()) {
        for (std::size_t i = 0; i < message.size(); ++i)
            if ((*secret)[i])
                m_pieces.secret[i] = true;
        m_pieces.hideWhereNoPiece = true;
    }
    if (std::find(m_pieces.secret.begin(), m_pieces.secret.end(), true) == m_pieces.secret.end())
        return;
    m_pieces.message = message;
    std::lock_guard<std::mutex> lock(g_messagesMutex);
    g_messages.push_back(&m_pieces);
    ++g_messagesInFlight;
    m_held = true;
}

NetworkTraceMask::MessageInFlight::~MessageInFlight()
{
    if (!m_held)
        return;
    std::lock_guard<std::mutex> lock(g_messagesMutex);
    g_messages.erase(std::find(g_messages.begin(), g_messages.end(), &m_pieces));
    --g_messagesInFlight;
}

bool NetworkTraceMask::isSecretInFlight(TraceWay way)
{
    return (way == TraceWay::Sent ? g_sentInFlight : g_receivedInFlight).load() > 0;
}

std::vector<bool> NetworkTraceMask::findSecrets(const BYTE* data, std::size_t size, TraceWay way)
{
    return findSecrets(data, size, way, isSecretInFlight(way));
}

std::vector<bool> NetworkTraceMask::findSecrets(const BYTE* data, std::size_t size, TraceWay way, bool inFlight)
{
    std::vector<bool> secret(size, false);
    if (!data)
        return secret;
    if (inFlight)
        maskInFlight(data, size, way, secret);
    if (way == TraceWay::Sent)
        maskMessagesInFlight(data, size, secret);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == kAarqTag)
            maskAarq(data, size, i, secret);
        else if ((data[i] & 0x7F) == kSoh)
            maskSecretCommand(data, size, i, secret);
    }
    maskFrameChecks(data, size, secret);
    return secret;
}

CString NetworkTraceMask::toTraceText(const ByteArray& octets, TraceWay way)
{
    return toTraceText(octets, way, isSecretInFlight(way));
}

CString NetworkTraceMask::toTraceText(const ByteArray& octets, TraceWay way, bool inFlight)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const std::vector<bool> secret = findSecrets(octets.data(), octets.size(), way, inFlight);
    std::string text(2 * octets.size(), '*');
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (!secret[i]) {
            text[2 * i] = kDigits[octets[i] >> 4];
            text[2 * i + 1] = kDigits[octets[i] & 0x0F];
        }
    }
    return CString(std::move(text));
}

CString NetworkTraceMask::toMaskedText(const ByteArray& octets, TraceWay way, CString (*show)(BYTE octet))
{
    const std::vector<bool> secret = findSecrets(octets.data(), octets.size(), way);
    CString text;
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (!secret[i])
            text += show(octets[i]);
        else if (i == 0 || !secret[i - 1])
            text += platform::MASKED_SECRET_TEXT;
    }
    return text;
}
