/*
 * Feeds the single-value parts with DLMS_Data, text lines and direct setters, and checks the
 * resulting value, text form, flags, DLMS tag and observer hints. The ten numeric kinds run
 * through one parameterized test, whose input data comes from dataOf and whose rows stand in a
 * table at the end of that test. Separate tests then take up the mark counter, narrowing, enum
 * equality and the three string kinds. The last ones cover the any-value, which wraps another part
 * and swaps it according to the data it receives. Data passed to setFromDlmsData stays owned by
 * the test, while toDlmsData hands back an object the test must free.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include "base/StreamReader.h"
#include "base/tests/HintRecorder.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaSimpleTypeDescr.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/tests/PartTestSupport.h"

namespace {

using ::testing::ElementsAre;
using enum MorivaPartFlags::Bits;
using DataPtr = std::unique_ptr<DLMS_Data>;

// The sample is stored as signed 64 bits, so an unsigned 64-bit value has to be written by its bit
// pattern: the UInt64 row has sample -1 and text 18446744073709551615.
struct NumericCase {
    const char* name;
    partCreator create;
    BYTE tag;               // what the part takes and makes
    std::int64_t sample;    // a value that uses the width
    CString text;           // its display text
};

class NumericKinds : public PartTest, public ::testing::WithParamInterface<NumericCase> {};

// Casts v to the width the tag asks for, so a sample out of range is cut without notice. A tag
// outside the switch gives null, which the tests do not expect; a new numeric kind needs its case
// here before it gets a row in the table.
DataPtr dataOf(BYTE tag, std::int64_t v)
{
    switch (tag) {
    case DLMS_DataTag::kBoolean: return DataPtr(createBooleanData(v != 0));
    case DLMS_DataTag::kEnum: return DataPtr(createEnumeratedData(static_cast<BYTE>(v)));
    case DLMS_DataTag::kUnsigned: return DataPtr(createUnsigned8Data(static_cast<std::uint8_t>(v)));
    case DLMS_DataTag::kLongUnsigned: return DataPtr(createUnsigned16Data(static_cast<std::uint16_t>(v)));
    case DLMS_DataTag::kDoubleLongUnsigned: return DataPtr(createUnsigned32Data(static_cast<std::uint32_t>(v)));
    case DLMS_DataTag::kLong64Unsigned: return DataPtr(createUnsigned64Data(static_cast<std::uint64_t>(v)));
    case DLMS_DataTag::kInteger: return DataPtr(createInteger8Data(static_cast<std::int8_t>(v)));
    case DLMS_DataTag::kLong: return DataPtr(createInteger16Data(static_cast<std::int16_t>(v)));
    case DLMS_DataTag::kDoubleLong: return DataPtr(createInteger32Data(static_cast<std::int32_t>(v)));
    case DLMS_DataTag::kLong64: return DataPtr(createInteger64Data(v));
    default: return nullptr;
    }
}

TEST_P(NumericKinds, RoundTripThroughDlmsDataAndRejectOtherKinds)
{
    const NumericCase& c = GetParam();
    std::unique_ptr<MorivaPart> part(c.create(nullptr));
    // The value is read through the MorivaNumValue side and the data goes in through the
    // MorivaPart side of one object. part keeps ownership; num is only a view of it.
    auto* num = dynamic_cast<MorivaNumValue*>(part.get());
    ASSERT_NE(num, nullptr);

    DataPtr in = dataOf(c.tag, c.sample);
    part->setFromDlmsData(in.get());
    EXPECT_EQ(num->getValue64(), c.sample);
    // The argument of getTextValue is the number of leading tabs: 1 turns 255 into a tab followed
    // by 255, and 0 gives the bare text.
    EXPECT_EQ(part->getTextValue(1), "\t" + c.text);
    EXPECT_FALSE(part->hasFlagsDeep(L_UNDEFINED));

    DataPtr out(part->toDlmsData());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->getTag(), c.tag);
    // The copy starts as a fresh part of the same kind, so equality can only come from
    // copyValueFrom, not from shared input.
    std::unique_ptr<MorivaPart> copy(c.create(nullptr));
    copy->copyValueFrom(part.get());
    EXPECT_TRUE(copy->isEqual(part.get()));

    // Every other numeric kind is the wrong kind (but long-unsigned parts
    // also take double-long-unsigned).
    for (BYTE tag : {DLMS_DataTag::kBoolean, DLMS_DataTag::kEnum, DLMS_DataTag::kUnsigned, DLMS_DataTag::kLongUnsigned,
                     DLMS_DataTag::kDoubleLongUnsigned, DLMS_DataTag::kLong64Unsigned, DLMS_DataTag::kInteger,
                     DLMS_DataTag::kLong, DLMS_DataTag::kDoubleLong, DLMS_DataTag::kLong64}) {
        // A UInt16 row skips two tags and tries the other eight; each other row skips just its own
        // and tries nine. The exception runs one way: a UInt32 part must still refuse
        // long-unsigned.
        if (tag == c.tag || (c.tag == DLMS_DataTag::kLongUnsigned && tag == DLMS_DataTag::kDoubleLongUnsigned))
            continue;
        // A new part for each tag, because a flag left by an earlier refusal would hide a kind
        // that was wrongly accepted later.
        std::unique_ptr<MorivaPart> other(c.create(nullptr));
        // The wrong data carries 1, not 0, so that reading 0 afterwards proves the value was not
        // taken over.
        DataPtr wrong = dataOf(tag, 1);
        other->setFromDlmsData(wrong.get());
        EXPECT_TRUE(other->hasFlagsDeep(L_UNDEFINED)) << c.name << " took tag " << int(tag);
        EXPECT_EQ(dynamic_cast<MorivaNumValue*>(other.get())->getValue64(), 0);
    }

    // The loop above worked on its own parts, so this one still holds the sample and the drop to 0
    // is a real change.
    EXPECT_TRUE(part->resetValue());
    EXPECT_EQ(num->getValue64(), 0);
}

// The unsigned samples have their top bit set and the signed ones are negative, so a mix-up of
// signedness shows: 200 read as a signed byte would be -56. The Int64 sample does not fit 32 bits.
// The lambda turns the name into part of the test name, so names must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    All, NumericKinds,
    ::testing::Values(NumericCase{"Bool", &MorivaBool::create, DLMS_DataTag::kBoolean, 1, "1"},
                      NumericCase{"Enum", &MorivaEnum::create, DLMS_DataTag::kEnum, 200, "200"},
                      NumericCase{"UInt8", &MorivaUInt8::create, DLMS_DataTag::kUnsigned, 255, "255"},
                      NumericCase{"UInt16", &MorivaUInt16::create, DLMS_DataTag::kLongUnsigned, 65535, "65535"},
                      NumericCase{"UInt32", &MorivaUInt32::create, DLMS_DataTag::kDoubleLongUnsigned, 4294967295LL,
                                  "4294967295"},
                      NumericCase{"UInt64", &MorivaUInt64::create, DLMS_DataTag::kLong64Unsigned, -1,
                                  "18446744073709551615"},
                      NumericCase{"Int8", &MorivaInt8::create, DLMS_DataTag::kInteger, -128, "-128"},
                      NumericCase{"Int16", &MorivaInt16::create, DLMS_DataTag::kLong, -60, "-60"},
                      NumericCase{"Int32", &MorivaInt32::create, DLMS_DataTag::kDoubleLong, -2147483647LL - 1,
                                  "-2147483648"},
                      NumericCase{"Int64", &MorivaInt64::create, DLMS_DataTag::kLong64, -5000000000LL, "-5000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

// The tool bar's "any marked items?" takes a count of zero for a plain no:
// the count must follow every road a mark comes or goes by.
TEST_F(PartTest, TheMarkedPartsAreCountedAsTheirMarksComeAndGo)
{
    // The counter is shared by the whole process, so the checks compare with the value found here
    // instead of assuming 0.
    const std::int64_t before = MorivaPart::markedParts();
    auto part = std::make_unique<MorivaUInt8>();
    part->setFlagged(true);
    EXPECT_EQ(MorivaPart::markedParts(), before + 1);
    part->setFieldParam(true); // a second mark on the same part
    // L_MODIFIED does not count as a mark: this test leaves it set, yet the count is back at its
    // start once the two real marks are gone.
    part->setOwnFlags(L_MODIFIED, false);
    EXPECT_EQ(MorivaPart::markedParts(), before + 1);
    // Parts are counted, not marks. The field-param mark is still there, so the count stays one up
    // and falls only when that last mark is cleared.
    part->setFlagged(false);
    EXPECT_EQ(MorivaPart::markedParts(), before + 1);
    part->setFieldParam(false);
    EXPECT_EQ(MorivaPart::markedParts(), before);

    // Two mark bits set in one call through the raw flag word must add one, not two. This is a
    // different road from the setters used above.
    part->setOwnFlags(P_FLAG | L_MARKED, false);
    EXPECT_EQ(MorivaPart::markedParts(), before + 1);
    // Destroying a marked part has to take it off the count. Otherwise the count would never
    // return to zero and the quick "no" would be lost.
    part.reset(); // gone with its marks
    EXPECT_EQ(MorivaPart::markedParts(), before);
}

TEST_F(PartTest, NarrowingAndWideningOfNumericKinds)
{
    MorivaUInt16 u16;
    // 65541 is 0x10005. A UInt16 part accepts the wider tag and keeps the low 16 bits, which gives
    // 5; the overflow raises no refusal.
    DataPtr wide(createUnsigned32Data(65536 + 5));
    u16.setFromDlmsData(wide.get());
    EXPECT_EQ(u16.getValue(), 5);

    MorivaInt8 i8;
    // 255 is 0xFF, which a signed byte reads as -1, and getValue64 extends that sign to 64 bits.
    // The unsigned part below keeps 255 from the same input.
    i8.setValue64(255);
    EXPECT_EQ(i8.getValue(), -1);
    EXPECT_EQ(i8.getValue64(), -1);
    MorivaUInt8 u8;
    u8.setValue64(255);
    EXPECT_EQ(u8.getValue64(), 255);

    MorivaBool b;
    // setValue64 folds a nonzero number to 1, but setValue stores the byte as given. Hence 2
    // becomes 1 while 255 stays 255, and two parts that both mean "true" compare as unequal.
    b.setValue64(2);
    EXPECT_EQ(b.getValue(), 1);
    MorivaBool raw;
    raw.setValue(255);
    EXPECT_EQ(raw.getTextValue(0), "255");
    EXPECT_FALSE(raw.isEqual(&b));
}

TEST_F(PartTest, EnumKindsCompareByClass)
{
    MorivaEnum plain;
    MorivaUnitENUM unit;
    MorivaSortEnum sort;
    // The same number goes into each part, so the results below depend on class alone. Equality is
    // not symmetric: the plain enum accepts the sort enum, but the sort enum refuses the plain
    // one, so it matters which side is asked.
    plain.setValue(27);
    unit.setValue(27);
    sort.setValue(27);
    EXPECT_TRUE(plain.isEqual(&unit));
    EXPECT_TRUE(plain.isEqual(&sort));
    EXPECT_FALSE(sort.isEqual(&plain));
    EXPECT_FALSE(unit.isEqual(&sort));
    MorivaUInt8 number;
    number.setValue(27);
    EXPECT_FALSE(plain.isEqual(&number));
}

TEST_F(PartTest, NumericTextFormTakesAnyNumericClassName)
{
    struct Case {
        const char* line;
        partCreator create;
        std::int64_t value;
    };
    // The part's own width decides, not the class named in the line: -1 under DLMS_Integer8 lands
    // in a UInt8 part as 255, and 0x1F is read as hex, giving 31. Even the non-numeric class in
    // the last row does not keep the 9 from being stored.
    for (const Case& c : {Case{"class DLMS_Boolean 5", &MorivaUInt32::create, 5},
                          Case{"class DLMS_Integer8 -1", &MorivaUInt8::create, 255},
                          Case{"class DLMS_Unsigned16 0x1F", &MorivaInt16::create, 31},
                          Case{"class DLMS_OctetString 9", &MorivaUInt8::create, 9}}) {
        std::unique_ptr<MorivaPart> part(c.create(nullptr));
        StreamReader reader{CString(c.line)};
        part->setTextValue(reader);
        EXPECT_EQ(dynamic_cast<MorivaNumValue*>(part.get())->getValue64(), c.value) << c.line;
    }
}

TEST_F(PartTest, OctetStringModesFollowTheData)
{
    MorivaOctetString part;
    HintRecorder r;
    part.attach(static_cast<Observer*>(&r), nullptr);
    DataPtr visible(createVisibleStringData(DLMS_VisibleString(ByteArray{'a', 'b', 'c'})));
    part.setFromDlmsData(visible.get());
    EXPECT_TRUE(part.isVisibleMode());
    // The text form is hex in visible mode too: 'a', 'b', 'c' are 0x61, 0x62, 0x63. The mode shows
    // up in the tag of the outgoing data instead.
    EXPECT_EQ(part.getTextValue(0), "\"616263\"");
    DataPtr out(part.toDlmsData());
    EXPECT_EQ(out->getTag(), DLMS_DataTag::kVisibleString);

    r.events.clear();
    DataPtr octets(createOctetStringData(DLMS_OctetString(ByteArray{'a', 'b', 'c'})));
    part.setFromDlmsData(octets.get());
    EXPECT_FALSE(part.isVisibleMode()); // the mode changes even for equal bytes
    // Hints follow the bytes, and these are equal, so an observer is not told about the change of
    // mode.
    EXPECT_TRUE(r.events.empty());
    out.reset(part.toDlmsData());
    EXPECT_EQ(out->getTag(), DLMS_DataTag::kOctetString);

    DataPtr number(createUnsigned8Data(1));
    // Refused data flags the part as undefined but leaves the old bytes in place, so the flag has
    // to be checked before the value is relied on.
    part.setFromDlmsData(number.get());
    EXPECT_TRUE(part.hasFlagsDeep(L_UNDEFINED));
    EXPECT_EQ(part.getValue(), (ByteArray{'a', 'b', 'c'}));
}

TEST_F(PartTest, OctetStringTextForms)
{
    struct Case {
        const char* line;
        ByteArray bytes;
        bool visible;
    };
    // Octet text is pairs of hex digits in either case. Three digits make no whole number of
    // bytes, and the result is empty rather than the one complete pair. Visible text is taken
    // character by character, with the backslash removed from an escaped quote.
    for (const Case& c : {Case{"class DLMS_OctetString \"0A0b\"", {0x0A, 0x0B}, false},
                          Case{"class DLMS_OctetString \"ABC\"", {}, false},
                          Case{"class DLMS_OctetString \"\"", {}, false},
                          Case{"class DLMS_VisibleString \"a\\\"b\"", {'a', '"', 'b'}, true}}) {
        MorivaOctetString part;
        // Starts from one byte in octet mode, so an empty result shows that the old value was
        // really replaced.
        part.setValue({1});
        StreamReader reader{CString(c.line)};
        part.setTextValue(reader);
        EXPECT_EQ(part.getValue(), c.bytes) << c.line;
        EXPECT_EQ(part.isVisibleMode(), c.visible) << c.line;
    }
}

TEST_F(PartTest, VisibleStringTakesOnlyVisibleStrings)
{
    MorivaVisibleString part;
    part.setValue("Meter");
    HintRecorder r;
    part.attach(static_cast<Observer*>(&r), nullptr);
    DataPtr octets(createOctetStringData(DLMS_OctetString(ByteArray{'x'})));
    part.setFromDlmsData(octets.get());
    // The same refusal a second time is silent: two calls give one pair of hints, because the part
    // is already in the refused state.
    part.setFromDlmsData(octets.get());
    EXPECT_EQ(part.getValue(), "Meter");
    EXPECT_THAT(r.ids(), ElementsAre(HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));

    DataPtr text(createVisibleStringData(DLMS_VisibleString(ByteArray{'m', 'E'})));
    part.setFromDlmsData(text.get());
    EXPECT_EQ(part.getTextValue(2), "\t\t\"mE\"");
    // Comparison is case-sensitive, so "mE" and "ME" differ.
    MorivaVisibleString upper;
    upper.setValue("ME");
    EXPECT_FALSE(part.isEqual(&upper));
    DataPtr out(part.toDlmsData());
    EXPECT_EQ(out->asVisibleString()->getBytes(), (ByteArray{'m', 'E'}));

    // The quotes hold the blank inside the value; the reader does not split it into two tokens.
    StreamReader reader{CString("class DLMS_VisibleString \"two words\"")};
    part.setTextValue(reader);
    EXPECT_EQ(part.getValue(), "two words");
}

TEST_F(PartTest, BitStringBitsAndReset)
{
    DLMS_BitString bits(3);
    bits.setBit(0);
    bits.setBit(2);
    DataPtr data(createBitStringData(bits));
    MorivaBitString part;
    part.setFromDlmsData(data.get());
    EXPECT_EQ(part.getBitCount(), 3);
    EXPECT_EQ(part.getTextValue(0), "101");
    DataPtr out(part.toDlmsData());
    ASSERT_NE(out->asBitString(), nullptr);
    EXPECT_EQ(out->asBitString()->getBitCount(), 3);

    // Loading the data may leave L_MODIFIED set. It is cleared here so that the zero flag word
    // below speaks for setBit alone.
    part.clearOwnFlags(L_MODIFIED, false);
    HintRecorder r;
    part.attach(static_cast<Observer*>(&r), nullptr);
    // Setting a bit that is already set sends nothing, so the single pair of hints belongs to bit
    // 1.
    part.setBit(0); // already set
    part.setBit(1);
    EXPECT_THAT(r.ids(), ElementsAre(HINT_VALUE_CHANGED, HINT_VALUE_CHANGED_AFTER));
    EXPECT_EQ(part.getFlags(), 0u); // single bits do not mark the part

    r.events.clear();
    // Bits 0, 1 and 2 are set by now, and the reset clears them one by one: 3 bits times 2 hints
    // is 6. The length of three bits survives.
    EXPECT_TRUE(part.resetValue());
    EXPECT_EQ(r.events.size(), 6u); // three set bits, two hints each
    EXPECT_EQ(part.getTextValue(0), "000");

    // Text replaces the length as well as the bits: three bits become four.
    StreamReader reader{CString("class DLMS_BitString \"0110\"")};
    part.setTextValue(reader);
    EXPECT_EQ(part.getTextValue(0), "0110");
}

TEST_F(PartTest, AnyValueStandsForItsHeldPart)
{
    // A new any-value is not empty. It holds an Int32 part with -1 that is already flagged as
    // modified.
    MorivaAny any;
    auto* held = dynamic_cast<MorivaInt32*>(any.getValuePart());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getValue(), -1);
    EXPECT_EQ(held->getFlags(), static_cast<DWORD>(L_MODIFIED));
    EXPECT_EQ(any.getTypeText(), "class MorivaAny ");

    HintRecorder r;
    any.attach(static_cast<Observer*>(&r), nullptr);
    any.setTouched(true);
    auto* octets = new MorivaOctetString;
    // The any-value takes ownership of the part, so the test does not delete it and must not put
    // it on the stack.
    any.setValuePart(octets);
    EXPECT_EQ(any.getValuePart(), octets);
    EXPECT_TRUE(octets->hasOwnFlags(P_ASWDEFINED));
    EXPECT_THAT(r.ids(), ElementsAre(-1)); // the new part's plain notification, relayed

    r.events.clear();
    // One change sends two hints, and each arrives under two subjects, the any-value and the held
    // part, which makes four events. An observer attached to the any-value therefore hears its
    // content change without attaching to the held part.
    octets->setValue({0x12});
    ASSERT_EQ(r.events.size(), 4u);
    EXPECT_EQ(r.events[1], std::make_pair(static_cast<AdvSubject*>(&any), HINT_VALUE_CHANGED));
    EXPECT_EQ(r.events.back(), std::make_pair(static_cast<AdvSubject*>(octets), HINT_VALUE_CHANGED_AFTER));
    EXPECT_EQ(any.getTextValue(0), "\"12\"");
    int counter = 0;
    // A lookup on the any-value lands on the held part, never on the wrapper.
    EXPECT_EQ(any.findByIndex(0, counter), octets);
    EXPECT_EQ(any.findByPath(""), octets);

    MorivaAny other;
    auto* same = new MorivaOctetString;
    same->setValue({0x12});
    other.setValuePart(same);
    EXPECT_TRUE(any.isEqual(&other));
    // Two any-values compare by what they hold, but a bare part with the same bytes is not equal
    // to the wrapper.
    EXPECT_FALSE(any.isEqual(same));

    // Without a held part the text is empty and there is no data to send. Such an any-value is not
    // even equal to itself, so isEqual cannot serve as an identity check.
    any.setValuePart(nullptr);
    EXPECT_EQ(any.getValuePart(), nullptr);
    EXPECT_EQ(any.getTextValue(0), "");
    EXPECT_TRUE(any.resetValue());
    EXPECT_FALSE(any.isEqual(&any));
    EXPECT_EQ(any.toDlmsData(), nullptr);
}

TEST_F(PartTest, WrongClassNameInTextReportsToTheMember)
{
    struct Case {
        partCreator create;
        const char* line;
        const char* status;
    };
    // The status names the expected kind first and the class found in the line after the dash. The
    // last row stays without a status because DLMS_Enumerated is numeric, and a numeric part takes
    // such names.
    for (const Case& c :
         {Case{&MorivaUInt8::create, "class DLMS_OctetString 9", "Wrong Type: expected DLMS_NumValue - DLMS_OctetString"},
          Case{&MorivaVisibleString::create, "class DLMS_Unsigned8 x", "Wrong Type: expected DLMS_VisibleString - DLMS_Unsigned8"},
          Case{&MorivaOctetString::create, "class DLMS_Integer8 01", "Wrong Type: expected DLMS_OctetString - DLMS_Integer8"},
          Case{&MorivaUInt8::create, "class DLMS_Enumerated 9", ""}}) {
        MorivaAttribute attribute;
        std::unique_ptr<MorivaPart> part(c.create(nullptr));
        // The part reports to its member, so the link must be set before the text is read. The
        // attribute is declared first and thus outlives the part that points to it.
        part->setMember(&attribute);
        StreamReader reader{CString(c.line)};
        part->setTextValue(reader);
        EXPECT_EQ(attribute.getStatusText(), c.status) << c.line;
    }
}

TEST_F(PartTest, AnyValueTakesItsKindFromTheData)
{
    MorivaAny any;
    // The flag is set before the data arrives, since it is the part made for that data that has to
    // inherit it.
    any.setOwnFlags(P_FLAG, false);
    DataPtr data(createUnsigned16Data(300));
    any.setFromDlmsData(data.get());
    auto* held = dynamic_cast<MorivaUInt16*>(any.getValuePart());
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->getValue(), 300);
    EXPECT_TRUE(held->hasOwnFlags(P_FLAG)); // the any-value's flag word goes along
    DataPtr out(any.toDlmsData());
    EXPECT_EQ(out->getTag(), DLMS_DataTag::kLongUnsigned);

    // No part is made for this tag, so the previous UInt16 part is dropped instead of being left
    // with a stale 300.
    DataPtr none(new DLMS_Data(DLMS_DataTag::kCompactArray));
    any.setFromDlmsData(none.get());
    EXPECT_EQ(any.getValuePart(), nullptr);
    EXPECT_EQ(any.getTextValue(0), "");
    EXPECT_TRUE(any.resetValue());
}

// Views bind to the held part: a value of the same kind must not take it
// away from under them; another kind replaces it.
TEST_F(PartTest, AnyValueKeepsItsHeldPartForAValueOfTheSameKind)
{
    MorivaAny any;
    DataPtr first(createUnsigned16Data(300));
    any.setFromDlmsData(first.get());
    MorivaPart* held = any.getValuePart();
    ASSERT_NE(held, nullptr);
    // This bit is put on the held part directly, so it would be missing if the part were quietly
    // rebuilt for the next value.
    held->setOwnFlags(0x10000, false);

    DataPtr second(createUnsigned16Data(301));
    any.setFromDlmsData(second.get());
    // Compares addresses, not values: 301 must arrive in the very object that held 300.
    ASSERT_EQ(any.getValuePart(), held);
    EXPECT_EQ(dynamic_cast<MorivaUInt16*>(held)->getValue(), 301);
    EXPECT_TRUE(held->hasOwnFlags(0x10000)); // the mark set on it stays

    // A 32-bit value needs another kind of part. The old pointer is not used after this call,
    // because its part has been replaced.
    DataPtr other(createUnsigned32Data(7));
    any.setFromDlmsData(other.get());
    auto* replaced = dynamic_cast<MorivaUInt32*>(any.getValuePart());
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->getValue(), 7u);
}

} // namespace
