// Modem responses over arbitrary bytes: cutting them into lines and reading
// result codes must never crash, and no line may exceed the bound or hold a
// line end; the watch for NO CARRIER in a call's bytes hears the same in
// any pieces, and never in an HDLC frame or wrapper message that carries
// the bytes; the checks of a number and of a command typed take the same
// bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/Telephony.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::ModemResponseReader reader;
    CStringArray lines;
    // Fed in two pieces, as reads of a line arrive.
    const size_t half = size / 2;
    reader.feed(data, half, lines);
    reader.feed(data + half, size - half, lines);
    for (const CString& line : lines) {
        if (line.IsEmpty() || line.GetLength() > platform::ModemResponseReader::kMaxLine)
            std::abort();
        if (line.Find('\r') >= 0 || line.Find('\n') >= 0)
            std::abort();
        static_cast<void>(platform::parseModemResponse(line));
    }
    platform::NoCarrierWatch whole;
    platform::NoCarrierWatch halves;
    const bool heard = whole.feed(data, size);
    const bool first = halves.feed(data, half);
    if (heard != (halves.feed(data + half, size - half) || first))
        std::abort();
    // The bytes as the information of a frame, and of a message, and the
    // modem's words after them.
    static constexpr BYTE kWords[] = "\r\nNO CARRIER\r\n";
    // The meter's address as its frames carry it, of 1, 2 or 4 octets as
    // its set-up has it: the last octets of these.
    static constexpr BYTE kServer[] = {0x00, 0x02, 0x00, 0x23};
    static constexpr std::size_t kServerOctets[] = {1, 2, 4};
    const std::size_t server = kServerOctets[size > 0 ? data[0] % 3 : 0];
    const std::size_t information = size < 2028 ? size : 2028;
    const std::size_t length = 8 + server + information;
    BYTE frameHead[11] = {0x7E, static_cast<BYTE>(0xA0 | (length >> 8)), static_cast<BYTE>(length), 0x21};
    std::memcpy(frameHead + 4, kServer + sizeof kServer - server, server);
    // The control octet, then the header check, left at zero.
    frameHead[4 + server] = 0x10;
    const std::size_t head = 4 + server + 3;
    const BYTE frameTail[] = {0x00, 0x00, 0x7E};
    const BYTE messageHead[] = {0x00, 0x01, 0x00, 0x01, 0x00, 0x10, static_cast<BYTE>(information >> 8),
                                static_cast<BYTE>(information)};
    platform::NoCarrierWatch framed;
    if (framed.feed(frameHead, head) || framed.feed(data, information) ||
        framed.feed(frameTail, sizeof frameTail) || !framed.feed(kWords, sizeof kWords - 1))
        std::abort();
    platform::NoCarrierWatch wrapped;
    if (wrapped.feed(messageHead, sizeof messageHead) || wrapped.feed(data, information) ||
        !wrapped.feed(kWords, sizeof kWords - 1))
        std::abort();
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (platform::undiallableCharacters(text).GetLength() > text.GetLength())
        std::abort();
    static_cast<void>(platform::isModemCommand(text));
    return 0;
}
