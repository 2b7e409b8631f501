// Line-error message patterns come from language libraries: any pattern must
// format without reading past its end.
#include <cstddef>
#include <cstdint>

#include "comm/physical/Modem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    const DWORD number = static_cast<DWORD>(data[0]) << 24 | static_cast<DWORD>(data[1]) << 16 |
                         static_cast<DWORD>(data[2]) << 8 | data[3];
    const CString pattern(reinterpret_cast<const char*>(data + 4), static_cast<int>(size - 4));
    const CString message = Modem::formatLineMessage(pattern, number, "action", "text");
    (void)message.GetLength();
    return 0;
}
