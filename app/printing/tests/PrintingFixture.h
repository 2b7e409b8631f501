/*
 * Gives each printing test fixed application names and a loaded string table on top of the
 * temp-folder fixture, and undoes them in reverse order afterwards.
 */
#pragma once
// A settings store of its own and the program's string table for each test.
#include <string>

#include "base/CAppRegistry.h"
#include "platform/StringTable.h"
#include "platform/tests/TempFolderRoot.h"

class PrintingTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previous = platform::setProgramModule(&m_strings);
    }
    void TearDown() override
    {
        // The program module points at m_strings, a member of this fixture, so the previous one
        // has to be back before the fixture is destroyed.
        platform::setProgramModule(m_previous);
        CAppRegistry::clearApplicationNames();
        TempFolderRootTest::TearDown();
    }
    static CAppRegistry reg() { return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile); }

private:
    StringTable m_strings;
    HMODULE m_previous = nullptr;
};
