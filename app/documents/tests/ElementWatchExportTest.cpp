#include <gtest/gtest.h>

#include "app/documents/ElementWatchFileInfo.h"
#include "app/documents/tests/ExportTestSupport.h"

namespace {

using ElementWatchExportTest = ExportTest;

const std::vector<CString> kRows{"TOU01.Calendar_name_passive.0", "CFG01.SoftwareVersion", "SDT01"};

void writeText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

TEST_F(ElementWatchExportTest, ListRoundTripsThroughTheFile)
{
    const std::string path = rootPath("ElementWatch.NME");
    ElementWatchFileInfo out(path.c_str());
    ASSERT_TRUE(out.saveList(kRows));
    expectGolden(path, "ElementWatch.NME");

    std::vector<CString> rows{"old"};
    ElementWatchFileInfo in(path.c_str());
    ASSERT_TRUE(in.loadList(rows));
    EXPECT_EQ(rows, kRows);
}

TEST_F(ElementWatchExportTest, ANameWithoutExtensionGetsDef)
{
    ElementWatchFileInfo file(rootPath("watch").c_str());
    EXPECT_EQ(file.getFileName(), rootPath("watch.def").c_str());
    ASSERT_TRUE(file.saveList(kRows));
    EXPECT_TRUE(std::filesystem::exists(rootPath("watch.def")));
    // A bare name goes to the data folder.
    EXPECT_EQ(ElementWatchFileInfo("ElementWatch.NME").getFileName(), (dataFolder + "ElementWatch.NME").c_str());
}

TEST_F(ElementWatchExportTest, AFileThatDoesNotReadWellLeavesTheListAlone)
{
    const std::string path = rootPath("ElementWatch.NME");
    ASSERT_TRUE(ElementWatchFileInfo(path.c_str()).saveList(kRows));
    const std::string good = readBytes(path);

    std::string badCheck = good;
    badCheck.replace(badCheck.rfind("0x") + 2, 4, "0000");
    std::string noEnd = good.substr(0, good.find("ElementWatch_V_1_0_end"));
    std::string changedBody = good;
    changedBody.replace(changedBody.find("SDT01"), 5, "SDT02");
    const std::pair<const char*, std::string> cases[] = {
        {"wrong check value", badCheck},
        {"no end marker", noEnd},
        {"body changed after writing", changedBody},
        {"other format", "OtherFormat_V_1_0\r\nx\r\ny\r\nBegin_Additional_Declaration\r\nEnd_Additional_Declaration\r\n"},
        {"empty file", ""},
    };
    for (const auto& [what, text] : cases) {
        writeText(path, text);
        std::vector<CString> rows{"kept"};
        EXPECT_FALSE(ElementWatchFileInfo(path.c_str()).loadList(rows)) << what;
        EXPECT_EQ(rows, std::vector<CString>{"kept"}) << what;
    }
    std::vector<CString> rows{"kept"};
    EXPECT_FALSE(ElementWatchFileInfo(rootPath("none.NME").c_str()).loadList(rows));
    EXPECT_EQ(rows, std::vector<CString>{"kept"});
}

TEST_F(ElementWatchExportTest, UnwritableFileIsReported)
{
    ElementWatchFileInfo file(rootPath("missing/ElementWatch.NME").c_str());
    EXPECT_FALSE(file.saveList(kRows));
    EXPECT_TRUE(file.hasError());
}

} // namespace
