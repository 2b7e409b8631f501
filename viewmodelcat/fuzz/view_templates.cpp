// Reads arbitrary bytes as the body of a view-template file.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "viewmodelcat/framework/GenericViewStreamCreate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    GenericViewStreamCreate store;
    store.readTemplates(in);
    store.findTemplate(GenericViewStreamCreate::ClassKey(1, 0, 0, false, 0));
    return 0;
}
