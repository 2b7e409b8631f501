#include "dlms/types/tests/CaptureReader.h"

#include <cctype>
#include <fstream>

namespace capture {

std::string path(const std::string& name)
{
    return std::string(QUORLA_TESTDATA_DIR) + "/peer-captures/" + name;
}

ByteArray octetsOf(const std::string& hex)
{
    ByteArray bytes;
    int high = -1;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::toupper(c) - 'A' + 10);
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<BYTE>(high * 16 + nibble));
            high = -1;
        }
    }
    return bytes;
}

namespace {

// The information field of an HDLC frame 7E <format 2> <dest> <src>
// <control> <HCS 2> <info> <FCS 2> 7E; false for a frame without one.
bool informationField(const ByteArray& frame, ByteArray& info, bool& segmented)
{
    if (frame.size() < 9 || frame.front() != 0x7E || frame.back() != 0x7E || (frame[1] & 0xF0) != 0xA0)
        return false;
    segmented = (frame[1] & 0x08) != 0;
    std::size_t at = 3;
    for (int address = 0; address < 2; ++address) { // each ends with its low bit set
        while (at < frame.size() && !(frame[at] & 1))
            ++at;
        ++at;
    }
    ++at;    // control
    at += 2; // HCS
    if (at + 3 > frame.size())
        return false;
    info.assign(frame.begin() + static_cast<std::ptrdiff_t>(at), frame.end() - 3);
    return true;
}

} // namespace

std::vector<Apdu> readLines(const std::string& file)
{
    std::ifstream in(file);
    std::vector<Apdu> lines;
    std::string line;
    while (std::getline(in, line)) {
        const bool fromServer = line.rfind("S>C ", 0) == 0;
        if (fromServer || line.rfind("C>S ", 0) == 0)
            lines.push_back({fromServer, octetsOf(line.substr(4))});
    }
    return lines;
}

std::vector<Apdu> readHdlcApdus(const std::string& file)
{
    std::vector<Apdu> apdus;
    ByteArray pending[2];
    for (const Apdu& frame : readLines(file)) {
        const bool fromServer = frame.fromServer;
        ByteArray info;
        bool segmented = false;
        if (!informationField(frame.octets, info, segmented))
            continue;
        ByteArray& joined = pending[fromServer ? 1 : 0];
        joined.insert(joined.end(), info.begin(), info.end());
        if (segmented)
            continue;
        if (joined.size() >= 3 && joined[0] == 0xE6 && (joined[1] == 0xE6 || joined[1] == 0xE7) && joined[2] == 0x00)
            apdus.push_back({fromServer, ByteArray(joined.begin() + 3, joined.end())});
        joined.clear();
    }
    return apdus;
}

std::vector<ByteArray> apdusStartingWith(const std::vector<Apdu>& apdus, bool fromServer, BYTE tag)
{
    std::vector<ByteArray> found;
    for (const Apdu& apdu : apdus)
        if (apdu.fromServer == fromServer && !apdu.octets.empty() && apdu.octets[0] == tag)
            found.push_back(apdu.octets);
    return found;
}

} // namespace capture
