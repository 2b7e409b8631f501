/*
 * Exercises the form that builds a meter's display list from a tree of objects, by clicking,
 * dragging and typing as a user would. Entries move from the tree into the list box, and the
 * list's references, joined by commas, open the text the model holds. The kind of list and the
 * meter's family set the maximum length, the entries fixed at head or tail and which editor
 * appears below the tree. A meter and its active objects are set up before the form is made. The
 * identification string and the display time belong to the objects, not to the list's text, so
 * they are checked separately from it.
 */
#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "ui/Tree.h"
#include "viewmodelcat/resourcemodelbased/measurement/DisplayListModel.h"
#include "views/forms/measurement/DisplayListView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using DisplayView = DisplayListView;

class DisplayListViewTest : public FormFixture {
protected:
    void SetUp() override
    {
        // The base class has to run first, because the lines below already use the meter
        // description through dd.
        FormFixture::SetUp();
        pqr("P05");
        // These 21 objects are more than the 18 entries a MENU list holds on this meter, so the
        // filling test meets the limit before it runs out of objects.
        dd->getHelper()->activation().setObjectsActive(
            "ERT01,ERT02,ERT03,ERT04,ERG01,ERG02,ERG03,ERG04,ERG05,ERG06,ERG07,ERG08,"
            "MQT01,MQT02,MQT03,MQT04,MQT05,MQT06,IDN01,CLK01,END01");
    }
    // The default value is an empty list followed by its two other fields. ELEMENTS names the same
    // objects that SetUp makes active.
    std::unique_ptr<DisplayListModel> list(const char* type, const char* value = "|1|0")
    {
        const std::string spec =
            std::string("TITLE=List|TYPE=") + type + "|ELEMENTS=ERT01,ERT02,ERT03,ERT04,ERG01,ERG02,ERG03,ERG04,ERG05,ERG06,ERG07,ERG08,MQT01,MQT02,"
                                           "MQT03,MQT04,MQT05,MQT06,IDN01,CLK01,END01";
        auto m = make<DisplayListModel>("DPL01!LDP01", spec.c_str());
        m->setValueString(value);
        return m;
    }
    static std::string entries(DisplayView& v)
    {
        std::string names = v.getList().getAllRefs().GetString();
        return names;
    }
    // Selects the tree item with a click, as a user picks it.
    static TreeItem clickTreeItem(DisplayView& v, TreeItem item)
    {
        Tree& tree = v.getTree();
        // An item scrolled out of view has no usable place to click, so it is brought into view
        // before its rectangle is read.
        tree.ensureVisible(item);
        const Rect r = tree.getItemRect(item);
        test::click(tree, {r.left + 30, (r.top + r.bottom) / 2});
        test::pump();
        EXPECT_EQ(tree.getSelected(), item);
        return item;
    }
    static std::string groupText(DisplayView& v, const char* code)
    {
        // Walks the top level only and compares codes, not captions. An unknown code gives an
        // empty string.
        for (TreeItem item = v.getTree().getRoot(); item; item = v.getTree().getNextSibling(item))
            if (v.getTree().getId(item) == code)
                return v.getTree().getItemText(item);
        return std::string();
    }
};

TEST_F(DisplayListViewTest, TheMaximumFollowsKindAndFamily)
{
    // The limit depends on the kind, the family and in places the version: AUTOSCROLL allows 13
    // entries on M40 but 21 on M14, and MENU 7 on B21 but 8 on B20. The last row uses a kind
    // without a limit of its own and gets kNoLimit.
    struct Case {
        Identity meter;
        const char* kind;
        int maximum;
    } cases[] = {
        {familyI({}, "I05"), "AUTOSCROLL", 28},
        {pair({}, "H03"), "AUTOSCROLL", 148},
        {familyPQR({}, "P05"), "AUTOSCROLL", 198},
        {familyM({}, "M40"), "AUTOSCROLL", 13},
        {familyM({}, "M14"), "AUTOSCROLL", 21},
        {familyM({}, "M13"), "AUTOSCROLL", 14},
        {familyM({}, "M12"), "AUTOSCROLL", 10},
        {classic({}, "B33"), "AUTOSCROLL", 178},
        {familyI({}, "I05"), "READOUT", 68},
        {familyM({}, "M40"), "READOUT", 15},
        {familyM({}, "M14"), "READOUT", 23},
        {familyM({}, "M13"), "READOUT", 16},
        {familyM({}, "M12"), "READOUT", 14},
        {familyI({}, "I05"), "SETSCROLL", 20},
        {familyI({}, "I05"), "SERVICESCROLL", 68},
        {pair({}, "H03"), "MANUALSCROLL", 148},
        {pair({}, "H03"), "SETSCROLL", 38},
        {familyPQR({}, "P05"), "SETSCROLL", 22},
        {familyPQR({}, "P05"), "INSTALL", 198},
        {classic({}, "B33"), "INSTALL", 178},
        {familyPQR({}, "P05"), "MENU", 18},
        {classic({}, "B21"), "MENU", 7},
        {classic({}, "B20"), "MENU", 8},
        {classic({}, "B20"), "STOM", 6},
        {classic({}, "B20"), "FANCYSCROLL", DisplayView::kNoLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.meter.version);
        // The meter is exchanged within the same description, so the helper has to be asked after
        // this call. No form is needed, as limitsFor works from the kind and the helper alone.
        meter(c.meter);
        EXPECT_EQ(DisplayView::limitsFor(c.kind, *dd->getHelper()).maximum, c.maximum);
    }
}

TEST_F(DisplayListViewTest, AMenuListFillsUpToItsMaximumWithEndKeptLast)
{
    auto m = list("MENU");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    // The model's value was empty, so the form itself supplied the closing entry.
    ASSERT_EQ(entries(*v), "END01");
    Tree& tree = v->getTree();
    // Each pass adds one top-level object. The loop ends when the Add button goes off, which is
    // expected after 17 additions, since END01 takes one of the 18 places.
    for (TreeItem item = tree.getRoot(); item && v->item(DisplayView::kAddId)->isEnabled();
         item = tree.getNextSibling(item)) {
        clickTreeItem(*v, item);
        clickOn(*v->item(DisplayView::kAddId));
    }
    EXPECT_EQ(v->getList().getCount(), 18);
    // The last five characters are the last reference, so this shows that new entries go in before
    // END01 and not after it.
    EXPECT_EQ(entries(*v).substr(entries(*v).size() - 5), "END01");
    EXPECT_EQ(test::shownText(*v->item(DisplayView::kRemainingId)), "0");
    EXPECT_FALSE(v->item(DisplayView::kAddId)->isEnabled()) << "nothing more fits";
    // Only the front is compared, because the model's text goes on with the list's other fields.
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(0, entries(*v).size()), entries(*v));

    // The fixed tail cannot be removed or moved.
    const Rect last = v->getList().getItemRect(17);
    test::click(v->getList(), {last.left + 5, (last.top + last.bottom) / 2});
    test::pump();
    // Without a selected entry the buttons could be off for another reason, so the selection is
    // made sure of first.
    ASSERT_EQ(v->getList().getCurSel(), 17);
    EXPECT_FALSE(v->item(DisplayView::kRemoveId)->isEnabled());
    EXPECT_FALSE(v->item(DisplayView::kUpId)->isEnabled());
    EXPECT_FALSE(v->item(DisplayView::kDownId)->isEnabled());
}

TEST_F(DisplayListViewTest, AStomListStartsWithItsFourRegisters)
{
    // Replaces the meter from SetUp. The active objects are then set anew for this meter, without
    // END01.
    meter(classic({{5, 'C'}}, "B33"));
    dd->getHelper()->activation().setObjectsActive("ERT01,ERT02,ERT03,ERT04,IDN01,CLK01");
    ASSERT_FALSE(dd->getHelper()->configuration().hasQuadrantSplit());
    auto m = list("STOM", "ERT01,ERT02,ERT03,ERT04,IDN01|1|0");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    // Four references of five characters and three commas make 23 characters.
    EXPECT_EQ(entries(*v).substr(0, 23), "ERT01,ERT02,ERT03,ERT04");
    const Rect first = v->getList().getItemRect(0);
    test::click(v->getList(), {first.left + 5, (first.top + first.bottom) / 2});
    test::pump();
    // Only the resulting list is checked, so it stays open whether the button is off or the click
    // has no effect.
    clickOn(*v->item(DisplayView::kRemoveId));
    EXPECT_EQ(entries(*v).substr(0, 23), "ERT01,ERT02,ERT03,ERT04") << "the head stays";
}

TEST_F(DisplayListViewTest, WithoutStoredValuesTheRowsBelowMoveUp)
{
    auto stored = list("AUTOSCROLL");
    meter(classic({{8, 'S'}}, "B33"));
    // The two halves differ in this one property of the meter. It is asserted on both sides, so
    // that a changed identity cannot make the layout check pass for nothing.
    ASSERT_TRUE(dd->getHelper()->hasStoredValues());
    auto tall = form<DisplayView>(*stored);
    ASSERT_TRUE(tall);
    ASSERT_TRUE(tall->item(DisplayView::kStoredId)->isVisible());
    const int storedTop = tall->item(DisplayView::kStoredId)->getRect().top;
    // The first form is closed before the meter changes under it. Its row position is already
    // saved in storedTop.
    tall.reset();

    meter(classic({}, "B33"));
    ASSERT_FALSE(dd->getHelper()->hasStoredValues());
    auto m = list("AUTOSCROLL");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    for (int id : {DisplayView::kStoredId, DisplayView::kStoredLabelId, DisplayView::kBillingNoteId})
        EXPECT_FALSE(v->item(id)->isVisible()) << id;
    // The row after the hidden ones takes over their place, so no gap is left.
    EXPECT_EQ(v->item(DisplayView::kRemainingId)->getRect().top, storedTop);
}

TEST_F(DisplayListViewTest, AnObjectDraggedFromTheTreeJoinsTheList)
{
    auto m = list("AUTOSCROLL", "ERT01|1|0");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    Tree& tree = v->getTree();
    // The tree is searched by caption, so the code is first translated into the text the tree
    // shows.
    const TreeItem clock = test::findItem(tree, groupText(*v, "CLK01"));
    ASSERT_NE(clock, nullptr);
    const Rect from = tree.getItemRect(clock);
    const Point start{from.left + 30, (from.top + from.bottom) / 2};
    // The list's middle, in the tree's coordinates.
    const Rect list = v->getList().getClientRect();
    // The drag is given in coordinates of the window where it starts. The list's middle therefore
    // goes to screen coordinates and from there into the tree's.
    const Point target =
        tree.screenToClient(v->getList().clientToScreen({list.width() / 2, list.height() / 2}));
    test::drag(tree, start, target);
    test::pump();
    // The new object follows the existing entry, and no END01 is added for this kind, unlike MENU.
    EXPECT_EQ(entries(*v), "ERT01,CLK01");
    EXPECT_EQ(std::string(m->getValueString().GetString()).substr(0, 11), "ERT01,CLK01");
}

// The entry clicked in the list is the one whose identification string the
// editor below the tree shows and writes.
TEST_F(DisplayListViewTest, TheSelectedEntrysIdentificationStringIsEditedBelowTheTree)
{
    // Both strings are stored before the form is made, and they differ, so the editor's text tells
    // which entry it belongs to.
    text("ERT01.IdString.0")->setValue("1.8.0");
    text("ERT02.IdString.0")->setValue("2.8.0");
    auto m = list("AUTOSCROLL", "ERT01,ERT02|1|0");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    GeneralEditID& e = v->getIdEditor();
    ListBox& entriesBox = v->getList();
    const Rect second = entriesBox.getItemRect(1);
    test::click(entriesBox, {second.left + 10, (second.top + second.bottom) / 2});
    test::pump();
    ASSERT_EQ(entriesBox.getCurSel(), 1);
    ASSERT_NE(e.getObject(), nullptr);
    EXPECT_EQ(e.getObject()->getName(), "ERT02");
    ASSERT_TRUE(e.isVisible());
    EXPECT_EQ(e.getRect().top, v->item(DisplayView::kRateGroupId)->getRect().top) << "beside the top row";
    EXPECT_GE(e.getRect().top, v->getTree().getRect().bottom);

    const CString before = m->getValueString();
    retype(*e.getItem(GeneralEditID::kEditId), "2.8.1");
    // The typed text is compared in the form in which it is stored for ERT02. The next check shows
    // that the neighbouring entry keeps its string.
    EXPECT_EQ(text("ERT02.IdString.0")->getValue(), storedIdString("2.8.1", "ERT02"));
    EXPECT_EQ(text("ERT01.IdString.0")->getValue(), "1.8.0");
    EXPECT_EQ(m->getValueString(), before) << "the list's text does not carry it";

    test::click(entriesBox, {5, (entriesBox.getItemRect(0).top + entriesBox.getItemRect(0).bottom) / 2});
    test::pump();
    EXPECT_EQ(test::shownText(*e.getItem(GeneralEditID::kEditId)), "1.8.0") << "follows the selection";
}

// Family M shows how long each entry stays on the display instead; a
// readout list has no such time.
TEST_F(DisplayListViewTest, OnFamilyMTheSelectedEntrysDisplayTimeIsEdited)
{
    meter(familyM({}, "M13"));
    dd->getHelper()->activation().setObjectsActive("ERT01,CFG01,END01");
    // Built directly instead of through list(), because CFG01 must be among the elements and
    // list() does not offer it.
    auto m = make<DisplayListModel>("DPL01!LDP01", "TITLE=List|TYPE=AUTOSCROLL|ELEMENTS=ERT01,CFG01");
    m->setValueString("ERT01,CFG01|1|0");
    auto v = form<DisplayView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(entries(*v), "ERT01,CFG01");
    EXPECT_FALSE(v->getIdEditor().isVisible());
    GeneralEditIDDuration& d = v->getDurationEditor();
    ASSERT_TRUE(d.isVisible());
    ListBox& entriesBox = v->getList();
    const Rect second = entriesBox.getItemRect(1);
    test::click(entriesBox, {second.left + 10, (second.top + second.bottom) / 2});
    test::pump();
    ASSERT_EQ(entriesBox.getCurSel(), 1);
    Window& edit = *d.getItem(GeneralEditIDDuration::kEditId);
    EXPECT_EQ(test::shownText(edit), "12") << "an entry without a time shows the meter's default";
    retype(edit, "20");
    // The new time goes to the object's own text in the meter description, while view and model
    // still agree on the list.
    EXPECT_EQ(dd->getHelper()->texts().getDisplayTime("CFG01", false), 20);
    EXPECT_EQ(v->getValueString(), m->getValueString());

    // The first form is closed before a second one opens on the same reference. For a readout
    // neither editor may show, even though the meter is still of family M.
    v.reset();
    auto readout = make<DisplayListModel>("DPL01!LDP01", "TITLE=List|TYPE=READOUT|ELEMENTS=ERT01,CFG01");
    auto r = form<DisplayView>(*readout);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->getDurationEditor().isVisible());
    EXPECT_FALSE(r->getIdEditor().isVisible());
}

} // namespace
