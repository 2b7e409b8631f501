// Drives the token reader over arbitrary text: the first byte picks the
// settings and the mix of token requests, the rest is the input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "base/FileTokenReader.h"
#include "base/StreamReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Empty input runs with mode 0 and an empty text, and the pointer is then not moved past its
    // start.
    const std::uint8_t mode = size > 0 ? data[0] : 0;
    const std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

    std::istringstream in(text);
    {
        // Bits 0 to 2 choose the settings; the bits from 3 up shift where the mix of requests
        // starts, so mode 0x10 begins with case 2.
        StreamReader reader(in, (mode & 1) == 0);
        if (mode & 2) {
            reader.addQuotePair('(', ')');
            reader.addSeparator(';');
        }
        reader.setSkipComments((mode & 4) == 0);
        // Every request consumes input or ends it; the bound only guards
        // against a reader that would not.
        const std::size_t limit = 4 * text.size() + 64;
        for (std::size_t i = 0; i < limit; ++i) {
            CString t;
            switch (((mode >> 3) + i) % 8) {
            case 0:
                t = reader.getTokenUpTo(";");
                break;
            case 1:
                // This can come before any token was read: mode 0x08 starts here with i = 0.
                if (i % 3 == 0)
                    reader.ungetToken();
                t = reader.getToken();
                break;
            case 2:
                if (i % 5 == 0)
                    reader.ungetTokens(static_cast<int>(i % 11));
                t = reader.getToken();
                break;
            case 3:
                t = reader.getLineTokens();
                break;
            case 4:
                t = reader.peekBuffered();
                t = reader.getToken();
                break;
            default:
                t = reader.getToken();
                break;
            }
            // The reader may return one character more than its limit; the plain token functions
            // below get no such allowance.
            if (static_cast<std::size_t>(t.GetLength()) > StreamReader::kMaxTokenLength + 1)
                __builtin_trap();
            // Cleared so that the flag speaks for the next request alone.
            if (reader.isTooLong())
                reader.resetTooLong();
            // An empty token can also occur before the end, so both conditions are needed to stop.
            if (reader.isEof() && t.IsEmpty())
                break;
        }
        // One more read after the loop, in most runs with the input already used up, which the
        // reader has to bear.
        reader.readLine();
    }

    std::istringstream plain(text);
    // One call more than there are characters is enough when each call takes at least one; an
    // empty text still gets a single call.
    for (std::size_t i = 0; i <= text.size() && plain.good(); ++i) {
        bool tooLong = false;
        const CString t = (mode & 8) ? readLineToken(plain, &tooLong) : readFileToken(plain, &tooLong);
        if (static_cast<std::size_t>(t.GetLength()) > kMaxFileTokenLength)
            __builtin_trap();
    }
    return 0;
}
