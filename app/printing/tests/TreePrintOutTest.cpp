/*
 * Turns small trees of nodes into pages and checks what ends up on the paper. A FixtureModel tree
 * holds titles, values and print shapes, and a FixtureNode tree built over it is what buildPages()
 * walks, either whole or along the visible nodes. printPages() then draws the handler's pages on a
 * canvas. Most checks use a RecordingCanvas, which keeps each drawn text with its page, rectangle
 * and style; one test prints to a real PDF and a raster instead. The model tree has to be complete
 * before the nodes are built, and must outlive them.
 */
#include <gtest/gtest.h>

#include "app/printing/TreePrintOut.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/printing/PrintLook.h"
#include "app/printing/tests/PrintingFixture.h"
#include "ui/PageCanvas.h"
#include "viewmodelcat/framework/NodeModel.h"

using namespace printing;

namespace {

// A node of the fixture tree: a value, a print layout kind and children.
class FixtureModel : public NodeModel {
public:
    FixtureModel(const char* title, int kind, const CString& value = CString(), const CString& widths = CString())
        : m_value(value)
    {
        setTitle(title);
        // The layout kind decides how the node is printed; the widths are the column shares of a
        // row, such as 0.5|0.25|0.25.
        getPrintShape().set(kind, widths, true, CString());
    }
    CString getValueString() const override { return m_value; }
    void setValueString(const CString& text) override { m_value = text; }
    int childCount() const override { return static_cast<int>(m_children.size()); }
    NodeModel* child(int i) const override { return m_children[static_cast<std::size_t>(i)].get(); }
    // With no print text set, the node falls back to what NodeModel prints by itself.
    CString printText() const override { return m_print.IsEmpty() ? NodeModel::printText() : m_print; }
    void setPrint(const CString& text) { m_print = text; }
    bool isAvailable() const override { return m_available; }
    void setAvailable(bool available) { m_available = available; }

    // Takes ownership and answers a plain pointer for further set-up. It stays valid while the
    // parent lives: a growing vector moves the owning pointers, not the nodes.
    FixtureModel* add(std::unique_ptr<FixtureModel> c)
    {
        m_children.push_back(std::move(c));
        return m_children.back().get();
    }

private:
    CString m_value;
    CString m_print;
    bool m_available = true;
    std::vector<std::unique_ptr<FixtureModel>> m_children;
};

// Mirrors the model as it is at construction. A child added to the model later gets no node here
// and would not be printed.
class FixtureNode : public PrintNode {
public:
    FixtureNode(FixtureModel* model, FixtureNode* parent) : m_model(model), m_parent(parent)
    {
        // The downcast holds because add() accepts nothing but FixtureModel children.
        for (int i = 0; i < model->childCount(); ++i)
            m_children.push_back(std::make_unique<FixtureNode>(static_cast<FixtureModel*>(model->child(i)), this));
    }
    NodeModel* getModel() const override { return m_model; }
    int childCount() const override { return static_cast<int>(m_children.size()); }
    PrintNode* childAt(int i) const override { return m_children[static_cast<std::size_t>(i)].get(); }
    CString printLabel() const override
    {
        // Title and value are joined by a tab; a node without a value is its title alone.
        return m_model->getValueString().IsEmpty() ? m_model->title() : m_model->title() + "\t" + m_model->getValueString();
    }
    // Walks the tree depth first as if every node were expanded: the first child, else the next
    // sibling, else the next sibling of the nearest ancestor that has one. After the last node it
    // answers null.
    PrintNode* nextVisible() const override
    {
        if (!m_children.empty())
            return m_children.front().get();
        // The climb stops at the root, which has no parent and so no siblings to look through.
        for (const FixtureNode* n = this; n->m_parent; n = n->m_parent) {
            const auto& siblings = n->m_parent->m_children;
            // Stops one short of the end, because the last child has no next sibling; the search
            // then goes on one level up.
            for (std::size_t i = 0; i + 1 < siblings.size(); ++i)
                if (siblings[i].get() == n)
                    return siblings[i + 1].get();
        }
        return nullptr;
    }
    int depth() const override { return m_parent ? m_parent->depth() + 1 : 0; }

private:
    FixtureModel* m_model;
    FixtureNode* m_parent;
    std::vector<std::unique_ptr<FixtureNode>> m_children;
};

// Every text a page draws, with where and how.
struct DrawnText {
    // Counted from 0, unlike the page number printed in the header.
    int page;
    ui::Rect rect;
    std::string text;
    // Bits of ui::TextAlign; 0 for text drawn at a point or rotated.
    unsigned align;
    bool italic = false;
};

// Keeps the texts and ignores lines, fills and images. Its text measures are plain arithmetic, so
// page breaks and positions do not depend on the fonts installed.
class RecordingPainter : public ui::Painter {
public:
    RecordingPainter(std::vector<DrawnText>& out, int page, ui::Size size) : m_out(out), m_page(page), m_size(size) {}
    ui::Rect bounds() const override { return {0, 0, m_size.cx, m_size.cy}; }
    void setPen(ui::Color, int) override {}
    void setNoPen() override {}
    void setBrush(ui::Color) override {}
    void setNoBrush() override {}
    void setFont(const ui::Font& f) override
    {
        // A font without a pixel size counts as 10 high, so that no text measures zero.
        m_height = f.pixelSize > 0 ? f.pixelSize : 10;
        m_italic = f.italic;
    }
    void setTextColor(ui::Color) override {}
    void fillRect(const ui::Rect&, ui::Color) override {}
    void drawRect(const ui::Rect&) override {}
    void drawEllipse(const ui::Rect&) override {}
    void drawLine(ui::Point, ui::Point) override {}
    void drawPolygon(const ui::Point*, int) override {}
    void drawText(const ui::Rect& r, std::string_view t, unsigned a) override
    {
        m_out.push_back({m_page, r, std::string(t), a, m_italic});
    }
    // Text at a point is recorded with an empty rectangle, through the same path as all other
    // text.
    void drawText(ui::Point at, std::string_view t) override { drawText({at.x, at.y, at.x, at.y}, t, 0); }
    // Each character is half as wide as the font is high: 4 characters at height 10 measure 20 by
    // 10.
    ui::Size textExtent(std::string_view t) override { return {static_cast<int>(t.size()) * m_height / 2, m_height}; }
    ui::Rect textBounds(const ui::Rect& r, std::string_view t, unsigned) override
    {
        // The line height is 6/5 of the font height, so 10 gives 12. Multiplying before dividing
        // keeps the whole-number result from falling back to 10.
        return {r.left, r.top, r.left + static_cast<int>(t.size()) * m_height / 2, r.top + m_height * 6 / 5};
    }
    void drawRotatedText(ui::Point at, std::string_view t, int) override { drawText({at.x, at.y, at.x, at.y}, t, 0); }
    void drawImage(ui::Point, const ui::Image&) override {}
    void drawImage(const ui::Rect&, const ui::Image&) override {}
    void drawEdge(const ui::Rect&, bool) override {}
    void drawFocusRect(const ui::Rect&) override {}
    void setPenStyle(ui::PenStyle) override {}
    void setClip(const ui::Rect&) override {}
    void clearClip() override {}

private:
    std::vector<DrawnText>& m_out;
    int m_page;
    ui::Size m_size;
    int m_height = 10;
    bool m_italic = false;
};

// Collects the texts of all its pages in one list, which outlasts the painters.
class RecordingCanvas : public ui::PageCanvas {
public:
    ui::Painter* beginPage() override
    {
        // The painter gets the index of its page before the count goes up. Storing it destroys the
        // painter of the page before, so an earlier pointer must not be used again.
        m_painter = std::make_unique<RecordingPainter>(texts, m_pages++, pageSize());
        return m_painter.get();
    }
    bool end() override { return true; }
    int pageCount() const override { return m_pages; }
    // 850 by 1100 units at 100 per inch make a page of 8.5 by 11 inches.
    ui::Size pageSize() const override { return {850, 1100}; }
    int unitsPerInch() const override { return 100; }

    std::vector<DrawnText> texts;

private:
    std::unique_ptr<RecordingPainter> m_painter;
    int m_pages = 0;
};

// All seven kinds, and a day table long enough to split.
std::unique_ptr<FixtureModel> fixtureTree()
{
    auto root = std::make_unique<FixtureModel>("Meter", 3);
    root->add(std::make_unique<FixtureModel>("Serial number", 1, "12345678"));
    // The tab separates the cells of the row, and the widths give them half, a quarter and a
    // quarter of the line.
    root->add(std::make_unique<FixtureModel>("Row", 2, "a\tb", "0.5|0.25|0.25"));
    root->add(std::make_unique<FixtureModel>("Port", 4, "01211"));
    FixtureModel* day = root->add(std::make_unique<FixtureModel>("Day profile=1", 5));
    CString rows;
    // 90 rows joined by bars, each of the form start%=0%=script%=1. That is more than one page
    // holds, so the table has to split.
    for (int i = 0; i < 90; ++i)
        rows += CString(i ? "|" : "") + "start%=" + CString(std::to_string(i)) + "%=script%=1";
    day->setPrint(rows);
    root->add(std::make_unique<FixtureModel>("Status", 6, "1010"));
    FixtureModel* group = root->add(std::make_unique<FixtureModel>("Group", 7));
    // Each line of a group is a field name, a tab and its value.
    group->setPrint("Voltage\t230 V\nCurrent\t5 A");
    return root;
}

int countOn(const std::vector<DrawnText>& texts, int page, const std::string& text)
{
    int n = 0;
    for (const DrawnText& t : texts)
        n += t.page == page && t.text == text;
    return n;
}

} // namespace

using TreePrintOut = PrintingTest;

TEST_F(TreePrintOut, FixtureTreeOnEveryPageWithHeaderAndFooter)
{
    // Has to be stored before the look is read from the settings on the next line. The percent
    // sign in it must reach the page as plain text.
    reg().writeString("PrintSetup", "H1", "&\"Arial\"&L%s left&CCentre&RPage &P of &N");
    PrintLook::setCurrent(PrintLook::fromSettings(FieldSources()));
    // Declared before the nodes that point into it, so that it is destroyed after them.
    auto model = fixtureTree();
    FixtureNode root(model.get(), nullptr);
    PrintPageHandler handler;
    // Set before buildPages(), because the page breaks are made while the tree is laid out; the
    // page count is already known when that call returns.
    handler.setLinesPerPage(computeLinesPerPage());
    buildPages(handler, &root, true);
    const int pages = handler.getPageCount(0);
    ASSERT_GE(pages, 2) << "the day table splits";

    RecordingCanvas canvas;
    ASSERT_TRUE(printPages(handler, canvas));
    EXPECT_EQ(canvas.pageCount(), pages);
    for (int p = 0; p < pages; ++p) {
        EXPECT_EQ(countOn(canvas.texts, p, "%s left"), 1) << "page " << p;
        // The index p counts from 0 but the printed number from 1: the first of three pages reads
        // "Page 1 of 3".
        EXPECT_EQ(countOn(canvas.texts, p, "Page " + std::to_string(p + 1) + " of " + std::to_string(pages)), 1);
        // No footer was stored in this test, so this text comes from the default footer.
        EXPECT_EQ(countOn(canvas.texts, p, "internal use only"), 1);
    }
    std::vector<int> headed;
    for (int p = 0; p < pages; ++p)
        if (countOn(canvas.texts, p, "Day profile") == 1)
            headed.push_back(p);
    // Page 0 does not start the table although earlier nodes leave it unfinished: it begins on
    // page 1, and its heading is drawn again on page 2.
    EXPECT_EQ(headed, (std::vector<int>{1, 2})) << "the day table moves, splits and repeats its heading";
    for (const DrawnText& t : canvas.texts)
        if (t.text == "internal use only") {
            EXPECT_TRUE(t.align & static_cast<unsigned>(ui::TextAlign::Center));
            // The text is centred by its alignment within a rectangle that spans the page, so the
            // check looks at the edges of the rectangle and not at the text's own position.
            EXPECT_EQ(t.rect.left, 0);
            EXPECT_GE(t.rect.right, 849) << "centred across the page";
            EXPECT_GT(t.rect.top, 1000) << "in the footer band";
        }
    EXPECT_EQ(countOn(canvas.texts, 0, "Serial number"), 1);
    EXPECT_EQ(countOn(canvas.texts, 0, "12345678"), 1);
    EXPECT_EQ(countOn(canvas.texts, 0, "Port"), 1);
    EXPECT_EQ(countOn(canvas.texts, 0, "-"), 1) << "the routing row's position cells";
    // The group is the last node of the tree, so its values belong on the last page.
    EXPECT_EQ(countOn(canvas.texts, pages - 1, "230 V"), 1);
}

TEST_F(TreePrintOut, VisibleNodesAndNewPages)
{
    auto model = fixtureTree();
    FixtureNode root(model.get(), nullptr);
    PrintPageHandler handler;
    handler.setLinesPerPage(50);
    // Child 2 is the port. The flag is part of the model's print shape and must be set before the
    // pages are built.
    model->child(2)->getPrintShape().startNewPage = true;
    // false follows nextVisible() from node to node instead of taking the whole tree.
    buildPages(handler, &root, false);
    ASSERT_GE(handler.getPageCount(0), 2);
    EXPECT_EQ(handler.getPage(0)->elementCount(), 3) << "title, serial number and row before the port";
}

// The same handler is printed twice, to a PDF and to a raster, so printing must leave its pages as
// they were.
TEST_F(TreePrintOut, PdfAndRasterPagesCarryTheBands)
{
    auto model = fixtureTree();
    FixtureNode root(model.get(), nullptr);
    PrintLook::setCurrent(PrintLook::fromSettings(FieldSources::now()));
    PrintPageHandler handler;
    handler.setLinesPerPage(50);
    buildPages(handler, &root, true);

    const std::string pdf = root_ + "/tree.pdf";
    auto file = ui::PageCanvas::pdf(pdf);
    ASSERT_TRUE(printPages(handler, *file));
    EXPECT_EQ(file->pageCount(), handler.getPageCount(0));
    // Only a rough check that the file has real content; the raster below looks at the bands
    // themselves.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);

    auto raster = ui::PageCanvas::raster({850, 1100}, 100);
    ASSERT_TRUE(printPages(handler, *raster));
    // 1100 pixels over 55 lines make 20 pixels a line. The header is therefore looked for in rows
    // 0 to 39 and the footer in rows 1060 to 1099.
    const double line = 1100.0 / 55;
    for (int p = 0; p < raster->pageCount(); ++p) {
        const ui::Image page = raster->pageImage(p);
        int header = 0, footer = 0;
        for (int y = 0; y < static_cast<int>(2 * line); ++y)
            for (int x = 0; x < 850; ++x)
                header += page.pixel(x, y).r < 128;
        for (int y = static_cast<int>(1100 - 2 * line); y < 1100; ++y)
            for (int x = 0; x < 850; ++x)
                footer += page.pixel(x, y).r < 128;
        EXPECT_GT(header, 100) << "page " << p;
        EXPECT_GT(footer, 100) << "page " << p;
    }
}

// Three kinds of unavailable node stand side by side: forced on prints in italics, forced off
// prints upright, and one with no forced state does not print itself. The two marked nodes print
// their value on a second line as well.
TEST_F(TreePrintOut, ForcedNodesPrintInItalicsAndMarkedNodesPrintTheirValueTwice)
{
    auto root = std::make_unique<FixtureModel>("Meter", 3);
    FixtureModel* forced = root->add(std::make_unique<FixtureModel>("Forced on", 3));
    forced->setAvailable(false);
    // Setting a forced state, even to false, is what keeps an unavailable node on the paper.
    forced->setForcedState(true);
    forced->add(std::make_unique<FixtureModel>("Below forced", 1, "7"));
    FixtureModel* plain = root->add(std::make_unique<FixtureModel>("Forced off", 1, "0"));
    plain->setAvailable(false);
    plain->setForcedState(false);
    FixtureModel* gone = root->add(std::make_unique<FixtureModel>("Gone", 3));
    gone->setAvailable(false);
    gone->add(std::make_unique<FixtureModel>("Below gone", 1, "1"));
    FixtureModel* counter = root->add(std::make_unique<FixtureModel>("Counter", 1, "42"));
    // The mark is found both as one field among others, as here, and as the whole tail, as in the
    // node after it.
    counter->setSpecTail("Counter|27704|x", 0);
    FixtureModel* meter = root->add(std::make_unique<FixtureModel>("Meter number", 1, "99"));
    meter->setSpecTail("25996", 0);
    // Built last, because the nodes copy the shape of the model tree at this moment.
    FixtureNode tree(root.get(), nullptr);

    for (const bool fully : {true, false}) {
        PrintPageHandler handler;
        handler.setLinesPerPage(50);
        buildPages(handler, &tree, fully);
        RecordingCanvas canvas;
        ASSERT_TRUE(printPages(handler, canvas));
        // Answers one italic flag for each time the text was drawn, so the size of the result is
        // the count and its content the style.
        auto drawn = [&](const std::string& text) {
            std::vector<bool> italic;
            for (const DrawnText& t : canvas.texts)
                if (t.text == text)
                    italic.push_back(t.italic);
            return italic;
        };
        EXPECT_EQ(drawn("Forced on"), std::vector<bool>{true}) << fully;
        // The italics belong to the forced node alone and do not pass down to its children.
        EXPECT_EQ(drawn("Below forced"), std::vector<bool>{false}) << fully;
        EXPECT_EQ(drawn("Forced off"), std::vector<bool>{false}) << fully;
        EXPECT_TRUE(drawn("Gone").empty()) << fully;
        // The visible walk skips the node alone; the tree shows what is below.
        EXPECT_EQ(drawn("Below gone").size(), fully ? 0u : 1u) << fully;
        EXPECT_EQ(drawn("Counter").size(), 1u) << fully;
        EXPECT_EQ(drawn("42").size(), 2u) << "the value line follows the node's line " << fully;
        EXPECT_EQ(drawn("99").size(), 2u) << fully;
        // The value of an unmarked node is drawn once, which shows that the second line comes from
        // the mark.
        EXPECT_EQ(drawn("7").size(), 1u) << fully;
    }
}

// A group that is not available but printed (forced) names its first field
// and says it is disabled, in place of its values.
TEST_F(TreePrintOut, AnUnavailableGroupPrintsAsDisabled)
{
    auto root = std::make_unique<FixtureModel>("Meter", 3);
    FixtureModel* off = root->add(std::make_unique<FixtureModel>("Monitor", 7));
    off->setPrint("Voltage monitor\t230 V\n\tCurrent\t5 A");
    off->setAvailable(false);
    // Without a forced state the group would be left out altogether instead of being printed as
    // disabled.
    off->setForcedState(false);
    FixtureModel* on = root->add(std::make_unique<FixtureModel>("Clock", 7));
    on->setPrint("Clock\tsynchronised");
    FixtureNode tree(root.get(), nullptr);
    PrintPageHandler handler;
    handler.setLinesPerPage(50);
    buildPages(handler, &tree, true);
    RecordingCanvas canvas;
    ASSERT_TRUE(printPages(handler, canvas));
    // The name comes from the first field of the print text; the title of this node is just
    // "Monitor".
    EXPECT_EQ(countOn(canvas.texts, 0, "Voltage monitor"), 1);
    EXPECT_EQ(countOn(canvas.texts, 0, "disabled"), 1);
    EXPECT_EQ(countOn(canvas.texts, 0, "230 V"), 0);
    EXPECT_EQ(countOn(canvas.texts, 0, "5 A"), 0);
    // The available group still prints its value, so the replacement is limited to the one that is
    // off.
    EXPECT_EQ(countOn(canvas.texts, 0, "synchronised"), 1);
}

// With item ids shown (the View page's choice, off by default in this
// program), a group's print-out leads with its node key; a group whose
// layout asks for its title leads with the title instead.
TEST_F(TreePrintOut, AGroupLeadsWithItsNodeKeyWhereItemIdsAreShown)
{
    auto root = std::make_unique<FixtureModel>("Meter", 3);
    FixtureModel* keyed = root->add(std::make_unique<FixtureModel>("Clock", 7));
    keyed->setPrint("Clock\tsynchronised");
    keyed->setNodeKey(4711);
    FixtureModel* titled = root->add(std::make_unique<FixtureModel>("Monitor", 7));
    titled->setPrint("\tCurrent\t5 A");
    // The title is drawn in front of the group's text, and this takes the place of the node key
    // even where ids are shown.
    titled->getPrintShape().prefixTitle = true;
    titled->setNodeKey(4712);
    FixtureNode tree(root.get(), nullptr);
    // -1 writes nothing and so tests the default. It has to come first, because the value written
    // by a later pass stays in the store for the rest of the test.
    for (const int shown : {-1, 0, 1}) {
        SCOPED_TRACE(shown);
        if (shown >= 0)
            reg().writeNumber("ViewModelCat", "ShowHelpID", static_cast<DWORD>(shown));
        PrintPageHandler handler;
        handler.setLinesPerPage(50);
        // The pages are built anew in each pass, after the setting has been written, so that the
        // new choice can take effect.
        buildPages(handler, &tree, true);
        RecordingCanvas canvas;
        ASSERT_TRUE(printPages(handler, canvas));
        // The key and the name are drawn as one text, "4711 : Clock". The bare "Clock" is then no
        // longer found, which is why the two counts swap.
        EXPECT_EQ(countOn(canvas.texts, 0, "4711 : Clock"), shown == 1 ? 1 : 0);
        EXPECT_EQ(countOn(canvas.texts, 0, "Clock"), shown == 1 ? 0 : 1);
        // Once in all three passes: node key 4712 never takes the place of the title.
        EXPECT_EQ(countOn(canvas.texts, 0, "Monitor"), 1);
        EXPECT_EQ(countOn(canvas.texts, 0, "synchronised"), 1);
    }
}
