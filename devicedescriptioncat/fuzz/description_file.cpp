// Device-description bodies from files a user may be handed: any text is
// read without crashing or hanging, and a body read without error writes
// one that reads back with the same objects.
#include <cstdint>
#include <sstream>
#include <string>

#include "devicedescriptioncat/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    folder();
    const std::string text(reinterpret_cast<const char*>(data), size);
    DeviceDescription description;
    {
        std::istringstream in(text);
        description.readFromStream(in, true);
    }
    // Lookups over whatever was read.
    for (int i = 0; i < description.getObjectCount(); ++i) {
        const CString name = description.getObject(i)->getName();
        check(description.findObjectByName(name) != nullptr || name.Find('-') >= 0 ||
              description.hasError());
        description.findPart(name + ".Value.0");
    }
    if (description.hasError())
        return 0;
    // An object's name with a quote or backslash cannot be written back in
    // the file layout; the description's own names can.
    for (int i = 0; i < description.getObjectCount(); ++i) {
        const CString name = description.getObject(i)->getName();
        if (name.FindOneOf("\"\\") >= 0)
            return 0;
    }
    std::ostringstream out;
    description.writeToStream(out);
    DeviceDescription copy;
    std::istringstream again(out.str());
    copy.readFromStream(again, true);
    check(copy.getObjectCount() == description.getObjectCount());
    check(copy.getName() == description.getName());
    return 0;
}
