#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/tests/CompositeTestSupport.h"
#include "meterinterfacecat/tests/PartMarks.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

DLMS_Data* bitData(const char* digits)
{
    DLMS_BitString bits(static_cast<WORD>(std::strlen(digits)));
    for (WORD i = 0; digits[i] != '\0'; ++i)
        if (digits[i] == '1')
            bits.setBit(i);
    return createBitStringData(bits);
}

DLMS_Data* visibleData(const std::string& text)
{
    return createVisibleStringData(DLMS_VisibleString(ByteArray(text.begin(), text.end())));
}

// The listing text of DLMS data: arrays and structures list alike.
std::string listing(const DLMS_Data* data)
{
    if (data == nullptr)
        return "(none)";
    return MorivaAttribute().getTextValue(data, 0).str();
}

template <class T>
MorivaPart* withData(DLMS_Data* data)
{
    const std::unique_ptr<DLMS_Data> owned(data);
    auto* part = new T;
    part->setFromDlmsData(owned.get());
    return part;
}

std::string typedText(const MorivaPart& part)
{
    return part.getTypedTextValue().str();
}

} // namespace

class PartStreamTest : public PartTest {
protected:
    TestTypes types;
};

TEST_F(PartStreamTest, ExampleLineWithTwoTabsReadsBack)
{
    const SetOldStyleStore plain(false, false);
    MorivaUInt16 part;
    {
        const SuppressModifyFlag noModify;
        part.setValue(300);
    }
    part.setTouched(true);
    part.setFieldParam(true);
    ASSERT_EQ(part.getFlags(), 0x10008u);

    const std::string line = writtenText(part, 2);
    EXPECT_EQ(line, "\t\tclass DLMS_Unsigned16 300 ASW_Defined FieldParam Flags 10008 \n");

    StreamReader reader{CString(line)};
    MorivaUInt16 back;
    back.setTextValue(reader);
    EXPECT_EQ(back.getValue(), 300);
    EXPECT_TRUE(back.isTouched());
    EXPECT_TRUE(back.isFieldParam());
    EXPECT_FALSE(back.isFlagged());
    EXPECT_TRUE(reader.getToken().IsEmpty()) << "the whole line is consumed";
}

struct KindCase {
    const char* name;
    // The part with its value, and an empty part of the same kind to read into.
    std::function<MorivaPart*(TestTypes&)> make;
    std::function<MorivaPart*(TestTypes&)> fresh;
};

class PartKindRoundTrip : public PartStreamTest, public ::testing::WithParamInterface<KindCase> {};

// Every kind writes a line (or block) that its own reader takes back whole,
// and that readDlmsData turns into the same DLMS value.
TEST_P(PartKindRoundTrip, LineAndBlockReadBack)
{
    const KindCase& c = GetParam();
    const std::unique_ptr<MorivaPart> original(c.make(types));
    original->setTouched(true);
    original->setFlagged(true);
    {
        const SetOldStyleStore plain(false, false);
        const std::string text = writtenText(*original, 1) + "next";
        StreamReader reader{CString(text)};
        const std::unique_ptr<MorivaPart> read(c.fresh(types));
        read->setTextValue(reader);
        EXPECT_TRUE(read->isEqual(original.get())) << text;
        EXPECT_EQ(typedText(*read), typedText(*original));
        EXPECT_TRUE(read->isTouched()) << text;
        EXPECT_TRUE(read->isFlagged()) << text;
        EXPECT_EQ(reader.getToken(), "next") << text;
    }
    {
        // Lines inside blocks carry only "ASW_Defined", as the old-style store writes them.
        const SetOldStyleStore oldStyle(true, true);
        const std::string text = writtenText(*original, 0);
        StreamReader reader{CString(text)};
        bool defined = false;
        CString error;
        const std::unique_ptr<DLMS_Data> data(MorivaPartFactory::readDlmsData(reader, defined, &error));
        const std::unique_ptr<DLMS_Data> expected(original->toDlmsData());
        EXPECT_EQ(listing(data.get()), listing(expected.get())) << text;
        EXPECT_TRUE(error.IsEmpty()) << error.str();
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, PartKindRoundTrip,
    ::testing::Values(
        KindCase{"Bool", [](TestTypes&) { return withData<MorivaBool>(createBooleanData(true)); },
                 [](TestTypes&) { return MorivaBool::create(); }},
        KindCase{"Enum", [](TestTypes&) { return withData<MorivaUnitENUM>(createEnumeratedData(27)); },
                 [](TestTypes&) { return MorivaUnitENUM::create(); }},
        KindCase{"UInt8", [](TestTypes&) { return withData<MorivaUInt8>(createUnsigned8Data(255)); },
                 [](TestTypes&) { return MorivaUInt8::create(); }},
        KindCase{"UInt32", [](TestTypes&) { return withData<MorivaUInt32>(createUnsigned32Data(4294967295u)); },
                 [](TestTypes&) { return MorivaUInt32::create(); }},
        KindCase{"UInt64", [](TestTypes&) { return withData<MorivaUInt64>(createUnsigned64Data(UINT64_MAX)); },
                 [](TestTypes&) { return MorivaUInt64::create(); }},
        KindCase{"Int8", [](TestTypes&) { return withData<MorivaInt8>(createInteger8Data(-128)); },
                 [](TestTypes&) { return MorivaInt8::create(); }},
        KindCase{"Int16", [](TestTypes&) { return withData<MorivaInt16>(createInteger16Data(-60)); },
                 [](TestTypes&) { return MorivaInt16::create(); }},
        KindCase{"Int32", [](TestTypes&) { return withData<MorivaInt32>(createInteger32Data(INT32_MIN)); },
                 [](TestTypes&) { return MorivaInt32::create(); }},
        KindCase{"Int64", [](TestTypes&) { return withData<MorivaInt64>(createInteger64Data(INT64_MIN)); },
                 [](TestTypes&) { return MorivaInt64::create(); }},
        KindCase{"OctetString",
                 [](TestTypes&) { return withData<MorivaOctetString>(createOctetStringData(DLMS_OctetString({0x01, 0xAB}))); },
                 [](TestTypes&) { return MorivaOctetString::create(); }},
        KindCase{"EmptyOctetString", [](TestTypes&) { return MorivaOctetString::create(); },
                 [](TestTypes&) { return withData<MorivaOctetString>(createOctetStringData(DLMS_OctetString({0x05}))); }},
        KindCase{"OctetStringInVisibleMode",
                 [](TestTypes&) { return withData<MorivaOctetString>(visibleData("a\"b\\")); },
                 [](TestTypes&) { return MorivaOctetString::create(); }},
        KindCase{"VisibleStringWithEscapes",
                 [](TestTypes&) { return withData<MorivaVisibleString>(visibleData("say \"hi\" C:\\dir\\\\x\\")); },
                 [](TestTypes&) { return MorivaVisibleString::create(); }},
        KindCase{"EmptyVisibleString", [](TestTypes&) { return MorivaVisibleString::create(); },
                 [](TestTypes&) { return withData<MorivaVisibleString>(visibleData("x")); }},
        KindCase{"BitString", [](TestTypes&) { return withData<MorivaBitString>(bitData("101")); },
                 [](TestTypes&) { return MorivaBitString::create(); }},
        KindCase{"AnyHoldingUInt8", [](TestTypes&) { return withData<MorivaAny>(createUnsigned8Data(5)); },
                 [](TestTypes&) { return MorivaAny::create(); }},
        KindCase{"Structure",
                 [](TestTypes& t) {
                     MorivaStructDescr* d =
                         t.structure("S", {{"a", t.u8}, {"text", t.vis}, {"bits", t.bits}, {"raw", t.oct}});
                     auto* s = new MorivaStructure(d, nullptr);
                     dynamic_cast<MorivaUInt8*>(s->getElement(0))->setValue(9);
                     dynamic_cast<MorivaVisibleString*>(s->getElement(1))->setValue("q\"\\");
                     const std::unique_ptr<DLMS_Data> bits(bitData("0110"));
                     s->getElement(2)->setFromDlmsData(bits.get());
                     return static_cast<MorivaPart*>(s);
                 },
                 [](TestTypes& t) {
                     return static_cast<MorivaPart*>(new MorivaStructure(
                         t.structure("S2", {{"a", t.u8}, {"text", t.vis}, {"bits", t.bits}, {"raw", t.oct}}), nullptr));
                 }},
        KindCase{"ArrayOfStructures",
                 [](TestTypes& t) {
                     auto* a = new MorivaArray(t.array("A", t.structure("E", {{"x", t.u16}, {"y", t.any}})));
                     for (int i = 0; i < 3; ++i)
                         dynamic_cast<MorivaUInt16*>(a->findByPath(CString(std::to_string(i)) + ".0"))
                             ->setValue(static_cast<std::uint16_t>(1000 + i));
                     return static_cast<MorivaPart*>(a);
                 },
                 [](TestTypes& t) {
                     return static_cast<MorivaPart*>(
                         new MorivaArray(t.array("A2", t.structure("E2", {{"x", t.u16}, {"y", t.any}}))));
                 }}),
    [](const ::testing::TestParamInfo<KindCase>& info) { return std::string(info.param.name); });

// A meter's access item: the selectors a value that holds null-data, or an
// array of flagged numbers. Each comes back in place, and the structure
// reads no further than its own end.
TEST_F(PartStreamTest, AnyValueOfNullDataOrOfFlaggedNumbersReadsBackInsideAStructure)
{
    MorivaStructDescr* item = types.structure("Item", {{"id", types.u8}, {"selectors", types.any}});
    DLMS_Data selectors(DLMS_DataTag::kArray);
    selectors.asArray()->addElement(createInteger8Data(1));
    selectors.asArray()->addElement(createInteger8Data(2));
    const std::unique_ptr<DLMS_Data> none(createNullData());
    for (const DLMS_Data* held : {static_cast<const DLMS_Data*>(none.get()), static_cast<const DLMS_Data*>(&selectors)}) {
        MorivaStructure original(item, nullptr);
        dynamic_cast<MorivaUInt8*>(original.getElement(0))->setValue(7);
        original.getElement(1)->setFromDlmsData(held);
        // Read values carry their flag word, inside the array too.
        original.setFlagsDeep(0x40, true);
        const std::string text = writtenText(original, 1) + "next";
        StreamReader reader{CString(text)};
        MorivaStructure read(item, nullptr);
        read.setTextValue(reader);
        EXPECT_EQ(reader.getToken(), "next") << text;
        EXPECT_EQ(dynamic_cast<MorivaUInt8*>(read.getElement(0))->getValue(), 7) << text;
        const std::unique_ptr<DLMS_Data> back(read.getElement(1)->toDlmsData());
        EXPECT_EQ(listing(back.get()), held == none.get() ? "(none)" : listing(&selectors)) << text;
    }
}

struct MarkCase {
    const char* name;
    // Marks the structure (element 1 is the any-value) as the program does.
    std::function<void(MorivaStructure&)> mark;
};

class AnyValueMarks : public PartStreamTest, public ::testing::WithParamInterface<MarkCase> {};

// What a structure holding an any-value writes, marked as the program
// marks (the whole tree, or one element only), reads back with the same
// values and the same marks on every part, whatever the any-value holds.
TEST_P(AnyValueMarks, EveryPartReadsBackWithItsMarks)
{
    MorivaStructDescr* item = types.structure("Item", {{"id", types.u8}, {"selectors", types.any}});
    DLMS_Data selectors(DLMS_DataTag::kArray);
    selectors.asArray()->addElement(createInteger8Data(1));
    selectors.asArray()->addElement(createInteger8Data(2));
    DLMS_Data nested(DLMS_DataTag::kStructure);
    nested.asStructure()->addElement(createUnsigned16Data(7));
    auto* inner = new DLMS_Data(DLMS_DataTag::kArray);
    inner->asArray()->addElement(createInteger8Data(3));
    nested.asStructure()->addElement(inner);
    nested.asStructure()->addElement(createNullData());
    nested.asStructure()->addElement(new DLMS_Data(DLMS_DataTag::kArray));
    const std::unique_ptr<DLMS_Data> none(createNullData());
    const std::unique_ptr<DLMS_Data> number(createUnsigned32Data(900));
    const SetOldStyleStore plain(false, false);
    const DLMS_Data empty(DLMS_DataTag::kArray);
    for (const DLMS_Data* held :
         std::vector<const DLMS_Data*>{none.get(), number.get(), &selectors, &nested, &empty}) {
        MorivaStructure original(item, nullptr);
        dynamic_cast<MorivaUInt8*>(original.getElement(0))->setValue(7);
        original.getElement(1)->setFromDlmsData(held);
        original.setFlagsDeep(0x40, true);
        GetParam().mark(original);
        const std::string text = writtenText(original, 1) + "next";
        StreamReader reader{CString(text)};
        MorivaStructure read(item, nullptr);
        read.setTextValue(reader);
        EXPECT_EQ(reader.getToken(), "next") << text;
        EXPECT_TRUE(read.isEqual(&original) || held == none.get()) << text;
        const std::unique_ptr<DLMS_Data> back(read.getElement(1)->toDlmsData());
        const std::unique_ptr<DLMS_Data> expected(original.getElement(1)->toDlmsData());
        EXPECT_EQ(listing(back.get()), listing(expected.get())) << text;
        EXPECT_EQ(marksOf(read), marksOf(original)) << text;
    }
}

// The leaf that the any-value holds, or its last leaf.
MorivaPart* lastLeaf(MorivaPart* part)
{
    while (part != nullptr && part->getChildCount() > 0)
        part = dynamic_cast<MorivaPart*>(part->getChild(part->getChildCount() - 1));
    return part;
}

INSTANTIATE_TEST_SUITE_P(
    Marks, AnyValueMarks,
    ::testing::Values(MarkCase{"FieldParam", [](MorivaStructure& s) { s.setFieldParam(true); }},
                      MarkCase{"Flagged", [](MorivaStructure& s) { s.setFlagged(true); }},
                      MarkCase{"Touched", [](MorivaStructure& s) { s.setTouched(true); }},
                      MarkCase{"AllThree",
                               [](MorivaStructure& s) {
                                   s.setTouched(true);
                                   s.setFieldParam(true);
                                   s.setFlagged(true);
                               }},
                      MarkCase{"OneLeafOfTheAnyValue",
                               [](MorivaStructure& s) {
                                   if (MorivaPart* leaf = lastLeaf(s.getElement(1)))
                                       leaf->setFieldParam(true);
                               }}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

TEST_F(PartStreamTest, VisibleStringEscapesAndOldFiles)
{
    const std::unique_ptr<MorivaPart> part(withData<MorivaVisibleString>(visibleData("a\"b\\c")));
    EXPECT_EQ(writtenText(*part, 0), "class DLMS_VisibleString  \"a\\\"b\\\\c\"  \n");

    // Old files: a lone backslash before any other character stays, an
    // escaped quote is a quote.
    StreamReader reader(CString("class DLMS_VisibleString  \"C:\\dir\\new \\\"x\\\"\""));
    MorivaVisibleString old;
    old.setTextValue(reader);
    EXPECT_EQ(old.getValue(), "C:\\dir\\new \"x\"");

    // Other readers keep a doubled backslash as two.
    StreamReader plain(CString("\"\\\\server\\share\""));
    EXPECT_EQ(plain.getToken(), "\\\\server\\share");
}

TEST_F(PartStreamTest, FlagKeywordsFollowTheStoreSwitches)
{
    MorivaUInt8 part;
    {
        const SetOldStyleStore plain(false, false);
        EXPECT_EQ(writtenText(part, 0), "class DLMS_Unsigned8 0 Flags 0 \n");
        part.setOwnFlags(MorivaPartFlags::TEMPORARY_VISIBLE, false);
        EXPECT_EQ(writtenText(part, 0), "class DLMS_Unsigned8 0 Flags 80000000 \n");
        part.setFlagged(true);
        EXPECT_EQ(writtenText(part, 0), "class DLMS_Unsigned8 0 Flag Flags 80000004 \n");
    }
    part.setTouched(true);
    part.setFieldParam(true);
    {
        const SetOldStyleStore oldStyle(true, false);
        EXPECT_EQ(writtenText(part, 0), "class DLMS_Unsigned8 0 ASW_Defined  \n");
    }
    {
        const SetOldStyleStore omitMarks(false, true);
        EXPECT_EQ(writtenText(part, 0), "class DLMS_Unsigned8 0 ASW_Defined FieldParam  \n");
    }
}

TEST_F(PartStreamTest, ReadFlagsSetsMarksAndStopsAtTheFirstOtherWord)
{
    MorivaUInt8 part;
    StreamReader reader(CString("ASW_Defined Flags 8 Flag end"));
    part.readFlags(reader);
    EXPECT_TRUE(part.isTouched());
    EXPECT_TRUE(part.isFlagged());
    EXPECT_FALSE(part.isFieldParam());
    EXPECT_EQ(reader.getToken(), "end");

    MorivaUInt8 other;
    StreamReader contained(CString("Flagged xFieldParamx"));
    other.readFlags(contained);
    EXPECT_TRUE(other.isFlagged());
    EXPECT_TRUE(other.isFieldParam());
}

// Of a line's flag word only the mark of a value the meter gave is kept; a
// word written before that mark existed gives it where the value's last
// exchange read or wrote it and failed in nothing.
TEST_F(PartStreamTest, TheFlagWordSaysWhetherTheValueIsTheMeters)
{
    const struct {
        const char* marks;
        bool fromMeter;
    } cases[] = {
        {"Flags 8000000", true},  {"Flags 8000020", true},  {"Flags 40", true},  {"Flags 80", true},
        {"Flags 60", false},      {"Flags 80040", false},   {"Flags 20", false}, {"Flags 0", false},
        {"Flags 40G", false},     {"ASW_Defined", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.marks);
        MorivaUInt8 part;
        StreamReader reader(CString(c.marks) + " end");
        part.readFlags(reader);
        EXPECT_EQ(part.hasFlagsDeep(MorivaPartFlags::VALUE_FROM_METER), c.fromMeter);
        EXPECT_EQ(reader.getToken(), "end");
    }
    // An empty list has no element line: its end line carries the mark.
    const SetOldStyleStore plain(false, false);
    MorivaStructDescr* record = types.structure("Record", {{"n", types.u8}, {"list", types.array("List", types.u8)}});
    const std::unique_ptr<MorivaPart> saved(record->createPart());
    saved->setFlagsDeep(MorivaPartFlags::VALUE_FROM_METER, false);
    const std::string text = writtenText(*saved, 0);
    const std::unique_ptr<MorivaPart> read(record->createPart());
    StreamReader reader{CString(text)};
    read->setTextValue(reader);
    for (const char* path : {"n", "list"})
        EXPECT_TRUE(read->findByPath(path)->hasFlagsDeep(MorivaPartFlags::VALUE_FROM_METER)) << path << text;
}

struct ReadCase {
    const char* input;
    const char* listing; // "(none)" when no data comes back
    bool defined;
    bool damaged;
    const char* next; // the token after the value
};

class ReadDlmsDataCases : public PartStreamTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadDlmsDataCases, Reads)
{
    const ReadCase& c = GetParam();
    StreamReader reader{CString(c.input)};
    bool defined = false;
    CString error;
    const std::unique_ptr<DLMS_Data> data(MorivaPartFactory::readDlmsData(reader, defined, &error));
    EXPECT_EQ(listing(data.get()), c.listing);
    EXPECT_EQ(defined, c.defined);
    EXPECT_EQ(!error.IsEmpty(), c.damaged) << error.str();
    EXPECT_EQ(reader.getToken(), c.next);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadDlmsDataCases,
    ::testing::Values(
        ReadCase{"ASW_Defined class DLMS_Unsigned8 7 x", "class DLMS_Unsigned8 7", true, false, "x"},
        ReadCase{"class DLMS_Boolean 2 x", "class DLMS_Boolean 0", false, false, "x"},
        ReadCase{"class DLMS_Boolean 1", "class DLMS_Boolean 1", false, false, ""},
        ReadCase{"class DLMS_BitString \"101\" x", "class DLMS_BitString 101", false, false, "x"},
        ReadCase{"class DLMS_OctetString \"ABC\" x", "class DLMS_OctetString \"\"", false, false, "x"},
        ReadCase{"class DLMS_Unsigned16 0x10 x", "class DLMS_Unsigned16 16", false, false, "x"},
        ReadCase{"class DLMS_Float32 1 x", "(none)", false, false, "x"},
        ReadCase{"begin class DLMS_SequenceOf with    0 Elements \nend class DLMS_SequenceOf \nx",
                 "begin class DLMS_SequenceOf with    0 Elements \nend class DLMS_SequenceOf", false, false, "x"},
        ReadCase{"begin class DLMS_SequenceOf with 2 Elements class DLMS_Unsigned8 1 ASW_Defined "
                 "class DLMS_Integer8 -1 end class DLMS_SequenceOf x",
                 "begin class DLMS_SequenceOf with    2 Elements \n\tclass DLMS_Unsigned8 1 \n\tclass DLMS_Integer8 -1 \n"
                 "end class DLMS_SequenceOf",
                 false, false, "x"},
        // Cut short and damaged input is an error, never a partial value.
        ReadCase{"begin class DLMS_SequenceOf with 2 Elements class DLMS_Unsigned8 1", "(none)", false, true, ""},
        ReadCase{"begin class DLMS_SequenceOf with 1 Elements", "(none)", false, true, ""},
        ReadCase{"class DLMS_Unsigned8", "(none)", false, true, ""},
        ReadCase{"", "(none)", false, true, ""}));

TEST_F(PartStreamTest, DeepNestingAndHugeBitStringsAreErrors)
{
    std::string deep;
    for (int i = 0; i <= MorivaPartFactory::kMaxBlockNesting; ++i)
        deep += "begin class DLMS_SequenceOf with 1 Elements ";
    StreamReader nested{CString(deep)};
    bool defined = false;
    CString error;
    EXPECT_EQ(MorivaPartFactory::readDlmsData(nested, defined, &error), nullptr);
    EXPECT_FALSE(error.IsEmpty());

    StreamReader bits{CString("class DLMS_BitString " + std::string(70000, '1'))};
    EXPECT_EQ(MorivaPartFactory::readDlmsData(bits, defined, &error), nullptr);
    EXPECT_FALSE(error.IsEmpty());
}

TEST_F(PartStreamTest, ValueTextForms)
{
    struct Row {
        MorivaPart* part;
        const char* bare;
        const char* typed;
        std::string valueOnly;
    };
    TestTypes& t = types;
    const std::unique_ptr<DLMS_Data> bits(bitData("101"));
    const Row rows[] = {
        {withData<MorivaUInt16>(createUnsigned16Data(300)), "300 ", "class DLMS_Unsigned16 300 ", "300"},
        {withData<MorivaInt8>(createInteger8Data(-1)), "-1 ", "class DLMS_Integer8 -1 ", "-1"},
        {withData<MorivaOctetString>(createOctetStringData(DLMS_OctetString({0x01, 0xAB}))), "\"01AB\" ",
         "class DLMS_OctetString \"01AB\" ", "\"01AB\""},
        {withData<MorivaVisibleString>(visibleData("a\"b")), "\"a\"b\" ", "class DLMS_VisibleString  \"a\"b\" ",
         "\"a\"b\""},
        {withData<MorivaBitString>(bitData("101")), "101 ", "class DLMS_BitString \"101\" ",
         bits->asBitString()->getBitText().str()},
        {new MorivaStructure(t.structure("S", {{"a", t.u8}}), nullptr),
         "DLMS_UndefinedType MorivaAttribute::getTextValue ", "DLMS_UndefinedType MorivaAttribute::getTextValue ",
         "DLMS_UndefinedType MorivaAttribute::getTextValue "},
    };
    for (const Row& row : rows) {
        const std::unique_ptr<MorivaPart> part(row.part);
        std::ostringstream bare;
        part->writeValue(bare);
        EXPECT_EQ(bare.str(), row.bare);
        EXPECT_EQ(typedText(*part), row.typed);
        std::ostringstream valueOnly;
        part->writeValueAndFlags(valueOnly, false);
        EXPECT_EQ(valueOnly.str(), row.valueOnly);
    }
    const SetOldStyleStore plain(false, false);
    MorivaUInt8 flagged;
    flagged.setTouched(true);
    std::ostringstream withFlags;
    flagged.writeValueAndFlags(withFlags, true);
    EXPECT_EQ(withFlags.str(), "0 ASW_Defined Flags 8");
}

TEST_F(PartStreamTest, FactoryMakesThePartOfTheDataKind)
{
    MorivaAttribute member;
    const std::unique_ptr<DLMS_Data> enumData(createEnumeratedData(4));
    const std::unique_ptr<MorivaPart> e(MorivaPartFactory::createFromDlmsData(enumData.get(), &member));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(typeid(*e), typeid(MorivaEnum));
    EXPECT_EQ(dynamic_cast<MorivaEnum&>(*e).getValue(), 4);
    EXPECT_EQ(e->getMember(), &member);

    const std::unique_ptr<DLMS_Data> compact(new DLMS_Data(DLMS_DataTag::kCompactArray));
    EXPECT_EQ(MorivaPartFactory::createFromDlmsData(compact.get(), nullptr), nullptr);
    EXPECT_EQ(MorivaPartFactory::createFromDlmsData(nullptr, nullptr), nullptr);

    const std::unique_ptr<DLMS_Data> structure(new DLMS_Data(DLMS_DataTag::kStructure));
    structure->asStructure()->addElement(createUnsigned16Data(7));
    structure->asStructure()->addElement(visibleData("v"));
    const std::unique_ptr<MorivaPart> s(MorivaPartFactory::createFromDlmsData(structure.get(), nullptr));
    ASSERT_NE(dynamic_cast<MorivaStructure*>(s.get()), nullptr);
    EXPECT_EQ(s->getChildCount(), 2);
    EXPECT_EQ(typeid(*s->findByPath("1")), typeid(MorivaVisibleString));
}

TEST_F(PartStreamTest, CloneTakesKindAndValueButNoMarks)
{
    MorivaUnitENUM unit;
    unit.setValue(27);
    unit.setFlagged(true);
    const std::unique_ptr<MorivaPart> copy(MorivaPartFactory::clone(&unit));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(typeid(*copy), typeid(MorivaEnum));
    EXPECT_EQ(dynamic_cast<MorivaEnum&>(*copy).getValue(), 27);
    EXPECT_EQ(copy->getFlags(), static_cast<DWORD>(MorivaPartFlags::L_MODIFIED));

    const std::unique_ptr<MorivaPart> any(withData<MorivaAny>(createUnsigned8Data(9)));
    const std::unique_ptr<MorivaPart> anyCopy(MorivaPartFactory::clone(any.get()));
    auto* held = dynamic_cast<MorivaUInt8*>(dynamic_cast<MorivaAny&>(*anyCopy).getValuePart());
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, dynamic_cast<MorivaAny&>(*any).getValuePart());
    EXPECT_EQ(held->getValue(), 9);

    MorivaComposite plain;
    EXPECT_EQ(MorivaPartFactory::clone(&plain), nullptr);
}
