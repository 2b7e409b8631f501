/*
 * Opens the read-me dialog on a file that exists and on one that doesn't, closes it with Escape,
 * and compares its text with the file's content or the "File not found" message.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/shell/ViewReadMe.h"
#include "app/shell/tests/ShellFixture.h"
#include "ui/testing/UiTest.h"

namespace {

class ViewReadMeTest : public ShellFixture {};

TEST_F(ViewReadMeTest, ShowsTheWholeFileOrSaysItIsMissing)
{
    const std::string path = tempPath("English/Quorla_ReadMe.txt");
    writeFile(path, "Release 1.0\r\n- first\r\n");
    for (const auto& entry : {std::pair<std::string, std::string>{path, "Release 1.0\r\n- first\r\n"},
                              {tempPath("none.txt"), "File not found"}}) {
        const std::string& file = entry.first;
        const std::string& shown = entry.second;
        CViewReadMe dialog(nullptr, file.c_str());
        ui::test::ModalScript script([&](ui::Dialog& d) {
            std::string text = d.getItem(CViewReadMe::IDC_TEXT)->getText();
            // Eleven characters are "Release 1.0", which ends before the first line break, so the
            // control may show line ends in its own way. The whole text is compared after the
            // dialog closes.
            EXPECT_NE(text.find(shown.substr(0, 11)), std::string::npos) << text;
            ui::test::key(d, ui::VK_ESCAPE);
        });
        EXPECT_EQ(dialog.doModal(), ui::IDOK);
        EXPECT_EQ(dialog.getText(), shown.c_str());
    }
    EXPECT_NE(CViewReadMe::readMePath().str().find("/Quorla_ReadMe.txt"), std::string::npos) << CViewReadMe::readMePath().str();
}

} // namespace
