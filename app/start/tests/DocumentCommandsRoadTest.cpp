// The document's commands on a tree read from the test meter, as a user
// meets them through the windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/printing/NVElement.h"
#include "app/printing/PrintNode.h"
#include "app/printing/PrintPage.h"
#include "app/shell/AdvancedTreeView.h"
#include "app/start/tests/StandardMeterRoadSupport.h"

namespace devicedocsTest {
namespace {

class DocumentCommandsRoadTest : public StandardMeterRoadTest {
protected:
    // File → New through the centre with the writing client; the tree read.
    void readTheMeter()
    {
        CChildFrame* const earlier = child();
        ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
        ASSERT_TRUE(ui::test::waitUntil([&] { return showsTheNewTree(earlier); }, 30000))
            << ::testing::PrintToString(boxes);
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
        ui::test::pump();
        boxes.clear();
    }
    // A document read and its line let go (Disconnect), as the user leaves
    // one before reading the meter into another.
    void readAndDisconnect()
    {
        ASSERT_NO_FATAL_FAILURE(readTheMeter());
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), kDisconnect));
        ui::test::pump();
    }

    // The item clicked and Load Current Selected Items from Device, to its
    // end.
    void loadItem(ui::TreeItem item)
    {
        ASSERT_NE(item, nullptr);
        clickItem(item);
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kLoadSelected));
        ASSERT_TRUE(ui::test::waitUntil([] { return !modelRunHold::isRunActive(); }, 30000));
        ui::test::pump();
    }

    static constexpr int kDisconnect = 48069;
};

// The tree's label of the item after the object's that begins so.
std::string labelAfter(CAdvancedTreeCtrl& tree, ui::TreeItem object, const std::string& start)
{
    for (ui::TreeItem at = tree.nextItem(object); at; at = tree.nextItem(at))
        if (tree.getItemText(at).rfind(start, 0) == 0)
            return tree.getItemText(at);
    return "(none)";
}

// The pane's drop-down lists that show.
std::vector<ui::ComboBox*> shownLists(ui::Window& pane)
{
    std::vector<ui::ComboBox*> lists;
    std::function<void(ui::Window&)> collect = [&](ui::Window& w) {
        for (ui::Window* c : w.getChildren()) {
            if (auto* box = dynamic_cast<ui::ComboBox*>(c); box && c->isVisible())
                lists.push_back(box);
            collect(*c);
        }
    };
    collect(pane);
    return lists;
}

// Remove Values keeps the logical names only: the tree's labels, the pane
// and the print-out show the same emptied values, an enumeration's as no
// value.
TEST_P(DocumentCommandsRoadTest, RemoveValuesEmptiesTheTreesLabelsAsThePane)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    ui::TreeItem site = objectItem("0000600101FF");
    ui::TreeItem energy = objectItem("0100010800FF");
    ui::TreeItem profile = objectItem("0100630100FF");
    ASSERT_NE(site, nullptr);
    ASSERT_NE(energy, nullptr);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(labelAfter(*treeCtrl(), site, "Value"), "Value =  Site A");
    EXPECT_EQ(labelAfter(*treeCtrl(), energy, "Value"), "Value =  113993");
    const std::vector<std::string> read = treeTexts();
    EXPECT_NE(std::find(read.begin(), read.end(), " Wh"), read.end());

    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
    ui::test::pump();
    EXPECT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);
    EXPECT_EQ(labelAfter(*treeCtrl(), site, "Value"), "Value =  ");
    EXPECT_EQ(labelAfter(*treeCtrl(), site, "LogicalName"), "LogicalName =  0000600101FF");
    EXPECT_EQ(labelAfter(*treeCtrl(), energy, "Value"), "Value =  0");
    EXPECT_EQ(labelAfter(*treeCtrl(), profile, "SortMethod"), "SortMethod =  ");
    for (const std::string& label : treeTexts()) {
        EXPECT_EQ(label.find("!!VALUE"), std::string::npos) << label;
        EXPECT_NE(label, " Wh") << "a unit kept";
    }
    clickItem(site);
    EXPECT_NE(editShowing(""), nullptr) << shownEdits();
    EXPECT_EQ(editShowing("Site\u00B7A"), nullptr) << shownEdits();

    // The sort method's list shows no entry, and still offers them all.
    clickItem(profile);
    std::vector<std::string> sortLists;
    for (ui::ComboBox* box : shownLists(*panes()->getDetailView()))
        if (box->getCount() > 0 && box->getLBText(0) == "fifo (first in first out)")
            sortLists.push_back(ui::test::shownText(*box) + " of " + std::to_string(box->getCount()));
    EXPECT_EQ(sortLists, std::vector<std::string>{" of 6"});

    // The print-out's lines, as the print and its preview lay them out.
    CAdvancedTreeView& view = *panes()->getTreeView();
    view.buildPrintPages();
    std::vector<std::string> printed;
    const printing::PrintPageHandler& pages = view.getPrintPages();
    for (int p = 0; p < pages.getPageCount(0); ++p)
        for (int e = 0; e < pages.getPage(p)->elementCount(); ++e)
            if (auto* line = dynamic_cast<printing::NVElement*>(pages.getPage(p)->elementAt(e)))
                printed.push_back(std::string(line->text.IsEmpty() && line->nodeView
                                                  ? line->nodeView->printLabel().GetString()
                                                  : line->text.GetString()));
    view.getPrintPages().clear();
    bool sortPrinted = false;
    for (const std::string& line : printed) {
        EXPECT_EQ(line.find("!!VALUE"), std::string::npos) << line;
        sortPrinted = sortPrinted || line.rfind("SortMethod", 0) == 0;
    }
    EXPECT_TRUE(sortPrinted) << ::testing::PrintToString(printed);
}

// Remove Values asks its question once anything was read since the
// association view came: No keeps the values, and the question comes again.
TEST_P(DocumentCommandsRoadTest, RemoveValuesAsksOnceANodeWasLoaded)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    ui::TreeItem site = objectItem("0000600101FF");
    ASSERT_NO_FATAL_FAILURE(loadItem(site));
    ASSERT_TRUE(boxes.empty()) << ::testing::PrintToString(boxes);

    for (const int answer : {ui::IDNO, ui::IDYES}) {
        buttons = {answer};
        ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kRemoveValues));
        ui::test::pump();
        ASSERT_EQ(boxes.size(), 1u) << (answer == ui::IDNO ? "No" : "Yes");
        EXPECT_NE(boxes[0].find("There is NO UNDO operation"), std::string::npos) << boxes[0];
        boxes.clear();
        EXPECT_EQ(labelAfter(*treeCtrl(), site, "Value"), answer == ui::IDNO ? "Value =  Site A" : "Value =  ");
    }
}

// The meter's null-data of an access item's selectors shows as no value, as
// the association view reads it and after a Load of the association: no
// number of its own, no folder.
TEST_P(DocumentCommandsRoadTest, AnAccessItemWithoutSelectorsShowsNoValue)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    ui::TreeItem association = objectItem("0000280000FF");
    ASSERT_NE(association, nullptr);
    // The association's own first item: id 1, read only, no selectors,
    // each under its member's name.
    const auto firstItem = [&] {
        std::vector<std::string> rows;
        ui::TreeItem item = itemNamed("AttributeAccessItem", association);
        for (ui::TreeItem at = item ? treeCtrl()->getChild(item) : nullptr; at; at = treeCtrl()->getNextSibling(at))
            rows.push_back(treeCtrl()->getItemText(at));
        return rows;
    };
    const std::vector<std::string> shown{"attribute_id =  1", "access_mode =  read only", "access_selectors =  "};
    EXPECT_EQ(firstItem(), shown);
    ASSERT_NO_FATAL_FAILURE(loadItem(association));
    EXPECT_EQ(boxes, std::vector<std::string>{associationNotRead()});
    EXPECT_EQ(firstItem(), shown);
    for (const std::string& label : treeTexts())
        EXPECT_EQ(label.find("new Folder"), std::string::npos);
}

// Exit with two documents read from one meter and not saved: each question
// names its document as its window does, and the two differ.
TEST_P(DocumentCommandsRoadTest, ExitAsksAboutEachDocumentByItsWindowsTitle)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    std::vector<std::string> titles;
    for (int i = 0; i < 2; ++i) {
        ASSERT_NO_FATAL_FAILURE(readAndDisconnect());
        titles.push_back(child()->getText());
        EXPECT_NE(titles.back().find("QTM0000000012345"), std::string::npos) << titles.back();
    }
    EXPECT_NE(titles[0], titles[1]);
    buttons = {ui::IDNO, ui::IDNO};
    ui::test::closeWindow(frame());
    ui::test::pump();
    std::vector<std::string> asked;
    for (std::string title : titles) {
        // Without the window's mark of a change and its blank.
        title = title.substr(0, title.rfind(" *"));
        asked.push_back("The document " + title + " was modified.\nShall the changes be saved now?\n");
    }
    std::sort(asked.begin(), asked.end());
    std::sort(boxes.begin(), boxes.end());
    EXPECT_EQ(boxes, asked);
}

// No IEC model is shipped: Load IEC Tree is greyed, and when it runs all
// the same the message names the file looked for and the document keeps
// its tree and its title.
TEST_P(DocumentCommandsRoadTest, LoadIecTreeWithoutItsModelIsGreyedAndLeavesTheDocument)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    const ui::test::ShownMenuItem item = shown(ServiceDeviceDoc::kLoadIecTree);
    ASSERT_EQ(item.id, ServiceDeviceDoc::kLoadIecTree);
    EXPECT_FALSE(item.enabled);
    const std::string title = child()->getText();
    const std::vector<std::string> tree = treeTexts();

    // As an accelerator or a script would run it.
    EXPECT_TRUE(document()->onCommand(ServiceDeviceDoc::kLoadIecTree));
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Logical model not found"), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[0].find("/IEC1107.lmo"), std::string::npos) << boxes[0];
    EXPECT_EQ(child()->getText(), title);
    EXPECT_EQ(document()->getTreeMode(), serviceTreeMode::DlmsTree);
    EXPECT_EQ(treeTexts(), tree);
}

// A second document whose connect the meter refuses: the user is told, the
// new document goes, and the one there stays maximised with its own tree
// kind in the status bar.
TEST_P(DocumentCommandsRoadTest, ARefusedConnectLeavesTheOtherDocumentAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readAndDisconnect());
    CChildFrame* kept = child();
    ASSERT_TRUE(kept->isMaximized());
    const std::string kind = frame().getPaneText(CMainFrame::kPaneTreeMode);
    EXPECT_NE(kind, "Empty Tree");

    ASSERT_NO_FATAL_FAILURE(saveWriterEntry("11111111"));
    ASSERT_NO_FATAL_FAILURE(newDocument(kWriterLevel));
    ASSERT_TRUE(ui::test::waitUntil([this] { return boxes.size() >= 2; }, 30000)) << ::testing::PrintToString(boxes);
    ASSERT_TRUE(ui::test::waitUntil([this] { return m_app->getDocTemplate()->getDocuments().size() == 1; }));
    ui::test::pump();
    EXPECT_EQ(meter->counts().refusedAssociations, 1);
    EXPECT_EQ(child(), kept);
    EXPECT_TRUE(kept->isMaximized());
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneTreeMode), kind);
}

// Compare Trees on a standard meter's tree, with a second document open:
// one message of why, before anything is asked of the meter; the document
// stays in front and connected, which the status bar says.
TEST_P(DocumentCommandsRoadTest, CompareTreesOnAStandardMetersTreeSaysWhyOnceAndKeepsTheLine)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readAndDisconnect());
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    CChildFrame* front = child();
    ServiceDeviceDoc* doc = document();
    ASSERT_TRUE(doc->isConnected());
    const std::string connected = frame().getPaneText(CMainFrame::kPaneConnection);
    meter->resetCounts();
    ASSERT_TRUE(ui::test::pickMenuItem(frame(), ServiceDeviceDoc::kCompareTrees));
    ui::test::pump();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind("Compare Trees needs a tree of the maker's meter", 0), 0u) << boxes[0];
    EXPECT_EQ(child(), front);
    EXPECT_TRUE(doc->isConnected());
    EXPECT_EQ(meter->counts().getNormal + meter->counts().getWithList + meter->counts().releases, 0);
    EXPECT_EQ(frame().getPaneText(CMainFrame::kPaneConnection), connected);
}

// The enumerations of the standard classes show their values' texts, in
// the tree and in the pane's drop-down, which offers them all.
TEST_P(DocumentCommandsRoadTest, EnumerationsShowTheirValuesTexts)
{
    ASSERT_NO_FATAL_FAILURE(saveWriterEntry(kWriterPassword));
    startTheProgram();
    ASSERT_NO_FATAL_FAILURE(readTheMeter());
    for (const std::string& label : treeTexts())
        EXPECT_EQ(label.find("!!VALUE"), std::string::npos) << label;
    ui::TreeItem profile = objectItem("0100630100FF");
    ui::TreeItem clock = objectItem("0000010000FF");
    ASSERT_NE(profile, nullptr);
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(labelAfter(*treeCtrl(), profile, "SortMethod"), "SortMethod =  fifo (first in first out)");
    EXPECT_EQ(labelAfter(*treeCtrl(), clock, "ClockBase"), "ClockBase =  internal crystal");

    clickItem(profile);
    ui::ComboBox* sort = nullptr;
    for (ui::ComboBox* box : shownLists(*panes()->getDetailView()))
        if (ui::test::shownText(*box) == "fifo (first in first out)")
            sort = box;
    ASSERT_NE(sort, nullptr);
    std::vector<std::string> offered;
    for (int i = 0; i < sort->getCount(); ++i)
        offered.push_back(sort->getLBText(i));
    EXPECT_EQ(offered, (std::vector<std::string>{"fifo (first in first out)", "lifo (last in first out)", "largest",
                                                 "smallest", "nearest to zero", "farthest from zero"}));

    // A text chosen is its value: the tree shows it.
    ui::test::click(*sort);
    ui::test::key(*sort, ui::VK_ESCAPE);
    ui::test::key(*sort, ui::VK_DOWN);
    clickItem(profile);
    EXPECT_EQ(labelAfter(*treeCtrl(), profile, "SortMethod"), "SortMethod =  lifo (last in first out)");
}

const RoadCase kCommandsRoad{"LogicalNamesWrapper", Referencing::LogicalNames, Transport::Wrapper, LineKind::Tcp,
                        FaultyList::None};
INSTANTIATE_TEST_SUITE_P(Meters, DocumentCommandsRoadTest, ::testing::Values(kCommandsRoad), caseName);

} // namespace
} // namespace devicedocsTest
