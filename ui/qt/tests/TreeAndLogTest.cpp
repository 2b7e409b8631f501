/*
 * Drives the tree, the rich log and the page canvas through their public calls and checks what a
 * user or a reader of the file would find. The control tests open a NotifyHost first, because the
 * controls are created as its children. Where notifications matter, its seen list gathers them and
 * is cleared before a step whose messages must be told from earlier ones. Pending events are
 * pumped before item rectangles are read, so that the clicks built on them hit the rows. The
 * canvas tests write a PDF into the temporary folder, end it, read it back and remove it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ui/Dialog.h"
#include "ui/PageCanvas.h"
#include "ui/RichLog.h"
#include "ui/Tree.h"
#include "ui/qt/tests/Hosts.h"
#include "ui/testing/UiTest.h"

namespace {

using namespace ui;

// One flat colour, so that a single pixel tells which image was drawn.
Image square(Color c)
{
    return Image::blank(12, 12, c);
}

TEST(Tree, ItemsStateImagesAndNotifications)
{
    NotifyHost host;
    host.open(200, 150);
    Tree tree;
    ASSERT_TRUE(tree.create(&host, 700, Rect::fromSize(5, 5, 280, 200)));
    tree.setImageList({square({0, 0, 200}), square({0, 200, 0})});
    // State images go by index: 1 is red, 2 is yellow. The empty image at 0 holds the place in
    // front of them.
    tree.setStateImageList({Image(), square({200, 0, 0}), square({250, 200, 0})});
    TreeItem root = tree.insertItem(nullptr, "Meter", 0);
    TreeItem a = tree.insertItem(root, "Registers", 1);
    TreeItem b = tree.insertItem(root, "Profiles", 1);
    TreeItem clock = tree.insertItem(root, "Clock", 1, nullptr);
    // The last argument is the sibling to stand behind; null, as for Clock, means the end. The
    // children end up as Registers, Billing, Profiles, Clock, though Billing came last.
    TreeItem between = tree.insertItem(root, "Billing", 1, a);
    tree.setItemData(b, 1234);
    tree.setStateImage(a, 1);
    tree.setStateImage(b, 2);
    tree.expand(root);
    test::pump();

    EXPECT_EQ(tree.getCount(), 5);
    EXPECT_EQ(tree.getChildCount(root), 4);
    EXPECT_EQ(tree.getChild(root), a);
    EXPECT_EQ(tree.getNextSibling(a), between);
    EXPECT_EQ(tree.getNextSibling(b), clock);
    EXPECT_EQ(tree.getParentItem(b), root);
    EXPECT_EQ(tree.getItemData(b), 1234);
    EXPECT_EQ(tree.getItemText(between), "Billing");

    // The state image is drawn in front of the item's image.
    const Rect row = tree.getItemRect(a);
    ASSERT_FALSE(row.isEmpty());
    bool red = false;
    // Looks along the middle of the row and stops at the first red pixel, so the test need not
    // know the exact margin in front of the 12 pixel image.
    for (int x = row.left; x < row.left + 20 && !red; ++x)
        red = test::pixelAt(tree, {x, row.top + row.height() / 2}) == Color{200, 0, 0};
    EXPECT_TRUE(red);

    // 40 pixels in lies past the state image, so this click selects; the click at 3 pixels further
    // down is the one that hits the state image.
    test::click(tree, {row.left + 40, row.top + row.height() / 2});
    EXPECT_EQ(tree.getSelected(), a);
    ASSERT_FALSE(host.seen.empty());
    EXPECT_EQ(host.seen.back().code, TVN_SELCHANGED);
    // The notification carries the item's handle as an integer.
    EXPECT_EQ(host.seen.back().param, reinterpret_cast<std::intptr_t>(a));

    host.seen.clear();
    test::click(tree, {row.left + 3, row.top + row.height() / 2});
    bool stateClick = false;
    // Searches the whole list instead of its last entry, because one click may send several
    // notifications.
    for (const Notification& n : host.seen)
        stateClick = stateClick || (n.code == TVN_STATEIMAGECLICK && n.row == 1);
    EXPECT_TRUE(stateClick);

    host.seen.clear();
    // Button 2 is the right button.
    test::click(tree, {row.left + 40, row.top + row.height() / 2}, 2);
    ASSERT_FALSE(host.seen.empty());
    EXPECT_EQ(host.seen.back().code, NM_RCLICK);
    EXPECT_EQ(tree.hitTest({row.left + 40, row.top + 2}), a);

    tree.deleteItem(a);
    EXPECT_EQ(tree.getChild(root), between);
}

// Items made apart and placed together land where insertItem would put
// them, showing what they were given; the children going together take the
// selection to their parent, which the parent hears.
TEST(Tree, ItemsPlacedAndRemovedTogether)
{
    NotifyHost host;
    host.open(200, 150);
    Tree tree;
    ASSERT_TRUE(tree.create(&host, 702, Rect::fromSize(5, 5, 280, 200)));
    tree.setStateImageList({Image(), square({200, 0, 0})});
    TreeItem root = tree.insertItem(nullptr, "Meter");
    TreeItem first = tree.insertItem(root, "First");
    tree.insertItem(root, "Last");
    std::vector<TreeItem> rows;
    for (int i = 0; i < 3; ++i) {
        // The item has no parent yet, but already takes data and a state image, which must survive
        // the placing below.
        rows.push_back(tree.makeItem("Row " + std::to_string(i)));
        tree.setItemData(rows.back(), 10 + i);
        tree.setStateImage(rows.back(), 1);
    }
    tree.insertItems(root, rows, first);
    TreeItem head = tree.makeItem("Head");
    // The parent itself as the item to insert after means in front of its first child, so Head
    // comes before First.
    tree.insertItems(root, {head}, root);
    tree.expand(root);
    test::pump();

    std::vector<std::string> shown;
    for (TreeItem at = tree.getChild(root); at; at = tree.getNextSibling(at))
        shown.push_back(tree.getItemText(at));
    EXPECT_EQ(shown, (std::vector<std::string>{"Head", "First", "Row 0", "Row 1", "Row 2", "Last"}));
    // Row 2 was given 10 + 2 before it had a place in the tree.
    EXPECT_EQ(tree.getItemData(rows[2]), 12);
    EXPECT_EQ(tree.getStateImage(rows[1]), 1);
    EXPECT_EQ(tree.getParentItem(rows[0]), root);

    // Selects one of the children about to go, so that the removal has to move the selection.
    tree.select(rows[1]);
    // Drops what the select call itself may have sent; the TVN_SELCHANGED found below then comes
    // from the removal.
    host.seen.clear();
    tree.deleteChildItems(root);
    EXPECT_EQ(tree.getChildCount(root), 0);
    EXPECT_EQ(tree.getSelected(), root);
    ASSERT_FALSE(host.seen.empty());
    EXPECT_EQ(host.seen.back().code, TVN_SELCHANGED);
    EXPECT_EQ(host.seen.back().param, reinterpret_cast<std::intptr_t>(root));
}

// Children given when first needed: the expand button shows without them,
// and opening the item, or asking for its children, fills them in, once.
class FillingTree : public Tree {
public:
    // Called by the tree when it needs the children of an item marked as having some; the count
    // shows how often that happens.
    void fillChildren(TreeItem item) override
    {
        ++fills;
        for (int i = 0; i < 3; ++i)
            insertItem(item, "Row " + std::to_string(i));
        // The mark stood for children not yet given; with the three rows in place it is taken
        // back.
        setItemHasChildren(item, false);
    }
    int fills = 0;
};

TEST(Tree, ChildrenAreFilledInWhenOpenedOrAskedFor)
{
    NotifyHost host;
    host.open(200, 150);
    FillingTree tree;
    ASSERT_TRUE(tree.create(&host, 701, Rect::fromSize(5, 5, 280, 200)));
    TreeItem root = tree.insertItem(nullptr, "Meter");
    TreeItem opened = tree.insertItem(root, "Opened");
    TreeItem walked = tree.insertItem(root, "Walked");
    TreeItem empty = tree.insertItem(root, "Empty");
    // The mark alone brings the expand button, with no child inserted. Empty gets none and serves
    // as the counter-check.
    tree.setItemHasChildren(opened, true);
    tree.setItemHasChildren(walked, true);
    tree.expand(root);
    test::pump();
    // Opening the root shows the marked items but must not fill them.
    EXPECT_EQ(tree.fills, 0);

    // The user opens it with its expand button.
    const Rect row = tree.getItemRect(opened);
    ASSERT_FALSE(row.isEmpty());
    // The item's rectangle begins to the right of its expand button, so the click goes 10 pixels
    // to the left of it.
    test::click(tree, {row.left - 10, row.top + row.height() / 2});
    test::pump();
    EXPECT_TRUE(tree.isExpanded(opened));
    EXPECT_EQ(tree.fills, 1);
    EXPECT_EQ(tree.getItemText(tree.getChild(opened)), "Row 0");

    // A walk finds the children of the collapsed one too; a childless item
    // is never asked.
    EXPECT_EQ(tree.getChildCount(walked), 3);
    EXPECT_EQ(tree.getChildCount(empty), 0);
    // The root, its three children and three rows each under Opened and Walked: 1 + 3 + 6 = 10.
    // Counting fills unopened branches too, so it comes after Walked was asked for its children.
    EXPECT_EQ(tree.getCount(), 10);
    // One fill from the click and one from the question about Walked; the later calls added none.
    EXPECT_EQ(tree.fills, 2);
    // Being filled does not open an item.
    EXPECT_FALSE(tree.isExpanded(walked));
}

// A walk's steps from an item to its next and its previous sibling, after
// a step into the item's children and after items came and went under the
// same parent meanwhile, land where the tree has them now.
TEST(Tree, AWalkStepsToTheSiblingsTheTreeHasNow)
{
    NotifyHost host;
    host.open(200, 150);
    Tree tree;
    ASSERT_TRUE(tree.create(&host, 703, Rect::fromSize(5, 5, 280, 200)));
    TreeItem root = tree.insertItem(nullptr, "Meter");
    std::vector<TreeItem> rows;
    for (int i = 0; i < 4; ++i) {
        rows.push_back(tree.insertItem(root, "Row " + std::to_string(i)));
        tree.insertItem(rows.back(), "Date");
        tree.insertItem(rows.back(), "Value");
    }
    // Down a chain deeper than the walk keeps in mind, and back up.
    TreeItem deep = rows[1];
    // The chain hangs under Row 1 behind Date and Value, since each insert without a place goes to
    // the end.
    for (int i = 0; i < 12; ++i)
        deep = tree.insertItem(deep, "Level " + std::to_string(i));

    std::vector<std::string> walked;
    // A std::function, because the lambda calls itself by name. It notes an item before its
    // children, and takes the step to the next sibling only after the whole branch below has been
    // walked.
    std::function<void(TreeItem)> walk = [&](TreeItem item) {
        for (TreeItem at = tree.getChild(item); at; at = tree.getNextSibling(at)) {
            walked.push_back(tree.getItemText(at));
            walk(at);
        }
    };
    walk(root);
    std::vector<std::string> expected;
    for (int i = 0; i < 4; ++i) {
        expected.insert(expected.end(), {"Row " + std::to_string(i), "Date", "Value"});
        // The test of i in the loop condition adds the twelve levels to Row 1 alone. In all 4 * 3
        // + 12 = 24 names are expected.
        for (int level = 0; i == 1 && level < 12; ++level)
            expected.push_back("Level " + std::to_string(level));
    }
    EXPECT_EQ(walked, expected);

    // The step that reached the item knew its place before the change.
    EXPECT_EQ(tree.getNextSibling(rows[0]), rows[1]);
    // Steps into the children of Row 1, so that the tree last looked elsewhere when the change
    // comes.
    ASSERT_NE(tree.getChild(rows[1]), nullptr);
    // Moves Row 1 from place 1 to place 0. A step that trusted the old place would look at place 2
    // and return Row 3 instead of Row 2. The handle rows[0] is dead from here on and is not used
    // again.
    tree.deleteItem(rows[0]);
    EXPECT_EQ(tree.getNextSibling(rows[1]), rows[2]);
    TreeItem added = tree.insertItem(root, "Added", -1, rows[1]);
    EXPECT_EQ(tree.getPrevSibling(rows[2]), added);
    EXPECT_EQ(tree.getPrevSibling(added), rows[1]);
    // With Row 0 gone, Row 1 is the first child and has nothing before it.
    EXPECT_EQ(tree.getPrevSibling(rows[1]), nullptr);
    // Now the neighbour goes instead of an earlier item, and the step from Row 1 must reach Row 2
    // again.
    tree.deleteItem(added);
    EXPECT_EQ(tree.getNextSibling(rows[1]), rows[2]);
    EXPECT_EQ(tree.getNextSibling(rows[3]), nullptr);
}

TEST(RichLog, LinesColoursAndSaving)
{
    NotifyHost host;
    host.open(200, 100);
    RichLog log;
    ASSERT_TRUE(log.create(&host, 20071, Rect::fromSize(5, 5, 280, 120)));
    // With room for two lines, the third append drops the oldest, "first".
    log.setLineLimit(2);
    log.appendLine("first", {0, 0, 0});
    log.appendLine("TX 7E A0", {255, 0, 0});
    log.appendLine("RX Z\xC3\xA4hler", {0, 0, 255}, true);
    EXPECT_EQ(log.getLineCount(), 2);
    // The text stays UTF-8, with a line feed between the lines and none at the end.
    EXPECT_EQ(log.getText(), "TX 7E A0\nRX Z\xC3\xA4hler");
    // Plain text for saving differs: the umlaut is the single byte E4 instead of C3 A4, and each
    // line, the last included, ends in CR LF.
    EXPECT_EQ(log.toPlainText(), "TX 7E A0\r\nRX Z\xE4hler\r\n");
    const std::string rtf = log.toRtf();
    EXPECT_NE(rtf.find("\\red255\\green0\\blue0;"), std::string::npos);
    // In RTF \cf2 picks entry 2 of the colour table, here the blue, \b is the bold asked for in
    // the append, and \'e4 writes the umlaut's byte in hex.
    EXPECT_NE(rtf.find("{\\cf2\\b RX Z\\'e4hler}\\par"), std::string::npos);
    log.clear();
    EXPECT_EQ(log.getLineCount(), 0);
}

TEST(PageCanvas, PdfPagesInLogicalUnits)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorla-canvas-test.pdf";
    // An earlier print left open to others: a print is the owner's alone.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "earlier";
    // 0644 lets others read the file. The stream above was a temporary and is closed by now, so
    // the canvas meets a finished file.
    std::filesystem::permissions(path, std::filesystem::perms(0644));
    {
        auto canvas = PageCanvas::pdf(path.string());
        ASSERT_NE(canvas, nullptr);
        // A4 is 210 by 297 mm, so a logical unit is a tenth of a millimetre.
        EXPECT_EQ(canvas->pageSize(), (Size{2100, 2970}));
        for (int page = 0; page < 2; ++page) {
            Painter* p = canvas->beginPage();
            ASSERT_NE(p, nullptr);
            p->setFont(Font{"Arial", 10});
            p->drawText(Rect::fromSize(200, 200, 1700, 100), "Meter report page " + std::to_string(page + 1), 0);
            p->setPen({0, 0, 0}, 3);
            p->drawLine({200, 320}, {1900, 320});
        }
        EXPECT_EQ(canvas->pageCount(), 2);
        // Ends the document before the file is read; the block also destroys the canvas first.
        EXPECT_TRUE(canvas->end());
    }
    std::ifstream in(path, std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // rfind from position 0 can match at the very start only, so this tests the prefix.
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    // 0600 shows that the mode of the earlier file was not kept.
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0600));
    std::filesystem::remove(path);
    // A folder that does not exist gives null, not an exception.
    EXPECT_EQ(PageCanvas::pdf((path.parent_path() / "quorla-no-such-folder" / "x.pdf").string()), nullptr);
}

// A print to a file is on the printer's paper, whose margins it cannot
// reach: a time and a page number set right at the page's right and bottom
// edges land within the paper, not beyond it.
TEST(PageCanvas, APrintToAFileLandsWithinThePaper)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "quorla-print-test.pdf";
    // Answers the print dialog with the path, so no dialog waits for a user. The lambda refers to
    // the local path, so it must not stay set beyond this test.
    PrintDialogSink previous = setPrintDialogSink([&](const PrintDialogRequest&) { return path.string(); });
    auto canvas = PageCanvas::printer("Tree");
    // Put back before the first assertion, which could leave the test early.
    setPrintDialogSink(previous);
    ASSERT_NE(canvas, nullptr);
    const Size page = canvas->pageSize();
    Painter* p = canvas->beginPage();
    ASSERT_NE(p, nullptr);
    p->setFont(Font{"Arial", 10});
    // The line height is measured in page units, so the bottom rectangle below holds exactly one
    // line.
    const int line = p->textExtent("14:05").cy;
    p->drawText(Rect{0, 0, page.cx, line}, "14:05", static_cast<unsigned>(TextAlign::Right));
    p->drawText(Rect{0, page.cy - line, page.cx, page.cy}, "7", static_cast<unsigned>(TextAlign::Right));
    p->drawText(Rect{0, 0, page.cx, line}, "Quorla", static_cast<unsigned>(TextAlign::Left));
    ASSERT_TRUE(canvas->end());

    const std::vector<test::PdfPage> pages = test::pdfTextPositions(path.string());
    // Removed before the checks, so that a failed one leaves no file behind.
    std::filesystem::remove(path);
    ASSERT_EQ(pages.size(), 1u);
    const test::PdfPage& paper = pages[0];
    // 5 glyphs of "14:05", 1 of "7" and 6 of "Quorla", in the order drawn; the indexes below rely
    // on it.
    ASSERT_EQ(paper.glyphs.size(), 12u);
    for (const test::PdfGlyph& g : paper.glyphs) {
        EXPECT_GT(g.x, 0.0);
        // The origin is a glyph's left end on the base line, so half the font size stands in for
        // its width, and above for its height. At 10 points a digit must start more than 5 points
        // before the right edge.
        EXPECT_LT(g.x + g.size / 2, paper.width);
        EXPECT_GT(g.y - g.size / 2, 0.0);
        EXPECT_LT(g.y, paper.height);
    }
    // Right-aligned, the last digits stand near the right edge.
    EXPECT_GT(paper.glyphs[4].x, paper.width - 4 * paper.glyphs[4].size);
    // Glyph 5 is the page number. At 10 points its base line must lie within 40 points of the
    // bottom, so moving the text far inwards would not pass.
    EXPECT_GT(paper.glyphs[5].y, paper.height - 4 * paper.glyphs[5].size);
}

} // namespace
