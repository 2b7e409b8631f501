#pragma once
// Shared pieces of the view-model tests: the program's installed string
// table as the program module, and a folder root of its own per test.
#include <gtest/gtest.h>

#include <string>

#include "base/CAppRegistry.h"
#include "platform/StringTable.h"
#include "platform/tests/TempFolderRoot.h"

class ProgramStrings {
public:
    // The file is parsed once for the test program: nothing changes a table
    // once loaded, and the parse was a tenth of many a test.
    ProgramStrings() : m_previous(platform::setProgramModule(&installed().table)) {}
    ~ProgramStrings() { platform::setProgramModule(m_previous); }
    ProgramStrings(const ProgramStrings&) = delete;
    ProgramStrings& operator=(const ProgramStrings&) = delete;

    bool isLoaded() const { return installed().loaded; }

private:
    struct Installed {
        StringTable table;
        bool loaded = false;
    };
    static Installed& installed()
    {
        static Installed once = [] {
            Installed read;
            read.loaded = read.table.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str());
            return read;
        }();
        return once;
    }
    HMODULE m_previous = nullptr;
};

// Settings and folders below a temporary root, removed afterwards.
class SandboxTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    }
    void TearDown() override
    {
        CAppRegistry::clearApplicationNames();
        TempFolderRootTest::TearDown();
    }

    static void setNumber(const CString& section, const CString& name, DWORD value)
    {
        ASSERT_TRUE(CAppRegistry().writeNumber(section, name, value));
    }
    static void setText(const CString& section, const CString& name, const CString& text)
    {
        ASSERT_TRUE(CAppRegistry().writeString(section, name, text));
    }
    std::string path(const std::string& name) const { return root_ + "/" + name; }
};
