#pragma once
// Shared pieces of the view-model tests: the program's installed string
// table as the program module, and a folder root of its own per test.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/CAppRegistry.h"
#include "platform/Folders.h"
#include "platform/StringTable.h"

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
class SandboxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quorla-viewmodel-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.0", "Quorla"});
    }
    void TearDown() override
    {
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }

    static void setNumber(const CString& section, const CString& name, DWORD value)
    {
        ASSERT_TRUE(CAppRegistry().writeNumber(section, name, value));
    }
    static void setText(const CString& section, const CString& name, const CString& text)
    {
        ASSERT_TRUE(CAppRegistry().writeString(section, name, text));
    }
    std::string path(const std::string& name) const { return m_root + "/" + name; }

    std::string m_root;
};
