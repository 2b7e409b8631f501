// Type-description files from untrusted bytes: read as a whole file (header
// and body) and as a bare body, then written and read back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <unistd.h>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"

namespace {

void writeAndReadBack(MorivaDescrManager& manager)
{
    std::ostringstream out;
    manager.write(out);
    MorivaDescrManager again{CString()};
    StreamReader reader{CString(out.str().c_str(), static_cast<int>(out.str().size()))};
    again.read(reader);
    std::ostringstream ignored;
    again.write(ignored);
}

struct TempFile {
    std::string path;
    ~TempFile()
    {
        if (!path.empty())
            ::unlink(path.c_str());
    }
};

std::string makeTempFile()
{
    char templ[] = "/tmp/quorla-fuzz-td-XXXXXX";
    const int fd = ::mkstemp(templ);
    if (fd < 0)
        return std::string();
    ::close(fd);
    return templ;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    {
        MorivaDescrManager manager{CString()};
        StreamReader reader(text);
        manager.read(reader);
        writeAndReadBack(manager);
    }

    static const TempFile temp{makeTempFile()};
    const std::string& path = temp.path;
    if (!path.empty()) {
        if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
            if (size > 0)
                std::fwrite(data, 1, size, file);
            std::fclose(file);
            MorivaDescrManager manager{CString(path.c_str())};
            writeAndReadBack(manager);
        }
    }
    return 0;
}
