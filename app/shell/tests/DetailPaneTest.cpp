/*
 * Drives a CDetailView inside a frame window with simulated keys, clicks, menu commands and
 * clipboard text, and checks what the pane then shows, focuses and writes back. Nodes reach the
 * pane through the document's root and setCurrentModel; the pane then makes one view for the node
 * itself at place 0 and one for each child after it. The tests register their own view classes
 * under the factory's names, so they can reach the controls inside each view. Because registration
 * outlives a window, the views are rebuilt after it, and the fixture replaces its creators again
 * at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "app/shell/DetailView.h"
#include "app/shell/TreeDocument.h"
#include "app/shell/tests/TreeOnlyDocument.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/DateField.h"
#include "ui/Frame.h"
#include "ui/Text.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/factory/ViewFactory.h"

using namespace ui;

namespace {

// A node that owns its children. They are held by pointer, so the address add() returns stays
// valid while the vector grows, and the tests can keep it or compare it with a view's model.
class PaneNode : public NodeModel {
public:
    explicit PaneNode(const char* title) { setTitle(title); }
    CString getValueString() const override { return value; }
    void setValueString(const CString& text) override { value = text; }
    std::uint16_t viewTypeCode() const override { return 4; }
    int childCount() const override { return static_cast<int>(kids.size()); }
    // A place below 0 or past the last child gives null instead of reading outside the vector.
    NodeModel* child(int i) const override { return i >= 0 && i < childCount() ? kids[i].get() : nullptr; }
    // The title doubles as the first value, so the edit of the child "First" starts out showing
    // "First". The returned pointer is not owning; the child lives as long as this node.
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
    // The position keeps sibling window ids apart: the view at position 3 gets 31003. The ids 1001
    // and 1002 repeat in each view, which is fine because they only have to differ within one
    // parent.
    explicit TallView(const ViewArgs& args)
    {
        setModel(args.model);
        createView(args.parent, 31000 + args.position, Rect::fromSize(0, 0, 700, 300));
        edit = new Edit;
        // Find gives 0 only for a match at the very start: "Fixed value" becomes read-only, while
        // "First" gives -1 and stays editable.
        const bool fixed = args.model->title().Find("Fixed") == 0;
        edit->create(this, 1001, Rect::fromSize(200, 8, 300, 24),
                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | (fixed ? ES_READONLY : 0));
        // Models hold text in the code page and controls take UTF-8, so text is converted here and
        // back again in getValueString().
        edit->setText(toUtf8(args.model->getValueString()));
        addChild(edit);
        button = new VerticalButton;
        button->create(this, 1002, Rect::fromSize(4, 4, 20, 200), toUtf8(args.model->title()));
        addChild(button);
    }
    // Reads the edit and not the model, so text typed but not yet stored is what the caller gets.
    CString getValueString() const override { return toCp1252(edit->getText()); }
    bool onNotify(const Notification&) override { return true; }
    // Must agree with the height given to createView. Six views of 300 are far taller than the 460
    // high pane, which is what gives the scrolling tests something to scroll.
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

// The document and the window hold plain pointers to the nodes. The members are declared in the
// order top, document, window, so that destruction runs the other way round and the window goes
// first.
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
        // Only the first entry spells out std::pair; the loop takes the element type from it, and
        // the other braces convert to it. The captions decay to const char*, so their different
        // lengths do not matter.
        for (auto [id, text] : {std::pair{57634, "&Copy"}, {57635, "Cu&t"}, {57637, "&Paste"}}) {
            MenuItem item;
            item.id = id;
            item.text = text;
            edit.items.push_back(item);
        }
        bar.appendPopup(edit);
        // The frame has to exist before the pane, which is created as its child.
        ASSERT_TRUE(window->create("Document", Rect::fromSize(0, 0, 900, 500)));
        window->setMenu(bar);
        ASSERT_TRUE(window->detail.create(window.get(), CDetailView::kTemplateId, Rect::fromSize(0, 0, 880, 460)));
        window->show();
        window->detail.initialUpdate();
        window->detail.setCurrentModel(&top);
        // The factory's own classes come in with its first view.
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, [](const ViewArgs& a) -> GroupView* { return new TallView(a); });
        // The views made by setCurrentModel came from whatever was registered at that time.
        // Rebuilding replaces them by TallViews, now that the test's creators are registered last.
        window->detail.rebuildViews();
        test::pump();
        // view() casts, so this also fails when the pane used another class than TallView. The
        // count below is the top node plus its five children.
        ASSERT_NE(view(1), nullptr);
        ASSERT_EQ(window->detail.getViewCount(), 6);
    }
    void TearDown() override
    {
        // The window has to go while the nodes and the document it points to still exist. Then
        // default-made creators take the place of the test's lambdas, which would otherwise stay
        // registered for later tests.
        window.reset();
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, ViewCreator());
    }
    // Null for a place without a view and for a view of another class alike. Place i shows
    // top.kids[i - 1]; place 0 shows top itself.
    TallView* view(int i) { return dynamic_cast<TallView*>(window->detail.getView(i)); }
    // The states come in the order Copy, Cut, Paste, asked from the frame, so the way from the
    // frame to the pane is tested too.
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

    // Selects the whole text. With a selection and text on the clipboard, all three commands are
    // expected to be enabled.
    test::key(first, 'A', MOD_CONTROL);
    EXPECT_EQ(editStates(), (std::vector<bool>{true, true, true}));
    // The clipboard held "clip" before, so finding "First" there proves that the copy took place.
    window->sendCommand(57634, CommandSource::Menu);
    test::pump();
    EXPECT_EQ(test::clipboardText(), "First");

    Edit& third = *view(3)->edit;
    third.setFocus();
    // Without this selection the paste would insert into "Third" and not replace it.
    test::key(third, 'A', MOD_CONTROL);
    window->sendCommand(57637, CommandSource::Menu);
    test::pump();
    EXPECT_EQ(test::shownText(third), "First");

    // Pasting used up the selection, so the text is selected again for the cut. The clipboard
    // holds "First" before and after; it is the emptied edit that shows the cut worked.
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
    // The key goes to the focused edit, not to the pane. A single-line edit has no pages of its
    // own, and the pane is expected to scroll instead.
    test::key(first, VK_NEXT);
    test::pump();
    // Kept to show that the second key moves on from here. Two keys back must then end exactly at
    // 0.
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
    // Starts at 1 because place 0 is the top node, which has no entry in its own kids.
    for (int i = 1; i < window->detail.getViewCount(); ++i)
        EXPECT_EQ(test::toolTipOf(*view(i)->button), toUtf8(top.kids[i - 1]->title())) << i;
}

} // namespace

namespace {

// Whether the window lies wholly inside what the pane shows.
bool shownInPane(const Window& w, const CDetailView& pane)
{
    // Screen coordinates make a nested control comparable with the pane. Only top and bottom
    // count; a window cut off at the side still passes.
    const Rect f = w.getScreenRect();
    const Rect shown = pane.getScreenRect();
    return f.top >= shown.top && f.bottom <= shown.bottom;
}

TEST_F(DetailPaneTest, AModelsViewIsFocusedAndScrolledIntoSight)
{
    CDetailView& pane = window->detail;
    // Makes sure there is something to scroll: if the fifth child were in sight already, the
    // checks below would prove nothing.
    ASSERT_FALSE(shownInPane(*view(5)->edit, pane));
    pane.scrollToModel(top.kids[4].get());
    test::pump();
    // Either the view or its edit may take the focus, and likewise either may be the one brought
    // wholly into sight.
    EXPECT_TRUE(view(5)->edit->hasFocus() || view(5)->hasFocus());
    EXPECT_GT(pane.getScrollPos().y, 0);
    EXPECT_TRUE(shownInPane(*view(5), pane) || shownInPane(*view(5)->edit, pane));
    // Back up to the first: the pane scrolls back.
    pane.scrollToModel(top.kids[0].get());
    test::pump();
    EXPECT_TRUE(shownInPane(*view(1)->edit, pane));
    // The second view begins at 305, and the 2 above it give 303. With the tolerance of 4,
    // positions from 299 to 307 pass.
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
    // Now no node is shown, so the second F1 goes to the pane itself and still has to end in one
    // message box.
    window->detail.setCurrentModel(nullptr);
    window->detail.setFocus();
    test::key(window->detail, VK_F1);
    ASSERT_EQ(boxes.requests().size(), 2u);
    EXPECT_EQ(boxes.requests()[0].text, "There is no help page for this topic.");
}

} // namespace

namespace {

// A view with a value field of each kind, each of which tells when it is
// left (as the program's views take a value then): a text, a number, an
// editable combo box, a drop-down list, a date, and a multi-line text,
// which keeps its Enter.
class FieldsView : public GroupView {
public:
    // The ids run from 1101 to 1106. They are also what the record of left fields contains, so a
    // test can compare it with a control's getId().
    enum : int { kText = 1101, kNumber, kCombo, kList, kDate, kLines };

    class Date : public DateField {
    public:
        explicit Date(FieldsView& view) : m_view(view) {}
        // The date reports its leaving here and not through onNotify(), but takes the same two
        // steps: record the id, then announce the value. Gaining the focus records nothing.
        void onFocus(bool gained) override
        {
            if (gained)
                return;
            m_view.left.push_back(kDate);
            m_view.notifyValueChanged();
        }

    private:
        FieldsView& m_view;
    };

    explicit FieldsView(const ViewArgs& args)
    {
        setModel(args.model);
        createView(args.parent, 32000 + args.position, Rect::fromSize(0, 0, 700, 300));
        constexpr Style field = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
        text = addField<Edit>(kText, 8, field);
        number = addField<Edit>(kNumber, 40, field | ES_NUMBER);
        combo = addField<ComboBox>(kCombo, 72, field | CBS_DROPDOWN);
        list = addField<ComboBox>(kList, 104, field | CBS_DROPDOWNLIST);
        for (ComboBox* box : {combo, list})
            for (const char* entry : {"one", "two", "three"})
                box->addString(entry);
        // Starting at the first entry lets a single Down key change the value, from 0 to 1.
        list->setCurSel(0);
        // Made by hand because addField() needs a default constructor and Date takes the view.
        auto* d = new Date(*this);
        d->create(this, kDate, Rect::fromSize(40, 136, 200, 24), field);
        d->setFormat("yyyy-MM-dd");
        d->setValue({2024, 6, 1, 0, 0, 0});
        addChild(d);
        date = d;
        lines = addField<Edit>(kLines, 168, field | ES_MULTILINE | ES_WANTRETURN);
    }
    // Joins the fields with bars so that a change in one shows in the whole. With "Typed", "231",
    // "two", the second list entry and 1 June 2024 it gives "Typed|231|two|1|20240601". The
    // multi-line text is left out.
    CString getValueString() const override
    {
        const DateTime d = date->getValue();
        return toCp1252(text->getText() + "|" + number->getText() + "|" + combo->getText() + "|" +
                        std::to_string(list->getCurSel()) + "|" + std::to_string(d.year * 10000 + d.month * 100 + d.day));
    }
    bool onNotify(const Notification& n) override
    {
        // Edits and combo boxes report the loss of focus with different codes. Both end in one
        // entry, so a field left twice shows up as two.
        if (n.code == EN_KILLFOCUS || n.code == CBN_KILLFOCUS) {
            left.push_back(n.id);
            notifyValueChanged();
        }
        return true;
    }
    int getHeight() const override { return 300; }

    Edit* text = nullptr;
    Edit* number = nullptr;
    ComboBox* combo = nullptr;
    ComboBox* list = nullptr;
    DateField* date = nullptr;
    Edit* lines = nullptr;
    std::vector<int> left;

private:
    // Creates the control, hands it to the view and returns it for direct access. A combo box gets
    // 120 instead of 24 for its height, which has to include the list it drops down.
    template <class T>
    T* addField(int id, int y, Style style)
    {
        auto* w = new T;
        w->create(this, id, Rect::fromSize(40, y, 200, std::is_same_v<T, ComboBox> ? 120 : 24), style);
        addChild(w);
        return w;
    }
};

class EnterInThePaneTest : public DetailPaneTest {
protected:
    void SetUp() override
    {
        // The base set-up expects TallViews, so it has to run before the same names are registered
        // for FieldsView and the views are rebuilt. From then on view(1) gives null; use fields().
        DetailPaneTest::SetUp();
        for (const char* name : {"TextView", "FolderView"})
            registerViewClass(name, [](const ViewArgs& a) -> GroupView* { return new FieldsView(a); });
        window->detail.rebuildViews();
        test::pump();
        ASSERT_NE(fields(), nullptr);
    }
    FieldsView* fields() { return dynamic_cast<FieldsView*>(window->detail.getView(1)); }
};

// Enter in a value field applies it as leaving it does: the field is left
// once (its view takes the value, which the pane writes into the model),
// and the focus is in it again. A multi-line text keeps its Enter.
TEST_F(EnterInThePaneTest, EnterInAFieldAppliesItAsLeavingItDoes)
{
    FieldsView& view = *fields();
    PaneNode& node = *top.kids[0];
    const struct {
        const char* name;
        Window* field;
        std::function<void()> change;
        bool clickedInto; // else reached with the keyboard: a click opens a list
    } cases[] = {
        {"a text", view.text, [&] { test::type(*view.text, "Typed"); }, true},
        {"a number", view.number, [&] { test::type(*view.number, "231"); }, true},
        {"an editable combo box", view.combo, [&] { test::type(*view.combo, "two"); }, true},
        {"a drop-down list", view.list, [&] { test::key(*view.list, VK_DOWN); }, false},
        {"a date", view.date, [&] { test::key(*view.date, VK_UP); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.clickedInto)
            test::click(*c.field, {10, 10});
        else
            c.field->setFocus();
        test::pump();
        ASSERT_TRUE(c.field->hasFocus());
        // Focusing this field made the previous one report its leaving, and that entry must not
        // count for this case.
        view.left.clear();
        const std::string before(node.value);
        c.change();
        test::key(*c.field, VK_RETURN);
        test::pump();
        // Exactly one entry: none would mean Enter applied nothing, two that the value was taken
        // twice.
        EXPECT_EQ(view.left, std::vector<int>{c.field->getId()});
        EXPECT_TRUE(c.field->hasFocus()) << "the focus stays";
        EXPECT_NE(std::string(node.value), before);
        // The model must hold the view's present text, not merely something other than before.
        EXPECT_EQ(std::string(node.value), std::string(view.getValueString()));
    }

    test::click(*view.lines, {10, 10});
    view.left.clear();
    test::type(*view.lines, "a");
    test::key(*view.lines, VK_RETURN);
    test::type(*view.lines, "b");
    test::pump();
    EXPECT_TRUE(view.left.empty());
    EXPECT_EQ(test::shownText(*view.lines), "a\nb");
}

} // namespace

// A node of more children than 16 bits count (a buffer of that many rows):
// each has its place, and the view asked for at a place beyond them shows
// that place's child, never the top's nor one 65,536 places before it.
TEST_F(DetailPaneTest, APlaceBeyondSixteenBitsShowsItsOwnChild)
{
    // More than the 65,536 places that 16 bits can tell apart.
    constexpr int kChildren = 70000;
    PaneNode many{"Many"};
    for (int i = 0; i < kChildren; ++i)
        many.add(i == kChildren - 1 ? "Last" : "Row");
    CDetailView& pane = window->detail;
    pane.setCurrentModel(&many);
    test::pump();
    ASSERT_EQ(pane.getViewCount(), 1 + kChildren);
    // Cut to 16 bits, these places would become 0 (the top's own view), 1 (the first child) and
    // 4464 (some other row).
    for (int place : {65536, 65537, kChildren}) {
        SCOPED_TRACE(place);
        ASSERT_NE(view(place), nullptr);
        // Compared by address, because all children but the last have the same title.
        EXPECT_EQ(view(place)->getModel(), many.kids[static_cast<size_t>(place - 1)].get());
    }
    EXPECT_EQ(view(kChildren)->button->getText(), "Last");
    EXPECT_EQ(view(kChildren + 1), nullptr);
    // The nodes of this test end with its body, before TearDown() destroys the window, so the pane
    // has to let go of them here.
    pane.setCurrentModel(&top);
}
