// Pasted text in the two analysers: the kept field, the HDLC field list and
// the PDU dump, on any bytes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/FrameAnalysis.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string kept = analysers::keptHexField(text);
    check(kept.size() <= analysers::kMaxInputChars);
    check(kept.find_first_of(" \t\r\n-:") == std::string::npos);
    std::string info;
    const std::string rows = analysers::frameToFieldList(kept, info);
    check(!rows.empty());
    check(info.size() % 2 == 0);
    // The dump's decoder reads the octets; keep its input short.
    if (kept.size() <= 4096)
        analysers::analysePdu(kept);
    return 0;
}
