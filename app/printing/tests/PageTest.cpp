/*
 * Prints on an in-memory raster page and checks the result in two ways: by the rows, columns and
 * limits that CPage answers, and by counting dark and white pixels of the finished picture. Each
 * test calls open() first and prints through the page. Tests that look at pixels then call
 * finish(), which gives up the page, so all printing has to come before it. Rectangles go to the
 * page as top, left, bottom, right, whereas the pixel helpers take left, top, right, bottom.
 */
#include <gtest/gtest.h>

#include "app/printing/CPage.h"

#include <fstream>
#include <memory>

#include "app/printing/CPrintTable.h"
#include "ui/PageCanvas.h"

using namespace printing;

namespace {

// Ink of a picture: pixels darker than mid grey.
int ink(const ui::Image& image, const ui::Rect& r)
{
    // The right and bottom edges are not counted, so {5, 305, 35, 355} covers 30 * 50 = 1500
    // pixels.
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const ui::Color c = image.pixel(x, y);
            // The three channels together must stay below 384. Pure red sums to 255 and therefore
            // counts as ink as well.
            n += (c.r + c.g + c.b) < 3 * 128;
        }
    return n;
}

// Not the opposite of ink(): all three channels must be above 230, so the grey edges of smoothed
// letters count in neither.
int white(const ui::Image& image, const ui::Rect& r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            const ui::Color c = image.pixel(x, y);
            n += c.r > 230 && c.g > 230 && c.b > 230;
        }
    return n;
}

// Owns the canvas and the page that draws on it. The page works through a painter which belongs to
// the canvas.
class RasterPage : public ::testing::Test {
protected:
    void open(ui::Size pixels, int dpi, int mapping)
    {
        m_canvas = ui::PageCanvas::raster(pixels, dpi);
        ui::Painter* painter = m_canvas->beginPage();
        // A failure here leaves open() only, with the page still null.
        ASSERT_NE(painter, nullptr);
        page = std::make_unique<CPage>(0, 0, pixels.cx, pixels.cy, painter, mapping, dpi, dpi);
        page->setFontName("Liberation Sans");
    }
    ui::Image finish()
    {
        // The page holds the canvas's painter, so it goes before the canvas is ended and the
        // picture is read.
        page.reset();
        m_canvas->end();
        return m_canvas->pageImage(0);
    }

    std::unique_ptr<CPage> page;

private:
    std::unique_ptr<ui::PageCanvas> m_canvas;
};

} // namespace

// Mapping 8 divides the page into 1000 by 1000 units whatever its shape. 400 by 600 pixels at 100
// dpi are 4 by 6 inches, so 3 inches down are 500 units and 500 units across are 2 inches.
TEST_F(RasterPage, LogicalMappingIsAThousandSquare)
{
    open({400, 600}, 100, 8);
    EXPECT_EQ(page->state().pageWidthUnits, 1000);
    EXPECT_EQ(page->state().pageHeightUnits, 1000);
    EXPECT_EQ(page->toUnits(3.0, CPage::Vertical), 500) << "half of a 6 inch page";
    EXPECT_DOUBLE_EQ(page->toInches(500, CPage::Horizontal), 2.0);
    // Rows 500 to 600 of 1000 fall on pixels 300 to 360, and columns 0 to 100 on pixels 0 to 40.
    // The samples below stay 5 pixels inside that box.
    page->drawBox(500, 0, 600, 100, 1, 8, 0);
    const ui::Image image = finish();
    EXPECT_GT(ink(image, {5, 305, 35, 355}), 1400) << "row 500 is the middle of the height";
    EXPECT_EQ(ink(image, {5, 250, 35, 295}), 0);
}

TEST_F(RasterPage, LineSpacingAddsToTheNextRow)
{
    open({1200, 1200}, 600, 1);
    const int single = page->print(100, 10, 0x220, 10, "Text") - 100;
    page->setLineSpacing(1.5);
    const int spaced = page->print(100, 10, 0x220, 10, "Text") - 100;
    // 10 points at 600 dpi are about 83 pixels, and the additional half line is then 41 whole
    // pixels.
    EXPECT_EQ(spaced - single, 41);
    EXPECT_EQ(page->setLineSpacing(0.0), 1.5) << "a factor of 0 is not stored";
}

TEST_F(RasterPage, LimitsStackAndTexts)
{
    open({800, 1000}, 100, 1);
    // The setters answer the limit that was in force before. -1 lifts a limit and puts the page
    // edge back, which is why the third call answers 300 while the state reads 800.
    EXPECT_EQ(page->setRightLimit(300), 800);
    EXPECT_EQ(page->setBottomLimit(400), 1000);
    EXPECT_EQ(page->setRightLimit(-1), 300);
    EXPECT_EQ(page->state().right, 800);
    // The floating-point form works in inches: the old limit of 400 units at 100 dpi comes back as
    // 4.0.
    EXPECT_DOUBLE_EQ(page->setBottomLimit(-1.0), 4.0);
    EXPECT_EQ(page->state().bottom, 1000);

    // The state is saved before each change, so the stack holds the sizes 10, 1, 2 and so on up to
    // 14. Fifteen restores therefore end at the initial 10.
    for (int i = 1; i <= 15; ++i) {
        page->saveState();
        page->setPointSize(i);
    }
    EXPECT_EQ(page->savedStates(), 15) << "more than ten saved states";
    for (int i = 0; i < 15; ++i)
        page->restoreState();
    EXPECT_EQ(page->state().pointSize, 10);
    page->restoreState();
    EXPECT_EQ(page->state().pointSize, 10) << "restoring an empty stack does nothing";

    const int next = page->print(50, 10, 0x220, 12, "First");
    EXPECT_GT(next, 50);
    EXPECT_EQ(page->print(next, 10, 0x220, 12, ""), next) << "an empty text keeps the last row";
    EXPECT_EQ(page->print(10, 900, 0x220, 12, "beyond"), 10) << "beyond the right limit";
    const double right = page->getNextColumn(false, false);
    page->print(200, -1, 0x220, 12, "on");
    EXPECT_GT(page->getNextColumn(false, false), right) << "column -1 goes on after the last text";
    // Percent codes with no arguments to fill them must not be expanded; with an empty argument
    // list and with none at all, the text ends on the same row.
    EXPECT_EQ(page->print(300, 10, 0x220, 12, "%s %d %n", {}), page->print(300, 10, 0x220, 12, "%s %d %n"));
    EXPECT_EQ(page->printFromCallback(10, 10, 0x220, 12, nullptr), 0) << "no callback";
}

TEST_F(RasterPage, RegionsAndTables)
{
    open({1000, 1000}, 100, 1);
    // A rectangle that leaves the page is refused, whereas one that only passes the current limit
    // is clipped to it, as the region below shows.
    EXPECT_EQ(page->createRegion(-1, 0, 100, 100), nullptr);
    EXPECT_EQ(page->createRegion(0, 0, 100, 1001), nullptr);
    page->setBottomLimit(500);
    CPrintRegion* region = page->createRegion(100, 50, 900, 400);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->bottom, 500) << "clipped to the limit";
    // The contents start one unit inside the edge: left 50 gives 51, and top 100 gives 101 as the
    // first row.
    EXPECT_EQ(region->innerLeft, 51);
    EXPECT_EQ(region->nextRow, 101);
    // The offsets count from the parent's inner corner, 101 + 10 = 111 and 51 + 10 = 61. The far
    // edges are cut to the parent's 400 and 500.
    CPrintRegion* sub = page->createSubRegion(region, 10, 10, 1000, 1000);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->top, 111);
    EXPECT_EQ(sub->left, 61);
    EXPECT_EQ(sub->right, 400);
    EXPECT_EQ(sub->bottom, 500);
    region->printText("one", 10, 0x220, 0);
    const int afterOne = region->nextRow;
    region->printText("two", 10, 0x220, 0);
    EXPECT_GT(afterOne, 101);
    EXPECT_GT(region->nextRow, afterOne) << "texts of a region go one below the other";

    for (bool header : {true, false}) {
        PrintTableHeader table;
        table.columns = 3;
        table.left = 0;
        table.right = 1000;
        table.top = 10;
        table.noHeader = header ? 0 : 1;
        page->printTable(table);
        ASSERT_NE(table.table, nullptr);
        EXPECT_EQ(table.column[0].width, 333);
        EXPECT_EQ(table.column[1].width, 333);
        // 1000 / 3 leaves one unit over. The last column takes it when a header is printed, and
        // without a header all three stay at 333.
        EXPECT_EQ(table.column[2].width, header ? 334 : 333);
    }
    PrintTableHeader wide;
    wide.right = 2000;
    page->printTable(wide);
    EXPECT_EQ(wide.table, nullptr);
    // The table was refused for being wider than the page, so its handle is null and the cell call
    // has to cope with that.
    page->printTableCell(wide, 0, 0, 10, 0, "ignored");
}

TEST_F(RasterPage, CheckBoxesAndBoxedTextByPixels)
{
    open({1000, 800}, 100, 1);
    const ui::Rect plain = page->printCheckBox("", false, 100, 100, 20, 0, 1, 0, 0x220);
    EXPECT_EQ(plain.left, 100);
    // 20 * 100 / 72 is 27.7, and the fraction is dropped.
    EXPECT_EQ(plain.width(), 27) << "20 points at 100 dpi";
    const ui::Rect crossed = page->printCheckBox("", true, 100, 200, 20, 0, 1, 0, 0x220);
    const ui::Rect filled = page->printCheckBox("", true, 100, 300, 20, 0, 1, 8, 0x220);
    const ui::Rect after = page->printCheckBox("Caption", false, 200, 100, 20, 1, 1, 0, 0x220);
    EXPECT_GT(after.left, 100 + 40) << "placement 1 stands right of its caption";

    page->printInRect(400, 100, 500, 600, 0x210, 28, "MMMM");
    // Starts at 599 and 99 so that the contents, one unit further in, begin at 600 and 100.
    CPrintRegion* region = page->createRegion(599, 99, 700, 600);
    ASSERT_NE(region, nullptr);
    region->printText("MMMM", 28, 0x210, 8);
    page->printRotated(300, 700, 700, 900, 0x600, 20, "MMMMMMMM", 900);
    const ui::Image image = finish();

    // Takes 8 pixels off each side, which leaves 11 of the 27 and keeps the frame of the box out
    // of the count.
    const auto centre = [](const ui::Rect& r) { return ui::Rect{r.left + 8, r.top + 8, r.right - 8, r.bottom - 8}; };
    EXPECT_EQ(ink(image, centre(plain)), 0) << "unchecked: an empty square";
    EXPECT_GT(ink(image, centre(crossed)), 10) << "checked without fill: a cross";
    EXPECT_GT(ink(image, centre(filled)), 100) << "checked with fill: filled";
    EXPECT_GT(ink(image, {100, 400, 600, 500}), 50) << "black text on no fill";
    EXPECT_GT(white(image, {102, 602, 598, 632}), 200) << "white text on the black fill";
    EXPECT_GT(ink(image, {102, 602, 598, 632}), 8000);

    // The rotated heading runs upwards: its ink is taller than wide.
    int top = 800, bottom = 0, left = 1000, right = 0;
    // The scan starts at column 650, right of the boxes and text blocks, which end at 600.
    for (int y = 0; y < 800; ++y)
        for (int x = 650; x < 1000; ++x)
            if (ink(image, {x, y, x + 1, y + 1})) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_LT(top, bottom);
    EXPECT_GT(bottom - top, 3 * (right - left));
}

TEST_F(RasterPage, BitmapsPrintOrAnswerZero)
{
    open({400, 400}, 100, 1);
    EXPECT_EQ(page->printBitmap(0, 0, 10, 10, "/nonexistent.bmp"), 0);
    // The stream is closed at the end of the inner block, so the file is complete on disk before
    // the page reads it.
    const std::string path = ::testing::TempDir() + "/quorla-print-black.bmp";
    {
        std::ofstream out(path, std::ios::binary);
        const unsigned char header[] = {40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0,
                                        0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0};
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        const char bits[4] = {0, 0, 0, 0};
        out.write(bits, 4);
    }
    EXPECT_EQ(page->printBitmap(100, 100, 200, 200, path), 1);
    const ui::Image image = finish();
    // The sample lies 10 pixels inside the target and has 80 * 80 = 6400 pixels, nearly all of
    // which must be dark.
    EXPECT_GT(ink(image, {110, 110, 190, 190}), 6000) << "one black pixel stretched over the rectangle";
}
