/*
 * Runs the choice form and the hour count form against real models and compares three things: what
 * is shown, what the form composes and what the part holds. Choices are made by clicking radios,
 * hours by typing and leaving the field with Tab. The message queue is pumped after input, before
 * results are read. Parts are given their value before the model and form are made, so the first
 * display is predictable.
 */
#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/editors/LinkedEnumModelEx.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "views/forms/editors/LinkedEnumViewEx.h"
#include "views/controls/FieldNote.h"
#include "views/forms/editors/SimpleValueView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class GenericSecondGenViewsTest : public FormFixture {
protected:
    // Puts the entries and the type keyword into one spec over the same part, so a test varies
    // only these two.
    std::unique_ptr<LinkedEnumModelEx> choice(const char* type, const char* values)
    {
        return make<LinkedEnumModelEx>("CFG01.Control.0",
                                       ("TITLE=Choice|ENUMVALUES=" + CString(values) + "|TYPE=" + type).GetString());
    }
    static Window& item(Res2ndGenView& v, int id) { return *v.getContentDialog()->getItem(id); }
    // Selecting the whole text first makes the typed one replace it; Tab then takes the focus
    // away, which triggers the check.
    void typeAndLeave(SimpleValueView& v, const char* typed)
    {
        Window& edit = item(v, SimpleValueView::kEditId);
        focus(edit);
        static_cast<Edit&>(edit).setSel(0, -1);
        act(edit, typed);
        test::key(edit, VK_TAB);
        test::pump();
    }
};

TEST_F(GenericSecondGenViewsTest, FourEntriesAreRadiosAndFiveOrASelectorAList)
{
    // The number of entries decides between radios and list, except that INTERFACE_SELECTOR gets a
    // list even for two.
    struct Case {
        const char* type;
        const char* values;
        bool list;
        int radios;
    } cases[] = {
        {"", "a,b,c,d", false, 4},
        {"", "a,b,c,d,e", true, 0},
        {"INTERFACE_SELECTOR", "a,b", true, 0},
        {"", "a", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.values);
        auto m = choice(c.type, c.values);
        auto v = form<LinkedEnumViewEx>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->usesList(), c.list);
        EXPECT_EQ(item(*v, LinkedEnumViewEx::kListId).isVisible(), c.list);
        // Counts over all radio ids, so a surplus radio left visible fails the test as well as a
        // missing one.
        int shown = 0;
        for (int id : LinkedEnumViewEx::kRadioIds)
            shown += item(*v, id).isVisible() ? 1 : 0;
        EXPECT_EQ(shown, c.radios);
        if (c.radios == 1)
            EXPECT_FALSE(item(*v, LinkedEnumViewEx::kRadioIds[0]).isEnabled()) << "one entry is no choice";
        // What the form composes from what it shows is the model's text.
        EXPECT_EQ(v->getValueString(), m->getValueString());
    }
}

TEST_F(GenericSecondGenViewsTest, AClickedRadioWritesItsIndex)
{
    // Starts at 1 so that the click on the third radio, index 2, is a real change.
    number("CFG01.Control.0")->setValue64(1);
    auto m = choice("", "a,b,c,d");
    auto v = form<LinkedEnumViewEx>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getRadioIndex(), 1);
    EXPECT_EQ(test::shownText(item(*v, LinkedEnumViewEx::kRadioIds[2])), "c");
    test::click(item(*v, LinkedEnumViewEx::kRadioIds[2]), {5, 5});
    test::pump();
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 2);
    EXPECT_EQ(v->getValueString(), m->getValueString());
}

TEST_F(GenericSecondGenViewsTest, AGroupIndexedModelsRadiosStandForTheGroupsPositions)
{
    identity("P3M40CPTSCMDO03000000000000000000000000M", "P05");
    number("CFG01.Control.0")->setValue64(2);
    auto m = choice("COP5", "a,b,c");
    // The rest relies on group 1, which holds b and c, the values 1 and 2.
    ASSERT_EQ(m->getGroupIndex(), 1);
    auto v = form<LinkedEnumViewEx>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isGroupIndexed());
    EXPECT_EQ(v->getEntryCount(), 2);
    EXPECT_EQ(test::shownText(item(*v, LinkedEnumViewEx::kRadioIds[0])), "b");
    EXPECT_EQ(v->getRadioIndex(), 1) << "value 2 stands second in group 1";
    // The value comes before the bar and the group after it.
    EXPECT_EQ(v->getValueString(), "2|1");
    // The first radio stands for b and must write 1, its value, not its position 0.
    test::click(item(*v, LinkedEnumViewEx::kRadioIds[0]), {5, 5});
    test::pump();
    EXPECT_EQ(v->getValueString(), "1|1");
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 1);
}

// What is refused stays out of the model: the field shows the hours again
// and a note beside it says the range; digits past 32 bits too. Only
// digits can be typed.
TEST_F(GenericSecondGenViewsTest, AnHourCountOutOfRangeIsRefusedBesideTheField)
{
    // 5 is within the range whether the lower bound is 0 or 1, so it can be shown again after
    // every refusal.
    number("RCV01.SimpleValueNum1.0")->setValue64(5);
    auto m = make<SimpleValueModel>("RCV01.SimpleValueNum1.0", "TITLE=Inhibition");
    auto v = form<SimpleValueView>(*m);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->getLowerBound(), m->isAvailable() ? 1 : 0);
    EXPECT_EQ(test::shownText(item(*v, SimpleValueView::kEditId)), "5");
    const std::string range = std::to_string(v->getLowerBound()) + " to 36.";
    // 37 is one past the upper bound; 4294967297 is 2^32 + 1 and would pass as 1 if it were cut to
    // 32 bits.
    for (const char* typed : {"37", "0", "4294967297"}) {
        // With a lower bound of 0 the text "0" is accepted, so it can't serve as a refused one.
        if (std::string(typed) == "0" && v->getLowerBound() == 0)
            continue;
        SCOPED_TRACE(typed);
        typeAndLeave(*v, typed);
        EXPECT_EQ(v->getValueString(), "5");
        EXPECT_EQ(test::shownText(item(*v, SimpleValueView::kEditId)), "5");
        ASSERT_NE(v->note(), nullptr);
        EXPECT_TRUE(v->note()->isVisible());
        EXPECT_EQ(test::shownText(*v->note()), "\"" + std::string(typed) + "\" is not taken: enter a whole number from " + range);
    }
    // The upper bound itself is accepted, and that hides the note left by the refusals.
    typeAndLeave(*v, "36");
    EXPECT_EQ(v->getValueString(), "36");
    EXPECT_FALSE(v->note()->isVisible());
    // A leading zero does not mean octal: "012" is twelve, not ten.
    typeAndLeave(*v, "012");
    EXPECT_EQ(v->getValueString(), "12");
    EXPECT_EQ(test::shownText(item(*v, SimpleValueView::kEditId)), "12") << "shown as the number taken";
}

} // namespace
