/*
 * Drives the tree pane, the detail pane and their dialogs with simulated mouse and keyboard input
 * and compares windows, model and document afterwards. As a rule a test builds or loads a model,
 * gives its root to the document and then opens a window over it. Clicks select a node in the
 * tree, and the detail pane shows that node's views, whose edits write back to the model. The
 * fixtures replace process-wide texts and view classes and undo this at the end, and windows must
 * go before the model nodes they point to.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/shell/AdvancedTreeView.h"
#include "app/shell/BaseDoc.h"
#include "app/shell/ChildFrm.h"
#include "app/shell/ChildFrameTools.h"
#include "app/shell/DetailView.h"
#include "app/shell/NodeView.h"
#include "app/shell/TreeDocument.h"
#include "app/shell/TreeFramePanes.h"
#include "app/shell/tests/TreeOnlyDocument.h"
#include "base/AdvSubject.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaClassDescr.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "platform/StringTable.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/GenericViewStreamCreate.h"
#include "viewmodelcat/framework/NodeLines.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "views/framework/GroupView.h"
#include "views/framework/Res2ndGenView.h"
#include "views/controls/StatusEdit.h"
#include "views/factory/ViewFactory.h"
#include "views/tests/CatalogueFixture.h"

using namespace ui;

namespace {

// Answers the panes from public fields that a test sets directly. The panes are not told of such a
// change: a test that alters leaves or root after opening calls settings.notify() to make the tree
// follow.
class FakeDocument : public TreeOnlyDocument {
public:
    bool isDocumentOpen() const override { return open; }
    bool showTreeLeaves() const override { return leaves; }
    void setModifiedFlag(bool m) override { modified = m; }
    void markSameGroup(bool marked) override { sameGroup.push_back(marked); }
    DeviceDescription* getDeviceDescription() const override { return description; }
    CString getViewModelSourceName() const override { return sourceName; }

    DeviceDescription* description = nullptr;
    CString sourceName;
    std::vector<bool> sameGroup;
    bool open = true;
    bool leaves = true;
    bool modified = false;
};

// A document window as the child frame holds its panes.
class DocumentWindow : public Frame, public TreeFrameHooks {
public:
    explicit DocumentWindow(TreeDocument* document) : tree(document), detail(document) {}
    // Both panes exist and are linked before either gets its initial update, so a selection made
    // by the tree's update finds the detail pane ready. A failing ASSERT leaves just this method,
    // not the calling test.
    void open()
    {
        ASSERT_TRUE(create("Document", Rect::fromSize(0, 0, 1200, 600)));
        ASSERT_TRUE(tree.create(this, 1, Rect::fromSize(0, 0, 320, 560)));
        ASSERT_TRUE(detail.create(this, 2, Rect::fromSize(320, 0, 860, 560)));
        tree.setDetailView(&detail);
        show();
        detail.initialUpdate();
        tree.initialUpdate();
        test::pump();
    }
    // Reached through TreeFrameHooks; the count lets a test see that the request for a refresh
    // arrived at the frame.
    void updateTree() override
    {
        ++treeUpdates;
        tree.updateTree();
    }
    void selectNodeByKey(int) override {}
    bool findText(const std::string& utf8) override { return tree.getTreeCtrl().findText(utf8); }

    CAdvancedTreeView tree;
    CDetailView detail;
    int treeUpdates = 0;
};

// One edit that shows the model's value text; every change is reported.
class LineView : public GroupView {
public:
    explicit LineView(const ViewArgs& args)
    {
        setModel(args.model);
        createView(args.parent, 30000 + args.position, Rect::fromSize(0, 0, 700, 40));
        edit = new Edit;
        edit->create(this, 1001, Rect::fromSize(200, 8, 300, 24), WS_CHILD | WS_VISIBLE | WS_TABSTOP);
        addChild(edit);
    }
    // The edit works in UTF-8 and the model in code page 1252, so text is converted in both
    // directions.
    CString getValueString() const override { return toCp1252(edit->getText()); }
    // Equal text returns early, which leaves the edit untouched when the model echoes what was
    // just typed. Otherwise loading is set around setText, so an EN_CHANGE it causes is not
    // reported as an edit by the user and written back.
    void setValueString(const CString& text) override
    {
        GroupView::setValueString(text);
        if (getValueString() == text)
            return;
        loading = true;
        edit->setText(toUtf8(text));
        loading = false;
    }
    bool onNotify(const Notification& n) override
    {
        if (n.code == EN_CHANGE && !loading)
            notifyValueChanged();
        return true;
    }
    int getHeight() const override { return 40; }

    Edit* edit = nullptr;
    bool loading = false;
};

// Makes the pane build a LineView for both class names. With false, an empty creator is registered
// in its place, so that no later test gets these views.
void registerLineViews(bool on)
{
    for (const char* name : {"TextView", "FolderView"})
        registerViewClass(name, on ? ViewCreator([](const ViewArgs& a) -> GroupView* { return new LineView(a); })
                                   : ViewCreator());
}

// Three levels: the root, below it Identity and Last &Node, and in Identity a folder on CFG02
// whose children are not listed in the text but appear once it is loaded. Titles are shown without
// the @ suffix and the ampersand: "Meter@1" as "Meter", "Last &Node" as "Last Node".
const char* const kBody = "RootViewModel 65000 2 \"Meter@1\" \"\" \"\" \"0\"\r\n"
                          "  ViewModel 100 1 \"Identity@2\" \"\" \"\" \"0\"\r\n"
                          "    FolderModel 102 CFG02 \"\" \"\" \"\" \"0\"\r\n"
                          "  ViewModel 300 0 \"Last &Node\" \"\" \"\" \"0\"\r\n";

// A document of the program that has a tree.
class TreeDoc : public BaseDoc, public FakeDocument {
public:
    // Both bases have this method. Going to BaseDoc lets isModified() report the change, while the
    // modified field of FakeDocument stays false.
    void setModifiedFlag(bool m) override { BaseDoc::setModifiedFlag(m); }
};

// A document of the program in its child frame inside a main frame.
struct FramedDocument {
    // False when a window could not be made.
    bool open(NodeModel* root, const std::vector<Accelerator>& accelerators = {})
    {
        // Set first, so that the panes find the model when the child frame creates them.
        doc.root = root;
        if (!main.create("Main", Rect::fromSize(0, 0, 1200, 700)))
            return false;
        if (!accelerators.empty())
            main.setAccelerators(accelerators);
        main.show();
        if (!child.create(&main, "Document"))
            return false;
        child.show();
        test::pump();
        return true;
    }
    TreeFramePanes* panes() const { return dynamic_cast<TreeFramePanes*>(child.getPanes()); }

    // Declared in this order so that they are destroyed in reverse: the child frame first, then
    // the main frame it was created in, and last the document it was given.
    TreeDoc doc;
    MdiFrame main;
    CChildFrame child{nullptr, &doc};
};

class ParameterTreeTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        // The %s of the first text becomes what was searched for, as in "Sorry, can't find <no
        // such node>!".
        ASSERT_TRUE(m_texts.parse("15781 \"Sorry, can't find <%s>!\"\n15794 \"Information\"\n"));
        m_previous = platform::setProgramModule(&m_texts);
        registerLineViews(true);
    }
    void TearDown() override
    {
        // The manager may hold the test's window as its active frame, so it lets go of it before
        // the window is destroyed. The window in turn goes before root, whose nodes its views
        // point to.
        NonModalDialogManager::getInstance()->setActiveFrame(nullptr);
        NonModalDialogManager::getInstance()->deleteInstance();
        window.reset();
        root.reset();
        registerLineViews(false);
        platform::setProgramModule(m_previous);
        // Drops the shared instance with the view templates read by addGenericTemplate, which
        // would otherwise carry over to the next test.
        GenericViewStreamCreate::destroyInstance();
        CatalogueFixture::TearDown();
    }

    void openCatalogue()
    {
        loadCatalogue();
        open();
    }
    void loadCatalogue()
    {
        const std::string file = m_root + "/data/Sample.tvm";
        const CString logical = dd->getLogicalModel()->getFileInfo().getSourceName();
        // The stream is a temporary, closed at the end of this statement, so the whole file is
        // written when loadFromObjectInfo reads it.
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << "View_Model_Version_V_1_9\r\n" << logical.GetString()
            << "\r\nSample\r\nBegin_Additional_Declaration\r\nEnd_Additional_Declaration\r\n" << kBody
            << "\r\nView_Model_Version_V_1_9_end 0\r\n";
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
        ViewModelObjectInfo info(file.c_str());
        ASSERT_TRUE(root->loadFromObjectInfo(info));
        resolveLinksInTree(root.get(), root.get());
        // A borrowed pointer: root keeps the ownership, so a window showing these nodes must be
        // gone before root is reset or replaced.
        document.root = root.get();
    }
    void open()
    {
        window = std::make_unique<DocumentWindow>(&document);
        window->open();
        treeView = &window->tree;
    }

    CAdvancedTreeCtrl& tree() { return treeView->getTreeCtrl(); }
    // Walking with nextItem also reaches nodes below folders that nobody opened, so their items
    // exist afterwards. A test about unfilled folders has to use itemOfModel or the node views
    // instead. The result is null when no item shows the model, for instance for a hidden leaf.
    TreeItem itemOf(const NodeModel* model)
    {
        for (TreeItem at = tree().getRoot(); at; at = tree().nextItem(at))
            if (NodeView* v = tree().nodeViewOf(at); v && v->getModel() == model)
                return at;
        return nullptr;
    }
    // Compares the beginning, since a leaf's text can go on with its value, and returns the first
    // match in tree order. "FirmwareVersion" therefore does not match "ExtendedFirmwareVersion".
    TreeItem itemNamed(const std::string& start)
    {
        for (TreeItem at = tree().getRoot(); at; at = tree().nextItem(at))
            if (tree().getItemText(at).rfind(start, 0) == 0)
                return at;
        return nullptr;
    }
    // Scrolling and the pump come before the rectangle is read, as scrolling moves it. The click
    // lands 20 to the right of the item's left edge, at half its height.
    void clickItem(TreeItem item, unsigned modifiers = 0)
    {
        tree().ensureVisible(item);
        test::pump();
        const Rect r = tree().getItemRect(item);
        test::click(tree(), {r.left + 20, (r.top + r.bottom) / 2}, 1, modifiers);
        test::pump();
    }
    // The folder on CFG02, by the path in kBody: first child of the root, then its first child. It
    // needs loadCatalogue to have run.
    NodeModel* folder() { return root->child(0)->child(0); }

    FakeDocument document;
    std::unique_ptr<RootViewModel> root;
    std::unique_ptr<DocumentWindow> window;
    CAdvancedTreeView* treeView = nullptr;
    StringTable m_texts;
    HMODULE m_previous = nullptr;
};

TEST_F(ParameterTreeTest, TreeShowsTheCatalogueModel)
{
    openCatalogue();
    TreeItem top = tree().getRoot();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree().getItemImage(top), 8);
    EXPECT_EQ(tree().getItemText(top), "Meter");

    // A node with children: base 40, also after the refresh that followed
    // the insert; a leaf: base 20 with its part's offsets.
    TreeItem folderItem = itemOf(folder());
    ASSERT_NE(folderItem, nullptr);
    const int folderImage = tree().getItemImage(folderItem);
    EXPECT_GE(folderImage, 40);
    EXPECT_LE(folderImage, 51);
    TreeItem leaf = itemNamed("SoftwareVersion");
    ASSERT_NE(leaf, nullptr);
    const int leafImage = tree().getItemImage(leaf);
    EXPECT_GE(leafImage, 20);
    EXPECT_LE(leafImage, 31);
    // An unchanged model must give the same images again: the refresh may not fall back to another
    // base.
    window->tree.updateTree();
    EXPECT_EQ(tree().getItemImage(folderItem), folderImage);
    EXPECT_EQ(tree().getItemImage(leaf), leafImage);

    // Titles lose their ampersands; visible, writable nodes are bold; the
    // rules hold: state image 3.
    EXPECT_NE(itemNamed("Last Node"), nullptr);
    EXPECT_EQ(tree().getChildCount(folderItem), folder()->childCount());
    EXPECT_TRUE(tree().isItemBold(leaf));
    EXPECT_EQ(tree().getItemOverlay(leaf), 0);
    EXPECT_EQ(tree().getStateImage(leaf), 3);
    EXPECT_EQ(tree().getStateImage(top), 3);
}

TEST_F(ParameterTreeTest, HiddenLeavesTakeTheFolderBaseAndLeaveTheTree)
{
    // Set before opening, so the tree is filled without leaves from the start.
    document.leaves = false;
    openCatalogue();
    // Leaves are gone; a node with children stays, with base 40.
    EXPECT_EQ(itemNamed("SoftwareVersion"), nullptr);
    TreeItem folderItem = itemOf(folder());
    ASSERT_NE(folderItem, nullptr);
    EXPECT_GE(tree().getItemImage(folderItem), 40);

    // Showing them again: the tree settings tell the tree, which inserts them.
    document.leaves = true;
    document.settings.notify();
    test::pump();
    EXPECT_EQ(tree().getChildCount(folderItem), folder()->childCount());
    TreeItem leaf = itemNamed("SoftwareVersion");
    ASSERT_NE(leaf, nullptr);
    EXPECT_GE(tree().getItemImage(leaf), 20);
    EXPECT_LE(tree().getItemImage(leaf), 31);
}

TEST_F(ParameterTreeTest, CtrlClickHighlightsSeveralItems)
{
    openCatalogue();
    TreeItem folderItem = itemOf(folder());
    tree().expand(folderItem);
    std::vector<TreeItem> leaves;
    // Stops at three; the size check that follows ends the test if the folder has fewer, before an
    // item is indexed.
    for (TreeItem c = tree().getChild(folderItem); c && leaves.size() < 3; c = tree().getNextSibling(c))
        leaves.push_back(c);
    ASSERT_EQ(leaves.size(), 3u);

    clickItem(leaves[0]);
    clickItem(leaves[1], MOD_CONTROL);
    clickItem(leaves[2], MOD_CONTROL);
    for (TreeItem item : leaves)
        EXPECT_TRUE(tree().isItemHighlighted(item));
    EXPECT_EQ(tree().getSelected(), leaves[2]);
    EXPECT_EQ(window->detail.currentModel(), tree().nodeViewOf(leaves[2])->getModel());

    // Ctrl+click on the selected, highlighted item: selected, not highlighted.
    clickItem(leaves[2], MOD_CONTROL);
    EXPECT_EQ(tree().getSelected(), leaves[2]);
    EXPECT_FALSE(tree().isItemHighlighted(leaves[2]));
    EXPECT_TRUE(tree().isItemHighlighted(leaves[1]));

    // A plain click leaves only the clicked item highlighted.
    clickItem(leaves[0]);
    EXPECT_TRUE(tree().isItemHighlighted(leaves[0]));
    EXPECT_FALSE(tree().isItemHighlighted(leaves[1]));
    EXPECT_FALSE(tree().isItemHighlighted(leaves[2]));
}

// A change of the selection, by the mouse, the keyboard or the program (a
// link to a node), touches the items whose highlight changes and those on
// the way to the node: the folders nobody opened get no items.
TEST_F(ParameterTreeTest, ASelectionChangeFillsNoFolderNobodyOpened)
{
    loadCatalogue();
    open();
    NodeView* meter = treeView->getRootNodeView();
    ASSERT_NE(meter, nullptr);
    ASSERT_EQ(meter->childCount(), 2);
    // Taken from the node views rather than through itemOf, whose walk would fill Identity and
    // spoil the check.
    NodeView* identity = meter->childAt(0);
    NodeView* last = meter->childAt(1);
    ASSERT_TRUE(identity->hasChildren());
    ASSERT_FALSE(identity->hasChildItems());

    // As a link in the pane finds its node: down the model's parents.
    EXPECT_EQ(tree().itemOfModel(last->getModel()), last->getTreeItem());
    clickItem(last->getTreeItem());
    clickItem(meter->getTreeItem(), MOD_CONTROL);
    EXPECT_TRUE(tree().isItemHighlighted(meter->getTreeItem()));
    clickItem(last->getTreeItem());
    // Up goes from Last Node to the closed folder Identity and Down comes back, so the folder is
    // selected in passing and still must get no items.
    test::key(tree(), VK_UP);
    test::key(tree(), VK_DOWN);
    tree().select(meter->getTreeItem());
    test::pump();
    EXPECT_FALSE(identity->hasChildItems());
    // A selection made by the program clears earlier highlights just as a plain click does, which
    // leaves the meter item alone in the list.
    EXPECT_EQ(tree().highlightedItems(), std::vector<TreeItem>{meter->getTreeItem()});
    EXPECT_EQ(window->detail.currentModel(), meter->getModel());

    // A node below a folder nobody opened: the items on its way are made.
    TreeItem deep = tree().itemOfModel(folder());
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(tree().nodeViewOf(deep)->getModel(), folder());
    EXPECT_TRUE(identity->hasChildItems());
    // Filling stops at the node that was asked for: its parents have their items, its own children
    // do not.
    EXPECT_FALSE(tree().nodeViewOf(deep)->hasChildItems());
}

TEST_F(ParameterTreeTest, SearchWrapsAndReportsAMiss)
{
    openCatalogue();
    TreeItem leaf = itemNamed("ExtendedFirmwareVersion");
    ASSERT_NE(leaf, nullptr);
    tree().select(leaf);
    // Only the selected item has the text: found on the pass from the top.
    EXPECT_TRUE(tree().findText("extendedFIRMWARE"));
    EXPECT_EQ(tree().getSelected(), leaf);
    // The next match after the selection, in pre-order.
    tree().select(tree().getRoot());
    EXPECT_TRUE(tree().findText("firmwareversion"));
    // ExtendedFirmwareVersion contains the text as well; the result is the one that comes first in
    // the tree.
    EXPECT_EQ(tree().getSelected(), itemNamed("FirmwareVersion"));

    // Answers the one message box the miss raises and keeps its text for the checks.
    test::MessageBoxScript script({IDOK});
    EXPECT_FALSE(tree().findText("no such node"));
    ASSERT_EQ(script.requests().size(), 1u);
    EXPECT_EQ(script.requests()[0].text, "Sorry, can't find <no such node>!");
    EXPECT_EQ(tree().getSelected(), itemNamed("FirmwareVersion"));
}

TEST_F(ParameterTreeTest, ExpansionIsCopiedIntoASecondTree)
{
    openCatalogue();
    tree().expand(itemOf(root->child(0)));
    tree().expand(itemOf(folder()));
    tree().saveExpansion();

    DocumentWindow second(&document);
    second.open();
    CAdvancedTreeCtrl& other = second.tree.getTreeCtrl();
    // The second tree is closed below its root first, so that open folders found later come from
    // restoreExpansion.
    other.collapseBelow(other.getRoot(), false);
    other.restoreExpansion(&tree().getStateTree());
    // The loop runs while either tree has items and the ASSERT demands both, so a shorter tree
    // fails the test instead of ending the comparison early. Items are paired by their position in
    // tree order.
    for (TreeItem a = tree().getRoot(), b = other.getRoot(); a || b; a = tree().nextItem(a), b = other.nextItem(b)) {
        ASSERT_TRUE(a && b);
        EXPECT_EQ(other.isExpanded(b), tree().isExpanded(a)) << tree().getItemText(a);
    }
}

TEST_F(ParameterTreeTest, TypingInAViewWritesTheModelAndUpdatesTheTree)
{
    openCatalogue();
    TreeItem folderItem = itemOf(folder());
    clickItem(folderItem);
    ASSERT_EQ(window->detail.currentModel(), folder());
    // The folder's own view, then one per shown child.
    ASSERT_EQ(window->detail.getViewCount(), 1 + folder()->childCount());

    // Finds the child by its title. Its view sits one place further on, since view 0 belongs to
    // the folder itself.
    int index = -1;
    for (int i = 0; i < folder()->childCount(); ++i)
        if (folder()->child(i)->title() == "SoftwareVersion")
            index = i;
    ASSERT_GE(index, 0);
    NodeModel* model = folder()->child(index);
    auto* view = dynamic_cast<LineView*>(window->detail.getView(index + 1));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getModel(), model);

    view->edit->setFocus();
    // Selects the old text, so that typing replaces it instead of adding to it.
    test::key(*view->edit, 'A', MOD_CONTROL);
    test::type(*view->edit, "R12.7");
    test::key(*view->edit, VK_TAB);
    test::pump();

    EXPECT_EQ(model->getValueString(), "R12.7");
    EXPECT_TRUE(document.modified);
    EXPECT_GT(window->treeUpdates, 0);
    TreeItem leaf = itemOf(model);
    ASSERT_NE(leaf, nullptr);
    EXPECT_NE(tree().getItemText(leaf).find("R12.7"), std::string::npos) << tree().getItemText(leaf);
}

TEST_F(ParameterTreeTest, RightClickSelectsTheItemAndOpensTheTreeMenu)
{
    // The popup is expected to hold the two entries inside "Tree", not the "Tree" entry itself,
    // hence the size of 2 in the check.
    registerMenu(15727, Menu{{MenuItem(0, "Tree", {MenuItem(48026, "Collapse"), MenuItem(48033, "E&xpand All")})}});
    openCatalogue();
    TreeItem folderItem = itemOf(folder());
    tree().ensureVisible(folderItem);
    test::pump();
    const Rect r = tree().getItemRect(folderItem);
    {
        // Lives in its own block so that it is gone before the second script is set up for the
        // click on empty space.
        test::PopupMenuScript script({0});
        test::click(tree(), {r.left + 20, (r.top + r.bottom) / 2}, 2);
        test::pump();
        ASSERT_EQ(script.menus().size(), 1u);
        ASSERT_EQ(script.menus()[0].items.size(), 2u);
        EXPECT_EQ(script.menus()[0].items[1].id, 48033);
    }
    EXPECT_EQ(tree().getSelected(), folderItem);
    EXPECT_EQ(window->detail.currentModel(), folder());

    // Empty space below the last item: no selection; the menu still opens.
    test::PopupMenuScript script({0});
    test::click(tree(), {r.left + 20, tree().getClientRect().height() - 4}, 2);
    test::pump();
    EXPECT_EQ(tree().getSelected(), nullptr);
    EXPECT_EQ(script.menus().size(), 1u);
}

TEST_F(ParameterTreeTest, FindDialogSearchesTheActiveTreeAndKeepsWhatItFound)
{
    openCatalogue();
    NonModalDialogManager::getInstance()->setActiveFrame(window.get());
    FindFullTxt* find = FindFullTxt::open(window.get());
    ASSERT_NE(find, nullptr);
    EXPECT_EQ(FindFullTxt::open(window.get()), find);
    ComboBox* box = find->getTextBox();
    ASSERT_NE(box, nullptr);

    // Empties the box before typing, so that each search runs with the given text alone.
    const auto search = [&](const char* text) {
        box->setText("");
        test::type(*box, text);
        test::click(*find->getItem(FindFullTxt::IDC_FIND));
        test::pump();
    };
    search("HardwareId");
    EXPECT_EQ(tree().getSelected(), itemNamed("HardwareId"));
    // Entries grow with successful searches for new text: "HardwareId" makes 1, "hardware" is its
    // beginning regardless of case and adds none, "LogicalName" makes 2, and the miss "nowhere"
    // leaves 2.
    ASSERT_EQ(box->getCount(), 1);
    search("hardware");
    EXPECT_EQ(box->getCount(), 1) << "the beginning of an entry is not added";
    search("LogicalName");
    EXPECT_EQ(box->getCount(), 2);
    {
        test::MessageBoxScript script({IDOK});
        search("nowhere");
    }
    EXPECT_EQ(box->getCount(), 2);
}

TEST_F(ParameterTreeTest, DescriptiveNameIsEditedInItsDialog)
{
    ChangeDesc dialog(nullptr);
    dialog.fixedText = "CFG02";
    dialog.variableText = "Old";
    // doModal does not return until the dialog closes, so the checks and the input run in this
    // callback; its click on OK is what ends doModal.
    test::ModalScript script([](Dialog& d) {
        EXPECT_EQ(test::shownText(*d.getItem(ChangeDesc::IDC_FIX_DESC)), "CFG02");
        Window* edit = d.getItem(ChangeDesc::IDC_VAR_DESC);
        edit->setText("");
        test::type(*edit, "Communication unit");
        test::click(*d.getItem(IDOK));
    });
    EXPECT_EQ(dialog.doModal(), IDOK);
    EXPECT_EQ(dialog.variableText, "Communication unit");
}

// A node whose children are plain models with a value of their own.
class Branch : public NodeModel {
public:
    explicit Branch(const char* title) { setTitle(title); }
    CString getValueString() const override { return value; }
    // The value is stored and reported before onWrite runs, so the callback sees the new text. The
    // callback may change the siblings but must not remove this node, whose method is still
    // running.
    void setValueString(const CString& text) override
    {
        value = text;
        notify();
        if (onWrite)
            onWrite();
    }
    std::uint16_t viewTypeCode() const override { return 4; }
    int childCount() const override { return static_cast<int>(kids.size()); }
    NodeModel* child(int i) const override { return i >= 0 && i < childCount() ? kids[i].get() : nullptr; }
    // The returned pointer stays valid when kids grows, as the vector moves unique_ptrs and not
    // the nodes; erasing the entry deletes the node.
    Branch* add(const char* title)
    {
        kids.push_back(std::make_unique<Branch>(title));
        kids.back()->setParent(this);
        return kids.back().get();
    }

    CString value;
    std::vector<std::unique_ptr<Branch>> kids;
    std::function<void()> onWrite;
};

TEST_F(ParameterTreeTest, AModelThatDropsAChildWhileValuesAreWrittenLeavesAWorkingPane)
{
    Branch top("Top");
    Branch* group = top.add("Group");
    Branch* first = group->add("First");
    group->add("Second");
    group->add("Third");
    // Writing the first value replaces its siblings, whose views are shown.
    first->onWrite = [group] {
        // Keeps entry 0, First, which is in the middle of its own write, and drops the rest:
        // First, Second, Third become First and New.
        group->kids.erase(group->kids.begin() + 1, group->kids.end());
        group->add("New");
        group->notify();
    };
    document.root = &top;
    open();
    window->detail.setCurrentModel(group);
    // One view for the group and one for each of its three children. After the exchange two
    // children are left, so 3 views are expected at the end.
    ASSERT_EQ(window->detail.getViewCount(), 4);

    auto* view = dynamic_cast<LineView*>(window->detail.getView(1));
    ASSERT_NE(view, nullptr);
    view->edit->setFocus();
    // The first key writes, and the views it made stale go right after it.
    test::type(*view->edit, "x");
    test::pump();

    EXPECT_EQ(first->getValueString(), "x");
    EXPECT_TRUE(document.modified);
    // The pane was rebuilt once the walk ended: no view of a dropped model.
    EXPECT_TRUE(test::waitUntil([&] { return window->detail.getViewCount() != 4; }, 3000));
    for (int i = 0; i < window->detail.getViewCount(); ++i)
        EXPECT_NE(window->detail.getView(i)->getModel(), nullptr);
    window->detail.setCurrentModel(group);
    EXPECT_EQ(window->detail.getViewCount(), 3);
}

} // namespace

TEST_F(ParameterTreeTest, AChildFrameOverATreeDocumentShowsTheTreeAndTheSelectedNode)
{
    loadCatalogue();
    FramedDocument f;
    ASSERT_TRUE(f.open(root.get()));

    auto* panes = f.panes();
    ASSERT_NE(panes, nullptr);
    CDetailView* detail = panes->getDetailView();
    treeView = panes->getTreeView();
    ASSERT_TRUE(treeView && detail);
    EXPECT_TRUE(treeView->isVisible());
    EXPECT_TRUE(detail->isVisible());
    // The tree lies to the left of the detail pane; an overlap of less than 10 is tolerated.
    EXPECT_LT(treeView->getScreenRect().right, detail->getScreenRect().left + 10);
    ASSERT_NE(tree().getRoot(), nullptr);
    EXPECT_EQ(tree().getItemText(tree().getRoot()), "Meter");
    // Makes sure that the click in the next step is what brings the folder up.
    ASSERT_NE(detail->currentModel(), folder());

    // A click on the folder: its views fill the right pane.
    clickItem(itemOf(folder()));
    EXPECT_EQ(detail->currentModel(), folder());
    ASSERT_GT(detail->getViewCount(), 1);
    EXPECT_EQ(detail->getView(0)->getModel(), folder());

    // The views reach the tree through the frame.
    TreeFrameHooks& hooks = f.child;
    root->child(1)->setNodeKey(4711);
    hooks.selectNodeByKey(4711);
    test::pump();
    EXPECT_EQ(treeView->getSelectedModel(), root->child(1));
    EXPECT_EQ(detail->currentModel(), root->child(1));
    EXPECT_TRUE(panes->selectParentNode());
    EXPECT_EQ(treeView->getSelectedModel(), root.get());

    // Without a tree the panes stay empty.
    BaseDoc plain;
    CChildFrame other(nullptr, &plain);
    ASSERT_TRUE(other.create(&f.main, "Plain"));
    EXPECT_EQ(dynamic_cast<TreeFramePanes*>(other.getPanes()), nullptr);
    // The tree belongs to f, which ends with this test, while treeView is a member of the fixture
    // and would still point to it in TearDown.
    treeView = nullptr;
}

// The user marks the selected node for the exchange with the meter by
// Ctrl+M, and unmarks it from the menu; the document hears of each.
TEST_F(ParameterTreeTest, TheSelectedNodeIsMarkedForExchangeAndUnmarked)
{
    loadCatalogue();
    FramedDocument f;
    ASSERT_TRUE(f.open(root.get(), {{'M', MOD_CONTROL, CAdvancedTreeView::kMarkCommand}}));
    treeView = f.panes()->getTreeView();
    TreeItem leaf = itemNamed("SoftwareVersion");
    ASSERT_NE(leaf, nullptr);
    NodeModel* model = tree().nodeViewOf(leaf)->getModel();
    // Collects the parts anew on each call, so it reports the model's present state. It looks at
    // the first part and is false for a node without parts.
    auto marked = [&] {
        ModelInfo parts(dd.get());
        model->collectParts(parts);
        return parts.getPartCount() > 0 && parts.getPart(0)->isFieldParam();
    };
    auto enabled = [&](int id) {
        CommandState state;
        // Starts disabled, so a result of true means that the frame itself enabled the command.
        state.enabled = false;
        f.child.onUpdateCommand(id, state);
        return state.enabled;
    };
    ASSERT_FALSE(marked());
    EXPECT_TRUE(enabled(CAdvancedTreeView::kMarkCommand));
    EXPECT_TRUE(enabled(CAdvancedTreeView::kUnmarkCommand));

    clickItem(leaf);
    test::key(tree(), 'M', MOD_CONTROL);
    test::pump();
    EXPECT_TRUE(marked());
    // Only the selected node: its neighbours stay as they were.
    ModelInfo everything(dd.get());
    root->collectPartsOfSubtree(everything);
    int fieldParam = 0;
    for (int i = 0; i < everything.getPartCount(); ++i)
        fieldParam += everything.getPart(i)->isFieldParam() ? 1 : 0;
    EXPECT_EQ(fieldParam, 1);
    EXPECT_TRUE(f.doc.isModified());
    EXPECT_EQ(f.doc.sameGroup, std::vector<bool>{true});

    ASSERT_TRUE(f.main.sendCommandToActive(CAdvancedTreeView::kUnmarkCommand, CommandSource::Menu));
    EXPECT_FALSE(marked());
    EXPECT_EQ(f.doc.sameGroup, (std::vector<bool>{true, false}));

    // A document without its model tree offers neither.
    f.doc.root = nullptr;
    EXPECT_FALSE(enabled(CAdvancedTreeView::kMarkCommand));
    EXPECT_FALSE(enabled(CAdvancedTreeView::kUnmarkCommand));
    // Put back so that the windows of f close over the same document state they were opened with.
    f.doc.root = root.get();
    treeView = nullptr;
}

namespace {

// A view template of the generic tree for the class of a catalogue object.
void addGenericTemplate(const MorivaObject& object, int key, const char* title)
{
    // Writes one template entry from the object's own class data, so that it fits that object's
    // class, and feeds it to the shared instance through a string stream. "$Object$" in the title
    // becomes the object's name: "$Object$ unit" on CFG02 shows as "CFG02 unit".
    std::ostringstream entry;
    entry << "Template " << object.getClassId() << " " << object.getSubType() << " " << object.getVersion() << " "
          << (object.isVostel() ? 7 : 0) << " " << object.getOwnClassVersion() << " ViewModel " << key << " 0 \""
          << title << "\" \"\" \"\" \"0\" End_GenericView\r\n";
    std::istringstream in(entry.str());
    GenericViewStreamCreate::getInstance()->readTemplates(in);
}

// Lists the direct children in tree order and does not go deeper.
std::vector<std::string> childTexts(CAdvancedTreeCtrl& tree, TreeItem item)
{
    std::vector<std::string> texts;
    for (TreeItem c = tree.getChild(item); c; c = tree.getNextSibling(c))
        texts.push_back(tree.getItemText(c));
    return texts;
}

} // namespace

TEST_F(ParameterTreeTest, ADocumentWithoutAModelTreeShowsTheGenericTreeOverItsDescription)
{
    addGenericTemplate(*dd->findObjectByName("CFG01"), 1, "$Object$ settings");
    addGenericTemplate(*dd->findObjectByName("CFG02"), 2, "$Object$ unit");
    // The document has no root, so the tree is built over the description. The description's name
    // labels the top item; sourceName is filled to show that it is not used then.
    document.description = dd.get();
    document.sourceName = "<Ignored>";
    open();
    RootViewModel* generic = treeView->getGenericRoot();
    ASSERT_NE(generic, nullptr);
    TreeItem top = tree().getRoot();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(tree().getItemText(top), toUtf8(dd->getName()));
    EXPECT_EQ(tree().getItemImage(top), 8);
    EXPECT_TRUE(tree().isExpanded(top));
    // The templates' nodes, and each object of a standard class as a folder.
    std::vector<std::string> folders;
    // The expected list is made from the description itself, in its object order; objects for
    // which isVostel() is true get no folder.
    for (int i = 0; i < dd->getObjectCount(); ++i)
        if (MorivaObject* object = dd->getObject(i); !object->isVostel())
            folders.push_back(toUtf8(object->getClassDescr()->getName() + " / " + object->getName()));
    ASSERT_FALSE(folders.empty());
    std::vector<std::string> all = {"CFG01 settings", "CFG02 unit"};
    all.insert(all.end(), folders.begin(), folders.end());
    EXPECT_EQ(childTexts(tree(), top), all);

    // Hiding the leaves keeps the generic tree, without its leaves.
    document.leaves = false;
    document.settings.notify();
    test::pump();
    EXPECT_EQ(treeView->getGenericRoot(), generic);
    EXPECT_EQ(tree().getItemText(tree().getRoot()), toUtf8(dd->getName()));
    // The two template nodes are leaves and disappear; the folders stay.
    EXPECT_EQ(childTexts(tree(), tree().getRoot()), folders);

    // The document's own tree, once it has one, takes the generic tree's place.
    document.leaves = true;
    // Sets document.root, but the tree takes notice through the settings notification that
    // follows.
    loadCatalogue();
    document.settings.notify();
    test::pump();
    EXPECT_EQ(treeView->getGenericRoot(), nullptr);
    EXPECT_EQ(tree().getItemText(tree().getRoot()), "Meter");
    EXPECT_EQ(window->detail.currentModel(), root.get());
}

TEST_F(ParameterTreeTest, AGenericTreeWithoutADescriptionIsNamedAfterTheViewModelSource)
{
    const struct {
        const char* source;
        const char* shown;
    } cases[] = {{"<Sample>", "Sample"}, {"Plain", "Plain"}, {"<>", ""}, {"", ""}};
    // Enclosing angle brackets are taken off: "<Sample>" gives "Sample", while "Plain" has none
    // and is shown unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        document.sourceName = c.source;
        open();
        ASSERT_NE(tree().getRoot(), nullptr);
        EXPECT_EQ(tree().getItemText(tree().getRoot()), c.shown);
        EXPECT_EQ(tree().getChild(tree().getRoot()), nullptr);
        // Closes the old window before the next round; open() alone would create the new one while
        // the old one still stood.
        window.reset();
    }
}

namespace {

constexpr int kGroupTemplate = 7102;
constexpr int kGroupEditId = 1101;

// A second-generation group of the catalogue meter under the given view
// type code.
class Group : public Res2ndGenModel {
public:
    // Takes its value and view type code as given, so one class serves for the ordinary groups
    // (300) and the configuration group (330 or 346). The dialog id must name the template that
    // GuiRulesTest registers, as GroupEditView looks for its edit there.
    Group(const ModelInfo& info, std::uint16_t code, const char* value)
        : Res2ndGenModel(info, "TITLE=Group", false), code(code), value(value)
    {
        setDialogId(kGroupTemplate);
        releaseNotifications();
    }
    std::uint16_t viewTypeCode() const override { return code; }
    bool isAvailable() const override { return true; }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override
    {
        value = text;
        notify();
    }

    std::uint16_t code;
    CString value;
};

// One range-checked edit (0 to 100) showing the group's value.
class GroupEditView : public Res2ndGenView {
public:
    // Without a content dialog edit stays null, and both value methods check for that. Otherwise
    // the StatusEdit takes over the template's control with kGroupEditId, and the range decides on
    // validity: 42 lies within 0 to 100, 250 does not.
    GroupEditView(Res2ndGenModel* model, Window* parent) : Res2ndGenView(model, parent, false)
    {
        if (!getContentDialog())
            return;
        edit = std::make_unique<StatusEdit>(false);
        edit->subclass(*getContentDialog(), kGroupEditId);
        edit->setRangeSpec(&range);
    }
    CString getValueString() const override { return edit ? edit->getText() : CString(); }
    void refreshFromModel(const CString& text) override
    {
        if (edit)
            edit->setText(text);
    }

    // Handed to the edit by address, so it is declared before edit and thus destroyed after it.
    RangeSpec range{"INT=0;100"};
    std::unique_ptr<StatusEdit> edit;
};

struct Switch {
    NodeModel* model;
    CString configuration;
    // Lets a whole vector of switches be compared at once with EXPECT_EQ.
    bool operator==(const Switch&) const = default;
};

class SwitchableView : public ConfigurationBaseView {
public:
    SwitchableView(Res2ndGenModel* model, Window* parent, std::vector<Switch>& log)
        : ConfigurationBaseView(model, parent), log(log)
    {
    }
    // Records the request and does nothing else, so a test sees which model was to be switched to
    // what.
    void switchConfiguration(const CString& configuration) override { log.push_back({getModel(), configuration}); }
    std::vector<Switch>& log;
};

// A tree of second-generation groups: one at the top, one in a folder and
// the configuration group, which the root holds as its configuration model.
class GuiRulesTest : public ParameterTreeTest {
protected:
    void SetUp() override
    {
        ParameterTreeTest::SetUp();
        DialogTemplate t;
        t.id = kGroupTemplate;
        t.cx = 200;
        t.cy = 30;
        t.style = WS_CHILD;
        t.items = {{ItemKind::Edit, kGroupEditId, "", 7, 7, 60, 12, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER}};
        registerDialogTemplate(t);
        // The creators capture the fixture and write to its lists; TearDown replaces them with
        // empty creators before the fixture goes.
        registerViewClass("ResourceView", [this](const ViewArgs& a) -> GroupView* {
            noteShown(a);
            return new GroupEditView(dynamic_cast<Res2ndGenModel*>(a.model), a.parent);
        });
        for (const char* name : {"ConfigurationView", "ConfigurationOKAView"})
            registerViewClass(name, [this](const ViewArgs& a) -> GroupView* {
                noteShown(a);
                return new SwitchableView(dynamic_cast<Res2ndGenModel*>(a.model), a.parent, switches);
            });
    }
    void TearDown() override
    {
        for (const char* name : {"ResourceView", "ConfigurationView", "ConfigurationOKAView"})
            registerViewClass(name, ViewCreator());
        ParameterTreeTest::TearDown();
    }
    // The node models that the pane showed, one entry per change.
    void noteShown(const ViewArgs& a)
    {
        // Notes the view at position 1 alone, so that a pane with several views counts once, and
        // drops repeats in a row. A group that comes back later is listed again, as the
        // configuration group is in the switch test.
        if (a.position == 1 && (shown.empty() || shown.back() != a.model))
            shown.push_back(a.model);
    }
    Group* addGroup(NodeModel* parent, std::uint16_t code, const char* value)
    {
        ModelInfo info(dd.get());
        // EXPECT is used since ASSERT cannot leave a method that returns a value. Each group
        // refers to the same catalogue part; the groups differ in code and value.
        EXPECT_TRUE(info.setReferences("CFG01.SoftwareVersion.0", false, false));
        auto* group = new Group(info, code, value);
        parent->appendChild(group);
        return group;
    }
    void buildGroups(std::uint16_t configurationCode = 330)
    {
        root = std::make_unique<RootViewModel>(dd.get(), "Meter", false);
        // The order of building is the order the walk is tested for: top, then inner inside the
        // folder, then configuration.
        top = addGroup(root.get(), 300, "5");
        groupFolder = new FolderModel();
        groupFolder->setTitle("Folder");
        root->appendChild(groupFolder);
        inner = addGroup(groupFolder, 300, "50");
        configuration = addGroup(root.get(), configurationCode, "");
        root->setConfigurationModel(configuration);
        document.root = root.get();
    }

    Group* top = nullptr;
    FolderModel* groupFolder = nullptr;
    Group* inner = nullptr;
    Group* configuration = nullptr;
    std::vector<NodeModel*> shown;
    std::vector<Switch> switches;
};

} // namespace

TEST_F(GuiRulesTest, RecalculateTreeShowsEveryGroupAndReportsInvalidInputs)
{
    buildGroups();
    // Outside the 0 to 100 that GroupEditView accepts, so the check has one input to report.
    inner->value = "250";
    FramedDocument f;
    ASSERT_TRUE(f.open(root.get()));
    treeView = f.panes()->getTreeView();
    CDetailView* detail = f.panes()->getDetailView();
    CommandState state;
    f.child.onUpdateCommand(CAdvancedTreeView::kCheckGuiRulesCommand, state);
    EXPECT_TRUE(state.enabled);

    // Opening the frame may already have shown a group, so the list is emptied to hold the walk
    // alone.
    shown.clear();
    {
        test::MessageBoxScript script({IDOK});
        ASSERT_TRUE(f.main.sendCommandToActive(CAdvancedTreeView::kCheckGuiRulesCommand, CommandSource::Menu));
        ASSERT_EQ(script.requests().size(), 1u);
        EXPECT_EQ(script.requests()[0].text, "GuiRules not OK!");
        // The type also carries the choice of buttons, so the icon bits are masked out before the
        // comparison.
        EXPECT_EQ(script.requests()[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));
    }
    // Each group once, in the order of the tree; the folder is no group.
    EXPECT_EQ(shown, (std::vector<NodeModel*>{top, inner, configuration}));
    // The walk does not return to where it started: its last group stays selected.
    EXPECT_EQ(treeView->getSelectedModel(), configuration);
    EXPECT_EQ(detail->currentModel(), configuration);

    // Every input valid: no message (an unexpected box fails the test).
    inner->value = "42";
    shown.clear();
    ASSERT_TRUE(f.main.sendCommandToActive(CAdvancedTreeView::kCheckGuiRulesCommand, CommandSource::Menu));
    EXPECT_EQ(shown, (std::vector<NodeModel*>{top, inner, configuration}));
    treeView = nullptr;
}

TEST_F(GuiRulesTest, SwitchingTheConfigurationShowsItsViewAndComesBackToTheRoot)
{
    // The command switches view type 330 to "B21" and leaves 346 alone, while a text given by the
    // caller is passed on for both codes.
    const struct {
        std::uint16_t code;
        const char* text; // null: the command's own switch
        const char* expected; // null: the view is left alone
    } cases[] = {
        {330, nullptr, "B21"},
        {346, nullptr, nullptr},
        {346, "B23", "B23"},
        {330, "B23", "B23"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + (c.text ? c.text : " command"));
        buildGroups(c.code);
        // Checked quietly: the invalid input shows no message.
        inner->value = "250";
        open();
        // Opened here so that finding the folder closed at the end shows the tree was folded
        // again.
        tree().expand(itemOf(groupFolder));
        shown.clear();
        switches.clear();
        if (c.text)
            treeView->switchConfiguration(c.text);
        else
            ASSERT_TRUE(treeView->onCommand(CAdvancedTreeView::kSwitchConfigurationCommand, CommandSource::Menu));

        ASSERT_FALSE(shown.empty());
        // The configuration group is shown first for the switch and again at the end of the walk,
        // so one round gives configuration, top, inner, configuration.
        EXPECT_EQ(shown.front(), configuration);
        if (c.expected)
            EXPECT_EQ(switches, (std::vector<Switch>{{configuration, c.expected}}));
        else
            EXPECT_TRUE(switches.empty());
        // Then every group, and the root again.
        EXPECT_EQ(std::vector<NodeModel*>(shown.begin() + 1, shown.end()),
                  (std::vector<NodeModel*>{top, inner, configuration}));
        EXPECT_EQ(window->detail.currentModel(), root.get());
        EXPECT_EQ(tree().getSelected(), tree().getRoot());
        EXPECT_TRUE(tree().isExpanded(tree().getRoot()));
        EXPECT_FALSE(tree().isExpanded(itemOf(groupFolder)));
        // The window goes before root, since its panes point to the nodes; the next buildGroups
        // then replaces no tree that is still shown.
        window.reset();
        root.reset();
    }
}
