/*
 * Runs value converters in both directions against the fixture's logical and physical catalogue
 * sides. A test hands strategies to a converter, sets a value on one side, calls
 * updatePhysicalPart or updateLogicalPart and inspects the other side. Strategies from make()
 * reach real catalogue parts, while a FakeStrategy holds a plain number whose reading or writing
 * can be switched off. The parts outlive a single update, so what one call leaves behind is the
 * starting state of the next and the order of statements inside a test matters. Refusals show in
 * the return value, in an untouched target and in the trace text.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/converters/DisplayAssignmentConv.h"
#include "lpmconvertercat/converters/DispObjectConv.h"
#include "lpmconvertercat/converters/LogicalNameConv.h"
#include "lpmconvertercat/converters/ObjectNameConv.h"
#include "lpmconvertercat/converters/SetLogicalNameConv.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/converters/UTCDispConv.h"
#include "lpmconvertercat/converters/UnitScaleConv.h"
#include "lpmconvertercat/tests/ConverterTestSupport.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"

namespace {

using LogicalNameConvTest = StrategyTest;
using UTCDispConvTest = StrategyTest;
using UnitScaleModelTest = StrategyTest;

// A converter whose lists take strategies made by the test.
template <class Converter>
class With : public Converter {
public:
    // The unique_ptr gives up ownership here and the list gets the raw pointer, so the caller must
    // not delete it. Pointers a test still needs from the strategy have to be fetched before it is
    // moved in.
    void left(std::unique_ptr<ElementAccessStrategy> s) { this->m_left.add(s.release()); }
    void right(std::unique_ptr<ElementAccessStrategy> s) { this->m_right.add(s.release()); }
    // Returns its argument so that a test can go on changing number, readable and writable, or
    // read the write count, after the converter has the strategy.
    FakeStrategy* left(FakeStrategy* s)
    {
        this->m_left.add(s);
        return s;
    }
};
using LogicalNameWith = With<LogicalNameConv>;

// A row is run as text to octets and then octets to readBack. The two texts differ where several
// spellings share the same octets: "1-0:1.8.0*255" and "1-0:1.8.0" both end in 0xFF and read back
// without the suffix.
struct ObisCase {
    const char* text;
    ByteArray octets;
    const char* readBack; // the text the octets give
};

TEST_F(LogicalNameConvTest, ObisTextAndOctetsBothWays)
{
    // Groups left out of the text become 0xFF, so "1-0:255.8" fills the last two octets with it. A
    // capital letter may stand in the third group: C gives 0x60, F gives 0x61 and P gives 0x63.
    // The other numbers are decimal, which is why the 97 in "0-0:F.97.0" is also 0x61. The last
    // group is shown on reading only when it isn't 0xFF, as in "*5".
    const ObisCase cases[] = {
        {"1-0:1.8.0*255", {1, 0, 1, 8, 0, 0xFF}, "1-0:1.8.0"},
        {"1-0:1.8.0", {1, 0, 1, 8, 0, 0xFF}, "1-0:1.8.0"},
        {"0-0:C.1.0", {0, 0, 0x60, 1, 0, 0xFF}, "0-0:C.1.0"},
        {"1-0::1.8.0", {1, 0, 1, 8, 0, 0xFF}, "1-0:1.8.0"},
        {"1-0:1.8.3", {1, 0, 1, 8, 3, 0xFF}, "1-0:1.8.3"},
        {"1-0:1.8.3*5", {1, 0, 1, 8, 3, 5}, "1-0:1.8.3*5"},
        {"1-0:255.8", {1, 0, 0xFF, 8, 0xFF, 0xFF}, "1-0:255.8"},
        {"1-0:1.8", {1, 0, 1, 8, 0xFF, 0xFF}, "1-0:1.8"}, // four groups, as written for E = 255
        {"0-0:F.97.0", {0, 0, 0x61, 0x61, 0, 0xFF}, "0-0:F.97.0"},
        {"7-1:P.98.1*2", {7, 1, 0x63, 0x62, 1, 2}, "7-1:P.98.1*2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        LogicalNameWith conv;
        // The true argument binds the strategy to the logical side, where leftPart looks the same
        // text up. The octets come from the physical side.
        conv.left(make("STR:IDN01.VisibleValue.0", true));
        conv.right(make("STR:IDN01.OctetValue.0"));
        auto* text = dynamic_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"));
        ASSERT_NE(text, nullptr);
        text->setValue(c.text);
        EXPECT_TRUE(conv.updatePhysicalPart());
        EXPECT_EQ(octets("IDN01.OctetValue.0")->getValue(), c.octets);
        // With the input text wiped, the text compared below can only have been built from the
        // octets.
        text->setValue("");
        EXPECT_TRUE(conv.updateLogicalPart());
        EXPECT_EQ(text->getValue(), c.readBack);
    }
    // E = 255 drops F as well.
    EXPECT_EQ(LogicalNameConv::formatObisText({1, 0, 0xFF, 8, 0xFF, 5}), "1-0:255.8");
}

TEST_F(LogicalNameConvTest, SyntaxErrorsAndWrongLengthsWriteNothingOrTheEmptyText)
{
    // The rejected forms are a lower-case letter, too few groups (none or one after the colon), a
    // further group after the star, 256, which doesn't fit an octet, and a letter in the first
    // group.
    for (const char* bad : {"1-0:c.1.0", "1-0", "1-0:1", "1-2:3.4.5*6.7", "1-0:1.8.256", "a-0:1.8.0"}) {
        ByteArray octets{9};
        EXPECT_FALSE(LogicalNameConv::parseObisText(bad, octets)) << bad;
    }
    LogicalNameWith conv;
    conv.left(make("STR:IDN01.VisibleValue.0", true));
    conv.right(make("STR:IDN01.OctetValue.0"));
    auto* text = dynamic_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"));
    MorivaOctetString* physical = octets("IDN01.OctetValue.0");
    // Three recognisable octets serve as a witness: a syntax error must leave them as they are,
    // not clear them or write the groups parsed so far.
    physical->setValue({1, 2, 3});
    text->setValue("1-0:c.1.0");
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->getValue(), (ByteArray{1, 2, 3}));
    EXPECT_TRUE(trace->has("LogicalNameConv: couldn't convert the logical name from visible string to octet string "
                           "(string syntax error)"));
    // Five octets are a wrong length, yet reading them counts as done: the call returns true,
    // empties the text and leaves a trace line. The opposite direction returns false on bad input,
    // so callers can't treat the two alike.
    physical->setValue({1, 0, 1, 8, 0});
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text->getValue(), "");
    EXPECT_TRUE(trace->has("LogicalNameConv: physical part logical name octet string is not 6 bytes long"));
}

// The ten fields are year, month, day, weekday, hour, minute, second, hundredths, deviation and
// status. They fill twelve octets because year and deviation take two each, high octet first: 2024
// is 0x07E8 and -60 is 0xFFC4.
struct DateTimeCase {
    std::vector<long double> fields;
    ByteArray octets;
    std::vector<long double> readBack;
};

TEST_F(UTCDispConvTest, TenFieldsAndTwelveOctetsBothWays)
{
    const ByteArray notSpecified{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF};
    // The same octets seen as fields: the year is read unsigned, so 0xFFFF gives 65535, while the
    // deviation is signed, so 0x8000 gives -32768.
    const std::vector<long double> unspecified{65535, 255, 255, 255, 255, 255, 255, 255, -32768, 255};
    // A zero weekday or a zero year turns the whole date-time into the unspecified pattern, not
    // just its own octets. Zero hundredths, deviation and status are ordinary values, as the first
    // row shows.
    const DateTimeCase cases[] = {
        {{2024, 3, 15, 5, 13, 45, 30, 0, -60, 0},
         {0x07, 0xE8, 0x03, 0x0F, 0x05, 0x0D, 0x2D, 0x1E, 0x00, 0xFF, 0xC4, 0x00},
         {2024, 3, 15, 5, 13, 45, 30, 0, -60, 0}},
        {{2024, 3, 15, 0, 13, 45, 30, 0, -60, 0}, notSpecified, unspecified},
        {{0, 3, 15, 5, 13, 45, 30, 0, -60, 0}, notSpecified, unspecified},
        {{2024, 12, 31, 2, 23, 59, 59, 99, 120, 8},
         {0x07, 0xE8, 0x0C, 0x1F, 0x02, 0x17, 0x3B, 0x3B, 0x63, 0x00, 0x78, 0x08},
         {2024, 12, 31, 2, 23, 59, 59, 99, 120, 8}},
    };
    for (const auto& c : cases) {
        With<UTCDispConv> conv;
        std::vector<FakeStrategy*> fields;
        for (long double f : c.fields)
            fields.push_back(conv.left(new FakeStrategy(f)));
        conv.right(make("STR:IDN01.OctetValue.0"));
        EXPECT_TRUE(conv.updatePhysicalPart());
        EXPECT_EQ(octets("IDN01.OctetValue.0")->getValue(), c.octets);
        for (FakeStrategy* f : fields)
            f->number = 0;
        EXPECT_TRUE(conv.updateLogicalPart());
        for (size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(fields[i]->number, c.readBack[i]) << i;
    }
}

TEST_F(UTCDispConvTest, ReadFailuresAndWrongShapesWriteNothing)
{
    With<UTCDispConv> conv;
    std::vector<FakeStrategy*> fields;
    for (int i = 0; i < 10; ++i)
        fields.push_back(conv.left(new FakeStrategy(1)));
    conv.right(make("STR:IDN01.OctetValue.0"));
    MorivaOctetString* physical = octets("IDN01.OctetValue.0");
    physical->setValue({1, 2, 3});
    // A single unreadable field, here the minute's neighbour at index 5, is enough to refuse the
    // write before an octet changes.
    fields[5]->readable = false;
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->getValue(), (ByteArray{1, 2, 3}));
    // The three octets still in place fail the length check, which comes before the fields are
    // written, so the write count stays 0. Unlike the logical name converter, a wrong length makes
    // this call return false.
    EXPECT_FALSE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("UTCDispConv: physical octet string isn't 12 bytes long"));
    EXPECT_EQ(fields[0]->writes, 0);

    // A constant field cannot take a value: the others still do.
    physical->setValue({0x07, 0xE8, 0x03, 0x0F, 0x05, 0x0D, 0x2D, 0x1E, 0x00, 0xFF, 0xC4, 0x00});
    fields[0]->writable = false;
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_TRUE(trace->has("UTCDispConv: couldn't update logical part: Year (maybe the value comes from a CONST)"));
    // Index 8 comes after the refused index 0, so the -60 decoded from 0xFFC4 shows that the
    // update carried on past it.
    EXPECT_EQ(fields[8]->number, -60);

    // The number of strategies is checked in both directions. Nine fields instead of ten give one
    // trace line per call, hence the count of 2.
    With<UTCDispConv> nine;
    for (int i = 0; i < 9; ++i)
        nine.left(new FakeStrategy(1));
    nine.right(make("STR:IDN01.OctetValue.0"));
    EXPECT_FALSE(nine.updatePhysicalPart());
    EXPECT_FALSE(nine.updateLogicalPart());
    EXPECT_EQ(trace->count("UTCDispConv: invalid number of set and/or get strategies"), 2);
}

TEST_F(UnitScaleModelTest, ScalerUnitStructureAndTextBothWays)
{
    With<UnitScaleConv> conv;
    conv.left(make("STR:IDN01.VisibleValue.0", true));
    // This binds the complete scaler and unit structure. The tests reach its two numbers by
    // position: 0 is the scaler and 1 is the unit.
    conv.right(make("ATTRIBUTE:ERG01.ScalerUnit"));
    auto* text = dynamic_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"));
    MorivaNumValue* scaler = number("ERG01,ScalerUnit,0");
    MorivaNumValue* unit = number("ERG01,ScalerUnit,1");
    ASSERT_NE(text, nullptr);
    ASSERT_NE(scaler, nullptr);
    ASSERT_NE(unit, nullptr);
    // Unit code 35 is the volt and the scaler is a power of ten, so -1 and 35 read as "10^-1 V".
    scaler->setValue64(-1);
    unit->setValue64(35);
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text->getValue(), "10^-1 V");
    scaler->setValue64(0);
    unit->setValue64(0);
    EXPECT_TRUE(conv.updatePhysicalPart()); // the unchanged text gives back what it came from
    EXPECT_EQ(scaler->getValue64(), -1);
    EXPECT_EQ(unit->getValue64(), 35);
    // The k prefix goes into the scaler: kWh becomes 3 with unit code 30, the watt-hour. Reading 3
    // and 30 gives the prefix form again, not "10^3 Wh".
    text->setValue("kWh");
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(scaler->getValue64(), 3);
    EXPECT_EQ(unit->getValue64(), 30);
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(text->getValue(), "kWh");

    // An octet string attribute on the right can't supply the two numbers, so the write is
    // refused.
    With<UnitScaleConv> wrong;
    wrong.left(make("STR:IDN01.VisibleValue.0", true));
    wrong.right(make("ATTRIBUTE:IDN01.OctetValue"));
    EXPECT_FALSE(wrong.updatePhysicalPart());
    EXPECT_TRUE(trace->has("UnitScaleConverter: physical part isn't a MorivaStructure"));
}

} // namespace

namespace {

// Pointers into the bound parts, owned elsewhere. A failed cast leaves null, so the tests assert
// array before they use it.
struct AssignmentSides {
    MorivaVisibleString* text = nullptr;
    MorivaArray* array = nullptr;
};

class DisplayAssignmentTest : public StrategyTest {
protected:
    // The catalogue's 16-bit list with the given number of elements.
    AssignmentSides bindAssignment(With<DisplayAssignmentConv>& conv, int elements, bool withText)
    {
        AssignmentSides sides;
        if (withText)
            conv.left(make("STR:IDN01.VisibleValue.0", true));
        else
            conv.left(make("NUM:CFG01.TestModeWGKEnabled.0", true));
        // The attribute is fetched while physical still holds the strategy, because the pointer is
        // empty after the move into conv.
        auto physical = make("ATTRIBUTE:LIM01.EmergencyProfileGroupIdList");
        MorivaAttribute* attribute = physical->getAttributeAt(0);
        sides.array = dynamic_cast<MorivaArray*>(attribute->getValuePart());
        // New elements are made from the attribute's own element type and start at 0. The null
        // test in the condition lets a failed cast reach the caller's assertion.
        for (int i = 0; sides.array != nullptr && i < elements; ++i)
            sides.array->appendElement(sides.array->createElement(attribute));
        conv.right(std::move(physical));
        sides.text = dynamic_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"));
        return sides;
    }
};

// Requires every element to be a MorivaUInt16, since the result of the cast is used directly.
std::vector<std::uint16_t> valuesOf(MorivaArray& array)
{
    std::vector<std::uint16_t> values;
    for (int i = 0; i < array.getElementCount(); ++i)
        values.push_back(dynamic_cast<MorivaUInt16*>(array.getElement(i))->getValue());
    return values;
}

TEST_F(DisplayAssignmentTest, HexTextAndSixValuesBothWays)
{
    With<DisplayAssignmentConv> conv;
    // Seven elements are one more than the six values the converter writes, so the 0x4242 in the
    // last one shows whether it reaches too far.
    AssignmentSides sides = bindAssignment(conv, 7, true);
    ASSERT_NE(sides.array, nullptr);
    ASSERT_EQ(sides.array->getElementCount(), 7);
    dynamic_cast<MorivaUInt16*>(sides.array->getElement(6))->setValue(0x4242);
    // The parts are hexadecimal and may be short: 10 gives 0x10 and FF gives 0xFF. The four
    // missing values up to the sixth are written as 0.
    sides.text->setValue("10|FF");
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(valuesOf(*sides.array), (std::vector<std::uint16_t>{0x10, 0xFF, 0, 0, 0, 0, 0x4242}));
    EXPECT_TRUE(marked(sides.array));
    unmark(sides.array);
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(sides.text->getValue(), "0010|00FF|0000|0000|0000|0000|4242");
    // Padded to six values this equals what the array already holds, so the shorter spelling is no
    // change.
    sides.text->setValue("0010|00FF");
    EXPECT_TRUE(conv.updatePhysicalPart()); // the same values: not marked
    EXPECT_FALSE(marked(sides.array));

    // An empty text doesn't mean six zeros: it removes the elements, the seventh included. An
    // empty array in turn reads as the empty text and replaces the "x".
    sides.text->setValue("");
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(sides.array->getElementCount(), 0);
    sides.text->setValue("x");
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(sides.text->getValue(), "");
}

TEST_F(DisplayAssignmentTest, WithoutTheLeftTextNothingChanges)
{
    With<DisplayAssignmentConv> conv;
    // The left strategy is bound to a number, so there is no text to convert. Both directions fail
    // and 0x1234 stays.
    AssignmentSides sides = bindAssignment(conv, 3, false);
    ASSERT_NE(sides.array, nullptr);
    dynamic_cast<MorivaUInt16*>(sides.array->getElement(1))->setValue(0x1234);
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_EQ(valuesOf(*sides.array), (std::vector<std::uint16_t>{0, 0x1234, 0}));
    EXPECT_FALSE(conv.updateLogicalPart());
}

} // namespace

namespace {

using ObjectNameConvTest = StrategyTest;

TEST_F(ObjectNameConvTest, ShortNamesOfObjectsOrAttributesBothWays)
{
    With<ObjectNameConv> objects;
    auto logical = make("OBJECT:IDN01", true);
    auto physical = make("OBJECT:IDN01");
    // Taken before the moves below, which leave logical and physical empty. The two objects share
    // the name IDN01 but belong to different sides.
    MorivaObject* logicalObject = logical->getObjectAt(0);
    MorivaObject* physicalObject = physical->getObjectAt(0);
    ASSERT_NE(logicalObject, nullptr);
    ASSERT_NE(physicalObject, nullptr);
    objects.left(std::move(logical));
    objects.right(std::move(physical));
    logicalObject->setShortName(0x2000);
    EXPECT_TRUE(objects.updatePhysicalPart());
    EXPECT_EQ(physicalObject->getShortName(), 0x2000);
    physicalObject->setShortName(0x3040);
    EXPECT_TRUE(objects.updateLogicalPart());
    EXPECT_EQ(logicalObject->getShortName(), 0x3040);

    // With attribute strategies the short name is copied between the attributes themselves, not
    // between the objects that hold them.
    With<ObjectNameConv> attributes;
    auto logicalAttribute = make("ATTRIBUTE:IDN01.OctetValue", true);
    auto physicalAttribute = make("ATTRIBUTE:IDN01.OctetValue");
    MorivaAttribute* from = logicalAttribute->getAttributeAt(0);
    MorivaAttribute* to = physicalAttribute->getAttributeAt(0);
    attributes.left(std::move(logicalAttribute));
    attributes.right(std::move(physicalAttribute));
    from->setShortName(0x1238);
    EXPECT_TRUE(attributes.updatePhysicalPart());
    EXPECT_EQ(to->getShortName(), 0x1238);
    EXPECT_TRUE(trace->has("ObjectNameConv: executed sucessfully"));

    // A FakeStrategy offers neither an object nor an attribute, so each direction fails and adds
    // its own trace line.
    With<ObjectNameConv> none;
    none.left(new FakeStrategy);
    none.right(make("OBJECT:IDN01"));
    EXPECT_FALSE(none.updatePhysicalPart());
    EXPECT_FALSE(none.updateLogicalPart());
    EXPECT_EQ(trace->count("ObjectNameConv: couldn't sucessfully access logical and/or physical data"), 2);

    // This converter needs no strategies: it reports success both ways and merely traces that
    // there was nothing to do.
    DispObjectConv link;
    EXPECT_TRUE(link.updatePhysicalPart());
    EXPECT_TRUE(link.updateLogicalPart());
    EXPECT_EQ(trace->count("DisplayObject: o.k., nothing updatet"), 2);
}

} // namespace

namespace {

using SetLogicalNameConvTest = StrategyTest;

TEST_F(SetLogicalNameConvTest, ObjectNameToLogicalNameAndBack)
{
    DDConverterBase set;
    // The converter finds named objects through the logical description of the set that owns it.
    // Both this call and setOwner are needed before an update.
    set.setLogicalDescription(left.get());
    With<SetLogicalNameConv> conv;
    conv.getInfo().setOwner(&set);
    conv.left(make("STR:IDN01.VisibleValue.0", true));
    conv.right(make("OSTR:IDN01.OctetValue.0"));
    auto* name = dynamic_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"));
    auto* idn02 = dynamic_cast<MorivaOctetString*>(leftPart("IDN02.LogicalName.0"));
    auto* idn03 = dynamic_cast<MorivaOctetString*>(leftPart("IDN03.LogicalName.0"));
    ASSERT_NE(idn02, nullptr);
    ASSERT_NE(idn03, nullptr);
    MorivaOctetString* physical = octets("IDN01.OctetValue.0");
    idn02->setValue({1, 0, 0x60, 1, 0, 0xFF});
    // The text is an object's name. Writing looks the object up and copies its LogicalName octets;
    // reading searches for an object whose LogicalName equals the octets and returns its name.
    name->setValue("IDN02");
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->getValue(), (ByteArray{1, 0, 0x60, 1, 0, 0xFF}));
    name->setValue("");
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(name->getValue(), "IDN02");
    idn03->setValue({1, 0, 0x60, 1, 0, 0xFF}); // the last match stays
    EXPECT_TRUE(conv.updateLogicalPart());
    EXPECT_EQ(name->getValue(), "IDN03");

    name->setValue("NOPE");
    EXPECT_FALSE(conv.updatePhysicalPart());
    EXPECT_TRUE(trace->has("SetLogicalNameConv: couldn't get LogicalName attribute from object NOPE"));

    // This text is a special value, not an object name: it writes six 0xFF octets without needing
    // an object called that.
    name->setValue("SetMonitorRegisterValueToFFFFFFFFFFFF");
    unmark(physical);
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_EQ(physical->getValue(), ByteArray(6, 0xFF));
    EXPECT_TRUE(marked(physical));
    unmark(physical);
    // Clearing the trace limits the "not used" check to the repeated call, which finds the octets
    // equal and sets no mark.
    trace->clear();
    EXPECT_TRUE(conv.updatePhysicalPart());
    EXPECT_FALSE(marked(physical));
    EXPECT_FALSE(trace->has("not used"));

    // Without an owner there is no description to search, so the update fails although both
    // strategies are present.
    With<SetLogicalNameConv> orphan;
    orphan.left(make("STR:IDN01.VisibleValue.0", true));
    orphan.right(make("OSTR:IDN01.OctetValue.0"));
    EXPECT_FALSE(orphan.updateLogicalPart());
    EXPECT_TRUE(trace->has("SetLogicalNameConv: couldn't access logical or physical DD"));
}

} // namespace
