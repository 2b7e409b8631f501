// The page-setup sheet as the user works it: the header and footer lines
// taken apart and put together, both lines kept across the switch, the
// defaults, what OK and Cancel leave in "PrintSetup", and a refused length.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/printing/CPageSetup.h"
#include "app/printing/PrintSettings.h"
#include "app/printing/tests/PrintingFixture.h"
#include "ui/Controls.h"
#include "ui/Services.h"
#include "ui/testing/UiTest.h"
#include "views/framework/ViewsSeams.h"

using namespace printing;

namespace {

// Each line is parsed, its parts are checked and collect() must then give the normal form:
// upper-case codes, the size as two digits before any point, and all three section codes even when
// empty. In the second case &9.5 becomes 95 tenths and comes back as &09.5. In the third, the
// doubled ampersand keeps the L after it from opening a new left section, so the centre reads &&L.
TEST(HeaderFooterFields, FontPrefixAndSections)
{
    struct Case {
        const char* line;
        const char* face;
        int size;
        bool bold, italic, strikeOut, underline;
        const char* left;
        const char* centre;
        const char* right;
        const char* collected;
    };
    const Case cases[] = {
        {"&\"MS Sans Serif\"&11&B&LQuorla&CNorvane&R&D &T", "MS Sans Serif", 110, true, false, false, false, "Quorla",
         "Norvane", "&D &T", "&\"MS Sans Serif\"&11&B&LQuorla&CNorvane&R&D &T"},
        // Text before the first section code is the left section.
        {"&9.5&i&u plain&rR", "", 95, false, true, false, true, " plain", "", "R", "&09.5&I&U&L plain&C&RR"},
        {"&s&L&F&c&&L&R&P", "", 0, false, false, true, false, "&F", "&&L", "&P", "&S&L&F&C&&L&R&P"},
        {"", "", 0, false, false, false, false, "", "", "", "&L&C&R"},
    };
    // The line itself is the failure message, since the loop would otherwise not tell which case
    // failed.
    for (const Case& c : cases) {
        const HeaderFooterFields f = HeaderFooterFields::parse(c.line);
        EXPECT_EQ(f.face, c.face) << c.line;
        EXPECT_EQ(f.sizeTenths, c.size) << c.line;
        EXPECT_EQ(f.bold, c.bold) << c.line;
        EXPECT_EQ(f.italic, c.italic) << c.line;
        EXPECT_EQ(f.strikeOut, c.strikeOut) << c.line;
        EXPECT_EQ(f.underline, c.underline) << c.line;
        EXPECT_EQ(f.left, c.left) << c.line;
        EXPECT_EQ(f.centre, c.centre) << c.line;
        EXPECT_EQ(f.right, c.right) << c.line;
        EXPECT_EQ(f.collect(), c.collected) << c.line;
    }
    // 300 characters plus the three section codes come to 306. The collected line must be exactly
    // kLineLength long, so the limit holds for the whole line, codes included, and not for one
    // section.
    HeaderFooterFields longOne;
    longOne.left = CString(std::string(300, 'x'));
    EXPECT_EQ(longOne.collect().GetLength(), CPageInfo::kLineLength);
}

// Drives the real sheet through clicks and keys. The settings store is the one thing that carries
// over from one run() to the next.
class PageSetupSheet : public PrintingTest {
protected:
    // Runs the sheet over the stored settings as the tree view does: load,
    // edit, and save on OK only.
    bool run(const std::function<void(CPageSetup&)>& act)
    {
        // A fresh object for each run, so a second run sees what the first one stored and nothing
        // it merely kept in memory.
        CPageInfo info;
        info.load("PrintSetup");
        bool ok = false;
        {
            // The script calls act while the sheet is modal. The cast holds because the sheet is
            // the one dialog that editPageSetup() is expected to open. The inner block ends the
            // script before anything is saved.
            ui::test::ModalScript script([&](ui::Dialog& d) { act(static_cast<CPageSetup&>(d)); });
            ok = info.editPageSetup();
            // If the sheet never opened, act and all its checks would be skipped without a word;
            // this count turns that into a failure.
            EXPECT_EQ(script.runs(), 1);
        }
        // After Cancel nothing is saved from here, so a value found in the store then was written
        // by the sheet itself.
        if (ok)
            info.save("PrintSetup");
        return ok;
    }
    // The tabs are 0 tree layout, 1 page layout, 2 header and 3 footer. The helper expects the
    // switch to succeed, so it does not suit a page that refuses to be left.
    static void openTab(CPageSetup& sheet, int index)
    {
        ui::Window& tabs = *sheet.getItem(ui::PropertySheet::kTabId);
        ui::test::click(tabs, ui::test::tabCentre(tabs, index));
        // ASSERT returns from this helper alone; the calling script goes on with its next step.
        ASSERT_EQ(sheet.getActiveIndex(), index);
    }
    // The click gives the edit the focus, then Ctrl+A and Delete empty it, so the new text
    // replaces the old one instead of being typed into it.
    static void retype(ui::Window& edit, const std::string& text)
    {
        ui::test::click(edit);
        ui::test::key(edit, 'A', ui::MOD_CONTROL);
        ui::test::key(edit, ui::VK_DELETE);
        ui::test::type(edit, text);
    }
    static std::string shown(ui::Dialog& page, int id) { return ui::test::shownText(*page.getItem(id)); }
    static void press(ui::Dialog& dialog, int id) { ui::test::click(*dialog.getItem(id)); }
    // Clicks near the top left corner of the item instead of at the default point; used for the
    // line choice and the tree layout choices.
    static void pressIn(ui::Dialog& page, int id) { ui::test::click(*page.getItem(id), {6, 6}); }
};

using Page = CHeaderFooterPage;

// Three runs over one store: the first edits and saves, the second resets the header, the third
// looks at what the reset left behind.
TEST_F(PageSetupSheet, EditsBothLinesAndOkStoresThem)
{
    EXPECT_TRUE(run([&](CPageSetup& sheet) {
        EXPECT_EQ(sheet.getText(), "Page Setup");
        CHeaderPage& header = sheet.headerPage();
        openTab(sheet, 2);
        EXPECT_EQ(shown(header, Page::ID_CENTRE), "Norvane");
        EXPECT_EQ(shown(header, Page::ID_RIGHT), "&D &T");
        // The percent sign must come through the edit, the line switch and the store as plain
        // text, never as a format.
        retype(*header.getItem(Page::ID_LEFT), "%s Mine");
        pressIn(header, Page::ID_LINE2);
        EXPECT_EQ(shown(header, Page::ID_LEFT), " ") << "line 2's text without codes";
        retype(*header.getItem(Page::ID_RIGHT), "Two");
        pressIn(header, Page::ID_LINE1);
        EXPECT_EQ(shown(header, Page::ID_LEFT), "%s Mine");
        // A field code from the list goes in at the caret.
        ui::Window& formats = *header.getItem(Page::ID_FORMATS);
        // Two Down keys select the list entry that inserts &P, as the check after the arrow button
        // shows.
        formats.setFocus();
        ui::test::key(formats, ui::VK_DOWN);
        ui::test::key(formats, ui::VK_DOWN);
        ui::test::click(*header.getItem(Page::ID_RIGHT));
        // The click may set the caret anywhere in the text. End moves it behind the last
        // character, so the code is appended and "&D &T" becomes "&D &T&P".
        ui::test::key(*header.getItem(Page::ID_RIGHT), ui::VK_END);
        press(header, Page::ID_ARROW_RIGHT);
        EXPECT_EQ(shown(header, Page::ID_RIGHT), "&D &T&P");

        CFooterPage& footer = sheet.footerPage();
        openTab(sheet, 3);
        ui::Window& centre = *footer.getItem(Page::ID_CENTRE);
        EXPECT_EQ(ui::test::shownText(centre), "internal use only");
        // The footer's centre is fixed text: it cannot be edited, and Default, which resets the
        // left section to &F, leaves it as it is.
        EXPECT_FALSE(centre.isEnabled());
        retype(*footer.getItem(Page::ID_LEFT), "gone");
        press(footer, Page::ID_DEFAULT);
        EXPECT_EQ(shown(footer, Page::ID_LEFT), "&F");
        EXPECT_EQ(ui::test::shownText(centre), "internal use only");

        openTab(sheet, 0);
        pressIn(sheet.treeLayout(), CTreeLayout::ID_WITHOUT_GRAPHIC);
        EXPECT_EQ(sheet.treeLayout().shownPicture(), 15665);
        // One click turns the option off, as the 0 stored below shows, so it is on when nothing
        // has been stored yet.
        pressIn(sheet.treeLayout(), CTreeLayout::ID_FULLY_EXPANDED);
        press(sheet, ui::IDOK);
    }));
    // The font prefix is still there although the script touched the sections only; an edit must
    // not drop the codes in front of them.
    EXPECT_EQ(reg().readString("PrintSetup", "H1", ""), "&\"MS Sans Serif\"&11&B&L%s Mine&CNorvane&R&D &T&P");
    EXPECT_EQ(reg().readString("PrintSetup", "H2", ""), "&L &C&RTwo");
    EXPECT_EQ(reg().readString("PrintSetup", "F1", ""), "&\"MS Sans Serif\"&11&B&L&F&Cinternal use only&R&P");
    // The fallback 7 is neither of the expected values, so a missing entry cannot pass for a
    // stored one.
    EXPECT_EQ(reg().readNumber("PrintSetup", "Tree fully expanded", 7), 0u);
    EXPECT_EQ(reg().readNumber("PrintSetup", "Tree Layout Type", 7), 1u);

    // The header's Default empties line 1, which reads as the built default.
    EXPECT_TRUE(run([&](CPageSetup& sheet) {
        openTab(sheet, 2);
        EXPECT_EQ(shown(sheet.headerPage(), Page::ID_LEFT), "%s Mine");
        press(sheet.headerPage(), Page::ID_DEFAULT);
        EXPECT_EQ(shown(sheet.headerPage(), Page::ID_LEFT), "");
        press(sheet, ui::IDOK);
    }));
    // An emptied line is stored with its bare section codes. The fallback "?" tells this from an
    // entry that was never written.
    EXPECT_EQ(reg().readString("PrintSetup", "H1", "?"), "&L&C&R");
    // Reloading must keep the emptied header: Norvane does not come back into the centre.
    run([&](CPageSetup& sheet) {
        openTab(sheet, 2);
        EXPECT_EQ(shown(sheet.headerPage(), Page::ID_CENTRE), "") << "no section codes, no default";
        press(sheet, ui::IDCANCEL);
    });
}

// A length that cannot be read blocks both ways off the page, the tab click and OK. After it is
// corrected, Cancel drops every edit except the font, which the font button stores on its own.
TEST_F(PageSetupSheet, RefusedLengthKeepsTheFocusAndCancelStoresOnlyTheFont)
{
    std::vector<std::string> boxes;
    // Both sinks write to local vectors, so the previous ones must be put back before this test
    // returns.
    ui::MessageBoxSink previousBox = ui::setMessageBoxSink([&](const ui::MessageBoxRequest& r) {
        boxes.push_back(r.text);
        return ui::IDOK;
    });
    std::vector<ui::Font> offered;
    // Stands in for the font dialog: it records the font that was offered and answers with another
    // face and size.
    ui::FontDialogSink previousFont = ui::setFontDialogSink([&](const ui::FontDialogRequest& r) {
        offered.push_back(r.font);
        ui::FontDialogResult result;
        result.ok = true;
        result.font.face = "Liberation Serif";
        result.font.pointSize = 11;
        return result;
    });
    EXPECT_FALSE(run([&](CPageSetup& sheet) {
        CPageLayout& layout = sheet.pageLayout();
        openTab(sheet, 1);
        EXPECT_EQ(shown(layout, CPageLayout::ID_GUTTER), "0.25in");
        ui::Window& top = *layout.getItem(CPageLayout::ID_TOP);
        retype(top, "3cmx");
        ui::Window& tabs = *sheet.getItem(ui::PropertySheet::kTabId);
        // Clicked directly and not through openTab(), which would fail here because the switch
        // must be refused.
        ui::test::click(tabs, ui::test::tabCentre(tabs, 2));
        EXPECT_EQ(sheet.getActiveIndex(), 1);
        EXPECT_TRUE(top.hasFocus());
        press(sheet, ui::IDOK);
        // One box for the refused tab click and one for the refused OK.
        EXPECT_EQ(boxes.size(), 2u);
        EXPECT_TRUE(top.hasFocus());
        EXPECT_TRUE(sheet.isVisible()) << "OK did not close the sheet";
        // A valid length again, with a blank before the unit. From here on it is Cancel, not the
        // refusal, that keeps the margin out of the store.
        retype(top, "3 cm");
        retype(*sheet.headerPage().getItem(Page::ID_LEFT), "never stored");
        press(layout, CPageLayout::ID_FONT);
        press(sheet, ui::IDCANCEL);
    }));
    ui::setMessageBoxSink(previousBox);
    ui::setFontDialogSink(previousFont);
    // ASSERT, because the next line reads the first element.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], printText(15521).str());
    ASSERT_EQ(offered.size(), 1u);
    // With no font stored, the dialog is offered the default, Arial Narrow at 9 points.
    EXPECT_EQ(offered[0].face, "Arial Narrow");
    EXPECT_EQ(offered[0].pointSize, 9);
    EXPECT_EQ(readPrintFontName(), "Liberation Serif") << "the font is stored at once";
    EXPECT_EQ(readPrintFontSize(), 11);
    for (const char* name : {"H1", "F1", "MarginTop", "Tree fully expanded"})
        EXPECT_EQ(reg().readString("PrintSetup", name, "<none>"), "<none>") << name;
}

TEST_F(PageSetupSheet, HelpAsksForTheActivePagesTopic)
{
    std::vector<unsigned> topics;
    // The hook is returned by reference, so auto takes a copy here; assigning that copy back at
    // the end restores it and drops the lambda that refers to the local vector.
    const auto previous = helpTopicHook();
    helpTopicHook() = [&topics](ui::Window*, unsigned topic) { topics.push_back(topic); };
    EXPECT_FALSE(run([&](CPageSetup& sheet) {
        ui::Window* help = sheet.getItem(ui::IDHELP);
        ASSERT_NE(help, nullptr);
        EXPECT_TRUE(help->isVisible());
        press(sheet, ui::IDHELP);
        openTab(sheet, 2);
        press(sheet, ui::IDHELP);
        EXPECT_TRUE(sheet.isVisible()) << "Help leaves the sheet open";
        press(sheet, ui::IDCANCEL);
    }));
    helpTopicHook() = previous;
    // A topic is 0x20000 plus the template id of the active page. The sheet opens on the tree
    // layout, so that topic comes first; the header page gives 131072 + 15524 = 146596.
    EXPECT_EQ(topics, (std::vector<unsigned>{0x20000 + CTreeLayout::kTemplateId, 0x20000 + 15524}));
}

// One font choice reaches the store in two forms: as separate face and size entries for landscape,
// and as the code prefix of the header line.
TEST_F(PageSetupSheet, FontButtonsTakeOverTheChosenFont)
{
    ui::FontDialogSink previous = ui::setFontDialogSink([](const ui::FontDialogRequest&) {
        ui::FontDialogResult result;
        result.ok = true;
        result.font.face = "Liberation Serif";
        result.font.pointSize = 11;
        result.font.italic = true;
        return result;
    });
    EXPECT_TRUE(run([&](CPageSetup& sheet) {
        // The templates keep these two disabled (the fonts button hidden too).
        openTab(sheet, 1);
        sheet.pageLayout().enableItem(CPageLayout::ID_LANDSCAPE_FONT, true);
        press(sheet.pageLayout(), CPageLayout::ID_LANDSCAPE_FONT);
        openTab(sheet, 2);
        sheet.headerPage().showItem(Page::ID_FONTS, true);
        sheet.headerPage().enableItem(Page::ID_FONTS, true);
        press(sheet.headerPage(), Page::ID_FONTS);
        press(sheet, ui::IDOK);
    }));
    ui::setFontDialogSink(previous);
    EXPECT_EQ(reg().readString("PrintSetup", "LandscapeFont", ""), "Liberation Serif");
    // Stored in twentieths of a point, 11 * 20 = 220, whereas the header line below carries plain
    // points as &11.
    EXPECT_EQ(reg().readNumber("PrintSetup", "LandscapeFontSize", 0), 220u);
    // Find() answering 0 means that the line starts with this prefix. There is no &B in it, so the
    // bold of the default header font has been replaced too.
    EXPECT_EQ(reg().readString("PrintSetup", "H1", "").Find("&\"Liberation Serif\"&11&I&L"), 0);
}

} // namespace
