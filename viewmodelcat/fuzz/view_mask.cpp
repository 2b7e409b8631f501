// Reads arbitrary bytes as a view-mask file: each of the first data sets
// through the mask's file reader (header, check value, body), and the
// whole input once more as a bare body.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = "/tmp/quorla_fuzz_view_mask_" + std::to_string(::getpid()) + ".ttm";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(input, std::ios::binary | std::ios::trunc) << bytes;
    {
        ViewMask mask;
        for (int set = 0; set < 3; ++set) {
            ViewMaskObjectInfo request(input.c_str(), 1);
            request.setSection(set);
            request.setOutsideMaskFolderAllowed(true);
            mask.readFromFile(request);
            mask.resetError();
        }
        std::istringstream body(bytes);
        ViewMask bare;
        bare.readBody(body);
        std::ostringstream out;
        bare.writeBody(out);
    }
    std::remove(input.c_str());
    return 0;
}
