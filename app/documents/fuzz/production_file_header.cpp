// Any file bytes offered as a document: recognising its kind, whether it is
// a production file and what it is when it is none reads only what the
// header holds.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/documents/ApplicationObject.h"
#include "app/documents/ProductionFileCheck.h"
#include "devicedescriptioncat/DDObjectInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = "/tmp/quorla-fuzz-prd-" + std::to_string(::getpid());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ApplicationObject app;
    DDObjectInfo request(false, path.c_str(), 1, true, false);
    CString softwareId, headerText, sourceName, treeType, treeName;
    app.checkProductionFile(&request, softwareId, headerText, sourceName, treeType, treeName);
    bool defaults = false;
    app.readDescriptionKind(&request, softwareId, headerText, sourceName, true, defaults);
    productionFile::refusal(path.c_str());
    return 0;
}
