#include <gtest/gtest.h>

#include "base/JoinPath.h"

namespace {

TEST(JoinPath, OneBackslashBetweenTheParts)
{
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    const Case cases[] = {
        {"C:\\a", "b", "C:\\a\\b"},
        {"C:\\a\\", "b", "C:\\a\\b"},
        {"C:\\a", "\\b", "C:\\a\\b"},
        {"C:\\a\\", "\\b", "C:\\a\\b"},
        {"C:\\a\\\\", "b", "C:\\a\\\\b"}, // only one backslash is dropped
        {"C:\\a", "\\\\b", "C:\\a\\\\b"},
        {"C:\\a", "b\\", "C:\\a\\b\\"},
        {"", "b", "b"},
        {"", "\\b", "\\b"}, // an empty first part leaves the second unchanged
        {"C:\\a\\", "", "C:\\a"},
        {"C:\\a", "", "C:\\a"},
        {"", "", ""},
        {"\\", "b", "b"},
        {"C:\\a", "\\", "C:\\a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(joinPath(c.first, c.second), c.joined) << c.first << " + " << c.second;
}

} // namespace
