/*
 * Checks how elements are spread over pages, and the cells made for routing rows. Elements of a
 * chosen height are fed to a handler with a small page, and the resulting pages are counted and
 * inspected. A table counts its heading lines and its rows together, which decides whether it
 * fits, moves or is split.
 */
#include <gtest/gtest.h>

#include "app/printing/PrintPageHandler.h"
#include "app/printing/RoutingRow.h"
#include "app/printing/TableElement.h"

#include <memory>

using namespace printing;

namespace {

// An element that is nothing but a height, so the expected breaks can be worked out by hand.
class Lines : public PrintElement {
public:
    explicit Lines(int n) : m_n(n) {}
    int getLineCount() const override { return m_n; }

private:
    int m_n;
};

std::unique_ptr<TableElement> table(int rows, int headingLines = 1)
{
    auto t = std::make_unique<TableElement>(0);
    t->addHeadingRow(std::make_unique<Lines>(headingLines));
    for (int i = 0; i < rows; ++i)
        t->addRow(std::make_unique<Lines>(1));
    return t;
}

// Gives null when the element is not a table; the page itself must exist.
TableElement* tableOn(const PrintPageHandler& h, int page, int element)
{
    return dynamic_cast<TableElement*>(h.getPage(page)->elementAt(element));
}

} // namespace

TEST(PageBreaking, BandsOfACapacityFortyPage)
{
    PrintPage page(40, 1);
    // 40 body lines plus 5 more: the header is at slot 0, the body takes 2 to 41 and the footer
    // starts at 43.
    EXPECT_EQ(page.slotCount(), 45);
    EXPECT_EQ(PrintPage::headerSlot(), 0);
    // Declared as the base pointer because addElement is handed the variable itself, not a moved
    // temporary.
    std::unique_ptr<PrintElement> e = std::make_unique<Lines>(40);
    ASSERT_TRUE(page.addElement(e));
    EXPECT_EQ(page.elementSlot(0), 2);
    // Index 1 is one past the last element and gives the slot after it, 2 + 40.
    EXPECT_EQ(page.elementSlot(1), 42) << "the body ends at line 41";
    EXPECT_EQ(page.footerSlot(), 43);
}

TEST(PageBreaking, TablesMoveOrSplitWithTheirHeadings)
{
    PrintPageHandler h;
    h.setLinesPerPage(40);
    h.addElement(std::make_unique<Lines>(28));
    h.addElement(table(29)); // 30 lines, 12 free
    ASSERT_EQ(h.getPageCount(0), 2);
    EXPECT_EQ(h.getPage(0)->elementCount(), 1);
    ASSERT_NE(tableOn(h, 1, 0), nullptr);
    EXPECT_EQ(tableOn(h, 1, 0)->getLineCount(), 30) << "the table moves whole";

    h.clear();
    h.addElement(table(69)); // 70 lines on an empty page
    ASSERT_EQ(h.getPageCount(0), 2);
    // One heading line leaves 39 rows on the first page; the other 30 follow under a repeated
    // heading.
    EXPECT_EQ(tableOn(h, 0, 0)->rowCount(), 39);
    EXPECT_EQ(tableOn(h, 0, 0)->headingLines(), 1);
    EXPECT_EQ(tableOn(h, 1, 0)->rowCount(), 30);
    EXPECT_EQ(tableOn(h, 1, 0)->headingLines(), 1) << "the rest repeats the headings";

    h.clear();
    // Three heading lines leave 37 rows a page. Two pages hold at most 74, so 100 rows need a
    // third.
    h.addElement(table(100, 3));
    ASSERT_EQ(h.getPageCount(0), 3);
    EXPECT_EQ(tableOn(h, 0, 0)->rowCount() + tableOn(h, 1, 0)->rowCount() + tableOn(h, 2, 0)->rowCount(), 100);
    EXPECT_EQ(tableOn(h, 2, 0)->headingLines(), 3);
}

TEST(PageBreaking, AnElementThatFitsNoPageEnds)
{
    // The page has 10 lines. The 25 line element and the table with 12 heading lines fit nowhere,
    // yet each is given one page instead of being moved on forever, and the last element starts a
    // fourth.
    PrintPageHandler h;
    h.setLinesPerPage(10);
    h.addElement(std::make_unique<Lines>(3));
    h.addElement(std::make_unique<Lines>(25));
    h.addElement(table(5, 12)); // headings alone exceed a page
    h.addElement(std::make_unique<Lines>(2));
    ASSERT_EQ(h.getPageCount(0), 4);
    EXPECT_EQ(h.getPage(1)->elementCount(), 1);
    EXPECT_EQ(h.getPage(1)->getFreeLines(), 0) << "alone, and nothing after it on its page";
    EXPECT_EQ(h.getPage(2)->elementCount(), 1);
    EXPECT_EQ(h.getPage(3)->elementCount(), 1);
    EXPECT_EQ(h.getPage(3)->getPageNumber(), 4);
    EXPECT_EQ(h.getPage(4), nullptr);
    EXPECT_EQ(h.getPage(-1), nullptr);
}

TEST(PageBreaking, NewPageRequestsAndExtraPercent)
{
    PrintPageHandler h;
    h.setLinesPerPage(10);
    // A request before the first element adds no page, and two in a row count as one.
    h.startNewPage();
    h.addElement(std::make_unique<Lines>(1));
    h.startNewPage();
    h.startNewPage();
    h.addElement(std::make_unique<Lines>(1));
    EXPECT_EQ(h.getPageCount(0), 2) << "no empty page in between";
    // Half as many again: 2 pages plus 50 percent make 3.
    EXPECT_EQ(h.getPageCount(50), 3);
}

TEST(RoutingRows, GlyphsAndPositionCells)
{
    // The last digit picks the contact: 0 opens "--" to "-/" in direction 1 and to "\-" in
    // direction 2. The digits before the last two are listed backwards with 2 shown as a dash, so
    // "012" becomes "-|1|0". The label ends at its tab, and an empty value leaves the label alone.
    struct Case {
        const char* value;
        int direction;
        const char* cells;
    } cases[] = {
        {"01211", 1, "Port|--|->|-|1|0"}, {"01210", 1, "Port|-/|->|-|1|0"}, {"121", 2, "Port|<-|--|1"},
        {"120", 2, "Port|<-|\\-|1"},      {"0", 0, "Port| |  "},            {"", 1, "Port"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(makeRoutingRow("Port\tvalue", c.value, c.direction).cells, c.cells) << c.value;
    // One width for each of the six cells, with the wider 0.2000 under the arrow.
    EXPECT_EQ(makeRoutingRow("Port", "01211", 1).widthSpec, "0.5|0.0833|0.2000|0.0833|0.0833|0.0833");
    EXPECT_EQ(makeRoutingRow("Port", "", 1).widthSpec, "0.5");
}
