// Version-2 default-value files from anywhere: any content, as the body of
// a file with a valid header and check value, is applied without crashing
// or hanging.
#include <cstdint>
#include <string>

#include "base/GeneralFileInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace fuzzsupport;
    const std::string path = folder() + "/input.def";
    {
        GeneralFileInfo file(path.c_str());
        file.setFormatName(DD_DefValueFileInfo::kFormatName);
        file.setHeaderText("Fuzz");
        file.setSourceName(size > 0 && (data[0] & 1) ? "Param21" : "Fuzz");
        if (!file.openForWritingChecked(false))
            return 0;
        file.getOutputStream()->write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        *file.getOutputStream() << " \n";
        file.close();
    }
    auto description = makeDescription();
    DD_DefValueHandler(description.get(), path.c_str(), false).apply();
    // The raw bytes as a whole file, header and all.
    {
        std::ofstream raw(path, std::ios::binary | std::ios::trunc);
        raw.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    DD_DefValueHandler(description.get(), path.c_str(), false).apply();
    return 0;
}
