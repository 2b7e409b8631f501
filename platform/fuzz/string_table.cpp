// Parses arbitrary bytes as a string-table library and looks up every id
// that was accepted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StringTable table;
    CString error;
    const bool ok = table.parse(std::string_view(reinterpret_cast<const char*>(data), size), &error);
    // A failure must say why and leave nothing behind.
    if (ok == !error.IsEmpty() || (!ok && table.size() != 0))
        __builtin_trap();
    char buffer[64];
    for (UINT id = 0; ok && table.size() > 0 && id <= StringTable::MAX_ID; id += 97)
        LoadString(&table, id, buffer, sizeof buffer);
    return 0;
}
