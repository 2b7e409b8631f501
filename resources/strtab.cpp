// Checks a string-table source and installs it where the program reads it:
//     quorla_strtab <source> <installed file>
// A malformed source fails the build with its file and line.
#include <cstdio>
#include <string>

#include "platform/StringTable.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <source> <installed file>\n", argv[0]);
        return 2;
    }
    StringTable table;
    CString error;
    if (!table.load(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.GetString());
        return 1;
    }
    // The installed form is the checked source itself.
    std::FILE* in = std::fopen(argv[1], "rb");
    const std::string tmp = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!in || !out) {
        std::fprintf(stderr, "%s: cannot copy to %s\n", argv[1], argv[2]);
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        return 1;
    }
    char buf[65536];
    size_t got;
    bool ok = true;
    while ((got = std::fread(buf, 1, sizeof buf, in)) > 0)
        ok = ok && std::fwrite(buf, 1, got, out) == got;
    ok = ok && !std::ferror(in);
    std::fclose(in);
    ok = std::fclose(out) == 0 && ok;
    if (!ok || std::rename(tmp.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[1], argv[2]);
        std::remove(tmp.c_str());
        return 1;
    }
    return 0;
}
