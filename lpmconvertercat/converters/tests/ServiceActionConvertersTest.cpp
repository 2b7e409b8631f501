/*
 * Checks three converters that fill array attributes of the object SVA01: a fixed pair of script
 * references, reset dates worked out from eight numbers, and pairs built from two code lists. The
 * first two work towards the physical side alone and return false from updateLogicalPart, while
 * the pairs can also be split back into their lists. The fixtures keep converter and arrays as
 * shared state, so a test seeds or clears them before an update whose effect it wants to see.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lpmconvertercat/converters/BelmoraICSConv.h"
#include "lpmconvertercat/converters/ResetActionConv.h"
#include "lpmconvertercat/converters/SetActionScript.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"

namespace {

// The service-action object SVA01 of the physical side.
class ServiceActionsTest : public StrategyTest {
protected:
    // Looks on the physical side. leftArray below does the same for the logical side, where an
    // attribute of the same name is a different part.
    MorivaAttribute* attribute(const char* name) { return right->findObjectByName("SVA01")->findAttribute(name); }
    MorivaArray* array(const char* name)
    {
        return dynamic_cast<MorivaArray*>(attribute(name)->getValuePart());
    }
    MorivaArray* leftArray(const char* name)
    {
        return dynamic_cast<MorivaArray*>(left->findObjectByName("SVA01")->findAttribute(name)->getValuePart());
    }
    static MorivaOctetString* octetsIn(MorivaPart* part, const char* path)
    {
        return dynamic_cast<MorivaOctetString*>(part->findByPath(path));
    }
    // n fresh elements of the array's own type.
    static void grow(MorivaArray* a, MorivaAttribute* member, int n)
    {
        // Old elements go first, so the array ends up with exactly n elements, not n more.
        a->deleteAllChildren();
        for (int i = 0; i < n; ++i)
            a->appendElement(a->createElement(member));
    }
    static void fill(MorivaArray* a, MorivaAttribute* member, std::initializer_list<const char*> texts)
    {
        a->deleteAllChildren();
        for (const char* text : texts) {
            auto* element = dynamic_cast<MorivaOctetString*>(a->createElement(member));
            // Going through std::string takes the characters without the closing zero. An empty
            // text therefore gives an octet string of length 0, which the pair tests use as an end
            // mark.
            const std::string t(text);
            element->setValue(ByteArray(t.begin(), t.end()));
            a->appendElement(element);
        }
    }
    static std::string text(const MorivaOctetString* s)
    {
        return std::string(s->getValue().begin(), s->getValue().end());
    }
};

TEST_F(ServiceActionsTest, ActionScriptPointsAtScriptsOneAndTwo)
{
    // No left strategy is added: the selectors and the logical name are constants of the
    // converter.
    WithStrategies<SetActionScript> conv;
    conv.right(make("ATTRIBUTE:SVA01.ActionScripts"));
    MorivaArray* scripts = array("ActionScripts");
    // The array starts empty, so the element checked below was created by the update itself.
    ASSERT_EQ(scripts->getElementCount(), 0);
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    ASSERT_EQ(scripts->getElementCount(), 1);
    MorivaPart* set = scripts->getElement(0);
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(set->findByPath("ActionUp.ScriptSelector"))->getValue(), 1);
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(set->findByPath("ActionDown.ScriptSelector"))->getValue(), 2);
    // Both actions refer to the same script table and differ in the selector: 1 for up and 2 for
    // down.
    const ByteArray table{0x00, 0x00, 0x0A, 0x01, 0x01, 0xFF};
    EXPECT_EQ(octetsIn(set, "ActionUp.ScriptLogicalName")->getValue(), table);
    EXPECT_EQ(octetsIn(set, "ActionDown.ScriptLogicalName")->getValue(), table);
    EXPECT_TRUE(marked(set));
    // Nothing changes the second time: the mark goes.
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_FALSE(set->isTouched());
    EXPECT_FALSE(conv.updateLogicalPart());

    // ResetTimes doesn't provide the script members, so the update fails and says which ones it
    // wanted.
    WithStrategies<SetActionScript> wrong;
    wrong.right(make("ATTRIBUTE:SVA01.ResetTimes"));
    EXPECT_FALSE(wrong.updatePhysicalPart());
    EXPECT_TRUE(trace->has("SetActionScript: couldn't get access to ScriptSelector, ScriptLogicalName"));
}

class ResetActionTest : public ServiceActionsTest {
protected:
    void SetUp() override
    {
        ServiceActionsTest::SetUp();
        // Position gives the eight numbers their meaning, so they are added in order. The pointers
        // are kept to change the numbers between updates.
        for (FakeStrategy*& p : parameters)
            p = conv.left(new FakeStrategy(0));
        conv.right(make("ATTRIBUTE:SVA01.ResetTimes"));
        times = array("ResetTimes");
        grow(times, attribute("ResetTimes"), 6);
    }
    // Takes at most eight values, the size of parameters. A shorter list leaves the remaining
    // numbers as they were.
    void set(std::initializer_list<long double> values)
    {
        int i = 0;
        for (long double v : values)
            parameters[i++]->number = v;
    }
    ByteArray date(int i) { return octetsIn(times->getElement(i), "Date")->getValue(); }
    ByteArray time(int i) { return octetsIn(times->getElement(i), "Time")->getValue(); }
    // Gives the dates a known content, so that an entry the converter left alone can be told from
    // one it wrote. Times are not seeded.
    void seed(const ByteArray& bytes)
    {
        for (int i = 0; i < times->getElementCount(); ++i)
            octetsIn(times->getElement(i), "Date")->setValue(bytes);
    }

    WithStrategies<ResetActionConv> conv;
    FakeStrategy* parameters[8]{};
    MorivaArray* times = nullptr;
};

TEST_F(ResetActionTest, ResetSourcesWriteTheirEntries)
{
    const ByteArray zero(5, 0);
    const ByteArray seeded{9, 9, 9, 9, 9};
    struct Case {
        std::vector<long double> values; // index, source, source, year, month 1, day, month 2, weekday
        std::vector<ByteArray> dates;
    };
    // Two octets of year, high octet first, then month, day and weekday: 0x07E8 is 2024, 0x0C is
    // 12 and 0x1F is 31. For june the same day 31 is taken over as given.
    const ByteArray december{0x07, 0xE8, 0x0C, 0x1F, 0xFF};
    const ByteArray june{0x07, 0xE8, 0x06, 0x1F, 0xFF};
    // Source 2 writes month 1 to entry 0 and month 2 to entry 1 and zeros the rest, but a month 1
    // of 0 zeros everything. Source 0 writes entry 0 and zeros the others. Source 1 writes just
    // the entry chosen by the index, here 3, and keeps its neighbours. Source 3 zeros all six. Two
    // sources that differ, or the value 4, write nothing.
    const Case cases[] = {
        {{0, 2, 2, 2024, 12, 31, 6, 0xFF}, {december, june, zero, zero, zero, zero}},
        {{0, 2, 2, 2024, 0, 31, 6, 0xFF}, {zero, zero, zero, zero, zero, zero}},
        {{0, 0, 0, 2024, 12, 31, 6, 0xFF}, {december, zero, zero, zero, zero, zero}},
        {{3, 1, 1, 2024, 12, 31, 6, 0xFF}, {seeded, seeded, seeded, december, seeded, seeded}},
        {{3, 1, 1, 2024 + 65536, 12 + 256, 31, 6, -1}, {seeded, seeded, seeded, december, seeded, seeded}},
        {{0, 3, 3, 2024, 12, 31, 6, 0xFF}, {zero, zero, zero, zero, zero, zero}},
        {{0, 2, 3, 2024, 12, 31, 6, 0xFF}, {seeded, seeded, seeded, seeded, seeded, seeded}},
        {{0, 4, 4, 2024, 12, 31, 6, 0xFF}, {seeded, seeded, seeded, seeded, seeded, seeded}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        // Converter and array are shared by the rows, so the dates, marks and trace of the
        // previous row must go first.
        seed(seeded);
        unmark(times);
        trace->clear();
        int i = 0;
        // Numbers are handed over unreduced and the converter cuts them to the field width: 2024 +
        // 65536 keeps its low 16 bits, 2024; 12 + 256 keeps its low 8 bits, 12; and -1 becomes
        // 0xFF.
        for (long double v : c.values)
            parameters[i++]->number = v;
        // An invalid reset source also returns true. The trace line is the one sign that nothing
        // was done.
        EXPECT_TRUE(conv.updatePhysicalPart()) << trace->all();
        for (int e = 0; e < 6; ++e) {
            EXPECT_EQ(date(e), c.dates[e]) << e;
            // An entry that was written, with a date or with zeros, must also have a zero time and
            // a mark.
            if (c.dates[e] != seeded) {
                EXPECT_EQ(time(e), ByteArray(4, 0)) << e;
                EXPECT_TRUE(marked(times->getElement(e))) << e;
            }
        }
        // Entry 0 alone can't tell whether the row was refused, because source 1 leaves it seeded
        // while writing entry 3. The message is expected when both are unchanged.
        EXPECT_EQ(trace->has("ResetAction: converter not executed (invalid reset source)"), c.dates[0] == seeded &&
                                                                                              c.dates[3] == seeded);
    }
    EXPECT_FALSE(conv.updateLogicalPart());
}

TEST_F(ResetActionTest, AnArrayOfAnotherSizeIsRebuiltAndMissingNumbersRefused)
{
    // Five entries are one too few. The update brings the array to six, so index 5 exists
    // afterwards and holds a zero date.
    grow(times, attribute("ResetTimes"), 5);
    set({0, 3, 3, 2024, 12, 31, 6, 0xFF});
    EXPECT_TRUE(conv.updatePhysicalPart()) << trace->all();
    ASSERT_EQ(times->getElementCount(), 6);
    EXPECT_EQ(date(5), ByteArray(5, 0));

    // Index 4 is month 1. One number that can't be read makes the whole update fail.
    parameters[4]->readable = false;
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_TRUE(trace->has("ResetAction: failed to get all logial or and/or physical parts"));

    WithStrategies<ResetActionConv> seven;
    for (int i = 0; i < 7; ++i)
        seven.left(new FakeStrategy(0));
    seven.right(make("ATTRIBUTE:SVA01.ResetTimes"));
    EXPECT_FALSE(seven.updatePhysicalPart());
    EXPECT_TRUE(trace->has("ResetAction: error: not found 8 logical part strategies (8 parameters)"));
}

class BelmoraICSTest : public ServiceActionsTest {
protected:
    void SetUp() override
    {
        ServiceActionsTest::SetUp();
        // The order decides the roles: the first list supplies First of a pair and the second list
        // supplies Second.
        conv.left(make("ATTRIBUTE:SVA01.FirstCodes", true));
        conv.left(make("ATTRIBUTE:SVA01.SecondCodes", true));
        conv.right(make("ATTRIBUTE:SVA01.CodePairs"));
        first = leftArray("FirstCodes");
        second = leftArray("SecondCodes");
        pairs = array("CodePairs");
    }
    void lists(std::initializer_list<const char*> a, std::initializer_list<const char*> b)
    {
        fill(first, left->findObjectByName("SVA01")->findAttribute("FirstCodes"), a);
        fill(second, left->findObjectByName("SVA01")->findAttribute("SecondCodes"), b);
    }
    std::string pair(int i, int child) { return text(dynamic_cast<MorivaOctetString*>(pairs->getElement(i)->findByPath(child == 0 ? "First" : "Second"))); }
    void setPair(int i, const char* a, const char* b)
    {
        const std::string x(a), y(b);
        octetsIn(pairs->getElement(i), "First")->setValue(ByteArray(x.begin(), x.end()));
        octetsIn(pairs->getElement(i), "Second")->setValue(ByteArray(y.begin(), y.end()));
    }

    WithStrategies<BelmoraICSConv> conv;
    MorivaArray* first = nullptr;
    MorivaArray* second = nullptr;
    MorivaArray* pairs = nullptr;
};

TEST_F(BelmoraICSTest, PairsUpToTheFirstEmptyCode)
{
    grow(pairs, attribute("CodePairs"), 3);
    // Pair 1 gets data of its own, since it is about to be cut off and its loss has to count as a
    // change.
    setPair(1, "XY", "Z");
    // The empty second code ends the pairing. "CD" and "56" are dropped although both are filled,
    // which leaves the pair "AB" and "12".
    lists({"AB", "", "CD"}, {"12", "34", "56"});
    ASSERT_TRUE(conv.updatePhysicalPart()) << trace->all();
    ASSERT_EQ(pairs->getElementCount(), 1);
    EXPECT_EQ(pair(0, 0), "AB");
    EXPECT_EQ(pair(0, 1), "12");
    // The cut pair held data: the attribute is marked for writing.
    EXPECT_TRUE(attribute("CodePairs")->isTouched());

    // An empty code at the very start leaves no pair at all, and that is reported as an error
    // instead of a successful write of nothing.
    lists({"", "CD"}, {"12", "56"});
    trace->clear();
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_TRUE(trace->has("BelmoraICS converter: ERROR "));
}

TEST_F(BelmoraICSTest, PairsReadBackIntoBothLists)
{
    grow(pairs, attribute("CodePairs"), 2);
    setPair(0, "AB", "12");
    setPair(1, "CD", "34");
    // The lists start with unequal lengths, one element and none. Reading replaces both, so each
    // ends with one code per pair and "old" is gone.
    lists({"old"}, {});
    ASSERT_TRUE(conv.updateLogicalPart()) << trace->all();
    ASSERT_EQ(first->getElementCount(), 2);
    ASSERT_EQ(second->getElementCount(), 2);
    EXPECT_EQ(text(dynamic_cast<MorivaOctetString*>(first->getElement(1))), "CD");
    EXPECT_EQ(text(dynamic_cast<MorivaOctetString*>(second->getElement(0))), "12");

    // With no pairs to read the call fails, just as writing does when there is no first code.
    pairs->deleteAllChildren();
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("BelmoraICS converter: ERROR "));
}

} // namespace
