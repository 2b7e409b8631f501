#pragma once
// The version block of a program file: its texts and the four numbers of the
// file and of the product version. A file without a block leaves every text
// empty and every number 0.
#include "platform/CString.h"

class ModuleVersionInfo {
public:
    // The running program's own executable.
    ModuleVersionInfo();
    explicit ModuleVersionInfo(const CString& path);
    ~ModuleVersionInfo() = default;

    void load(const CString& path);

    // The leading integers of "2, 1, 0, 17" or "2.1.0.17" into a..d; stops at
    // the first missing separator, leaving the outputs after it unchanged.
    // False only for a null text.
    static bool parseVersionNumbers(const char* text, int& a, int& b, int& c, int& d);
    // Kind 1: the file version text into the file numbers; any other kind:
    // the product version text into the product numbers.
    void getVersionNumbers(int kind);

    CString internalName;
    CString productName;
    CString author;
    CString fileVersion;
    CString productVersion;
    CString legalCopyright;
    CString betaBuild;
    CString specialBuild;
    CString companyName;
    int fileVersionNumbers[4] = {};
    int productVersionNumbers[4] = {};
};
