#include "base/ModuleVersionInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/Module.h"

namespace {

const char kNoVersionInfo[] = "No version info";
const char kNoCopyrightInfo[] = "No copyright info";
const char kBlock[] = "\\StringFileInfo\\040904b0\\";

// atoi without its undefined overflow: out-of-range values saturate.
int leadingInteger(const char* text)
{
    errno = 0;
    const long long v = std::strtoll(text, nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

} // namespace

ModuleVersionInfo::ModuleVersionInfo()
{
    load(platform::modulePath());
}

ModuleVersionInfo::ModuleVersionInfo(const CString& path)
{
    load(path);
}

void ModuleVersionInfo::load(const CString& path)
{
    for (CString* text : {&internalName, &productName, &author, &fileVersion, &productVersion, &legalCopyright,
                          &betaBuild, &specialBuild, &companyName})
        text->Empty();
    std::memset(fileVersionNumbers, 0, sizeof fileVersionNumbers);
    std::memset(productVersionNumbers, 0, sizeof productVersionNumbers);

    const platform::VersionBlock block = platform::VersionBlock::load(path);
    if (block.isEmpty())
        return;
    const auto query = [&block](const char* name, CString& value) {
        return block.queryString(CString(kBlock) + name, value);
    };
    if (!query("FileVersion", fileVersion))
        fileVersion = kNoVersionInfo;
    getVersionNumbers(1);
    if (!query("ProductVersion", productVersion))
        productVersion = kNoVersionInfo;
    getVersionNumbers(2);
    query("InternalName", internalName);
    query("ProductName", productName);
    query("BetaBuild", betaBuild);
    query("Author", author);
    query("CompanyName", companyName);
    query("SpecialBuild", specialBuild);
    if (!query("LegalCopyright", legalCopyright))
        legalCopyright = kNoCopyrightInfo;
}

bool ModuleVersionInfo::parseVersionNumbers(const char* text, int& a, int& b, int& c, int& d)
{
    if (!text)
        return false;
    a = leadingInteger(text);
    int* const rest[] = {&b, &c, &d};
    const char* p = text;
    for (int* out : rest) {
        const char* sep = std::strchr(p, ',');
        if (!sep)
            sep = std::strchr(p, '.');
        if (!sep)
            return true;
        p = sep + 1;
        *out = leadingInteger(p);
    }
    return true;
}

void ModuleVersionInfo::getVersionNumbers(int kind)
{
    int* n = kind == 1 ? fileVersionNumbers : productVersionNumbers;
    parseVersionNumbers(kind == 1 ? fileVersion : productVersion, n[0], n[1], n[2], n[3]);
}
