/*
 * Drives the drop-down boxes with simulated clicks and keys in a host dialog and checks what they
 * list, select, return and mark as invalid. A box holds item texts and values paired by index, and
 * groups of item indexes that decide what is listed and in which order. The fakes answer the
 * boxes' questions about meter and configuration from plain fields, so a test sets the fields
 * first and then calls notify or refresh to make the box read them. Table tests build a new box
 * for each row, while the other tests carry one box through steps that depend on the ones before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "ui/testing/UiTest.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/MeterComboBoxes.h"
#include "views/controls/FieldNote.h"
#include "views/controls/StatusComboBox.h"
#include "views/tests/ControlsFixture.h"

namespace {

constexpr ui::Style kComboList = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST;
// CBS_DROPDOWN gives the box an edit field, which the typing test needs; a CBS_DROPDOWNLIST box
// accepts nothing but entries of its list.
constexpr ui::Style kComboEditable = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::CBS_DROPDOWN;

// Reads the entries back from the control itself, so the order, the blanks and the group filter
// are checked as the user would meet them.
std::vector<std::string> shownItems(const ui::ComboBox& box)
{
    std::vector<std::string> items;
    for (int i = 0; i < box.getCount(); ++i)
        items.push_back(box.getLBText(i));
    return items;
}

// Opens the list with a click and picks entry k with the keys.
void pick(ui::ComboBox& box, int k)
{
    ui::test::click(box);
    // Home goes to the first entry whatever was selected before, so k counts from the top of the
    // list as shown, not from the item texts. With k = 2, Down is pressed twice.
    ui::test::key(box, ui::VK_HOME);
    for (int i = 0; i < k; ++i)
        ui::test::key(box, ui::VK_DOWN);
    ui::test::key(box, ui::VK_RETURN);
    // Lets the queued messages run, so the box has handled the choice before the caller checks it.
    ui::test::pump();
}

// Hands out boxes from one host dialog that is filled with plain drop-down lists on first use.
// Each call of makeBox takes the next control id.
class ComboBoxesTest : public ControlsFixture {
protected:
    static constexpr int kFirstBox = 401;
    // A table test uses one box for each row, so this must not be smaller than the longest table.
    // ImaxCases has 15 rows; the ids run from 401 to 416.
    static constexpr int kBoxes = 16;

    // The next drop-down list of the host, holding the items its resource
    // gave it, taken over by the box.
    template <class Box>
    void makeBox(Box& box, std::vector<std::string> items)
    {
        // The dialog is built once per test, with all its lists; later calls find the window and
        // go straight to the next id.
        if (!m_host.hasWindow()) {
            std::vector<ui::DialogItem> boxes;
            // Two columns, filled row by row: i = 3 lands at x = 10 + 1 * 130 = 140 and y = 10 + 1
            // * 18 = 28.
            for (int i = 0; i < kBoxes; ++i)
                boxes.push_back({ui::ItemKind::ComboBox, kFirstBox + i, "", 10 + (i % 2) * 130, 10 + (i / 2) * 18,
                                 120, 80, kComboList});
            host(std::move(boxes), 270, 170);
        }
        // A failing ASSERT returns from makeBox, which is why it returns void; the test that
        // called it carries on.
        ASSERT_LT(m_next, kBoxes);
        const int id = kFirstBox + m_next++;
        auto* item = m_host.getItemAs<ui::ComboBox>(id);
        ASSERT_NE(item, nullptr);
        // The strings go in before subclass, so the box meets a list that is already filled and
        // has to adopt its entries as item texts.
        for (const std::string& t : items)
            item->addString(t);
        ASSERT_TRUE(box.subclass(m_host, id));
    }
    // GoogleTest creates a new fixture object for each test, so the count starts at 0 again.
    int m_next = 0;
};

// Each row varies the two constructor flags, the groups and the value asked for, and checks the
// list together with the selection, the enabling and the red frame, because one choice of group
// decides them all.
TEST_F(ComboBoxesTest, GroupComboBoxCases)
{
    // forceSelection, lockSelectedSingle, groups, the group shown, the value
    // selected before it; what the list then shows, selects, and whether it
    // is enabled and valid.
    struct Case {
        bool force;
        bool lock;
        // Null leaves out the call of setGroups, so the box works with the groups it has by
        // itself.
        const char* groups;
        // Index into the groups, counted from 0; -1 stands for every item, outside any group.
        int group;
        const char* value;
        std::vector<std::string> shown;
        int selected;
        bool enabled;
        bool valid;
    };
    // In the groups, '~' separates groups and '|' the item indexes within one. With the items A,
    // B, C, "0|2~1" makes group 0 list A and C and group 1 list B.
    const Case cases[] = {
        // One group offering every resource item.
        {false, false, nullptr, 0, "b", {"A", "B", "C"}, 1, true, true},
        // The single entry is selected, though the value asked for was not
        // found (so a drop-down list stays marked until it is read).
        {false, false, "0|2~1", 1, "", {"B"}, 0, true, false},
        // A single entry: forceSelection disables, so does a locked selection.
        {true, false, "0|2~1", 1, "", {"B"}, 0, false, true},
        {false, true, "0|2~1", 1, "", {"B"}, 0, false, false},
        // A value the group does not offer: nothing (or the first entry).
        {false, false, "0|2~1", 0, "b", {"A", "C"}, -1, true, false},
        {true, false, "0|2~1", 0, "b", {"A", "C"}, 0, true, true},
        // The order of the group, not of the items.
        {false, false, "2|0~1", 0, "a", {"C", "A"}, 1, true, true},
        // Every item: the automatic rule never enables.
        {false, false, "0|2~1", -1, "c", {"A", "B", "C"}, 2, false, true},
        // A group number outside the groups: an empty box that keeps the
        // entries of the group before for the enable rule.
        {false, false, "0|2~1", 5, "a", {}, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "groups " << (c.groups ? c.groups : "(resource)") << " group " << c.group
                                        << " force " << c.force << " lock " << c.lock);
        GroupComboBox box(c.force, c.lock);
        makeBox(box, {"A", "B", "C"});
        EXPECT_EQ(shownItems(box), (std::vector<std::string>{"A", "B", "C"}));
        // Values pair with the texts by index, so "b" belongs to item 1, "B".
        box.setItemValues("a~b~c");
        if (c.groups)
            box.setGroups(c.groups);
        // The value is set before the group is shown, so selectGroup has to find it in the new
        // list. With group "2|0" and value "a", item 0 stands second, which gives selection 1.
        box.selectValue(c.value);
        box.selectGroup(c.group);
        EXPECT_EQ(shownItems(box), c.shown);
        EXPECT_EQ(box.getCurSel(), c.selected);
        EXPECT_EQ(box.isEnabled(), c.enabled);
        EXPECT_EQ(box.isValid(), c.valid);
        // The red frame has to match validity in both directions, so a frame left on a valid box
        // fails as well.
        EXPECT_EQ(framedRed(box), !c.valid);
    }
}

// Follows one box through picks and changes of group. The steps build on each other: each change
// of group starts from the value left by the step before.
TEST_F(ComboBoxesTest, GroupComboBoxFollowsWhatTheUserPicks)
{
    GroupComboBox box(false, false);
    makeBox(box, {"one", "two", "three"});
    // A null spec comes first and must not keep the box from taking the real one set after it.
    box.setGroupSpec(nullptr);
    // The first string holds the values, the second the groups: group 0 is all three items, group
    // 1 items 1 and 2, group 2 item 0 alone.
    GroupSpec spec("1~2~3", "0|1|2~1|2~0");
    box.setGroupSpec(&spec);
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"one", "two", "three"}));

    pick(box, 2);
    EXPECT_EQ(ui::test::shownText(box), "three");
    EXPECT_EQ(box.getValue(), "3");
    EXPECT_EQ(box.getSelectedItemIndex(), 2);

    // The new group offers the picked item: it stays selected.
    box.selectGroup(1);
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"two", "three"}));
    EXPECT_EQ(ui::test::shownText(box), "three");
    // The item index counts in the full item texts, not in the list: "three" is now entry 1 of the
    // list but still item 2.
    EXPECT_EQ(box.getSelectedItemIndex(), 2);
    // Entry 0 of group 1 is item 1, "two", hence the value "2".
    pick(box, 0);
    EXPECT_EQ(box.getValue(), "2");

    // Group 2 lacks it; its single entry is selected as the only one.
    box.selectGroup(2);
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"one"}));
    EXPECT_EQ(box.getCurSel(), 0);
    EXPECT_EQ(box.getValue(), "1");

    box.selectGroup(0);
    // No item has the value "9". Nothing is selected and the box is invalid, yet getValue still
    // returns the value that was asked for.
    box.selectValue("9");
    EXPECT_EQ(box.getCurSel(), -1);
    EXPECT_FALSE(box.isValid());
    EXPECT_TRUE(framedRed(box));
    EXPECT_EQ(box.getValue(), "9");
    // The default value wins while nothing is selected.
    box.setDefaultValue("2");
    box.selectValue("7");
    EXPECT_EQ(box.getValue(), "2");
    pick(box, 0);
    EXPECT_EQ(box.getValue(), "1");
    EXPECT_TRUE(box.isValid());
    EXPECT_FALSE(framedRed(box));

    // An item index beyond the item texts counts as invalid.
    box.setGroups("0|1|2~1|2~0|7");
    box.selectGroup(2);
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"one", ""}));
    pick(box, 1);
    // Item 7 has no value of its own, so the default value set above comes back, not the "1"
    // picked last.
    EXPECT_EQ(box.getValue(), "2");
    EXPECT_FALSE(box.isValid());
}

// Covers changing the item texts while the box is in use, then how the automatic enable rule and
// explicit enabling work together.
TEST_F(ComboBoxesTest, GroupComboBoxItemTextsAndEnabling)
{
    GroupComboBox box(false, false);
    makeBox(box, {});
    EXPECT_EQ(box.getCount(), 0);
    EXPECT_EQ(box.getItemTexts('~'), "");
    // An empty part between two separators counts as an item, so "x~~z" makes three. Dropping it
    // would shift the indexes the groups refer to.
    box.setItemTexts("x~~z", '~');
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"x", "", "z"}));
    EXPECT_EQ(box.getCurrentGroup(), -1);
    // Two texts cannot replace three: the call returns false and leaves the old texts, as the next
    // line shows.
    EXPECT_FALSE(box.replaceItemTexts("p~q", '~'));
    EXPECT_EQ(box.getItemTexts('|'), "x||z");
    box.setGroups("0|2");
    box.selectGroup(0);
    // The count matches, so the texts are taken and the list shown is renewed at once: group "0|2"
    // now reads P and R.
    EXPECT_TRUE(box.replaceItemTexts("P~Q~R", '~'));
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"P", "R"}));

    EXPECT_TRUE(box.isEnabled());
    // setEnabled changes what the rule allows, whereas enable only asks for a state and is still
    // subject to the rule. That is why enable(true) has no effect until setEnabled(true).
    box.setEnabled(false);
    EXPECT_FALSE(box.isEnabled());
    box.enable(true); // the rule: not allowed
    EXPECT_FALSE(box.isEnabled());
    box.setEnabled(true);
    EXPECT_TRUE(box.isEnabled());
    box.setAutoEnable(false);
    // Showing every item would disable the box under the automatic rule, as the -1 row of
    // GroupComboBoxCases shows. With the rule off, the change of group leaves the state alone.
    box.selectGroup(-1);
    EXPECT_TRUE(box.isEnabled()); // left alone without the automatic rule
    // An explicit enable still consults the rule, so here a call with true turns the box off.
    box.enable(true);
    EXPECT_FALSE(box.isEnabled());
}

// Replaces the questions the box asks about its meter with fields. They are read when the box
// asks, so a changed field shows up at the next notify or refresh.
class FakeImax : public ImaxComboBox {
public:
    FakeImax() : ImaxComboBox(nullptr) {}
    bool primary = true;
    float a = 0;
    float b = 0;

protected:
    bool hasPrimaryValues() const override { return primary; }
    void computeLedPulseValues(float& lower, float& upper) const override
    {
        lower = a;
        upper = b;
    }
};

// The groups below count these by position, which does not follow size: 15 A and 20 A come last,
// as items 11 and 12.
const char* const kImaxItems = "1.2 A~2 A~2.4 A~4 A~6 A~10 A~40 A~60 A~80 A~100 A~120 A~15 A~20 A";
// Fourteen groups, 0 to 13. Group 7 is "4|5", so 6 A and 10 A; group 9 is items 6 to 10, so 40 A
// to 120 A.
const char* const kImaxGroups = "0~0|1~1~2~2|3~3~4~4|5~5~6|7|8|9|10~11|12~0|1|4|5~7|8|9|10~11";

TEST_F(ComboBoxesTest, ImaxCases)
{
    struct Case {
        bool primary;
        float a, b;
        int group;
        std::vector<std::string> offered;
        bool enabled; // without a remembered pick
    };
    // The pair of pulse values picks the group: 1.2 and 2.0 give group 1, items 0 and 1. The pair
    // 5, 5 has no group of its own and ends at group 7; 0, 0 ends there too but leaves the box
    // disabled. Without primary values the pair does not count: 6, 6 then gives group 9 instead of
    // 6.
    const Case cases[] = {
        {true, 1.2f, 1.2f, 0, {"1.2 A"}, true},
        {true, 1.2f, 2.0f, 1, {"1.2 A", "2 A"}, true},
        {true, 2.0f, 2.0f, 2, {"2 A"}, true},
        {true, 2.4f, 2.4f, 3, {"2.4 A"}, true},
        {true, 2.4f, 4.0f, 4, {"2.4 A", "4 A"}, true},
        {true, 4.0f, 4.0f, 5, {"4 A"}, true},
        {true, 6.0f, 6.0f, 6, {"6 A"}, true},
        {true, 6.0f, 10.0f, 7, {"6 A", "10 A"}, true},
        {true, 10.0f, 10.0f, 8, {"10 A"}, true},
        {true, 15.0f, 20.0f, 10, {"15 A", "20 A"}, true},
        {true, 1.2f, 10.0f, 11, {"1.2 A", "2 A", "6 A", "10 A"}, true},
        {true, 15.0f, 15.0f, 13, {"15 A"}, true},
        {true, 5.0f, 5.0f, 7, {"6 A", "10 A"}, true},
        {true, 0.0f, 0.0f, 7, {"6 A", "10 A"}, false},
        {false, 6.0f, 6.0f, 9, {"40 A", "60 A", "80 A", "100 A", "120 A"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pair " << c.a << ", " << c.b << " primary " << c.primary);
        FakeImax box;
        makeBox(box, {});
        // The values are the item indexes themselves, so a value read from the box names the
        // position in the item texts.
        box.setItemValues("0~1~2~3~4~5~6~7~8~9~10~11~12");
        box.setItemTexts(kImaxItems, '~');
        box.setGroups(kImaxGroups);
        box.primary = c.primary;
        box.a = c.a;
        box.b = c.b;
        // Declared after the box and therefore destroyed before it: the box outlives the subject
        // it is attached to.
        AdvSubject meter;
        box.attachTo(&meter);
        meter.notify();
        EXPECT_EQ(box.getCurrentGroup(), c.group);
        EXPECT_EQ(shownItems(box), c.offered);
        // Nothing is preselected, even where the group has a single entry such as "1.2 A"; a plain
        // GroupComboBox selects a lone entry.
        EXPECT_EQ(box.getCurSel(), -1);
        EXPECT_FALSE(box.isValid());
        EXPECT_TRUE(framedRed(box));
        EXPECT_EQ(box.isEnabled(), c.enabled);
    }
}

TEST_F(ComboBoxesTest, ImaxKeepsThePickTheNewGroupOffers)
{
    FakeImax box;
    makeBox(box, {});
    box.setItemValues("0~1~2~3~4~5~6~7~8~9~10~11~12");
    box.setItemTexts(kImaxItems, '~');
    box.setGroups(kImaxGroups);
    // The pair 1.2 and 10 gives group 11, which lists 1.2 A, 2 A, 6 A and 10 A, so entry 1 is 2 A.
    box.a = 1.2f;
    box.b = 10.0f;
    box.refresh();
    pick(box, 1);
    EXPECT_EQ(ui::test::shownText(box), "2 A");
    // The pair 1.2 and 2 gives group 1. It also holds item 1, so the pick survives the shorter
    // list.
    box.b = 2.0f;
    box.refresh();
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"1.2 A", "2 A"}));
    EXPECT_EQ(ui::test::shownText(box), "2 A");
    EXPECT_TRUE(box.isValid());
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(framedRed(box));
    EXPECT_EQ(box.getValue(), "1");
}

// The box keeps a pointer to this object and asks it again on each update, so a test can change
// the fields in between. It has to outlive the box, hence its place before the box in each test.
class FakeConfiguration : public ConfigurationQueries {
public:
    int kind = 0;
    CString r2;
    std::int64_t basicCurrent = 0;
    std::int64_t voltageRange = 0;
    int getConfigurationKind() const override { return kind; }
    CString getR2Items() const override { return r2; }
    std::int64_t getBasicCurrent() const override { return basicCurrent; }
    std::int64_t getNominalVoltageRange() const override { return voltageRange; }
};

// A row of the table names just the answers that matter and the rest stay false. Designated
// initializers must follow the order of declaration, so moving a field here can break the rows.
struct MeterAnswers {
    bool b41 = false, b40v5 = false, b23 = false, b22 = false, b20 = false, reactive = false, primary = false;
    const char* char2 = "";
};

class FakeAccuracy : public AccuracyComboBox {
public:
    explicit FakeAccuracy(const ConfigurationQueries* model) : AccuracyComboBox(nullptr, model) {}
    // To be filled before the notification that should use it.
    MeterAnswers m;

protected:
    bool isVersionB41Plus() const override { return m.b41; }
    bool isB40WithVariant5() const override { return m.b40v5; }
    CString getDesignationChar2() const override { return m.char2; }
    bool isVersionB23Plus() const override { return m.b23; }
    bool isVersionB22Plus() const override { return m.b22; }
    bool isVersionB20Plus() const override { return m.b20; }
    bool hasReactive() const override { return m.reactive; }
    bool hasPrimaryValues() const override { return m.primary; }
};

const char* const kAccuracyItems = "class 2~class 1~class 0.5S~class 0.2S~class A~class B~class C";

TEST_F(ComboBoxesTest, AccuracyCases)
{
    // The lists the box is expected to choose between. The test passes item texts but no groups,
    // so the choice of entries comes from the box itself.
    const std::vector<std::string> g0{"class 1", "class 0.5S", "class 0.2S", "class B", "class C"};
    const std::vector<std::string> g1{"class 1", "class 0.5S", "class B", "class C"};
    const std::vector<std::string> g2{"class 1", "class B"};
    const std::vector<std::string> g4{"class 0.5S", "class 0.2S"};
    struct Case {
        const char* what;
        MeterAnswers m;
        int kind;
        std::int64_t basicCurrent;
        std::int64_t voltageRange;
        std::vector<std::string> offered;
    };
    // Rows that differ in one answer show what decides. With B23 and primary values, voltage range
    // 8 drops class 0.2S and range 2 keeps it; in the last two rows the missing reactive answer
    // does the same. In the first row B41 wins over the other flags that are set.
    const Case cases[] = {
        {"B41+", {.b41 = true, .b40v5 = true, .b23 = true}, 1, 3, 8, g4},
        {"B40 variant 5", {.b40v5 = true, .b23 = true}, 0, 0, 8, g2},
        {"network P", {.b23 = true, .char2 = "P"}, 0, 0, 8, g2},
        {"B23+, range 8", {.b23 = true, .primary = true}, 0, 0, 8, g1},
        {"B23+, primary", {.b23 = true, .primary = true}, 0, 0, 2, g0},
        {"B23+, no primary", {.b23 = true}, 0, 0, 2, g2},
        {"older, kind 0", {.b22 = true}, 0, 3, 0, g0},
        {"kind 1, basic current 3 before B20", {}, 1, 3, 0, g2},
        {"kind 1, reactive primary B22", {.b22 = true, .b20 = true, .reactive = true, .primary = true}, 1, 3, 0, g0},
        {"kind 1, no reactive", {.b22 = true, .b20 = true, .primary = true}, 1, 3, 0, g1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeConfiguration config;
        config.kind = c.kind;
        config.basicCurrent = c.basicCurrent;
        config.voltageRange = c.voltageRange;
        FakeAccuracy box(&config);
        makeBox(box, {});
        box.setItemTexts(kAccuracyItems, '~');
        box.m = c.m;
        AdvSubject meter;
        box.attachTo(&meter);
        meter.notify();
        EXPECT_EQ(shownItems(box), c.offered);
        EXPECT_TRUE(box.isEnabled());
    }
}

// A pick the new group lacks leaves the box invalid, and while it is invalid notifications must
// not change the list under the user.
TEST_F(ComboBoxesTest, AccuracyLosesAPickTheGroupLacksAndThenWaits)
{
    FakeConfiguration config;
    FakeAccuracy box(&config);
    makeBox(box, {});
    box.setItemTexts(kAccuracyItems, '~');
    box.m.b22 = true;
    AdvSubject meter;
    box.attachTo(&meter);
    meter.notify();
    pick(box, 2); // class 0.2S
    EXPECT_EQ(box.getValue(), "H");

    // Part flags change nothing.
    box.m.b41 = false;
    // This answer would shorten the list to two classes, so a list that still has five proves that
    // the hinted notification was passed over.
    box.m.b40v5 = true;
    Hint flags(AccuracyComboBox::kPartFlagsHint);
    meter.notify(&meter, &flags);
    EXPECT_EQ(shownItems(box).size(), 5u);
    EXPECT_EQ(ui::test::shownText(box), "class 0.2S");

    // Without the hint the same answers are acted on: the short list lacks class 0.2S, so the
    // selection is lost.
    meter.notify();
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"class 1", "class B"}));
    EXPECT_EQ(box.getCurSel(), -1);
    EXPECT_FALSE(box.isValid());
    EXPECT_TRUE(framedRed(box));

    // Invalid: further notifications are ignored until a valid pick.
    box.m.b40v5 = false;
    meter.notify();
    EXPECT_EQ(shownItems(box).size(), 2u);
    pick(box, 1);
    EXPECT_EQ(box.getValue(), "B");
    EXPECT_TRUE(box.isValid());
    // The pick made the box valid, so this notification is heeded. The longer list offers class B
    // too, and it stays selected.
    meter.notify();
    EXPECT_EQ(shownItems(box).size(), 5u);
    EXPECT_EQ(ui::test::shownText(box), "class B");
    EXPECT_TRUE(box.isValid());
}

// The list comes from the configuration, split at '|', and is read again at each notification.
TEST_F(ComboBoxesTest, R2FollowsTheConfiguredItems)
{
    FakeConfiguration config;
    config.r2 = "R2a|R2b";
    R2ComboBox box(&config, 0);
    makeBox(box, {});
    AdvSubject model;
    box.attachTo(&model);
    model.notify();
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"R2a", "R2b"}));
    EXPECT_TRUE(box.isEnabled());
    EXPECT_FALSE(box.isValid());
    pick(box, 1);
    // Empty parts are dropped here, unlike in setItemTexts. The pick R2b moves from entry 1 to
    // entry 0, so it must be found by its text and not by its position.
    config.r2 = "||R2b|R2c";
    model.notify();
    EXPECT_EQ(shownItems(box), (std::vector<std::string>{"R2b", "R2c"}));
    EXPECT_EQ(ui::test::shownText(box), "R2b");
    EXPECT_TRUE(box.isValid());

    config.r2 = "";
    model.notify();
    EXPECT_EQ(box.getCount(), 0);
    EXPECT_FALSE(box.isEnabled());
    EXPECT_FALSE(box.isValid());
    // With no entry to offer, even an explicit request does not enable the box.
    box.setEnabled(true);
    EXPECT_FALSE(box.isEnabled());
}

// Builds its own dialog, since makeBox creates lists without an edit field.
TEST_F(ComboBoxesTest, RateAndPercentBoxesReadWhatIsTyped)
{
    HostDialog& dialog = host({{ui::ItemKind::ComboBox, 701, "", 10, 10, 120, 80, kComboEditable},
                               {ui::ItemKind::ComboBox, 702, "", 10, 40, 120, 80, kComboEditable}});
    RateComboBox rates;
    for (const char* t : {"1", "2", "4"})
        dialog.getItemAs<ui::ComboBox>(701)->addString(t);
    ASSERT_TRUE(rates.subclass(dialog, 701));
    rates.selectValue("2");
    EXPECT_EQ(ui::test::shownText(rates), "2");
    EXPECT_EQ(rates.getValue(), "2");

    rates.setFocus();
    ui::test::key(rates, ui::VK_END);
    // Deletes the "2", so what is typed next replaces the text instead of adding to it.
    ui::test::key(rates, ui::VK_BACK);
    ui::test::type(rates, "7x");
    EXPECT_EQ(rates.getText(), "7"); // letters cannot be typed
    // "7" is not in the list, so the last good value stays while the box turns invalid. The "4"
    // typed below is an entry and is taken.
    EXPECT_EQ(rates.getValue(), "2");
    EXPECT_FALSE(rates.isValid());
    EXPECT_TRUE(framedRed(rates));
    ui::test::key(rates, ui::VK_BACK);
    ui::test::type(rates, "4");
    EXPECT_EQ(rates.getValue(), "4");
    EXPECT_TRUE(rates.isValid());

    PrecentComboBox percent;
    for (const char* t : {"50", "100"})
        dialog.getItemAs<ui::ComboBox>(702)->addString(t);
    ASSERT_TRUE(percent.subclass(dialog, 702));
    // Lower and upper limit, both allowed, for whole numbers.
    RangeSpec range("INT=0;100");
    percent.setRangeSpec(&range);
    percent.setScale(10);
    percent.setValue(50);
    EXPECT_EQ(percent.getCurSel(), 0);
    EXPECT_TRUE(percent.isValid());
    // A value set by the program is kept and shown even outside the range, but marked invalid; a
    // number typed outside the range is refused, as shown further down.
    percent.setValue(120);
    EXPECT_EQ(percent.getCurSel(), -1);
    EXPECT_EQ(ui::test::shownText(percent), "120");
    EXPECT_FALSE(percent.isValid());

    percent.setFocus();
    ui::test::key(percent, ui::VK_END);
    for (int i = 0; i < 3; ++i)
        ui::test::key(percent, ui::VK_BACK);
    // The value is read before the text is checked, because reading it is what writes the number
    // back into the box.
    EXPECT_EQ(percent.getValue(), 120); // empty: the previous value, written back
    EXPECT_EQ(ui::test::shownText(percent), "120");
    for (int i = 0; i < 3; ++i)
        ui::test::key(percent, ui::VK_BACK);
    // The letter is dropped, "007" remains, and reading it gives 7, shown without the leading
    // zeros. Scale 10 then makes it 70.
    ui::test::type(percent, "0a07"); // only digits go in
    EXPECT_EQ(percent.getValue(), 7);
    EXPECT_EQ(ui::test::shownText(percent), "7");
    EXPECT_TRUE(percent.isValid());
    EXPECT_EQ(percent.getScaledValue(), 70);

    // A number the range refuses is not taken, nor one cut to 32 bits; the
    // note beside the box says why until the user types again.
    for (const char* typed : {"101", "4294967303"}) {
        SCOPED_TRACE(typed);
        ui::test::key(percent, ui::VK_END);
        for (int i = 0; i < 3; ++i)
            ui::test::key(percent, ui::VK_BACK);
        ui::test::type(percent, typed);
        EXPECT_EQ(percent.getValue(), 7);
        EXPECT_EQ(ui::test::shownText(percent), "7");
        ASSERT_NE(percent.note(), nullptr);
        EXPECT_TRUE(percent.note()->isVisible());
        EXPECT_EQ(ui::test::shownText(*percent.note()),
                  "\"" + std::string(typed) + "\" is not taken: enter a whole number from 0 to 100.");
    }
    // The refused text was replaced by "7", so typing 5 makes "75", which is in range.
    ui::test::type(percent, "5");
    EXPECT_FALSE(percent.note()->isVisible());
    EXPECT_EQ(percent.getValue(), 75);

    // A negative value of the model shows with its sign, read back alike.
    RangeSpec signedRange("INT=-20;20");
    percent.setRangeSpec(&signedRange);
    percent.setValue(-5);
    EXPECT_EQ(percent.getValue(), -5);
    EXPECT_EQ(ui::test::shownText(percent), "-5");
    EXPECT_TRUE(percent.isValid());
}

} // namespace
