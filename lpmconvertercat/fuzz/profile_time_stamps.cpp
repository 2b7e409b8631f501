// Time-stamp cells of profile rows as a meter sends them: the octets of a
// DLMS buffer cell and the text of an IEC answer row.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dlms/types/DLMS_Data.h"
#include "lpmconvertercat/converters/IECProfileAccess.h"
#include "lpmconvertercat/converters/LoadProfileBufferConv.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteArray octets(data, data + size);
    LoadProfileBufferConv::formatDateTime(octets);
    std::unique_ptr<DLMS_Data> stamp(LoadProfileBufferConv::makeLogicalUtc(octets));
    IECProfileAccess::dateTimeOctets(nullptr, {2000, 1, 1, 0, 0, 0});

    CString text;
    for (size_t i = 0; i < size && i < 64; ++i)
        text += static_cast<char>(data[i] == 0 ? '0' : data[i]);
    MorivaStructure structure;
    structure.addChild(new MorivaUInt16);
    IECProfileAccess access;
    access.setDateTimeFromText(&structure, text);
    return 0;
}
