/*
 * Runs the copying, arithmetic and text converters against in-memory FakeStrategy objects. Logical
 * operands go into the left list and physical targets into the right one; updatePhysicalPart()
 * carries values from left to right and updateLogicalPart() from right to left. The order in which
 * a test adds the left strategies gives them their roles, such as dividend before divisor. The
 * fakes can be made unreadable or unwritable and count their writes, so a test can tell a clean
 * refusal from a conversion that wrote before it failed.
 */
#include <gtest/gtest.h>

#include "base/tests/TraceRecorder.h"
#include "lpmconvertercat/converters/DIVConv.h"
#include "lpmconvertercat/converters/GenericArrayConverter.h"
#include "lpmconvertercat/converters/InstanceOnlyConv.h"
#include "lpmconvertercat/converters/MULTConv.h"
#include "lpmconvertercat/converters/ReplaceConv.h"
#include "lpmconvertercat/converters/SETConv.h"
#include "lpmconvertercat/converters/SETIfModifiedConv.h"
#include "lpmconvertercat/converters/SUBConv.h"
#include "lpmconvertercat/converters/SetIfAllowedConv.h"
#include "lpmconvertercat/converters/TouchConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace {

using ConvertersTest = ConverterTest;

TEST_F(ConvertersTest, SetCopiesToEveryPhysicalPartUntilAWriteFails)
{
    WithStrategies<SETConv> set;
    set.left(new FakeStrategy(7));
    FakeStrategy* first = set.right(new FakeStrategy);
    FakeStrategy* second = set.right(new FakeStrategy);
    EXPECT_TRUE(set.updatePhysicalPart());
    EXPECT_EQ(first->number, 7);
    EXPECT_EQ(second->number, 7);
    first->writable = false;
    // Clearing the count after the successful round lets the last check show that the second
    // target is not reached once the first write has failed.
    second->writes = 0;
    EXPECT_FALSE(set.updatePhysicalPart());
    EXPECT_EQ(second->writes, 0);

    WithStrategies<SETConv> text;
    text.left(FakeStrategy::ofText("abc"));
    FakeStrategy* target = text.right(FakeStrategy::ofText(""));
    EXPECT_TRUE(text.updatePhysicalPart());
    EXPECT_EQ(target->text, "abc");
    target->text = "back";
    EXPECT_TRUE(text.updateLogicalPart());
    bool ok = false;
    EXPECT_EQ(text.getLeftList().getAt(0)->getString(ok), "back");
}

// Going back, SET needs exactly one logical part to take the value: two are refused and so is
// none, each with its own message.
TEST_F(ConvertersTest, SetBackIntoTwoLogicalPartsFailsAndWritesNothing)
{
    WithStrategies<SETConv> set;
    FakeStrategy* a = set.left(new FakeStrategy(1));
    FakeStrategy* b = set.left(new FakeStrategy(2));
    set.right(new FakeStrategy(9));
    EXPECT_FALSE(set.updateLogicalPart());
    EXPECT_TRUE(lines->has("SET converter: update of more than one logical part isn't allowed"));
    EXPECT_EQ(a->writes + b->writes, 0);
    WithStrategies<SETConv> empty;
    empty.right(new FakeStrategy(9));
    EXPECT_FALSE(empty.updateLogicalPart());
    EXPECT_TRUE(lines->has("SET converter: Missing Access Strategy"));
}

// One case for checkPhysical(). The field physical is compared only when ok is true, and a null
// trace skips the message check.
struct ArithmeticCase {
    const char* name;
    std::vector<long double> logical;
    bool ok;
    double physical;
    const char* trace;
};

template <class Converter>
void checkPhysical(const ArithmeticCase& c, TraceRecorder& lines)
{
    SCOPED_TRACE(c.name);
    WithStrategies<Converter> converter;
    for (long double value : c.logical)
        converter.left(new FakeStrategy(value));
    // None of the cases below yields -1, so a target that still holds it after a refusal proves
    // that nothing was stored.
    FakeStrategy* target = converter.right(new FakeStrategy(-1));
    EXPECT_EQ(converter.updatePhysicalPart(), c.ok);
    EXPECT_EQ(target->number, c.ok ? c.physical : -1);
    if (c.trace) {
        EXPECT_TRUE(lines.has(c.trace));
    }
}

TEST_F(ConvertersTest, ArithmeticToThePhysicalSide)
{
    checkPhysical<MULTConv>({"MULT", {2, 2.5}, true, 5, nullptr}, *lines);
    // Operands are taken in list order: 10 - 3 - 2 = 5.
    checkPhysical<SUBConv>({"SUB", {10, 3, 2}, true, 5, nullptr}, *lines);
    checkPhysical<SUBConv>({"SUB one", {10}, false, 0, "SUB:  neads at least two logical parts"}, *lines);
    checkPhysical<DIVConv>({"DIV", {10, 4}, true, 2.5, nullptr}, *lines);
    // A zero in the middle is enough to refuse the whole line, even with a usable divisor after
    // it.
    checkPhysical<DIVConv>({"DIV zero", {10, 0, 5}, false, 0, "DIV: division by zero"}, *lines);
    checkPhysical<DIVConv>({"DIV one", {10}, false, 0, "DIV:  needs at least two logical parts"}, *lines);
}

TEST_F(ConvertersTest, ArithmeticBackToTheLogicalSide)
{
    WithStrategies<MULTConv> mult;
    mult.left(new FakeStrategy(4));
    FakeStrategy* factor = mult.left(new FakeStrategy(0));
    FakeStrategy* product = mult.right(new FakeStrategy(10));
    EXPECT_TRUE(mult.updateLogicalPart());
    // The way back solves for the second factor: 10 / 4 = 2.5. The 0 it held before plays no part.
    EXPECT_EQ(factor->number, 2.5);
    factor->writable = false;
    EXPECT_FALSE(mult.updateLogicalPart());
    // Now the known factor is the divisor 0. The target is writable again and its count reset, so
    // the refusal can only come from the division and must come before a write.
    mult.getLeftList().getAt(0)->setNumber(0);
    factor->writable = true;
    factor->writes = 0;
    EXPECT_FALSE(mult.updateLogicalPart());
    EXPECT_EQ(factor->writes, 0);
    EXPECT_TRUE(lines->has("MULT: division by zero"));
    product->readable = false;
    EXPECT_FALSE(mult.updateLogicalPart());

    WithStrategies<DIVConv> div;
    FakeStrategy* dividend = div.left(new FakeStrategy(99));
    div.left(new FakeStrategy(4));
    FakeStrategy* quotient = div.right(new FakeStrategy(2.5));
    EXPECT_TRUE(div.updateLogicalPart());
    // DIV goes back by multiplying, 2.5 * 4 = 10, which replaces the 99. Nothing is divided here,
    // so a quotient of 0 is valid and gives 0.
    EXPECT_EQ(dividend->number, 10);
    quotient->number = 0;
    EXPECT_TRUE(div.updateLogicalPart());
    EXPECT_EQ(dividend->number, 0);
    EXPECT_FALSE(WithStrategies<SUBConv>().updateLogicalPart());
}

TEST_F(ConvertersTest, ReplacePlacesAndReadsBackAPieceOfText)
{
    WithStrategies<ReplaceConv> replace;
    FakeStrategy* position = replace.left(new FakeStrategy(3));
    FakeStrategy* piece = replace.left(FakeStrategy::ofText("AB"));
    FakeStrategy* text = replace.right(FakeStrategy::ofText("XY"));
    EXPECT_TRUE(replace.updatePhysicalPart());
    // Position 3 lies past the end of "XY", so a blank fills the gap before the piece is placed.
    EXPECT_EQ(text->text, "XY AB");
    text->text = "0123456";
    EXPECT_TRUE(replace.updateLogicalPart());
    // Reading back takes as many characters as the logical piece holds at that moment: two from
    // position 3.
    EXPECT_EQ(piece->text, "34");
    // Position 3 plus length 2 needs five characters and only four are there.
    text->text = "0123";
    EXPECT_FALSE(replace.updateLogicalPart());
    EXPECT_TRUE(lines->has("REPLACE converter: replace string does not fit in"));
    position->number = -1;
    EXPECT_FALSE(replace.updatePhysicalPart());
    position->number = 1e12;
    EXPECT_FALSE(replace.updatePhysicalPart());
    EXPECT_EQ(text->text, "0123");
    // The position is still 1e12, but the message shows that the second physical text is what
    // stops the line.
    replace.right(FakeStrategy::ofText(""));
    EXPECT_FALSE(replace.updatePhysicalPart());
    EXPECT_TRUE(lines->has("REPLACE converter: invalid number of set or get strategies"));
}

TEST_F(ConvertersTest, TouchMarksThePhysicalAttributeFromALogicalNumber)
{
    auto description = makeCatalogueMeter();
    MorivaPart* part = description->findPart("CFG01.Frequency.0");
    ASSERT_NE(part, nullptr);
    WithStrategies<TouchConv> touch;
    FakeStrategy* value = touch.left(new FakeStrategy(1));
    FakeStrategy* target = touch.right(new FakeStrategy);
    // TOUCH acts on the model part and not on a value; the line "unbound" below has no part added
    // and fails for that reason.
    target->addPart(part);
    EXPECT_TRUE(touch.updatePhysicalPart());
    EXPECT_TRUE(part->isTouched());
    value->number = 0;
    EXPECT_TRUE(touch.updatePhysicalPart());
    EXPECT_FALSE(part->isTouched());
    EXPECT_TRUE(touch.updateLogicalPart());
    EXPECT_TRUE(lines->has("TouchConv: attempt to convert from physical to logical model"));
    WithStrategies<TouchConv> unbound;
    unbound.left(new FakeStrategy(1));
    unbound.right(new FakeStrategy);
    EXPECT_FALSE(unbound.updatePhysicalPart());
    EXPECT_TRUE(lines->has("TouchConv: cannot touch attributes or parts"));
}

TEST_F(ConvertersTest, SetIfAllowedCopiesOnlyWithPermission)
{
    WithStrategies<SetIfAllowedConv> allowed;
    FakeStrategy* permission = allowed.left(new FakeStrategy(0));
    FakeStrategy* value = allowed.left(new FakeStrategy(42));
    FakeStrategy* target = allowed.right(new FakeStrategy(0));
    target->flags = 0x8;
    // A missing permission is no error: the call reports true, leaves the target unwritten, sets
    // 0x4000000 on the logical value and clears the target's flags. A later update with permission
    // takes the flag off the value again.
    EXPECT_TRUE(allowed.updatePhysicalPart());
    EXPECT_EQ(target->writes, 0);
    EXPECT_EQ(value->flags, 0x4000000u);
    EXPECT_EQ(target->flags, 0u);
    permission->number = 1;
    EXPECT_TRUE(allowed.updatePhysicalPart());
    EXPECT_EQ(target->number, 42);
    EXPECT_EQ(value->flags, 0u);
    target->number = 5;
    EXPECT_TRUE(allowed.updateLogicalPart());
    EXPECT_EQ(value->number, 5);
    WithStrategies<SetIfAllowedConv> one;
    one.left(new FakeStrategy(1));
    one.right(new FakeStrategy(1));
    EXPECT_FALSE(one.updatePhysicalPart());
    EXPECT_TRUE(lines->has("SETIfAllowed converter: the converter needs 2 logical parts"));
}

TEST_F(ConvertersTest, SetIfModifiedCopiesOnlyAModifiedValue)
{
    WithStrategies<SETIfModifiedConv> modified;
    FakeStrategy* value = modified.left(new FakeStrategy(3));
    FakeStrategy* other = modified.left(new FakeStrategy(4));
    FakeStrategy* target = modified.right(new FakeStrategy(0));
    EXPECT_TRUE(modified.updatePhysicalPart());
    EXPECT_EQ(target->writes, 0);
    // The flag sits on the second logical part, yet it is enough for the first part's 3 to be
    // copied. Without it the update reports true and writes nothing.
    other->flags = 0x1000000;
    EXPECT_TRUE(modified.updatePhysicalPart());
    EXPECT_EQ(target->number, 3);
    // The second part is still flagged, so the copy is attempted and fails on the unreadable
    // value.
    value->readable = false;
    EXPECT_FALSE(modified.updatePhysicalPart());
    EXPECT_TRUE(modified.updateLogicalPart());
    InstanceOnlyConv nothing;
    EXPECT_TRUE(nothing.updatePhysicalPart());
    EXPECT_TRUE(nothing.updateLogicalPart());
}

// Counts the updates it is asked for; expansion steps are answered by the
// element count it is given.
class ExpandingConverter : public WithStrategies<SETConv> {
public:
    bool updatePhysicalPart() override
    {
        ++updates;
        return result;
    }
    int updates = 0;
    bool result = true;
};

TEST_F(ConvertersTest, TheWrapperRefusesWhatItCannotExpand)
{
    ExpandingConverter plain;
    GenericArrayConverter wrapper(plain);
    EXPECT_FALSE(wrapper.updatePhysicalPart());
    plain.getInfo().setAccessKind(MorivaConvInfo::ACCESS_PART_REALLOCATION);
    EXPECT_FALSE(wrapper.updatePhysicalPart());
    FakeConverter notAStrategy(1);
    notAStrategy.getInfo().setAccessKind(MorivaConvInfo::ACCESS_ARRAY_EXPANSION);
    EXPECT_FALSE(GenericArrayConverter(notAStrategy).updatePhysicalPart());
    // Neither refusal of "plain" may reach the wrapped converter's own update, whether its access
    // kind is the initial one or ACCESS_PART_REALLOCATION.
    EXPECT_EQ(plain.updates, 0);
}

} // namespace
