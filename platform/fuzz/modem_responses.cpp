// Modem responses over arbitrary bytes: cutting them into lines and reading
// result codes must never crash, and no line may exceed the bound or hold a
// line end; the watch for NO CARRIER in a call's bytes and the checks of a
// number and of a command typed take the same bytes.
#include <cstdint>
#include <cstdlib>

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
    platform::NoCarrierWatch watch;
    static_cast<void>(watch.feed(data, half));
    static_cast<void>(watch.feed(data + half, size - half));
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (platform::undiallableCharacters(text).GetLength() > text.GetLength())
        std::abort();
    static_cast<void>(platform::isModemCommand(text));
    return 0;
}
