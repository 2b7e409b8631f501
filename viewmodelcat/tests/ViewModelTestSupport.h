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
    ProgramStrings()
    {
        m_loaded = m_table.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str());
        m_previous = platform::setProgramModule(&m_table);
    }
    ~ProgramStrings() { platform::setProgramModule(m_previous); }
    ProgramStrings(const ProgramStrings&) = delete;
    ProgramStrings& operator=(const ProgramStrings&) = delete;

    bool isLoaded() const { return m_loaded; }

private:
    StringTable m_table;
    HMODULE m_previous = nullptr;
    bool m_loaded = false;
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
