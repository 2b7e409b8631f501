#include <gtest/gtest.h>

#include <string>

#include "base/SafeFileName.h"

namespace {

// What a meter's or a file's text becomes where it is to be a file name:
// always a text the check takes, or none.
TEST(SafeFileName, ATextMadeSafeKeepsWhatMayStayAndIsOneTheCheckTakes)
{
    const std::string sixtyFour(64, 'a');
    const struct {
        std::string text;
        std::string safe;
    } cases[] = {
        {"QTM0000000012345", "QTM0000000012345"},
        {"QTM\r\n0001", "QTM_0001"},
        {"Site A/B", "Site_A_B"},
        {".hidden.", "hidden"},
        {"\r\n", ""},
        {"a." + sixtyFour, "a." + sixtyFour.substr(0, 62)},
        {sixtyFour.substr(0, 63) + ".b", sixtyFour.substr(0, 63)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const CString safe = safeFileNameTextFrom(c.text.c_str());
        EXPECT_EQ(std::string(safe.GetString()), c.safe);
        if (!safe.IsEmpty())
            EXPECT_TRUE(isSafeFileNameText(safe));
    }
}

} // namespace
