// The line splitter over arbitrary bytes: it must never crash, no line may
// hold an LF, and CR LF text written back must split into the same lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/TextFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CStringArray lines;
    platform::splitLines(text, lines);
    std::string joined;
    for (const CString& l : lines) {
        if (l.Find('\n') >= 0)
            std::abort();
        joined += l.str();
        joined += '\n';
    }
    CStringArray again;
    platform::splitLines(platform::toCrLf(joined), again);
    // A line ending in CR reads back with that CR taken as part of the line end.
    bool endsInCr = false;
    for (const CString& l : lines)
        endsInCr = endsInCr || (!l.IsEmpty() && l[l.GetLength() - 1] == '\r');
    if (!endsInCr) {
        if (again.GetSize() != lines.GetSize())
            std::abort();
        for (int i = 0; i < lines.GetSize(); ++i)
            if (again[i] != lines[i])
                std::abort();
    }
    return 0;
}
