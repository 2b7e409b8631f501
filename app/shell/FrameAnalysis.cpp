#include "app/shell/FrameAnalysis.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "base/Conversion.h"
#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/physical/NetworkTraceMask.h"
#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/DLMS_TestInterface.h"
#include "dlms/client/DLMS_TraceSecrets.h"
#include "platform/DataProtection.h"

namespace analysers {

namespace {

std::string capped(const std::string& text)
{
    return text.size() > kMaxInputChars ? text.substr(0, kMaxInputChars) : text;
}

void eraseAll(std::string& text, const std::string& what)
{
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at))
        text.erase(at, what.size());
}

std::string number(unsigned long value)
{
    return std::to_string(value);
}

void addRow(std::string& out, const std::string& field, const std::string& value)
{
    out += field;
    out += '|';
    out += value;
    out += '$';
}

bool isSapAddress(unsigned upper)
{
    // The list as the program keeps it, compared number by number.
    static constexpr unsigned kSaps[] = {16, 32, 48, 64, 80, 17, 18, 19, 96, 97, 100, 104};
    for (unsigned sap : kSaps)
        if (sap == upper)
            return true;
    return false;
}

void addAddressRows(std::string& out, DWORD value, bool source)
{
    HDLC_Address address;
    const unsigned upper = address.split(value);
    const bool lower = address.isLowerUsed();
    if (upper == 1 || upper == 17) {
        addRow(out, "Logical Device Address (UMAC)", number(upper));
        if (lower)
            addRow(out, "Physical Device Address (LMAC)", number(address.getLower()));
    } else if (isSapAddress(upper)) {
        addRow(out, "SAP Address (VAA)", number(upper));
        if (lower)
            addRow(out, "Scr LowerMac", number(address.getLower()));
    } else {
        addRow(out, source ? "Source Upper MAC Address" : "Destination Upper MAC Address", number(upper));
        if (lower)
            addRow(out, source ? "Source Lower MAC Address" : "Destination Lower MAC Address",
                   number(address.getLower()));
    }
}

template <class Frame>
void addNegotiationRows(std::string& out, const Frame& frame)
{
    addRow(out, "Max Info Field Size Rec", number(frame.getMaxInfoLengthReceive()));
    addRow(out, "Max Info Field Size Send", number(frame.getMaxInfoLengthTransmit()));
    addRow(out, "Max Window Size Rec", number(frame.getWindowSizeReceive()));
    addRow(out, "Max Window Send", number(frame.getWindowSizeTransmit()));
}

const char* frameName(const HDLC_Frame& f)
{
    if (dynamic_cast<const HDLC_I_Frame*>(&f))
        return "I-Frame";
    if (dynamic_cast<const HDLC_UA_Frame*>(&f))
        return "UA-Frame";
    if (dynamic_cast<const HDLC_RR_Frame*>(&f))
        return "RR-Frame";
    if (dynamic_cast<const HDLC_RNR_Frame*>(&f))
        return "RNR-Frame";
    if (dynamic_cast<const HDLC_SNRM_Frame*>(&f))
        return "SNRM-Frame";
    if (dynamic_cast<const HDLC_DISC_Frame*>(&f))
        return "DISC-Frame";
    if (dynamic_cast<const HDLC_FRMR_Frame*>(&f))
        return "FRMR-Frame";
    if (dynamic_cast<const HDLC_DM_Frame*>(&f))
        return "DM-Frame";
    if (dynamic_cast<const HDLC_REJ_Frame*>(&f))
        return "REJ-Frame";
    return "";
}

// The octets of pasted hex digits; an octet the trace hid ("**") reads as 0
// with its place kept. Empty when the text is no even run of them.
void readOctets(const std::string& hex, ByteArray& octets, std::vector<bool>& hidden)
{
    std::string digits = hex;
    hidden.assign(hex.size() / 2, false);
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        if (digits[i] == '*' && digits[i + 1] == '*') {
            digits.replace(i, 2, "00");
            hidden[i / 2] = true;
        }
    hexStringToByteArray(CString(digits), octets);
}

// Where the APDU begins behind an LLC header, if there is one.
std::size_t apduStart(const ByteArray& octets)
{
    const bool llc =
        octets.size() >= 3 && octets[0] == 0xE6 && (octets[1] == 0xE6 || octets[1] == 0xE7) && octets[2] == 0;
    return llc ? 3 : 0;
}

bool carriesSecret(const ByteArray& octets)
{
    const std::size_t at = apduStart(octets);
    return dlmsTraceSecrets::ofRequest(octets.data() + at, octets.size() - at).sent;
}

// Where the request's secrets lie, as the traces place them (pasted octets
// come with no object list); nothing where it carries none, or they cannot
// be placed.
std::optional<std::vector<dlmsTraceSecrets::SecretPlace>> placedSecrets(const ByteArray& octets)
{
    if (!carriesSecret(octets))
        return std::nullopt;
    const std::size_t at = apduStart(octets);
    auto places = dlmsTraceSecrets::sentSecretPlaces(octets.data() + at, octets.size() - at);
    if (!places || places->empty())
        return std::nullopt;
    for (dlmsTraceSecrets::SecretPlace& place : *places) {
        place.from += at;
        place.to += at;
    }
    return places;
}

// An information field as the traces show it: what they hid stays hidden,
// and so does what they would hide of it: a request's secret where it
// lies, or its data whole where it cannot be placed.
std::string shownHex(const ByteArray& octets, const std::vector<bool>& hidden)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    const auto places = placedSecrets(octets);
    std::vector<bool> secret = NetworkTraceMask::findSecrets(octets.data(), octets.size(), TraceWay::Sent,
                                                             !places && carriesSecret(octets));
    if (places) {
        const std::vector<bool> placed = dlmsTraceSecrets::secretFlags(octets.size(), *places);
        for (std::size_t i = 0; i < secret.size(); ++i)
            secret[i] = secret[i] || placed[i];
    }
    std::string out;
    out.reserve(octets.size() * 2);
    for (std::size_t i = 0; i < octets.size(); ++i) {
        if (secret[i] || (i < hidden.size() && hidden[i])) {
            out += "**";
            continue;
        }
        out += kDigits[octets[i] >> 4];
        out += kDigits[octets[i] & 0x0F];
    }
    return out;
}

} // namespace

std::string withoutSeparators(const std::string& text)
{
    std::string out;
    for (char c : capped(text))
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            out += c;
    return out;
}

std::string keptHexField(const std::string& text)
{
    std::string joined = withoutSeparators(text);
    // The trace's direction markers end the prefix; left in, they would
    // leave a ">" or "<" in the field.
    for (const char* marker : {"S->", "R<-"})
        for (std::size_t at = joined.find(marker); at != std::string::npos; at = joined.find(marker, at))
            joined.replace(at, 3, ":");
    std::string last;
    std::size_t start = 0;
    while (start <= joined.size()) {
        const std::size_t end = joined.find_first_of("-:", start);
        const std::size_t stop = end == std::string::npos ? joined.size() : end;
        if (stop > start)
            last = joined.substr(start, stop - start);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return last;
}

std::string frameToFieldList(const std::string& hex, std::string& infoField)
{
    infoField.clear();
    ByteArray octets;
    std::vector<bool> hidden;
    readOctets(hex, octets, hidden);
    // The frame may take the octets over.
    const std::size_t total = octets.size();
    const bool closed = total > 0 && octets.back() == 0x7E;
    std::unique_ptr<HDLC_Frame> frame;
    if (octets.size() > 7)
        frame.reset(HDLC_FrameFactory::createFrame(&octets, nullptr));
    if (!frame)
        return "Unknown Frame";
    std::string out;
    addRow(out, frameName(*frame), frame->isValid() ? "Frame is Ok" : "Frame is NOT Ok");
    addAddressRows(out, frame->getSrcAddress(), true);
    addAddressRows(out, frame->getDestAddress(), false);
    addRow(out, "PollBit", frame->isPoll() ? "true" : "false");
    const auto* iframe = dynamic_cast<const HDLC_I_Frame*>(frame.get());
    addRow(out, "SegmentationBit", iframe && frame->isValid() && frame->isSegmented() ? "true" : "false");
    if (iframe) {
        addRow(out, "Rec SequenceNumber", number(iframe->getRecvSeqNr()));
        addRow(out, "Send SequenceNumber", number(iframe->getSendSeqNr()));
        if (const ByteArray* info = frame->getInfoField()) {
            // The field ends before the check sequence and the closing flag.
            const std::size_t tail = closed ? 3 : 2;
            const std::size_t at = total >= info->size() + tail ? total - info->size() - tail : 0;
            const std::size_t end = std::min(hidden.size(), at + info->size());
            infoField = shownHex(*info, std::vector<bool>(hidden.begin() + static_cast<std::ptrdiff_t>(at),
                                                          hidden.begin() + static_cast<std::ptrdiff_t>(end)));
        }
    } else if (const auto* frmr = dynamic_cast<const HDLC_FRMR_Frame*>(frame.get())) {
        addRow(out, "Rec SequenceNumber", number(frmr->getRecvSeqNr()));
        addRow(out, "Send SequenceNumber", number(frmr->getSendSeqNr()));
    } else if (dynamic_cast<const HDLC_RR_Frame*>(frame.get()) || dynamic_cast<const HDLC_RNR_Frame*>(frame.get())) {
        addRow(out, "SequenceNumber", number(static_cast<const HDLC_SupervisoryFrame*>(frame.get())->getSeqNr()));
    } else if (const auto* ua = dynamic_cast<const HDLC_UA_Frame*>(frame.get())) {
        addNegotiationRows(out, *ua);
    } else if (const auto* snrm = dynamic_cast<const HDLC_SNRM_Frame*>(frame.get())) {
        addNegotiationRows(out, *snrm);
    }
    return out;
}

std::string analysePdu(const std::string& hex)
{
    if (hex.empty())
        return std::string();
    ByteArray octets;
    std::vector<bool> hidden;
    readOctets(hex, octets, hidden);
    if (octets.empty())
        return std::string();
    // Octets the trace hid: the mask, no dump. A request with a secret:
    // its structure with the mask in the secret's place, where it lies.
    if (std::find(hidden.begin(), hidden.end(), true) != hidden.end())
        return std::string(platform::MASKED_SECRET_TEXT) + "\n";
    if (carriesSecret(octets)) {
        const auto places = placedSecrets(octets);
        if (!places)
            return std::string(dlmsTraceSecrets::kRequestNotShown) + "\n";
        octets = dlmsTraceSecrets::withSecretsMasked(octets.data(), octets.size(), *places);
    }
    DLMSMgmt settings(true);
    DLMS_TestInterface layer(false, false, &settings);
    layer.resetError();
    std::string out = layer.decodeText(octets, true, false).str();
    if (layer.hasError()) {
        std::string error = layer.getErrorText().str();
        if (error.empty())
            error = "There is no Error";
        eraseAll(error, "\r");
        for (std::size_t at = error.find("\n\n"); at != std::string::npos; at = error.find("\n\n", at))
            error.replace(at, 2, "\n");
        out += "...\n";
        out += error;
    }
    return out;
}

} // namespace analysers
