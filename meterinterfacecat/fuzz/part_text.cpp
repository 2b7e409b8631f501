// Type-description bodies and part value lines from untrusted text.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    MorivaSimpleTypeDescr int8(1, "Int8", &MorivaInt8::create);
    MorivaTypesByName types;
    types.setAt(StringKey("Int8"), &int8);
    {
        StreamReader reader(text);
        MorivaStructDescr s(2, "S");
        s.readBody(reader, types);
        MorivaServiceDescr service(3, "V");
        service.readBody(reader, types);
        MorivaArrayDescr array(4, "A");
        array.readBody(reader, types);
    }
    {
        StreamReader reader(text);
        MorivaUInt64 number;
        number.setTextValue(reader);
        MorivaOctetString octets;
        octets.setTextValue(reader);
        MorivaVisibleString visible;
        visible.setTextValue(reader);
        MorivaBitString bits;
        bits.setTextValue(reader);
        bits.resetValue();
    }
    // Range texts and their narrowing.
    MorivaNumValue::narrowRangeText(text, text.Left(text.GetLength() / 2), text.Mid(text.GetLength() / 2));
    return 0;
}
