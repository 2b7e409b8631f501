// The reader of a running write's record over arbitrary bytes: it must
// never crash, and it accepts only what the writer itself makes, or the
// writer of the earlier version made.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/AtomicFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::WriteRecord record;
    if (platform::parseWriteRecord(text, record)
        && (record.version == 2 ? platform::formatWriteRecord(record) != text : text.rfind("QuorlaWrite\t1\r\n", 0) != 0))
        std::abort();
    return 0;
}
