// Version-3 default-value bodies from anywhere: header and data sections of
// any content are read without crashing, hanging or throwing.
#include <cstdint>
#include <string>

#include "base/StreamReader.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    auto description = makeDescription();
    StreamReader reader(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    DD_DefValueHandler_V_3_0 handler(description.get(), CString(), false);
    handler.readBody(reader);
    std::int64_t time = 0;
    handler.parseTime(CString(reinterpret_cast<const char*>(data), static_cast<int>(size < 64 ? size : 64)), time);
    return 0;
}
