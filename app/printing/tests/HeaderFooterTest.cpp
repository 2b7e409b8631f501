/*
 * Checks how header and footer lines are expanded and split, and how page settings are loaded and
 * saved. Both suites use the same fixture, whose reg() gives access to the stored settings, so a
 * test can write a value and read it back through the code under test. Within a test the order
 * matters: defaults are checked before anything is written.
 */
#include <gtest/gtest.h>

#include "app/printing/CPageInfo.h"
#include "app/printing/PrintSettings.h"

#include "app/printing/tests/PrintingFixture.h"

using namespace printing;

namespace {

FieldSources sources()
{
    // Fixed values keep the results independent of the clock. The title's leading blank is
    // deliberate: "x&F" has none, yet gives "x <Param21>".
    FieldSources s;
    s.date = "17 December 2026";
    s.time = "23:15";
    s.title = " <Param21>";
    s.lastSaved = "01 March 2026";
    s.meterType = "ZX41";
    return s;
}

} // namespace

using HeaderFooter = PrintingTest;

TEST_F(HeaderFooter, FieldCodesAreOurOwnSubstitution)
{
    // Codes are case-sensitive: "&d" is unknown and loses its ampersand. A doubled ampersand
    // prints one, a single one at the end stays, and percent signs are plain text rather than
    // format codes.
    struct Case {
        const char* text;
        const char* out;
    } cases[] = {
        {"Page &P of &N", "Page 3 of 12"},
        {"&D &T", "17 December 2026 23:15"},
        {"x&F", "x <Param21>"},
        {"&S/&Y/&M", "01 March 2026/ZX41/Norvane AG"},
        {"a&&b", "a&b"},
        {"&d", "d"},
        {"100% %s %n &P", "100% %s %n 3"},
        {"trailing&", "trailing&"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(expandFields(c.text, 3, 12, sources()), c.out) << c.text;
}

TEST_F(HeaderFooter, DefaultLinesAndSections)
{
    EXPECT_EQ(printText(15517), "&\"MS Sans Serif\"&11&B&LQuorla&CNorvane&R&D &T");
    EXPECT_EQ(printText(15518), " ");
    EXPECT_EQ(printText(15519), "&\"MS Sans Serif\"&11&B&L&F&C&R&P");
    EXPECT_EQ(printText(15520), "&\"MS Sans Serif\"&11&B&L&F&C&R&P");
    EXPECT_EQ(CPageInfo::defaultHeaderLine("Tool"), "&\"MS Sans Serif\"&11&B&LTool&CNorvane&R&D &T");

    // Nothing is stored yet, so these lines come from the defaults checked above.
    HeaderFooterLine h = readHeaderFooterLine("H1", 2, 5, sources());
    EXPECT_EQ(h.centre, "Norvane");
    EXPECT_EQ(h.right, "17 December 2026 23:15");
    HeaderFooterLine f = readHeaderFooterLine("F1", 2, 5, sources());
    EXPECT_EQ(f.left, " <Param21>");
    // The default footer has nothing between &C and &R, and the line stored further down has "abc"
    // there; the centre reads the same in both cases.
    EXPECT_EQ(f.centre, "internal use only");
    EXPECT_EQ(f.right, "2");

    reg().writeString("PrintSetup", "H1", "&\"Arial\"&LLeft %s&CMid&RPage &P of &N");
    reg().writeString("PrintSetup", "F1", "&L&F&Cabc&R&P");
    h = readHeaderFooterLine("H1", 3, 12, sources());
    EXPECT_EQ(h.left, "Left %s") << "the font prefix is not printed";
    EXPECT_EQ(h.centre, "Mid");
    EXPECT_EQ(h.right, "Page 3 of 12");
    EXPECT_EQ(readHeaderFooterLine("F1", 1, 1, sources()).centre, "internal use only");

    // A section that is not named stays empty, and the text does not slide into the left one.
    const HeaderFooterLine noLeft = splitHeaderFooterLine("&Conly centre");
    EXPECT_EQ(noLeft.left, "");
    EXPECT_EQ(noLeft.centre, "only centre");
}

using PageSettings = PrintingTest;

TEST_F(PageSettings, LoadsDefaultsAndSavesBack)
{
    CPageInfo info;
    // Loading succeeds with no stored settings and fills in the defaults.
    ASSERT_TRUE(info.load("PrintSetup"));
    EXPECT_EQ(info.flags, CPageInfo::LineUnderHeader | CPageInfo::LineAboveFooter);
    EXPECT_EQ(info.treeFullyExpanded, 1);
    EXPECT_EQ(formatMeasurement(info.marginLeft), "0.5in");
    EXPECT_EQ(formatMeasurement(info.gutter), "0.25in");
    EXPECT_EQ(formatMeasurement(info.bodyLeft), "0");
    EXPECT_EQ(info.headerLines[0], CPageInfo::defaultHeaderLine(CPageInfo::productName()));
    EXPECT_EQ(info.footerLines[0], printText(15520));
    EXPECT_EQ(info.portraitFont.face, "Courier");
    EXPECT_EQ(info.portraitFont.height, -200);
    EXPECT_EQ(info.landscapeFont.height, -140);

    // Assigned, not added: both line flags are cleared, and the reload below must bring back
    // Landscape alone rather than the defaults.
    info.flags = CPageInfo::Landscape;
    // The result is the number of characters read, 0 on failure. The unit is kept with the length,
    // which is why the margin is saved as "12.7mm" and not in inches.
    ASSERT_NE(parseMeasurement("12.7mm", info.marginTop), 0u);
    info.headerLines[0] = "&LMine";
    info.treeFullyExpanded = 0;
    ASSERT_TRUE(info.save("PrintSetup"));
    EXPECT_EQ(reg().readString("PrintSetup", "MarginTop", ""), "12.7mm");
    // The font height is -200 in memory but stored without its sign.
    EXPECT_EQ(reg().readNumber("PrintSetup", "PortraitFontSize", 0), 200u);
    EXPECT_FALSE(readTreeFullyExpanded());

    // Written after the save, so the reload meets one unreadable margin and one footer of 300
    // characters.
    reg().writeString("PrintSetup", "MarginLeft", "bad");
    reg().writeString("PrintSetup", "F2", CString(std::string(300, 'x')));
    CPageInfo again;
    ASSERT_TRUE(again.load("PrintSetup"));
    EXPECT_EQ(again.flags, CPageInfo::Landscape);
    EXPECT_EQ(again.headerLines[0], "&LMine");
    EXPECT_EQ(formatMeasurement(again.marginTop), "12.7mm");
    // The object is new, so the kept field is still 0 and not the default of 0.5in.
    EXPECT_EQ(again.marginLeft.word, 0u) << "an unreadable text keeps the field";
    // F2 is the second footer line, index 1; its 300 characters are cut to the limit.
    EXPECT_EQ(again.footerLines[1].GetLength(), CPageInfo::kLineLength);
}

TEST_F(PageSettings, PrintOutValuesHaveTheirDefaults)
{
    EXPECT_EQ(readPrintFontName(), "Arial Narrow");
    EXPECT_EQ(readPrintFontSize(), 9);
    EXPECT_EQ(readDisplayFontName(), "MeltaLCD");
    EXPECT_TRUE(readTreeFullyExpanded());
}
