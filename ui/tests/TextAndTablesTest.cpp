#include <gtest/gtest.h>

#include "ui/Dialog.h"
#include "ui/Frame.h"
#include "ui/RichLog.h"
#include "ui/Text.h"

namespace {

TEST(Text, CodePageTextsCrossTheEdgeAsUtf8)
{
    EXPECT_EQ(ui::toUtf8(CString("Z\xE4hler \x80")), "Z\xC3\xA4hler \xE2\x82\xAC");
    EXPECT_EQ(ui::toCp1252("Z\xC3\xA4hler \xE2\x82\xAC"), CString("Z\xE4hler \x80"));
    EXPECT_EQ(ui::toCp1252("\xE4\xB8\xAD"), CString("?")); // not in the code page
    EXPECT_EQ(ui::toUtf8(static_cast<const char*>(nullptr)), "");
}

TEST(DialogUnits, SixPixelsPerFourUnitsAcrossAndThirteenPerEightDown)
{
    EXPECT_EQ(ui::duToPixelsX(4), 6);
    EXPECT_EQ(ui::duToPixelsY(8), 13);
    EXPECT_EQ(ui::dialogUnitsToPixels(4, 8, 178, 95), (ui::Rect{6, 13, 273, 167}));
    // Neighbouring items stay neighbours: the right edge of one is the left
    // edge of the next.
    EXPECT_EQ(ui::dialogUnitsToPixels(7, 7, 50, 14).right, ui::dialogUnitsToPixels(57, 7, 50, 14).left);
}

TEST(Tables, MenusAndTemplatesById)
{
    ui::Menu menu;
    menu.items = {{0, "&File", {{57600, "&New\tCtrl+N"}, ui::MenuItem::separator(), {57601, "&Open..."}}},
                  {0, "&Test", {{48001, "Run"}}}};
    ASSERT_NE(menu.find(57601), nullptr);
    EXPECT_EQ(menu.find(57601)->text, "&Open...");
    EXPECT_EQ(menu.find(0), nullptr); // separators and popups are not commands
    EXPECT_TRUE(menu.removePopup("&Test"));
    EXPECT_FALSE(menu.removePopup("&Test"));
    EXPECT_EQ(menu.find(48001), nullptr);
    ui::registerMenu(20010, menu);
    ASSERT_NE(ui::findMenu(20010), nullptr);
    EXPECT_EQ(ui::findMenu(20010)->items.size(), 1u);
    EXPECT_EQ(ui::findMenu(1), nullptr);

    ui::registerAccelerators(20010, {{'N', ui::MOD_CONTROL, 57600}});
    ASSERT_NE(ui::findAccelerators(20010), nullptr);
    EXPECT_EQ(ui::findAccelerators(20010)->at(0).command, 57600);

    ui::DialogTemplate t;
    t.id = 6000;
    t.caption = "One";
    ui::registerDialogTemplate(t);
    t.caption = "Two";
    ui::registerDialogTemplate(t);
    ASSERT_NE(ui::findDialogTemplate(6000), nullptr);
    EXPECT_EQ(ui::findDialogTemplate(6000)->caption, "Two");
}

TEST(RtfWriter, ColoursEscapesAndTheCodePage)
{
    ui::RtfWriter w("Courier New", 9);
    w.addRun("TX {a\\b}", {255, 0, 0});
    w.endParagraph();
    w.addRun("RX \xC3\xA4\t\xE2\x82\xAC", {0, 0, 255}, true);
    w.addRun(" \xE4\xB8\xAD", {255, 0, 0});
    w.endParagraph();
    const std::string rtf = w.finish();
    EXPECT_EQ(rtf,
              "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fmodern Courier New;}}\r\n"
              "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
              "\\f0\\fs18\r\n"
              "{\\cf1 TX \\{a\\\\b\\}}\\par\r\n"
              "{\\cf2\\b RX \\'e4\\tab \\'80}{\\cf1  \\u20013?}\\par\r\n"
              "}\r\n");
}

} // namespace
