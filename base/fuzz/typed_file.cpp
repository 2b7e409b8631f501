// Reads arbitrary bytes as a typed data file: every data set it finds, its
// declarations, its body up to the end marker, the check value and a copy.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <unistd.h>

#include "base/GeneralFileInfo.h"

namespace {

std::string tempPath(const char* what)
{
    return "/tmp/quorla_fuzz_typed_file_" + std::to_string(::getpid()) + "_" + what;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input = tempPath("in.dat");
    const std::string copy = tempPath("copy.dat");
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    {
        GeneralFileInfo file{CString(input)};
        file.setFormatName("PLMN_Name_V_1_0");
        for (int set = 0; set < 4; ++set) {
            if (!file.openForReading(set))
                break;
            CString value;
            file.getValue("Version", value);
            for (std::size_t i = 0; i <= size; ++i) {
                const CString t = (i % 2) ? file.readLineToken() : file.readToken();
                if (t == file.getEndMarker() || !file.isOk())
                    break;
            }
            file.verifyCheckValue();
        }
        file.resetError();
        file.copyDataSet(0, CString(copy), false);
        file.copyDataSet(1, CString(copy), true);
    }
    std::remove(input.c_str());
    std::remove(copy.c_str());
    return 0;
}
