/*
 * Drives strategies for list entries, constants, whole attributes, objects and dependencies,
 * logical names and separated string lists. Most tests put a known value into a part of the
 * right-hand object tree, write or read through a strategy, and then compare the part, the
 * returned success and the mark that a write leaves on the part. Success and mark are separate
 * results: a write may succeed without marking because nothing changed. The same part is reused
 * within a test, so the order of the steps matters and marks are cleared before a write whose
 * marking is checked.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessAttribute.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

using ListAndConstantStrategiesTest = StrategyTest;

// One write to a menu list. The parameter holds the known codes, index picks one of them counting
// from 0, and value 1 adds that code while 0 removes it.
struct MenuCase {
    const char* parameter;
    int index;
    double value;
    ByteArray before;
    // The expected return of setNumber. In the rows where it is false, after equals before and
    // marks is false, so a refused write leaves no trace on the part.
    bool ok;
    ByteArray after;
    // True where the bytes really change. Removing a code that is absent succeeds but sets no
    // mark.
    bool marks;
};

TEST_F(ListAndConstantStrategiesTest, MenuListSwitchesOneEntry)
{
    // Codes are 16-bit values with the low byte first: 0A 00 is 10 and 1E 00 is 30. They stand
    // between the leading FE FF and the closing FF FF.
    const ByteArray codes10and30{0xFE, 0xFF, 0x0A, 0x00, 0x1E, 0x00, 0x97, 0x03, 0xFF, 0xFF};
    // In the first row index 1 picks 20, so 14 00 is inserted between 10 and 30, in parameter
    // order. In the sixth row the stored 40 (28 00) is not among the codes and disappears, while
    // 30 is added together with 97 03, which the part lacked before. A parameter with a single
    // code, as in the "7" rows, is written without 97 03.
    const MenuCase cases[] = {
        {"10|20|30", 1, 1, codes10and30, true, {0xFE, 0xFF, 0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x97, 0x03, 0xFF, 0xFF}, true},
        {"10|20|30", 1, 0, codes10and30, true, codes10and30, false},
        {"10|20|30", 0, 0, codes10and30, true, {0xFE, 0xFF, 0x1E, 0x00, 0x97, 0x03, 0xFF, 0xFF}, true},
        {"10|20|30", 3, 1, codes10and30, false, codes10and30, false},
        {"10|20|30", 1, 1, {0xFE, 0xFF, 0x0A}, false, {0xFE, 0xFF, 0x0A}, false},
        {"10|20|30", 2, 1, {0xFE, 0xFF, 0x28, 0x00, 0xFF, 0xFF}, true, {0xFE, 0xFF, 0x1E, 0x00, 0x97, 0x03, 0xFF, 0xFF}, true},
        {"7", 0, 1, {0xFE, 0xFF, 0xFF, 0xFF}, true, {0xFE, 0xFF, 0x07, 0x00, 0xFF, 0xFF}, true},
        {"7", 0, 0, {0xFE, 0xFF, 0xFF, 0xFF}, true, {0xFE, 0xFF, 0xFF, 0xFF}, false},
        {"7", 1, 1, {0xFE, 0xFF, 0xFF, 0xFF}, false, {0xFE, 0xFF, 0xFF, 0xFF}, false},
        {" ", 0, 1, {0xFE, 0xFF, 0xFF, 0xFF}, false, {0xFE, 0xFF, 0xFF, 0xFF}, false},
        {"10|x|30", 0, 1, codes10and30, false, codes10and30, false},
    };
    MorivaOctetString* part = octets("IDN01.OctetValue.0");
    for (const MenuCase& c : cases) {
        // The leading std::string is needed because two character pointers cannot be joined with
        // +.
        const std::string element = std::string("MENU_LIST:") + c.parameter + ":" + std::to_string(c.index) +
                                    ":IDN01.OctetValue.0";
        auto menu = make(element.c_str());
        ASSERT_NE(menu, nullptr) << element;
        part->setValue(c.before);
        // The part is shared by all rows, so a mark left by an earlier row would otherwise be
        // taken for one set by this write.
        unmark(part);
        EXPECT_EQ(menu->setNumber(c.value), c.ok) << element << " " << c.value;
        EXPECT_EQ(part->getValue(), c.after) << element << " " << c.value;
        EXPECT_EQ(marked(part), c.marks) << element << " " << c.value;
    }
    // The trace is not cleared inside the loop, so the messages of the refused rows can be checked
    // together here. In "10|x|30" index 0 is readable by itself, yet the unreadable second code
    // spoils the whole list.
    EXPECT_TRUE(trace->has("MENU_LIST: index out of range"));
    EXPECT_TRUE(trace->has("MENU_LIST: initial physical part list must consisist of an even number of bytes"));
    EXPECT_TRUE(trace->has("MENU_LIST: list with one element: only index 0 allowed"));
    EXPECT_TRUE(trace->has("MENU_LIST: empty list: no element may be added or removed"));
    EXPECT_TRUE(trace->has("MENU_LIST set function: could't read the menu list parameter: 10|x|30"));
}

// Writing to a constant reports success, so a caller does not stop, but leaves the value alone and
// traces a warning.
TEST_F(ListAndConstantStrategiesTest, ConstantsAcceptWritesWithAWarning)
{
    auto number = make("CONST:2.5");
    bool ok = false;
    EXPECT_EQ(number->getNumber(ok), 2.5);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(number->isNumeric());
    EXPECT_TRUE(number->setNumber(7));
    EXPECT_TRUE(trace->has("try to set a const value"));
    // Still 2.5 after the accepted write of 7.
    EXPECT_EQ(number->getNumber(ok), 2.5);

    auto text = make("CONST_STR:\"quoted\"");
    EXPECT_EQ(std::string(text->getString(ok)), "quoted");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(text->setString("x"));
    EXPECT_TRUE(trace->has("try to set a const string"));
}

TEST_F(ListAndConstantStrategiesTest, AttributeStrategyRefusesValuesAndFillsTextArrays)
{
    auto attribute = make("ATTRIBUTE:PRV01.String");
    ASSERT_NE(attribute, nullptr);
    // Starts as true so that the refusal has to overwrite it.
    bool ok = true;
    attribute->getNumber(ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(attribute->setString("x"));
    EXPECT_TRUE(trace->has("not implemented access strategy set or get function"));

    auto* list = dynamic_cast<MorivaArray*>(attribute->getAttributeAt(0)->getValuePart());
    static_cast<MorivaVisibleString*>(list->getElement(0))->setValue("A");
    static_cast<MorivaVisibleString*>(list->getElement(1))->setValue("B");
    // The index is both input and output: writeTextElement moves it on to the next element.
    int index = 1;
    // False means that nothing was written, here because element 1 already holds "B". The index
    // still advances, so a caller can go through a row of texts without counting itself.
    EXPECT_FALSE(AccessAttribute::writeTextElement("B", list, index));
    EXPECT_EQ(index, 2);
    index = 1;
    EXPECT_TRUE(AccessAttribute::writeTextElement("C", list, index));
    EXPECT_EQ(index, 2);
    EXPECT_EQ(std::string(static_cast<MorivaVisibleString*>(list->getElement(1))->getValue()), "C");
    // Index 2 is now used, and afterwards the array holds three elements, with "D" in the last
    // place.
    EXPECT_TRUE(AccessAttribute::writeTextElement("D", list, index));
    EXPECT_EQ(list->getElementCount(), 3);
    EXPECT_FALSE(AccessAttribute::writeTextElement("", list, index));
    EXPECT_FALSE(AccessAttribute::writeTextElement("E", nullptr, index));
}

TEST_F(ListAndConstantStrategiesTest, PartObjectAndDependencyStrategiesCarryNoValue)
{
    for (const char* element : {"PART:CFG01.Control.0", "OBJECT:CFG01", "DEP:CFG01.Control"}) {
        auto strategy = make(element);
        ASSERT_NE(strategy, nullptr) << element;
        // Cleared after building, so that the count below covers just the three calls.
        trace->clear();
        bool ok = true;
        EXPECT_EQ(strategy->getNumber(ok), 0);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(strategy->setNumber(1));
        EXPECT_FALSE(strategy->isNumeric());
        // One error for the read and one for the write; isNumeric adds none.
        EXPECT_EQ(trace->errors(), 2) << element;
    }
    auto part = make("PART:CFG01.Control.0");
    // The flags are not kept in the strategy alone: the next line finds them on the part itself,
    // looked up separately.
    part->setPartFlags(MorivaPartFlags::P_FLAG);
    EXPECT_TRUE(rightPart("CFG01.Control.0")->hasFlagsDeep(MorivaPartFlags::P_FLAG));
    EXPECT_TRUE(part->hasPartFlags(MorivaPartFlags::P_FLAG));
    part->clearPartFlags(MorivaPartFlags::P_FLAG, true);
    EXPECT_FALSE(part->hasPartFlags(MorivaPartFlags::P_FLAG));
}

TEST_F(ListAndConstantStrategiesTest, LogicalNames)
{
    auto ln = make("LN_STR:IDN01.LogicalName.0");
    MorivaOctetString* part = octets("IDN01.LogicalName.0");
    part->setValue({0x01, 0x00, 0x01, 0x08, 0x00, 0xFF});
    bool ok = false;
    EXPECT_EQ(std::string(ln->getString(ok)), "0100010800FF");
    EXPECT_TRUE(ok);
    unmark(part);
    EXPECT_TRUE(ln->setString("0100020800FF"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0x00, 0x02, 0x08, 0x00, 0xFF}));
    EXPECT_TRUE(marked(part));

    part->setValue({0x01, 0x00, 0x7F, 0x00, 0x00, 0xFF});
    // This name is accepted with true but not stored, and a trace line says so. The following
    // write succeeds while the part still holds 01 00 7F 00 00 FF, so the old value alone is not
    // what blocks a write.
    EXPECT_TRUE(ln->setString("00007F0101FF"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0x00, 0x7F, 0x00, 0x00, 0xFF}));
    EXPECT_TRUE(trace->has("LN_STR set function: LogicalNames undefined, no value / flag set"));
    EXPECT_TRUE(ln->setString("0100010800FF"));
    EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0x00, 0x01, 0x08, 0x00, 0xFF}));

    // A bad name fails and keeps the old one.
    for (const char* bad : {"01000108Z0FF", "0100010800F", ""}) {
        EXPECT_FALSE(ln->setString(bad)) << bad;
        EXPECT_EQ(part->getValue(), (ByteArray{0x01, 0x00, 0x01, 0x08, 0x00, 0xFF})) << bad;
    }

    // On a visible string the hex digits stand for character codes: "AB" reads as 4142, and
    // writing 43 stores "C". No length of six bytes is required here.
    auto text = make("LN_STR:IDN01.VisibleValue.0");
    visible("IDN01.VisibleValue.0")->setValue("AB");
    EXPECT_EQ(std::string(text->getString(ok)), "4142");
    EXPECT_TRUE(text->setString("43"));
    EXPECT_EQ(std::string(visible("IDN01.VisibleValue.0")->getValue()), "C");
    EXPECT_FALSE(text->setString("434"));
    EXPECT_FALSE(text->setString("4X"));
    EXPECT_EQ(std::string(visible("IDN01.VisibleValue.0")->getValue()), "C");
}

TEST_F(ListAndConstantStrategiesTest, StringLists)
{
    MorivaVisibleString* part = visible("IDN01.VisibleValue.0");
    part->setValue("A|B|C^^^");
    bool ok = false;
    EXPECT_EQ(std::string(make("STR_LIST:1:IDN01.VisibleValue.0")->getString(ok)), "B");
    // The list has entries 0 to 2. Reading past the end gives an empty text and a trace line but
    // leaves ok true.
    EXPECT_EQ(std::string(make("STR_LIST:3:IDN01.VisibleValue.0")->getString(ok)), "");
    EXPECT_TRUE(ok);
    EXPECT_TRUE(trace->has("STR_LIST: string list index out of range"));

    part->setValue("A");
    // Missing entries are created empty, so writing index 2 into "A" gives "A||X".
    EXPECT_TRUE(make("STR_LIST:2:IDN01.VisibleValue.0")->setString("X"));
    EXPECT_EQ(std::string(part->getValue()), "A||X");

    part->setValue("AAA|BBB");
    // The 16 is the total length of the stored text. The ten characters are cut to eight, "|BBB"
    // brings the text to 12, and four ^ fill it up to 16.
    auto padded = make("STR_LIST:0:16:IDN01.VisibleValue.0");
    EXPECT_TRUE(padded->setString("ABCDEFGHIJ"));
    EXPECT_EQ(std::string(part->getValue()), "ABCDEFGH|BBB^^^^");
    unmark(part);
    // With a length given, the part is marked even though the text stays the same. Without one, as
    // below, an equal entry leaves it unmarked.
    EXPECT_TRUE(padded->setString("ABCDEFGH"));
    EXPECT_TRUE(marked(part));

    auto unpadded = make("STR_LIST:1:IDN01.VisibleValue.0");
    unmark(part);
    EXPECT_TRUE(unpadded->setString("BBB"));
    EXPECT_FALSE(marked(part));
    // A negative index passes the build and is refused at the write.
    EXPECT_FALSE(make("STR_LIST:-1:IDN01.VisibleValue.0")->setString("X"));
    EXPECT_EQ(std::string(part->getValue()), "ABCDEFGH|BBB^^^^");
}

} // namespace
