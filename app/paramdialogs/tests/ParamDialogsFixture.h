#pragma once
// The fixture of the dialog tests: settings below a folder root of the
// test's own, the program's string table and application title.
#include <gtest/gtest.h>

#include <string>

#include "base/CAppRegistry.h"
#include "platform/StringTable.h"
#include "platform/tests/TempFolderRoot.h"
#include "views/dialogs/WindowTitle.h"

class ParamDialogsTest : public TempFolderRootTest {
protected:
    void SetUp() override
    {
        TempFolderRootTest::SetUp();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        ASSERT_TRUE(m_strings.load((std::string(QUORLA_APP_DIR) + "/Quorla.str").c_str()));
        m_previousModule = platform::setProgramModule(&m_strings);
        setApplicationTitle("Quorla");
    }
    void TearDown() override
    {
        setApplicationTitle("");
        platform::setProgramModule(m_previousModule);
        TempFolderRootTest::TearDown();
    }

private:
    StringTable m_strings;
    HMODULE m_previousModule = nullptr;
};
