/*
 * Tests SubDlgView as a dialog of its own, without an owning view: nesting editors, asking for
 * validity, enabling, resizing and tooltips. An outer editor with two status edits and several
 * statics is created and shown in a host window before each test, and an inner editor can be
 * placed over one of the statics. The inner editor records what it is asked and told, which shows
 * what the outer one passes on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ui/testing/UiTest.h"
#include "views/controls/StatusEdit.h"
#include "views/framework/SubDlgView.h"
#include "views/tests/ControlsFixture.h"

using namespace ui;

namespace {

constexpr int kOuterTemplate = 7011;
constexpr int kInnerTemplate = 7012;
constexpr int kEmptyTemplate = 7013;

// Status edits 1301 and 1302, a static 1303, a placeholder 1304 for a
// nested editor, and a wide static 1305 below them.
class OuterEditor : public SubDlgView {
public:
    OuterEditor() : SubDlgView(kOuterTemplate) {}
    // The controls exist only once the dialog has been created, so the status edits attach here
    // and not in the constructor, and they do so before the base class carries out its own part.
    bool onInitDialog() override
    {
        for (int i = 0; i < 2; ++i) {
            edits[i] = std::make_unique<StatusEdit>(false);
            edits[i]->subclass(*this, 1301 + i);
        }
        return SubDlgView::onInitDialog();
    }
    // Only 1303 has a text, 100 characters long and thus beyond the limit of 79; the empty text
    // for other ids means no tooltip.
    CString tooltipText(int id) const override { return id == 1303 ? CString(std::string(100, 'a').c_str()) : CString(); }
    std::unique_ptr<StatusEdit> edits[2];
};

class InnerEditor : public SubDlgView {
public:
    InnerEditor() : SubDlgView(kInnerTemplate) {}
    bool isValid() const override
    {
        ++asked;
        return valid;
    }
    // Appends "1" or "0" without calling the base class, so the string keeps both the number and
    // the order of the calls.
    void enable(bool on) override { enables += on ? "1" : "0"; }
    mutable int asked = 0;
    bool valid = true;
    std::string enables;
};

class SubDlgViewTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        const Style edit = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER;
        DialogTemplate t;
        t.id = kOuterTemplate;
        t.cx = 200;
        t.cy = 80;
        t.style = WS_CHILD;
        t.items = {
            {ItemKind::Edit, 1301, "", 4, 4, 60, 12, edit},
            {ItemKind::Edit, 1302, "", 4, 20, 60, 12, edit},
            {ItemKind::Static, 1303, "tip", 70, 4, 40, 10, WS_CHILD | WS_VISIBLE},
            {ItemKind::Static, 1304, "", 70, 20, 100, 20, WS_CHILD | WS_VISIBLE},
            {ItemKind::Static, 1305, "wide", 4, 50, 180, 10, WS_CHILD | WS_VISIBLE},
        };
        registerDialogTemplate(t);
        DialogTemplate inner;
        inner.id = kInnerTemplate;
        inner.cx = 40;
        inner.cy = 14;
        inner.style = WS_CHILD;
        inner.items = {{ItemKind::Edit, 1401, "", 2, 2, 30, 10, edit}};
        registerDialogTemplate(inner);
        DialogTemplate empty;
        empty.id = kEmptyTemplate;
        empty.cx = 40;
        empty.cy = 14;
        empty.style = WS_CHILD;
        registerDialogTemplate(empty);
        ASSERT_TRUE(outer.createIn(&host({}, 300, 160)));
        // The template lacks WS_VISIBLE, so the dialog has to be shown here. Validity and the
        // visibility checks depend on it.
        outer.show();
        test::pump();
    }
    Window& item(int id) { return *outer.getItem(id); }

    OuterEditor outer;
    // Declared after the outer editor and therefore destroyed before it, so a nested editor is
    // gone before its parent.
    InnerEditor inner;
};

TEST_F(SubDlgViewTest, WithoutAnOwnerTheHostTestsHoldAndThereAreNoFeatureQueries)
{
    EXPECT_TRUE(outer.isInitiallyVisible());
    EXPECT_TRUE(outer.isHostModelWritable());
    EXPECT_EQ(outer.getDDHelper(), nullptr);
    EXPECT_EQ(outer.getValueText(), CString());
    // Even a placed editor has nobody to tell when no owner is set, and the call must simply
    // return.
    outer.setPlaced(true);
    outer.notifyValueChanged(); // without an owner nothing is told
}

TEST_F(SubDlgViewTest, ValidityWalksTheVisibleInputsOnly)
{
    // A dialog without controls has no invalid input and so counts as valid.
    SubDlgView empty(kEmptyTemplate);
    ASSERT_TRUE(empty.createIn(&m_host));
    EXPECT_TRUE(empty.isValid());

    ASSERT_TRUE(outer.placeChildEditor(&inner, kInnerTemplate, 1304));
    EXPECT_TRUE(outer.isValid());
    EXPECT_EQ(inner.asked, 1);

    outer.edits[1]->setValid(false);
    outer.edits[1]->show(false);
    EXPECT_TRUE(outer.isValid()) << "a hidden invalid edit does not count";

    // The invalid edit is hidden at this point, so the false below comes from the nested editor
    // alone.
    inner.valid = false;
    EXPECT_FALSE(outer.isValid());
    inner.show(false);
    inner.asked = 0;
    EXPECT_TRUE(outer.isValid());
    EXPECT_EQ(inner.asked, 0) << "a hidden nested editor is not asked";

    // The nested editor is visible and invalid again, yet its counter stays at 0 because the first
    // edit already settles the answer.
    inner.show(true);
    outer.edits[0]->setValid(false);
    EXPECT_FALSE(outer.isValid());
    EXPECT_EQ(inner.asked, 0) << "nothing after the first invalid input is asked";
}

TEST_F(SubDlgViewTest, NestedEditorIsPlacedShownAndMarked)
{
    // With an unknown placeholder the placing fails, and the editor is neither shown nor marked as
    // placed.
    EXPECT_FALSE(outer.placeChildEditor(&inner, kInnerTemplate, 4711));
    EXPECT_FALSE(inner.isVisible());
    EXPECT_FALSE(inner.isPlaced());

    InnerEditor second;
    // Success puts the editor at the top left corner of the placeholder and hides the placeholder,
    // so the two never show on top of each other.
    ASSERT_TRUE(outer.placeChildEditor(&second, kInnerTemplate, 1304));
    EXPECT_EQ(second.getRect().topLeft(), item(1304).getRect().topLeft());
    EXPECT_TRUE(second.isVisible());
    EXPECT_FALSE(item(1304).isVisible());
    EXPECT_TRUE(second.isPlaced());
    EXPECT_EQ(second.getParent(), &outer);
}

TEST_F(SubDlgViewTest, EnablingReachesNestedEditorsAndKeepsStatusEditsReadable)
{
    ASSERT_TRUE(outer.placeChildEditor(&inner, kInnerTemplate, 1304));
    outer.disable();
    outer.enableAll();
    // disable() passes on false and enableAll() passes on true, which the inner editor writes as
    // "0" and then "1".
    EXPECT_EQ(inner.enables, "01");
    EXPECT_TRUE(item(1301).isEnabled()) << "the base touches only nested editors";

    outer.enableControl(1301, false);
    EXPECT_TRUE(outer.edits[0]->isReadOnly());
    EXPECT_TRUE(outer.edits[0]->isEnabled());
    outer.enableControl(1303, false);
    EXPECT_FALSE(item(1303).isEnabled());
    outer.enableControl(4711, false); // no such control
    outer.enableControl(1301, true);
    EXPECT_FALSE(outer.edits[0]->isReadOnly());
}

TEST_F(SubDlgViewTest, SizeEntriesMoveOrStretchHorizontallyOnly)
{
    // In the horizontal column 0 keeps a control in place, 1 moves both edges and 2 moves the
    // right edge only. dLeft and dRight are the expected shifts of the edges for a widening by 25.
    struct Case {
        int id, horizontal, vertical;
        int dLeft, dRight;
    };
    const Case cases[] = {
        {1301, 1, 0, 25, 25}, // moves
        {1302, 2, 2, 0, 25},  // stretches; the vertical anchor is not used
        {1303, 0, 1, 0, 0},   // stays
    };
    Rect before[3];
    for (int i = 0; i < 3; ++i) {
        outer.addSizeInfo(cases[i].id, cases[i].horizontal, cases[i].vertical);
        before[i] = item(cases[i].id).getRect();
    }
    outer.addSizeInfo(4711, 1, 1); // ignored
    const int width = outer.getRect().width();
    // The 40 must not show up in any control: top and bottom are compared with the old values
    // below.
    outer.resizeWidth(25, 40);
    EXPECT_EQ(outer.getRect().width(), width + 25);
    for (int i = 0; i < 3; ++i) {
        const Rect after = item(cases[i].id).getRect();
        SCOPED_TRACE(cases[i].id);
        EXPECT_EQ(after.left, before[i].left + cases[i].dLeft);
        EXPECT_EQ(after.right, before[i].right + cases[i].dRight);
        EXPECT_EQ(after.top, before[i].top);
        EXPECT_EQ(after.bottom, before[i].bottom);
    }
    // Only the low 16 bits count and they are read as signed: 65511 becomes -25, which takes back
    // the widening above.
    outer.resizeWidth(65536 - 25, 0); // a 16-bit -25
    EXPECT_EQ(outer.getRect().width(), width);
}

TEST_F(SubDlgViewTest, ControlOffsetsBringOneControlOntoAnother)
{
    Window& a = item(1303);
    Window& b = item(1302);
    EXPECT_EQ(outer.controlOffset(&a, nullptr, true), 0);
    const Rect before = b.getRect();
    outer.moveControlBy(&b, 0, 0);
    EXPECT_EQ(b.getRect(), before);
    // The offset is the position of the first control minus that of the second, with true for
    // horizontal. In template units 1303 is at 70, 4 and 1302 at 4, 20, so 1302 moves by 66 and
    // -16 and keeps its width.
    outer.moveControlBy(&b, outer.controlOffset(&a, &b, true), outer.controlOffset(&a, &b, false));
    EXPECT_EQ(b.getRect().topLeft(), a.getRect().topLeft());
    EXPECT_EQ(b.getRect().width(), before.width());

    outer.fitHeightTo(&item(1305));
    EXPECT_EQ(outer.getRect().height(), item(1305).getRect().bottom + 10);
}

TEST_F(SubDlgViewTest, ControlsInsideAnAreaAreShownOrHidden)
{
    // Without an area there is nothing to hide; the edits and the label checked below are still
    // visible.
    outer.showControlsInRect(nullptr, false);
    // In template units the area covers 70 to 170 across and 20 to 40 down. 1303 ends at 14, above
    // it, and 1301 ends at 64, left of it, so both stay visible.
    outer.showControlsInRect(&item(1304), false);
    EXPECT_FALSE(item(1304).isVisible()) << "the area itself is inside";
    EXPECT_TRUE(item(1301).isVisible());
    EXPECT_TRUE(item(1303).isVisible());
    outer.showControlsInRect(&item(1301), false);
    EXPECT_FALSE(item(1301).isVisible());
    EXPECT_TRUE(item(1302).isVisible());
    outer.showControlsInRect(&item(1304), true);
    EXPECT_TRUE(item(1304).isVisible());
}

TEST_F(SubDlgViewTest, TooltipsAreCutTo79Characters)
{
    EXPECT_EQ(test::toolTipOf(item(1303)), std::string(79, 'a'));
    EXPECT_EQ(test::toolTipOf(item(1301)), "");
}

} // namespace
