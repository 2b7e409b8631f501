#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/DetailView.h"
#include "app/shell/TreeDocument.h"
#include "app/shell/tests/TreeOnlyDocument.h"
#include "platform/CString.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/factory/ViewFactory.h"

using namespace ui;

namespace {

class PaneNode : public NodeModel {
public:
    explicit PaneNode(const char* title) { setTitle(title); }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override { value = text; }
    std::uint16_t viewTypeCode() const override { return 4; }
    int childCount() const override { return static_cast<int>(kids.size()); }
    NodeModel* child(int i) const override { return i >= 0 && i < childCount() ? kids[i].get() : nullptr; }
    PaneNode* add(const char* title)
    {
        kids.push_back(std::make_unique<PaneNode>(title));
        kids.back()->setParent(this);
        kids.back()->value = title;
        return kids.back().get();
    }

    CString value;
    std::vector<std::unique_ptr<PaneNode>> kids;
};

// A tall view: an edit with the value (read-only for titles starting with
// "Fixed") and a vertical button with the title as caption.
class TallView : public GroupView {
public:
    explicit TallView(const ViewArgs& args)
    {
        setModel(args.model);
        createView(args.parent, 31000 + args.position, Rect::fromSize(0, 0, 700, 300));
        edit = new Edit;
        const bool fixed = args.model->title().Find("Fixed") == 0;
        edit->create(this, 1001, Rect::fromSize(200, 8, 300, 24),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | (fixed ? ES_READONLY : 0));
        edit->setText(toUtf8(args.model->getValueString()));
        addChild(edit);
        button = new VerticalButton;
        button->create(this, 1002, Rect::fromSize(4, 4, 20, 200), toUtf8(args.model->title()));
        addChild(button);
    }
    CString getValueString() const override { return toCp1252(edit->getText()); }
    bool onNotify(const Notification&) override { return true; }
    int getHeight() const override { return 300; }

    Edit* edit = nullptr;
    VerticalButton* button = nullptr;
};

// The window of a document: its Edit menu reaches the detail view.
class PaneWindow : public Frame {
public:
    explicit PaneWindow(TreeDocument* doc) : detail(doc) {}
    bool onCommand(int id, CommandSource source) override { return detail.onCommand(id, source); }
    void onUpdateCommand(int id, CommandState& state) override { detail.onUpdateCommand(id, state); }

    CDetailView detail;
};

class DetailPaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, [](const ViewArgs& a) -> GroupView* { return new TallView(a); });
        for (const char* t : {"First", "Fixed value", "Third", "Fourth", "Fifth"})
            top.add(t);
        document.root = &top;
        window = std::make_unique<PaneWindow>(&document);
        Menu bar;
        MenuItem edit;
        edit.text = "&Edit";
        for (auto [id, text] : {std::pair{57634, "&Copy"}, {57635, "Cu&t"}, {57637, "&Paste"}}) {
            MenuItem item;
            item.id = id;
            item.text = text;
            edit.items.push_back(item);
        }
        bar.appendPopup(edit);
        ASSERT_TRUE(window->create("Document", Rect::fromSize(0, 0, 900, 500)));
        window->setMenu(bar);
        ASSERT_TRUE(window->detail.create(window.get(), CDetailView::kTemplateId, Rect::fromSize(0, 0, 880, 460)));
        window->show();
        window->detail.initialUpdate();
        window->detail.setCurrentModel(&top);
        // The factory's own classes come in with its first view.
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, [](const ViewArgs& a) -> GroupView* { return new TallView(a); });
        window->detail.rebuildViews();
        test::pump();
        ASSERT_NE(view(1), nullptr);
        ASSERT_EQ(window->detail.getViewCount(), 6);
    }
    void TearDown() override
    {
        window.reset();
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, ViewCreator());
    }
    TallView* view(int i) { return dynamic_cast<TallView*>(window->detail.getView(i)); }
    std::vector<bool> editStates()
    {
        std::vector<bool> enabled;
        for (int id : {57634, 57635, 57637})
            enabled.push_back(window->getCommandState(id).enabled);
        return enabled;
    }

    PaneNode top{"Top"};
    TreeOnlyDocument document;
    std::unique_ptr<PaneWindow> window;
};

TEST_F(DetailPaneTest, CopyAndPasteGoThroughTheFocusedEdit)
{
    Edit& first = *view(1)->edit;
    first.setFocus();
    test::pump();
    test::setClipboardText("clip");

    test::key(first, 'A', MOD_CONTROL);
    EXPECT_EQ(editStates(), (std::vector<bool>{true, true, true}));
    window->sendCommand(57634, CommandSource::Menu);
    test::pump();
    EXPECT_EQ(test::clipboardText(), "First");

    Edit& third = *view(3)->edit;
    third.setFocus();
    test::key(third, 'A', MOD_CONTROL);
    window->sendCommand(57637, CommandSource::Menu);
    test::pump();
    EXPECT_EQ(test::shownText(third), "First");

    test::key(third, 'A', MOD_CONTROL);
    window->sendCommand(57635, CommandSource::Menu);
    test::pump();
    EXPECT_EQ(test::shownText(third), "");
    EXPECT_EQ(test::clipboardText(), "First");
}

TEST_F(DetailPaneTest, PageKeysScrollThePane)
{
    Edit& first = *view(1)->edit;
    first.setFocus();
    test::pump();
    EXPECT_EQ(window->detail.getScrollPos().y, 0);
    test::key(first, VK_NEXT);
    test::pump();
    const int page = window->detail.getScrollPos().y;
    EXPECT_GT(page, 200);
    test::key(first, VK_NEXT);
    test::pump();
    EXPECT_GT(window->detail.getScrollPos().y, page);
    test::key(first, VK_PRIOR);
    test::key(first, VK_PRIOR);
    test::pump();
    EXPECT_EQ(window->detail.getScrollPos().y, 0);
    // The edit keeps what it showed.
    EXPECT_EQ(test::shownText(first), "First");
}

TEST_F(DetailPaneTest, VerticalButtonsShowTheirCaptionAsToolTip)
{
    for (int i = 1; i < window->detail.getViewCount(); ++i)
        EXPECT_EQ(test::toolTipOf(*view(i)->button), toUtf8(top.kids[i - 1]->title())) << i;
}

} // namespace

namespace {

// Whether the window lies wholly inside what the pane shows.
bool shownInPane(const Window& w, const CDetailView& pane)
{
    const Rect f = w.getScreenRect();
    const Rect shown = pane.getScreenRect();
    return f.top >= shown.top && f.bottom <= shown.bottom;
}

TEST_F(DetailPaneTest, AModelsViewIsFocusedAndScrolledIntoSight)
{
    CDetailView& pane = window->detail;
    ASSERT_FALSE(shownInPane(*view(5)->edit, pane));
    pane.scrollToModel(top.kids[4].get());
    test::pump();
    EXPECT_TRUE(view(5)->edit->hasFocus() || view(5)->hasFocus());
    EXPECT_GT(pane.getScrollPos().y, 0);
    EXPECT_TRUE(shownInPane(*view(5), pane) || shownInPane(*view(5)->edit, pane));
    // Back up to the first: the pane scrolls back.
    pane.scrollToModel(top.kids[0].get());
    test::pump();
    EXPECT_TRUE(shownInPane(*view(1)->edit, pane));
    EXPECT_NEAR(pane.getScrollPos().y, 305 - 2, 4); // the second view (after the node's own) at its top, an edge above
}

TEST_F(DetailPaneTest, F1AsksForTheHelpTopicOfTheNodeShown)
{
    Edit& first = *view(1)->edit;
    first.setFocus();
    test::pump();
    // No help pages here: the user is told, once per request.
    test::MessageBoxScript boxes({IDOK, IDOK});
    test::key(first, VK_F1);
    window->detail.setCurrentModel(nullptr);
    window->detail.setFocus();
    test::key(window->detail, VK_F1);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, "There is no help page for this topic.");
}

} // namespace
