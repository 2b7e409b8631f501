/*
 * Checks view models that show or edit a part, mostly through nodes built from text records. A
 * test calls build() with records, finds the nodes again by their key with node(), then works in
 * one of two directions: it sets the part and compares the texts of the node, or it types a text
 * into the node and reads the part back. Several records in a test often name the same part, so
 * one change of the part shows through different models. build() starts a new tree, so node
 * pointers are fetched again after it.
 */
#include <gtest/gtest.h>

#include "base/Conversion.h"
#include "base/tests/HintRecorder.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/generic/LinkedEnumModel.h"
#include "viewmodelcat/factory/ModelFactory.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/generic/TableModels.h"
#include "viewmodelcat/generic/TypedNumericModels.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "viewmodelcat/tests/ElementModelFixture.h"

namespace {

// A row of the display test. The value is signed even for unsigned parts, so the largest UInt64
// has to be written as -1. valueText is the text with the hint behind it, printText has a tab in
// front and no hint.
struct NumericCase {
    const char* kind;
    const char* reference;
    const char* specification;
    std::int64_t value;
    const char* valueText;
    const char* printText;
};

// A typed text and what it leaves in the part. The result is kept as decimal text because
// 18446744073709551615 does not fit the signed 64-bit value that the other parts are read through.
struct InputCase {
    const char* kind;
    const char* reference;
    const char* input;
    const char* stored; // the part's value afterwards, in decimal
};

CString partDecimal(MorivaNumValue* part)
{
    // getValue64() is signed, so the upper half of the UInt64 range would come out negative:
    // 18446744073709551615 would read as -1. This type is therefore picked out and printed
    // unsigned.
    if (auto* big = dynamic_cast<MorivaUInt64*>(part))
        return uint64ToString(big->getValue());
    return int64ToString(part->getValue64());
}

} // namespace

using ElementModelsTest = ElementModelTest;

// The text behind the "|" of the specification is a hint that follows the number to the view:
// "Offset|4" with -5 gives "-5|4". Printing and exporting leave it out.
TEST_F(ElementModelsTest, NumericModelsShowTheirPartWithTheLengthHint)
{
    // The odd rows matter most. "Title|0" adds no hint, so a length of 0 counts as none.
    // NumValueModel passes the range "0:100" on as it stands, but the half range "12:" shrinks to
    // the plain length 12. It also follows the type of its part: the same -1 shows unsigned over a
    // UInt64.
    const NumericCase cases[] = {
        {"Int8Model", "EMV01.Int8Value.0", "Offset|4", -5, "-5|4", "\t-5"},
        {"Int16Model", "EMV01.Int16Value.0", "Level", -300, "-300", "\t-300"},
        {"Int32Model", "EMV01.Int32Value.0", "Title|0", 7, "7", "\t7"},
        {"Int64Model", "EMV01.Int64Value.0", "Wide|20", -9000000000, "-9000000000|20", "\t-9000000000"},
        {"UInt8Model", "EMV01.UInt8Value.0", "Byte|3", 255, "255|3", "\t255"},
        {"UInt16Model", "EMV01.UInt16Value.0", "Word", 65535, "65535", "\t65535"},
        {"UInt32Model", "EMV01.UInt32Value.0", "Max|10", 4294967295, "4294967295|10", "\t4294967295"},
        {"UInt64Model", "EMV01.UInt64Value.0", "Big", -1, "18446744073709551615", "\t18446744073709551615"},
        {"NumValueModel", "EMV01.UInt64Value.0", "Big", -1, "18446744073709551615", "\t18446744073709551615"},
        {"NumValueModel", "EMV01.Int8Value.0", "Level|0:100", 42, "42|0:100", "\t42"},
        {"NumValueModel", "EMV01.Int8Value.0", "Name|12", 42, "42|12", "\t42"},
        {"NumValueModel", "EMV01.Int8Value.0", "Name|12:", 42, "42|12", "\t42"},
        {"NumValueModel", "EMV01.Int8Value.0", "Signed", -5, "-5", "\t-5"},
    };
    for (const NumericCase& c : cases) {
        // Several rows share the kind and the reference, so the trace needs the specification as
        // well to tell which one failed.
        SCOPED_TRACE(std::string(c.kind) + " " + c.specification);
        RootViewModel& root = build({record(c.kind, 10, c.reference, c.specification)});
        number(c.reference)->setValue64(c.value);
        NodeModel* model = node(10);
        // A kind or reference that cannot be built leaves no usable node, and the lines below
        // dereference it, so the test has to stop here.
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->getValueString(), c.valueText);
        EXPECT_EQ(model->printText(), c.printText);
        // The export text is the print text without its leading tab: "\t-5" becomes "-5".
        EXPECT_EQ(model->getExportText(), CString(c.printText).Mid(1));
        EXPECT_EQ(model->viewTypeCode(), 4);
        (void)root;
    }
}

// A number the part cannot hold is refused in words and stores nothing,
// never its low bits; the part keeps 99.
TEST_F(ElementModelsTest, NumericModelsTakeOnlyANumberTheirPartHolds)
{
    // Leading zeros do not mean octal ("-0012" is -12), "0x" means hexadecimal, and trailing
    // letters spoil the whole number ("12x"). Text behind a "|" is cut off first, so "17|10"
    // stores 17 and "|10" has no number left. A range in the typed text sets no limit: "-77|0:100"
    // stores -77, since the node itself, built from "T", has no range.
    const InputCase cases[] = {
        {"UInt8Model", "EMV01.UInt8Value.0", "300", "99"},
        {"UInt8Model", "EMV01.UInt8Value.0", "-1", "99"},
        {"UInt8Model", "EMV01.UInt8Value.0", "0x1F", "31"},
        {"UInt8Model", "EMV01.UInt8Value.0", "abc", "99"},
        {"Int16Model", "EMV01.Int16Value.0", "-0012", "-12"},
        {"Int16Model", "EMV01.Int16Value.0", "007", "7"},
        {"Int16Model", "EMV01.Int16Value.0", "70000", "99"},
        {"Int16Model", "EMV01.Int16Value.0", "12x", "99"},
        {"UInt32Model", "EMV01.UInt32Value.0", "0x7FFFFFFF", "2147483647"},
        {"UInt64Model", "EMV01.UInt64Value.0", "0x10", "16"},
        {"UInt64Model", "EMV01.UInt64Value.0", "-3", "99"},
        {"UInt64Model", "EMV01.UInt64Value.0", "18446744073709551615", "18446744073709551615"},
        {"Int8Model", "EMV01.Int8Value.0", "17|10", "17"},
        {"Int8Model", "EMV01.Int8Value.0", "|10", "99"},
        {"NumValueModel", "EMV01.Int32Value.0", "-77|0:100", "-77"},
        {"NumValueModel", "EMV01.Int8Value.0", "200", "99"},
        {"NumValueModel", "EMV01.Int32Value.0", "x", "99"},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.input);
        build({record(c.kind, 10, c.reference, "T")});
        // 99 marks "unchanged" in this table, so a row whose input is accepted must not result in
        // 99; the check of the refusal below relies on it.
        number(c.reference)->setValue64(99);
        node(10)->setValueString(c.input);
        EXPECT_EQ(partDecimal(number(c.reference)), c.stored);
        // Ties the two answers together: the refusal text is empty exactly in the rows where the
        // part changed. The hint is split off first, so "|10" asks about an empty text, which has
        // to be refused too.
        EXPECT_EQ(node(10)->refusalOfTyped(valueText::split(c.input)[0]).IsEmpty(), CString(c.stored) != "99");
    }
    // The range of the node narrows the part's.
    build({record("NumValueModel", 10, "EMV01.Int16Value.0", "T|-10:1000")});
    // 1001 would fit an Int16, whose maximum is 32767, so this refusal comes from the node's own
    // range, and the message names that range. The bounds are inclusive: 1000 is taken.
    EXPECT_EQ(node(10)->refusalOfTyped("1001"), "\"1001\" is not taken: enter a whole number from -10 to 1000.");
    EXPECT_EQ(node(10)->refusalOfTyped("1000"), "");
}

// An emptied field is not a number and not an edit. The part keeps its 5 and its modified flag
// stays clear, but the view gets a hint so that it can show the 5 again.
TEST_F(ElementModelsTest, AnEmptyTextOnlyTellsTheViewAgain)
{
    for (const char* kind : {"Int32Model", "NumValueModel"}) {
        SCOPED_TRACE(kind);
        build({record(kind, 10, "EMV01.Int32Value.0", "T")});
        MorivaNumValue* value = number("EMV01.Int32Value.0");
        value->setValue64(5);
        // Cleared after the value is set, so that a modified flag found below can only come from
        // the empty text.
        value->clearOwnFlags(MorivaPartFlags::L_MODIFIED, false);
        HintRecorder view;
        // Attached after the part was prepared, so the recorder counts just the hint of the empty
        // text. The cast gives the null pointer the type of the notify post that this attach()
        // takes.
        node(10)->attach(&view, static_cast<InterThreadNotifyPost*>(nullptr));
        node(10)->setValueString("");
        EXPECT_EQ(value->getValue64(), 5);
        EXPECT_EQ(value->getFlags() & MorivaPartFlags::L_MODIFIED, 0u);
        EXPECT_EQ(view.ids().size(), 1u);
        // The recorder lives on the stack of this loop pass, while the node stays in the tree. It
        // has to leave before it is destroyed.
        node(10)->detach(&view);
    }
}

// A model that does not fit its reference is replaced by an error folder at the same place, so the
// children behind it keep their index and their records.
TEST_F(ElementModelsTest, WrongOrMissingPartsGiveThePlaceholder)
{
    // The rows cover different misfits: another width (UInt16 under Int8Model), the same width
    // with the other sign (Int64 under UInt64Model), another kind of part, a whole object where a
    // part is needed ("EMV01"), and a part the object does not have ("EMV01.Nothing.0").
    const std::pair<const char*, const char*> cases[] = {
        {"Int8Model", "EMV01.UInt16Value.0"},      {"UInt64Model", "EMV01.Int64Value.0"},
        {"OctetStringModel", "EMV01.TextValue.0"}, {"VisibleStringModel", "EMV01.OctetValue.0"},
        {"BoolEnumModel", "EMV01.EnumValue.0"},    {"ResEnumModel", "EMV01.TextValue.0"},
        {"NumValueModel", "EMV01.OctetValue.0"},   {"OSBitViewModel", "EMV01.TextValue.0"},
        {"DateModel", "EMV01.Int8Value"},          {"ServiceModel", "EMV01.UInt16Value.0"},
        {"UnitScaleModel", "EMV01.DateTime"},      {"UnitScaleModel", "EMV01"},
        {"GenericAttributeViewModel", "EMV01"},    {"DayTableModel", "EMV01.TextValue.0"},
        {"HugeText", "EMV01.Nothing.0"},
    };
    for (const auto& [kind, reference] : cases) {
        SCOPED_TRACE(std::string(kind) + " " + reference);
        // The ResEnumModel row gets the extra "0" that its records carry elsewhere in these tests,
        // so that it fails because of its part and not because of an incomplete record.
        build({record(kind, 10, reference, "T", std::string(kind) == "ResEnumModel" ? "0" : ""),
               record("Int8Model", 11, "EMV01.Int8Value.0", "After")});
        ASSERT_EQ(m_root->childCount(), 2);
        EXPECT_TRUE(isErrorFolder(m_root->child(0)));
        // The title is made from the kind, not from the specification: the "T" of the record does
        // not appear.
        EXPECT_EQ(m_root->child(0)->title(), CString(" *** @@ *** ") + kind + " *** @@ *** ");
        // The whole record was read: the sibling stands.
        EXPECT_EQ(m_root->child(1)->title(), "After");
    }
}

// A folder whose record lists no children fills itself from the parts of its object, choosing the
// model by the type of the part.
TEST_F(ElementModelsTest, GenericFoldersGiveTypedModelsForTheirParts)
{
    RootViewModel& root = build({"  FolderModel 10 EMV01 \"\" \"\" \"\" \"0\"\r\n"});
    NodeModel* folder = node(10);
    ASSERT_NE(folder, nullptr);
    // Index 12 is the highest one read below, so more than 12 children are needed before going on.
    ASSERT_GT(folder->childCount(), 12);
    // The indexes follow the order of the parts in EMV01. A part put in front of these would shift
    // the numbers here.
    EXPECT_NE(dynamic_cast<OctetStringModel*>(folder->child(0)), nullptr);
    EXPECT_NE(dynamic_cast<Int8Model*>(folder->child(1)), nullptr);
    EXPECT_NE(dynamic_cast<UInt64Model*>(folder->child(8)), nullptr);
    EXPECT_NE(dynamic_cast<VisibleStringModel*>(folder->child(10)), nullptr);
    EXPECT_NE(dynamic_cast<MorivaEnumModel*>(folder->child(11)), nullptr);
    EXPECT_NE(dynamic_cast<BoolEnumModel*>(folder->child(12)), nullptr);
    number("EMV01.EnumValue.0")->setValue64(3);
    // The folder knows no entry texts for the enumeration, so its model shows a placeholder with
    // the raw number, here 3.
    EXPECT_EQ(folder->child(11)->getValueString(), "!!VALUE :3");
    (void)root;
}

TEST_F(ElementModelsTest, StringModelsConvertBetweenBytesAndTexts)
{
    // Nodes 10 and 11 share the octet part and nodes 12 to 15 the text part, so the same stored
    // value is seen through models with different specifications.
    build({record("OctetStringModel", 10, "EMV01.OctetValue.0", "Octets|ignored"),
           record("TextOctetStringModel", 11, "EMV01.OctetValue.0", "Name|8"),
           record("VisibleStringHexModel", 12, "EMV01.TextValue.0", "Tag|4"),
           record("VisibleStringModel", 13, "EMV01.TextValue.0", "Level|0:100"),
           record("VisibleStringModel", 14, "EMV01.TextValue.0", "Level|0:"),
           record("VisibleStringModel", 15, "EMV01.TextValue.0", "Name|16")});
    auto* octets = part<MorivaOctetString>("EMV01.OctetValue.0");
    auto* text = part<MorivaVisibleString>("EMV01.TextValue.0");

    octets->setValue({0x01, 0xAB});
    // This model does not split its specification: the "|" and the text behind it stay in the
    // title, and the value below carries no hint.
    EXPECT_EQ(node(10)->title(), "Octets|ignored");
    EXPECT_EQ(node(10)->getValueString(), "01AB");
    // The digits may be in lower case or contain blanks. An odd count gets a zero in front ("1AB"
    // becomes 01 AB), an empty text empties the part, and a hint behind "|" is cut off.
    for (const auto& [input, stored] : std::vector<std::pair<const char*, const char*>>{
             {"01ab", "01AB"}, {"1AB", "01AB"}, {"01 AB", "01AB"}, {"", ""}, {"0A|2", "0A"}}) {
        // The same two octets before every row, so that the empty input has something to clear.
        octets->setValue({0x01, 0xAB});
        node(10)->setValueString(input);
        EXPECT_EQ(byteArrayToHexString(octets->getValue()), stored) << input;
    }

    octets->setValue({'A', 'B', 'C'});
    EXPECT_EQ(node(11)->getValueString(), "ABC|8");
    EXPECT_EQ(node(11)->printText(), "\tABC");
    EXPECT_EQ(node(11)->getExportText(), "ABC");
    EXPECT_EQ(node(11)->quotedTitle(), "\"Name|8\"");
    // A view may send the hint back with the text. It is cut off, so two octets are stored and not
    // four.
    node(11)->setValueString("XY|8");
    EXPECT_EQ(byteArrayToText(octets->getValue()), "XY");

    text->setValue("AB");
    // The hint counts digits here: the 4 characters of "Tag|4" need 8 hexadecimal digits, while
    // the title keeps the 4.
    EXPECT_EQ(node(12)->getValueString(), "4142|8");
    EXPECT_EQ(node(12)->printText(), "\t4142");
    EXPECT_EQ(node(12)->quotedTitle(), "\"Tag|4\"");
    node(12)->setValueString("434445");
    EXPECT_EQ(text->getValue(), "CDE");
    // Digits that are no octets change nothing.
    node(12)->setValueString("41424");
    // Five digits leave half an octet over. OctetStringModel would pad such a text with a zero;
    // this model refuses it as a whole and does not store the leading "AB" either.
    EXPECT_EQ(text->getValue(), "CDE");

    text->setValue("");
    auto* ranged = dynamic_cast<VisibleStringModel*>(node(13));
    ASSERT_NE(ranged, nullptr);
    // The bounds are sent as numbers with six decimals, not in the spelling of the specification.
    // The value in front of the "|" is still empty.
    EXPECT_EQ(ranged->getValueString(), "|0.000000:100.000000");
    // With a range the text is a number of it, or nothing changes.
    for (const char* typed : {"100.5", "x", ""}) {
        // 100.5 lies above the maximum, "x" is no number, and the empty text is refused as well,
        // although the part is empty at this moment and so holds such a text already.
        ranged->setValueString(typed);
        EXPECT_EQ(text->getValue(), "") << typed;
        EXPECT_FALSE(ranged->refusalOfTyped(typed).IsEmpty()) << typed;
    }
    // The accepted text is stored as it was typed, not in the six-decimal form used for the
    // bounds.
    ranged->setValueString("99.5");
    EXPECT_EQ(text->getValue(), "99.5");
    text->setValue("");
    // The range belongs to the model and comes from "0:100", so it is there even while the text is
    // empty.
    EXPECT_TRUE(ranged->hasRange());
    EXPECT_EQ(ranged->getRangeMin(), 0.0);
    EXPECT_EQ(ranged->getRangeMax(), 100.0);
    EXPECT_EQ(ranged->quotedTitle(), "\"Level\"");
    // "0:" has no upper bound. That makes no range, and no hint is shown either.
    EXPECT_EQ(node(14)->getValueString(), "");
    EXPECT_FALSE(dynamic_cast<VisibleStringModel*>(node(14))->hasRange());

    // A "|" inside the value is escaped, so the hint keeps its place.
    text->setValue("a|b");
    // The value "a|b" goes out as "a\|b", and the plain "|" behind it starts the hint 16. Printing
    // needs no such mark, since it has no hint.
    EXPECT_EQ(node(15)->getValueString(), "a\\|b|16");
    EXPECT_EQ(node(15)->printText(), "\ta|b");
    // The way back undoes both steps: the plain "|" ends the value and "\|" becomes "|", so "x|y"
    // is stored.
    node(15)->setValueString("x\\|y|16");
    EXPECT_EQ(text->getValue(), "x|y");
}

TEST_F(ElementModelsTest, HexTextModeShowsCharactersAndStoresDigits)
{
    auto* text = part<MorivaVisibleString>("EMV01.TextValue.0");
    // Built directly on the part, without a record; the third argument turns the mode on. The part
    // then holds digits while the view sees characters: 414243 shows as "ABC", and typing "AB"
    // stores 4142.
    VisibleStringModel model(text, "Hex", true);
    text->setValue("414243");
    EXPECT_EQ(model.getValueString(), "ABC");
    EXPECT_EQ(model.printText(), "\tABC");
    model.setValueString("AB");
    EXPECT_EQ(text->getValue(), "4142");
    // Contents that cannot be decoded end in two ways: "not hex" is shown as it stands, whereas
    // "41,42" below gives an empty text.
    text->setValue("not hex");
    EXPECT_EQ(model.getValueString(), "not hex");
    text->setValue("41,42");
    EXPECT_EQ(model.getValueString(), "");
}

TEST_F(ElementModelsTest, ResourceEnumerationsOfferTheirEntries)
{
    // One part under four specifications: a plain list, a list of six entries, a title without a
    // list, and a list whose first entry is empty.
    build({record("ResEnumModel", 10, "EMV01.EnumValue.0", "Mode|Off|On|Auto", "0"),
           record("ResEnumModel", 11, "EMV01.EnumValue.0", "Mode|a|b|c|d|e|f", "0"),
           record("ResEnumModel", 12, "EMV01.EnumValue.0", "Mode", "0"),
           record("ResEnumModel", 13, "EMV01.EnumValue.0", "Mode||On", "0")});
    MorivaNumValue* value = number("EMV01.EnumValue.0");
    auto* mode = dynamic_cast<ResEnumModel*>(node(10));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->title(), "Mode");
    EXPECT_EQ(mode->getValueCount(), 3);
    EXPECT_EQ(mode->viewTypeCode(), 6);
    value->setValue64(1);
    // The part holds the index into the list, counted from 0: Off is 0, On is 1, Auto is 2.
    EXPECT_EQ(mode->getValueString(), "On");
    EXPECT_TRUE(mode->isEnabled());
    value->setValue64(7);
    // 7 is past the last index 2. The model shows a fixed text and reports itself disabled, yet
    // typing a known entry still works from this state, as the next step shows.
    EXPECT_EQ(mode->getValueString(), "Out of Range");
    EXPECT_FALSE(mode->isEnabled());
    mode->setValueString("Auto");
    EXPECT_EQ(value->getValue64(), 2);
    mode->setValueString("auto");
    EXPECT_EQ(value->getValue64(), 2);
    EXPECT_EQ(mode->quotedTitle(), "\"Mode|Off|On|Auto\" 0 ");
    EXPECT_EQ(mode->getAllEntryTexts(), "|Off|On|Auto");
    // The view type depends on the length of the list: 6 for the three entries above, 3 for six
    // entries.
    EXPECT_EQ(node(11)->viewTypeCode(), 3);
    EXPECT_EQ(dynamic_cast<ResEnumModel*>(node(12))->getValueCount(), 0);
    // Without a "|" the specification gives neither entries nor a title.
    EXPECT_EQ(node(12)->title(), "");
    value->setValue64(0);
    // The empty entry is dropped and does not keep its number, so "On" moves up to value 0.
    EXPECT_EQ(node(13)->getValueString(), "On");
}

TEST_F(ElementModelsTest, BooleansAndCheckBoxes)
{
    build({record("BoolEnumModel", 10, "EMV01.BoolValue.0", "Active|Yes"),
           record("EnumCheckBox", 11, "EMV01.EnumValue.0", "Phases|L1|L2|L3|L4"),
           record("EnumCheckBox", 12, "EMV01.EnumValue.0", "Flags|A|B|C")});
    auto* flag = part<MorivaBool>("EMV01.BoolValue.0");
    MorivaNumValue* value = number("EMV01.EnumValue.0");
    auto* active = dynamic_cast<BoolEnumModel*>(node(10));
    ASSERT_NE(active, nullptr);
    // The specification has a text for the value 1 only; a false part shows an empty text.
    EXPECT_EQ(active->getValueString(), "");
    active->setValueString("Yes");
    EXPECT_EQ(flag->getValue(), 1);
    EXPECT_EQ(active->getValueString(), "Yes");
    // "No" is not the text of the specification, so it counts as false.
    active->setValueString("No");
    EXPECT_EQ(flag->getValue(), 0);
    EXPECT_EQ(active->getValueText(2), "Error!");

    auto* phases = dynamic_cast<EnumCheckBox*>(node(11));
    ASSERT_NE(phases, nullptr);
    // Four texts make two boxes, whose four combinations match the texts: value 3 has both boxes
    // set and prints the text at index 3, L4. A list of three texts makes three boxes, as the last
    // check shows.
    EXPECT_EQ(phases->getCheckBoxCount(), 2);
    EXPECT_EQ(phases->viewTypeCode(), 7);
    value->setValue64(3);
    EXPECT_EQ(phases->getValueString(), "11");
    EXPECT_EQ(phases->printText(), "L4");
    value->setValue64(6);
    // The lowest bit comes first. 6 is binary 110; its bit 0 is clear and its bit 1 is set, which
    // gives "01", and bit 2 has no box.
    EXPECT_EQ(phases->getValueString(), "01");
    // A box missing from the text counts as off, and the number is replaced as a whole: bit 2 of
    // the earlier 6 does not survive, and 1 is stored.
    phases->setValueString("1");
    EXPECT_EQ(value->getValue64(), 1);
    EXPECT_EQ(dynamic_cast<EnumCheckBox*>(node(12))->getCheckBoxCount(), 3);
}

TEST_F(ElementModelsTest, HelpNumberEntriesAreSharedAndTheFirstRegistrationWins)
{
    // The specification lists the values, the last field the help number followed by the texts in
    // the same order. Node 7120 names its own number, node 7121 names 7120, which is already
    // registered, and node 7122 names a number that is not its own.
    build({record("HelpIdEnumModel", 7120, "EMV01.EnumValue.0", "1|2|3", "\"7120|First|Second|Third\""),
           record("HelpIdEnumModel", 7121, "EMV01.EnumValue.0", "1|2", "\"7120|Other|Texts\""),
           record("HelpIdEnumModel", 7122, "EMV01.EnumValue.0", "1", "\"7123|Elsewhere\"")});
    MorivaNumValue* value = number("EMV01.EnumValue.0");
    auto* first = dynamic_cast<HelpIdEnumModel*>(node(7120));
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->getValueCount(), 3);
    // The index is the place in the list, not the value: index 2 holds the value 3 and the text
    // "Third".
    EXPECT_EQ(first->getValueAt(2), 3);
    EXPECT_EQ(first->getValueText(2), "Third");
    value->setValue64(2);
    EXPECT_EQ(first->getValueString(), "Second");
    value->setValue64(5);
    // 5 is not among the listed values 1, 2 and 3, which gives this fixed text. It differs from
    // the placeholder for missing texts, checked further down.
    EXPECT_EQ(first->getValueString(), "Zero@@@//");
    first->setValueString("First");
    EXPECT_EQ(value->getValue64(), 1);
    first->setValueString("Nothing");
    EXPECT_EQ(value->getValue64(), 1);
    // Another help number: the texts registered for 7121 do not exist.
    EXPECT_EQ(node(7121)->getValueString(), "!!VALUE :1");
    // The same number again keeps the first texts.
    HelpIdEnumModel second(value, "1|2", "7120|Other|Texts");
    // The texts are looked up by the node key. This model is built outside the tree, so it has to
    // be given the key by hand before its text is read.
    second.setNodeKey(7120);
    EXPECT_EQ(second.getValueString(), "First");
    EXPECT_EQ(node(7122)->getValueString(), "!!VALUE :1");
}

TEST_F(ElementModelsTest, LinkedEnumerationsFollowTheRangeAndResolveOnce)
{
    // The last field picks the values on offer: "0|2|3" leaves out Input 1, whose value is 1,
    // while an empty field offers the whole list. "#120" stands for the title of the node with key
    // 120.
    build({record("LinkedEnumModel", 10, "EMV01.EnumValue.0", "Source|Off|Input 1|Input 2|Input 3", "\"0|2|3\""),
           record("LinkedEnumModel", 11, "EMV01.EnumValue.0", "Source|Off|Input 1|Input 2|Input 3", "\"\""),
           record("LinkedEnumModel", 12, "EMV01.EnumValue.0", "Many|a|b|c|d|e|f|g", "\"\""),
           record("LinkedEnumModel", 13, "EMV01.EnumValue.0", "Linked|#120|Other", "\"\""),
           record("Int8Model", 120, "EMV01.Int8Value.0", "Target")});
    MorivaNumValue* value = number("EMV01.EnumValue.0");
    auto* source = dynamic_cast<LinkedEnumModel*>(node(10));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->title(), "Source");
    EXPECT_EQ(source->getValueCount(), 3);
    EXPECT_EQ(source->viewTypeCode(), 14);
    value->setValue64(2);
    // The text is the position among the offered entries, neither the value nor the name. Offered
    // are 0, 2 and 3, so the value 2 has position 1.
    EXPECT_EQ(source->getValueString(), "1");
    EXPECT_EQ(source->getValueText(1), "Input 2");
    source->setValueString("2");
    // Typing works the same way backwards: position 2 is the third offered value, 3.
    EXPECT_EQ(value->getValue64(), 3);
    // Positions run from 0 to 2 here. One past the end and a negative one leave the part alone.
    source->setValueString("3");
    source->setValueString("-1");
    EXPECT_EQ(value->getValue64(), 3);
    value->setValue64(1);
    // The value 1 is legal for the part but not offered by this node, so "1000" is given in place
    // of a position.
    EXPECT_EQ(source->getValueString(), "1000");
    EXPECT_FALSE(source->isEnabled());
    EXPECT_EQ(source->printText(), "\tOut of Range");
    EXPECT_EQ(dynamic_cast<LinkedEnumModel*>(node(11))->getValueCount(), 4);

    value->setRangeText("0;3", "");
    // The range allows 0 and 3 of the offered 0, 2 and 3. The entry at position 1 is barred, which
    // sets bit 1 of the mask, so the mask is 2.
    EXPECT_EQ(source->accessMask64(-1), 2u);
    EXPECT_EQ(source->getLinkedEntryCount(), 2);
    value->setValue64(3);
    // A barred entry keeps its place: the value 3 is still at position 2 although two entries
    // remain.
    EXPECT_EQ(source->getValueString(), "2");

    auto* many = dynamic_cast<LinkedEnumModel*>(node(12));
    EXPECT_EQ(many->viewTypeCode(), 8);
    value->setRangeText("1..4", "");
    // The seven-entry node with view type 8 leaves barred entries out and needs no mask. The
    // values 1 to 4 remain and move up: "b" is at position 0, the value 3 at position 2, and
    // typing "3" stores 4.
    EXPECT_EQ(many->getLinkedEntryCount(), 4);
    EXPECT_EQ(many->accessMask64(-1), 0u);
    EXPECT_EQ(many->getValueString(), "2");
    EXPECT_EQ(many->getValueText(0), "b");
    many->setValueString("3");
    EXPECT_EQ(value->getValue64(), 4);

    // The target stands behind this node in the tree, so the link can be resolved only after the
    // whole tree has been read.
    EXPECT_EQ(dynamic_cast<LinkedEnumModel*>(node(13))->getValueText(0), "Target");

    // Resolving again builds the same entries, not twice as many.
    source->resolveLinks(m_root.get());
    EXPECT_EQ(source->getValueCount(), 3);
    EXPECT_EQ(source->getValueText(1), "Input 2");
}

TEST_F(ElementModelsTest, BitFlagsOfAnOctetString)
{
    auto* octets = part<MorivaOctetString>("EMV01.OctetValue.0");
    octets->setValue({0x01, 0x80});
    OSBitViewModel flags(octets, "Flags");
    // The highest bit of an octet comes first: 0x01 gives 00000001 and 0x80 gives 10000000.
    EXPECT_EQ(flags.getValueString(), "0000000110000000");
    EXPECT_EQ(flags.getBitCount(), 16);
    EXPECT_EQ(flags.viewTypeCode(), 23);
    EXPECT_EQ(flags.printText(), "");
    flags.setValueString("0000000110000000");
    EXPECT_EQ(octets->getValue(), (ByteArray{0x01, 0x80}));
    flags.setValueString("1010");
    // Four digits do not fill an octet. The part is emptied and no partly filled octet is stored.
    EXPECT_TRUE(octets->getValue().empty());

    OSBitViewModel initial(octets, "Flags|INITIAL_OS_LENGTH=4|7=Top|0=Bottom");
    // The part was emptied by the step before, so building the model fills it with four zero
    // octets. The constructor writes to the part.
    EXPECT_EQ(octets->getValue(), ByteArray(4, 0));
    EXPECT_EQ(initial.getValueString(), CString(std::string(32, '0').c_str()));
    // 4 octets are 32 bits, and the table has one column more than there are bits.
    EXPECT_EQ(splitKeepingEmpty(initial.getPrintShape().getColumnWidths(), '|').size(), 33u);
    // The length setting is taken out of the list; the names of the bits stay in their order.
    EXPECT_EQ(initial.getEnumValues()->getListText(), "7=Top|0=Bottom");

    // Bytes read before the model was built stay.
    octets->setValue({0x12, 0x34});
    OSBitViewModel kept(octets, "Flags|INITIAL_OS_LENGTH=2");
    EXPECT_EQ(octets->getValue(), (ByteArray{0x12, 0x34}));
    // Only what is missing is added: two octets are there, three are asked for, so one zero octet
    // goes behind them.
    OSBitViewModel longer(octets, "Flags|INITIAL_OS_LENGTH=3");
    EXPECT_EQ(octets->getValue(), (ByteArray{0x12, 0x34, 0x00}));
}

TEST_F(ElementModelsTest, TextModelsOverVisibleStrings)
{
    build({record("HugeText", 10, "EMV01.TextValue.0", "Notes"),
           record("LogicalNameStringModel", 11, "EMV01.TextValue.0", "Code"),
           record("RStringModel", 12, "EMV01.TextValue.0", "Read|tail"),
           record("RWStringModel", 13, "EMV01.TextValue.0", "Write|tail")});
    auto* text = part<MorivaVisibleString>("EMV01.TextValue.0");
    text->setValue("Line 1\r\nLine 2");
    EXPECT_EQ(node(10)->getValueString(), "Line 1\r\nLine 2");
    // Each line gets "|=" in front, and the line break itself is not printed.
    EXPECT_EQ(node(10)->printText(), "|=Line 1|=Line 2");
    EXPECT_EQ(node(10)->specTail(), "Notes");
    EXPECT_EQ(node(10)->viewTypeCode(), 27);
    node(10)->setValueString("One|two");
    // This model carries no hint, so a "|" in typed text is content and is not cut off.
    EXPECT_EQ(text->getValue(), "One|two");

    text->setValue("0100010800FF");
    NodeModel* code = node(11);
    // The exact form of the decoded name is left open here; the steps below check that typing
    // cannot change the part.
    EXPECT_FALSE(code->getValueString().IsEmpty());
    code->setValueString("changed");
    EXPECT_EQ(text->getValue(), "0100010800FF");
    EXPECT_FALSE(code->isReadWrite(true, 0, -1, true));

    EXPECT_EQ(node(12)->viewTypeCode(), 304);
    EXPECT_FALSE(node(12)->isReadWriteInTree(true, false));
    EXPECT_EQ(node(12)->getValueString(), "0100010800FF");
    EXPECT_EQ(node(13)->viewTypeCode(), 303);
}

TEST_F(ElementModelsTest, CalendarTablesAndGroups)
{
    // A group's record gives the number of its members, whose records follow directly. The first
    // group announces two, one of them with a part that does not exist; the second announces none.
    build({record("DayTableModel", 10, "EMV01.OctetValue.0", "Days|Start|Script"),
           record("WeekTableModel", 11, "EMV01.OctetValue.0", "Weeks|w"),
           "  GroupViewModel 12 2 \"Group|A|B\" \"\" \"\" \"0\"\r\n" +
               record("Int8Model", 13, "EMV01.Int8Value.0", "First") +
               record("Int8Model", 14, "EMV01.Nothing.0", "Broken"),
           "  GroupViewModel 15 0 \"Empty\" \"\" \"\" \"0\"\r\n",
           record("Int8Model", 16, "EMV01.Int8Value.0", "Sibling")});
    part<MorivaOctetString>("EMV01.OctetValue.0")->setValue({'a', 'b'});
    EXPECT_EQ(node(10)->getValueString(), "ab");
    EXPECT_EQ(node(10)->getOneLineText(), "");
    EXPECT_EQ(node(10)->viewTypeCode(), 103);
    // The first field, "Days", is the title and is not counted, which leaves Start and Script.
    EXPECT_EQ(node(10)->getEnumValueCount(), 2);
    EXPECT_EQ(node(11)->viewTypeCode(), 104);
    EXPECT_EQ(node(11)->specTail(), "w");

    auto* group = dynamic_cast<GroupViewModel*>(node(12));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), "Group");
    EXPECT_EQ(group->getEnumValueCount(), 2);
    EXPECT_EQ(group->getEnumValueText(1), "B");
    // The member without a part is left out of the group, where a folder would show an error
    // folder in its place.
    ASSERT_EQ(group->getMemberCount(), 1);
    EXPECT_EQ(group->getMember(0)->title(), "First");
    number("EMV01.Int8Value.0")->setValue64(9);
    EXPECT_EQ(group->getValueString(), "9");
    EXPECT_EQ(dynamic_cast<GroupViewModel*>(node(15))->getMemberCount(), 0);
    EXPECT_EQ(node(15)->getValueString(), "");
    // Found only if the reader took exactly the two announced members and none for the empty
    // group; otherwise this record would end up in the wrong place.
    ASSERT_NE(node(16), nullptr);
    EXPECT_EQ(node(16)->title(), "Sibling");
}
