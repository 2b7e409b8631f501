// The event-log reader over arbitrary bytes: it must never crash and must
// number the records it keeps one after the other.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/EventLog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t skipped = 0;
    auto records = platform::parseEventLogText(text, &skipped);
    for (size_t i = 1; i < records.size(); ++i)
        if (records[i].RecordNumber != records[i - 1].RecordNumber + 1)
            std::abort();
    return 0;
}
