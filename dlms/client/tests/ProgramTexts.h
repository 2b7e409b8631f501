#pragma once
// The program's own string table for the tests of the texts a user sees.
#include <gtest/gtest.h>

#include "platform/StringTable.h"

namespace testing_support {

class WithProgramTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_table.load(QUORLA_SOURCE_DIR "/resources/quorla/strings.txt"));
        m_previous = platform::setProgramModule(&m_table);
    }
    void TearDown() override { platform::setProgramModule(m_previous); }

    StringTable m_table;
    HMODULE m_previous = nullptr;
};

} // namespace testing_support
