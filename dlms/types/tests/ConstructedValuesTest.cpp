#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_BooleanDefaultDescription.h"
#include "dlms/types/DLMS_Choice.h"
#include "dlms/types/DLMS_EnumeratedDefault.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_OptionalRef.h"
#include "dlms/types/DLMS_Sequence.h"
#include "dlms/types/DLMS_SequenceOf.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::encode;
using valuetest::hexOf;

// A recursive A-XDR choice shaped like the Data choice: arrays and
// structures of itself and a few integers.
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_dataDescription;
DLMS_Object* createTestData();

const DLMS_ChoiceDescription* dataDescription()
{
    return s_dataDescription.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(1, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createTestData, "array")));
        d->addAlternative(2,
                          new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&createTestData, "structure")));
        d->addAlternative(15, new DLMS_TypeDescription(&DLMS_Integer8::create, "integer"));
        d->addAlternative(17, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "unsigned"));
        d->addAlternative(18, new DLMS_TypeDescription(&DLMS_Unsigned16::create, "long_unsigned"));
    });
}

DLMS_Object* createTestData()
{
    return dataDescription()->create();
}

// A sequence with a tagged mandatory component, an optional, an enumerated
// with default and a sequence-of.
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_sequenceDescription;
WORD s_versionIndex, s_qualityIndex, s_modeIndex, s_itemsIndex;

const DLMS_SequenceDescription* sequenceDescription()
{
    return s_sequenceDescription.get([](DLMS_SequenceDescription* d) {
        s_versionIndex = d->addElement(true, 3, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "version"));
        s_qualityIndex = d->addElement(
            false, 0, new DLMS_OptionalDescription(new DLMS_TypeDescription(&DLMS_Integer8::create, "quality")));
        s_modeIndex = d->addElement(false, 0, new DLMS_EnumeratedDefaultDescription(0, nullptr, "mode"));
        s_itemsIndex = d->addElement(
            false, 0,
            new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&DLMS_Unsigned16::create), "items"));
    });
}

// BER pieces of the association PDUs.
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_berConstructed;
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_berPrimitive;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_berSequence;

const DLMS_ChoiceDescription* berConstructedChoice()
{
    return s_berConstructed.get([] { return new DLMS_ChoiceDescription(DLMS_ENCODING_BER, true); },
                                [](DLMS_ChoiceDescription* d) {
                                    d->addAlternative(1, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "",
                                                                                  DLMS_ENCODING_BER));
                                });
}

const DLMS_ChoiceDescription* berPrimitiveChoice()
{
    return s_berPrimitive.get([] { return new DLMS_ChoiceDescription(DLMS_ENCODING_BER, false); },
                              [](DLMS_ChoiceDescription* d) {
                                  d->addAlternative(2, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "",
                                                                                DLMS_ENCODING_BER));
                              });
}

// [30] explicit, then [2] implicit with a length.
const DLMS_SequenceDescription* berSequence()
{
    return s_berSequence.get([](DLMS_SequenceDescription* d) {
        d->setEncoding(DLMS_ENCODING_BER);
        d->addElement(true, 30, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "user", DLMS_ENCODING_BER),
                      DLMS_ENCODING_BER, true);
        d->addElement(true, 2, new DLMS_TypeDescription(&DLMS_Unsigned8::create, "second", DLMS_ENCODING_BER),
                      DLMS_ENCODING_BER, false, true, false);
    });
}

struct DecodedValue {
    std::unique_ptr<DLMS_Object> object;
    DLMS_ResultCode result;
    std::size_t consumed;
};

DecodedValue decodeValue(const std::function<DLMS_Object*()>& make, const ByteArray& bytes)
{
    AXDR_Message message(bytes);
    AXDR_MessageReader reader(message);
    DecodedValue d{std::unique_ptr<DLMS_Object>(make()), 0, 0};
    d.result = d.object->load(reader);
    d.consumed = reader.getPosition();
    return d;
}

std::function<DLMS_Object*()> makeData = [] { return createTestData(); };
std::function<DLMS_Object*()> makeSequence = [] { return sequenceDescription()->create(); };

// A-XDR octets of valid values.
struct ValueVector {
    const char* what;
    std::function<DLMS_Object*()> make;
    const char* octets;
};

const ValueVector& vectorAt(int i);
constexpr int kVectorCount = 6;
const ValueVector& vectorAt(int i)
{
    static const ValueVector vectors[kVectorCount] = {
        {"unsigned", makeData, "11 05"},
        {"long unsigned", makeData, "12 12 34"},
        {"array of two", makeData, "01 02 11 01 11 02"},
        {"structure in array", makeData, "01 01 02 02 0F FE 12 00 2A"},
        {"empty array", makeData, "01 00"},
        {"sequence", makeSequence, "06 01 71 01 03 02 00 01 00 02"},
    };
    return vectors[i];
}

TEST(ConstructedValues, VectorsRoundTripAndSize)
{
    for (int i = 0; i < kVectorCount; ++i) {
        const ValueVector& v = vectorAt(i);
        const ByteArray bytes = bytesOf(v.octets);
        DecodedValue d = decodeValue(v.make, bytes);
        EXPECT_EQ(d.result, 0) << v.what;
        EXPECT_EQ(d.consumed, bytes.size()) << v.what;
        EXPECT_EQ(encode(*d.object), hexOf(bytes)) << v.what;
        EXPECT_EQ(d.object->getSize(), static_cast<int>(bytes.size())) << v.what;
    }
}

TEST(ConstructedValues, EveryCutVectorIsAWrongEncoding)
{
    for (int i = 0; i < kVectorCount; ++i) {
        const ValueVector& v = vectorAt(i);
        const ByteArray bytes = bytesOf(v.octets);
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            DecodedValue d = decodeValue(v.make, ByteArray(bytes.begin(), bytes.begin() + cut));
            EXPECT_EQ(d.result, DLMS_RESULT_WRONG_ENCODING) << v.what << " cut at " << cut;
            EXPECT_LE(d.consumed, cut);
        }
    }
}

std::string nestedArrayHex(int depth)
{
    std::string hex;
    for (int i = 0; i < depth; ++i)
        hex += "0101";
    return hex + "1105";
}

TEST(ConstructedValues, NestingDepthIsLimited)
{
    EXPECT_EQ(decodeValue(makeData, bytesOf(nestedArrayHex(AXDR_MessageReader::kMaxNesting))).result, 0);
    EXPECT_EQ(decodeValue(makeData, bytesOf(nestedArrayHex(AXDR_MessageReader::kMaxNesting + 1))).result,
              DLMS_RESULT_WRONG_ENCODING);
    // A hostile reply nested far deeper ends as quickly.
    EXPECT_EQ(decodeValue(makeData, bytesOf(nestedArrayHex(200000))).result, DLMS_RESULT_WRONG_ENCODING);
    // Siblings do not add up: only the depth counts.
    std::string wide = "01 10";
    for (int i = 0; i < 16; ++i)
        wide += nestedArrayHex(40);
    EXPECT_EQ(decodeValue(makeData, bytesOf(wide)).result, 0);
}

TEST(ConstructedValues, ForgedCountsFailBeforeAllocating)
{
    for (const char* octets : {"01 84 FF FF FF FF 11 05", "01 82 FF FF 11 05", "01 03 11 05 11"}) {
        DecodedValue d = decodeValue(makeData, bytesOf(octets));
        EXPECT_EQ(d.result, DLMS_RESULT_WRONG_ENCODING) << octets;
    }
}

TEST(DlmsChoice, AxdrEncodeDecode)
{
    DLMS_Choice choice(dataDescription());
    EXPECT_EQ(choice.getSize(), 1);
    EXPECT_EQ(encode(choice), "");
    EXPECT_EQ(choice.select(17, new DLMS_Unsigned8(5)), 0);
    EXPECT_EQ(encode(choice), "11 05");
    EXPECT_EQ(choice.getSize(), 2);

    DecodedValue d = decodeValue(makeData, bytesOf("11 05"));
    auto* decoded = static_cast<DLMS_Choice*>(d.object.get());
    EXPECT_EQ(decoded->getTag(), 17);
    auto* value = dynamic_cast<DLMS_Unsigned8*>(decoded->getValue());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->getValue(), 5);
}

TEST(DlmsChoice, SelectionRules)
{
    DLMS_Choice choice(dataDescription());
    DLMS_Integer8 wrongClass;
    EXPECT_EQ(choice.select(17, &wrongClass), DLMS_RESULT_INVALID_CHOICE); // caller keeps it
    EXPECT_EQ(choice.getValue(), nullptr);
    EXPECT_EQ(choice.select(7), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(choice.getTag(), 7);
    EXPECT_EQ(choice.select(18), 0);
    DLMS_Object* held = choice.getValue();
    ASSERT_TRUE(dynamic_cast<DLMS_Unsigned16*>(held));
    EXPECT_EQ(choice.select(17), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(choice.getValue(), held);
    EXPECT_EQ(choice.getTag(), 18);

    std::unique_ptr<DLMS_Object> taken(choice.takeValue());
    EXPECT_EQ(taken.get(), held);
    EXPECT_EQ(choice.getValue(), nullptr);
    EXPECT_EQ(choice.getTag(), 18);
    EXPECT_EQ(choice.select(17), 0); // a released choice selects again

    DLMS_Choice orphan(nullptr);
    EXPECT_EQ(orphan.select(1), DLMS_RESULT_MISSING_DESCRIPTION);
    AXDR_Message message(bytesOf("01 00"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(orphan.load(reader), DLMS_RESULT_INVALID_CHOICE);
}

TEST(DlmsChoice, DecodingErrors)
{
    DecodedValue unknown = decodeValue(makeData, bytesOf("07 00"));
    EXPECT_EQ(unknown.result, DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(unknown.consumed, 1u);
    EXPECT_EQ(static_cast<DLMS_Choice*>(unknown.object.get())->getValue(), nullptr);

    // An inner invalid choice stops the array and is passed on.
    EXPECT_EQ(decodeValue(makeData, bytesOf("01 02 11 01 07 00")).result, DLMS_RESULT_INVALID_CHOICE);

    // A held value decodes whatever the tag octet says.
    DLMS_Choice choice(dataDescription());
    choice.select(17);
    AXDR_Message message(bytesOf("12 00 05"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(choice.load(reader), 0);
    EXPECT_EQ(choice.getTag(), 17);
    EXPECT_EQ(static_cast<DLMS_Unsigned8*>(choice.getValue())->getValue(), 0);
    EXPECT_EQ(reader.getPosition(), 2u);
}

TEST(DlmsChoice, BerTags)
{
    DLMS_Choice constructed(berConstructedChoice());
    ASSERT_EQ(constructed.select(1), 0);
    EXPECT_EQ(constructed.getValue()->getEncoding(), DLMS_ENCODING_BER);
    EXPECT_EQ(encode(constructed), "A1 03 02 01 00");
    EXPECT_EQ(constructed.getSize(), 5);

    DecodedValue d = decodeValue([] { return berConstructedChoice()->create(); }, bytesOf("A1 03 02 01 07"));
    EXPECT_EQ(d.result, 0);
    auto* choice = static_cast<DLMS_Choice*>(d.object.get());
    EXPECT_EQ(choice->getTag(), 1);
    EXPECT_EQ(static_cast<DLMS_Unsigned8*>(choice->getValue())->getValue(), 7);

    DLMS_Choice primitive(berPrimitiveChoice());
    ASSERT_EQ(primitive.select(2), 0);
    EXPECT_EQ(encode(primitive), "82 02 01 00");
    EXPECT_EQ(primitive.getSize(), 4);
    DecodedValue p = decodeValue([] { return berPrimitiveChoice()->create(); }, bytesOf("82 02 01 09"));
    EXPECT_EQ(p.result, 0);
    EXPECT_EQ(encode(*p.object), "82 02 01 09");
}

TEST(DlmsChoice, TraceTexts)
{
    DLMS_Choice choice(dataDescription());
    EXPECT_EQ(choice.getTraceText("", 0, "", false, 0), "  [0]   No Choice \n");
    choice.select(17, new DLMS_Unsigned8(5));
    EXPECT_EQ(choice.getTraceText("", 0, "", false, 0),
              "  [17]    {** unsigned ** }\n"
              "   Unsigned8 = 5   (0x05)\n");
    EXPECT_EQ(choice.getTraceText("", 0, "", true, 0),
              "0,2|0,0|2,4$  [17]    {** unsigned ** }\n"
              "0,0|0,0|2,2$   Unsigned8 = 5   (0x05)\n");
    EXPECT_EQ(choice.getTypeValueText(0), "Choice");

    choice.setTraceAlternative(false); // one dump only
    EXPECT_EQ(choice.getTraceText("", 0, "", false, 0), "  [17]    {** unsigned ** }\n");
    EXPECT_EQ(choice.getTraceText("", 0, "", false, 0),
              "  [17]    {** unsigned ** }\n"
              "   Unsigned8 = 5   (0x05)\n");

    choice.setShowAlternativeType(true);
    EXPECT_EQ(choice.getTypeValueText(1), "   Unsigned8");
    EXPECT_EQ(choice.getTraceText("   ", 0, "", false, 0), "   [17] Unsigned8 = 5   (0x05)\n");
}

TEST(DlmsSequenceOf, CountsElementsAndOwnership)
{
    const auto* description = static_cast<const DLMS_SequenceOfDescription*>(dataDescription()->getAlternative(1));
    DLMS_SequenceOf list(description);
    DLMS_Unsigned8 wrongClass;
    EXPECT_FALSE(list.addElement(&wrongClass));
    EXPECT_FALSE(list.addElement(nullptr));
    for (int i = 0; i < 300; ++i) {
        auto* element = static_cast<DLMS_Choice*>(createTestData());
        element->select(17);
        ASSERT_TRUE(list.addElement(element));
    }
    const std::string octets = encode(list);
    EXPECT_EQ(octets.substr(0, 8), "82 01 2C");
    EXPECT_EQ(list.getSize(), 3 + 300 * 2);
    EXPECT_EQ(list.getElement(300), nullptr);
    EXPECT_EQ(list.getElement(-1), nullptr);

    std::unique_ptr<DLMS_Object> removed(list.removeElement(0));
    EXPECT_TRUE(removed);
    EXPECT_EQ(list.getElementCount(), 299);
    EXPECT_EQ(list.removeElement(299), nullptr);

    std::unique_ptr<TNewListIterator<DLMS_Object>> it(list.createNewIterator());
    int seen = 0;
    for (; !it->isDone(); it->next())
        seen += it->current() ? 1 : 0;
    EXPECT_EQ(seen, 299);

    // Decoded elements follow those held; a count of 0 adds nothing.
    AXDR_Message message(bytesOf("01 11 09 00"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(list.load(reader), 0);
    EXPECT_EQ(list.getElementCount(), 300);
    EXPECT_EQ(list.load(reader), 0);
    EXPECT_EQ(list.getElementCount(), 300);
}

TEST(DlmsSequenceOf, FailedElementIsNotAdded)
{
    const auto* description = static_cast<const DLMS_SequenceOfDescription*>(dataDescription()->getAlternative(1));
    DLMS_SequenceOf list(description);
    AXDR_Message message(bytesOf("03 11 01 11 02 07"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(list.load(reader), DLMS_RESULT_INVALID_CHOICE);
    EXPECT_EQ(list.getElementCount(), 2);
}

TEST(DlmsSequenceOf, TraceNumbersTheElements)
{
    DecodedValue d = decodeValue(makeData, bytesOf("01 02 11 01 11 02"));
    auto* list = static_cast<DLMS_SequenceOf*>(static_cast<DLMS_Choice*>(d.object.get())->getValue());
    EXPECT_EQ(list->getTraceText("", 0, "", false, 0),
              "SequenceOf 2 Element(s)\n"
              "   0:   [17]    {** unsigned ** }\n"
              "      Unsigned8 = 1   (0x01)\n"
              "   1:   [17]    {** unsigned ** }\n"
              "      Unsigned8 = 2   (0x02)\n");
    EXPECT_EQ(list->getTraceText("", 0, "values", true, 2),
              "0,0|2,2|4,8$SequenceOf 2 Element(s)    {** values ** }\n"
              "4,2|0,0|6,4$   0:   [17]    {** unsigned ** }\n"
              "0,0|0,0|6,2$      Unsigned8 = 1   (0x01)\n"
              "8,2|0,0|10,4$   1:   [17]    {** unsigned ** }\n"
              "0,0|0,0|10,2$      Unsigned8 = 2   (0x02)\n");
}

TEST(DlmsSequence, ComponentsThroughTheIndices)
{
    DecodedValue d = decodeValue(makeSequence, bytesOf("06 01 71 01 03 02 00 01 00 02"));
    ASSERT_EQ(d.result, 0);
    auto* sequence = static_cast<DLMS_Sequence*>(d.object.get());
    EXPECT_EQ(sequence->getElementCount(), 4);
    EXPECT_EQ(sequence->getElement(4), nullptr);
    EXPECT_EQ(static_cast<DLMS_Unsigned8*>(sequence->getElementValue(s_versionIndex))->getValue(), 6);
    DLMS_OptionalRef<DLMS_Integer8> quality(
        static_cast<DLMS_Optional*>(sequence->getElementValue(s_qualityIndex)));
    ASSERT_TRUE(quality.isPresent());
    EXPECT_EQ(quality->getValue(), 113);
    EXPECT_EQ(static_cast<DLMS_EnumeratedDefault*>(sequence->getElementValue(s_modeIndex))->getValue(), 3);
    EXPECT_EQ(sequence->findElement("items"), sequence->getElement(s_itemsIndex));
    EXPECT_EQ(sequence->findElement("Items"), nullptr);

    EXPECT_EQ(sequence->getTraceText("", 0, "", false, 0),
              "Sequence\n"
              "   [3] Unsigned8 = 6   (0x06)    {** version ** }\n"
              "   Optional   Flag: true      Integer8 = 113   (0x71)    {** quality ** }\n"
              "\n"
              "   EnumeratedDefault = 3 NonDefaultValue    {** mode ** }\n"
              "   SequenceOf 2 Element(s)    {** items ** }\n"
              "      0: Unsigned16 = 1   (0x0001)\n"
              "      1: Unsigned16 = 2   (0x0002)\n");

    // A fresh sequence: A-XDR elements are written, not traced, until present.
    std::unique_ptr<DLMS_Object> fresh(sequenceDescription()->create());
    EXPECT_EQ(encode(*fresh), "00 00 00 00");
    EXPECT_EQ(fresh->getTraceText("", 0, "", false, 0), "Sequence\n");

    DLMS_OptionalRef<DLMS_Integer8> missing;
    EXPECT_FALSE(missing.isPresent());
    EXPECT_EQ(missing.getValue(), nullptr);
    missing.setPresent(true);
}

TEST(DlmsSequence, ReleaseAndRebuild)
{
    const DLMS_SequenceDescription* first = sequenceDescription();
    ASSERT_EQ(s_sequenceDescription.peek(), first);
    s_sequenceDescription.release();
    EXPECT_EQ(s_sequenceDescription.peek(), nullptr);
    std::unique_ptr<DLMS_Object> rebuilt(sequenceDescription()->create());
    EXPECT_NE(s_sequenceDescription.peek(), nullptr);
    EXPECT_EQ(static_cast<DLMS_Sequence*>(rebuilt.get())->getElementCount(), 4);
}

TEST(DlmsSequenceElement, BerTagsAndAbsence)
{
    std::unique_ptr<DLMS_Object> object(berSequence()->create());
    auto* sequence = static_cast<DLMS_Sequence*>(object.get());
    EXPECT_EQ(encode(*sequence), ""); // absent components write nothing
    EXPECT_EQ(sequence->getSize(), 0);
    DLMS_SequenceElement* user = sequence->getElement(0);
    user->setPresent(true);
    static_cast<DLMS_Unsigned8*>(user->getValue())->setValue(5);
    EXPECT_EQ(encode(*sequence), "BE 03 02 01 05");
    EXPECT_EQ(sequence->getSize(), 5);
    sequence->getElement(1)->setPresent(true);
    EXPECT_EQ(encode(*sequence), "BE 03 02 01 05 82 03 02 01 00");
    EXPECT_EQ(sequence->getSize(), 10);

    DecodedValue both = decodeValue([] { return berSequence()->create(); }, bytesOf("BE 03 02 01 05 82 03 02 01 09"));
    EXPECT_EQ(both.result, 0);
    EXPECT_EQ(encode(*both.object), "BE 03 02 01 05 82 03 02 01 09");

    // A tag that does not match takes nothing; at the end the rest is absent.
    DecodedValue second = decodeValue([] { return berSequence()->create(); }, bytesOf("82 03 02 01 09"));
    EXPECT_EQ(second.result, 0);
    EXPECT_EQ(second.consumed, 5u);
    auto* s = static_cast<DLMS_Sequence*>(second.object.get());
    EXPECT_FALSE(s->getElement(0)->isPresent());
    EXPECT_TRUE(s->getElement(1)->isPresent());

    DecodedValue foreign = decodeValue([] { return berSequence()->create(); }, bytesOf("A0 01"));
    EXPECT_EQ(foreign.result, 0);
    EXPECT_EQ(foreign.consumed, 0u);

    DecodedValue cut = decodeValue([] { return berSequence()->create(); }, bytesOf("BE 03 02 01"));
    EXPECT_EQ(cut.result, DLMS_RESULT_WRONG_ENCODING);
}

TEST(DlmsSequenceElement, LongBerComponentsGetALongLength)
{
    DLMS_SequenceDescription description;
    description.setEncoding(DLMS_ENCODING_BER);
    description.addElement(true, 0,
                           new DLMS_SequenceOfDescription(new DLMS_TypeDescription(&DLMS_Unsigned8::create)),
                           DLMS_ENCODING_BER, true);
    std::unique_ptr<DLMS_Object> object(description.create());
    auto* element = static_cast<DLMS_Sequence*>(object.get())->getElement(0);
    element->setPresent(true);
    auto* list = static_cast<DLMS_SequenceOf*>(element->getValue());
    for (int i = 0; i < 200; ++i)
        list->addElement(new DLMS_Unsigned8(static_cast<BYTE>(i)));
    AXDR_Message message;
    object->appendAXDRMessage(message);
    ASSERT_EQ(static_cast<int>(message.getLength()), object->getSize());
    EXPECT_EQ(hexOf(ByteArray(message.getBuffer().begin(), message.getBuffer().begin() + 5)), "A0 81 CA 81 C8");

    AXDR_MessageReader reader(message);
    std::unique_ptr<DLMS_Object> again(description.create());
    EXPECT_EQ(again->load(reader), 0);
    EXPECT_FALSE(reader.hasMoreData());
    EXPECT_EQ(again->getSize(), object->getSize());
}

TEST(DlmsSequenceElement, TraceTexts)
{
    std::unique_ptr<DLMS_Object> object(berSequence()->create());
    auto* sequence = static_cast<DLMS_Sequence*>(object.get());
    DLMS_SequenceElement* user = sequence->getElement(0);
    user->setPresent(true);
    static_cast<DLMS_Unsigned8*>(user->getValue())->setValue(5);
    EXPECT_EQ(user->getTraceText("", 1, "user", true, 0),
              "0,2|2,2|4,6$   [30] user\n"
              "4,2|6,2|8,2$      Unsigned8 = 5   (0x05)\n");
    EXPECT_EQ(user->getTraceText("", 1, "user", false, 0), "   [30] Unsigned8 = 5   (0x05)    {** user ** }\n");
    EXPECT_EQ(sequence->getElement(1)->getTraceText("> ", 1, "second", true, 0), "> ");
    EXPECT_EQ(sequence->getElement(1)->getTagPosition(), -1);
}

TEST(DlmsOptional, PresenceOctet)
{
    DLMS_OptionalDescription description(new DLMS_TypeDescription(&DLMS_Integer8::create, "quality"));
    EXPECT_EQ(description.getName(), "quality");
    std::unique_ptr<DLMS_Object> object(description.create());
    auto* optional = static_cast<DLMS_Optional*>(object.get());
    ASSERT_TRUE(optional->getValue());
    EXPECT_EQ(encode(*optional), "00");
    EXPECT_EQ(optional->getSize(), 1);
    EXPECT_EQ(optional->getTraceText("", 1, "quality", true, 4),
              "4,2|0,0|0,0$   Optional   Flag: false    {** quality ** }\n");

    AXDR_Message absent(bytesOf("00"));
    AXDR_MessageReader reader(absent);
    EXPECT_EQ(optional->load(reader), 0);
    EXPECT_FALSE(optional->isPresent());

    optional->setPresent(true);
    static_cast<DLMS_Integer8*>(optional->getValue())->setValue(-2);
    EXPECT_EQ(encode(*optional), "01 FE");
    EXPECT_EQ(optional->getSize(), 2);
}

TEST(DlmsOptional, InnerChoiceErrorIsNotPassedOn)
{
    DLMS_OptionalDescription description(new DLMS_TypeDescription(&createTestData, "data"));
    std::unique_ptr<DLMS_Object> object(description.create());
    AXDR_Message message(bytesOf("01 07"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(object->load(reader), 0);
    EXPECT_TRUE(static_cast<DLMS_Optional*>(object.get())->isPresent());
}

TEST(DlmsDefaults, EnumeratedWithDefault)
{
    DLMS_EnumeratedDefaultDescription description(0);
    std::unique_ptr<DLMS_Object> object(description.create());
    auto* value = static_cast<DLMS_EnumeratedDefault*>(object.get());
    EXPECT_EQ(encode(*value), "00");
    EXPECT_EQ(value->getSize(), 1);
    EXPECT_EQ(value->getTraceText("", 1, "", true, 8), "0,0|0,0|8,2$   EnumeratedDefault = 0 DefaultValue\n");
    value->setValue(3);
    EXPECT_EQ(encode(*value), "01 03");
    EXPECT_EQ(value->getSize(), 2);
    EXPECT_EQ(value->getTraceText("", 1, "", true, 8), "8,2|0,0|10,2$   EnumeratedDefault = 3 NonDefaultValue\n");

    DLMS_EnumeratedDefault withDefault(2);
    AXDR_Message message(bytesOf("00 01 05"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(withDefault.load(reader), 0);
    EXPECT_EQ(withDefault.getValue(), 2);
    EXPECT_EQ(withDefault.load(reader), 0);
    EXPECT_EQ(withDefault.getValue(), 5);
    EXPECT_EQ(withDefault.load(reader), DLMS_RESULT_WRONG_ENCODING);
}

enum class TestStatus : BYTE { Idle = 0, Busy = 1, Done = 2 };

TEST(DlmsDefaults, EnumerationFieldGetsTheDefaultFromItsDescription)
{
    DLMS_EnumeratedDefaultDescription description(2, &DLMS_Enumerated_Default_T<TestStatus>::create, "status");
    std::unique_ptr<DLMS_Object> object(description.create());
    auto* field = dynamic_cast<DLMS_Enumerated_Default_T<TestStatus>*>(object.get());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->getTypeDescription(), &description);
    field->setValue(TestStatus::Done);
    EXPECT_EQ(encode(*field), "00");
    field->setValue(TestStatus::Busy);
    EXPECT_EQ(encode(*field), "01 01");
    EXPECT_EQ(field->getTraceText("", 0, "", false, 0), "EnumeratedDefault = 1 NonDefaultValue\n");
}

TEST(DlmsDefaults, BooleanWithDefault)
{
    DLMS_BooleanDefaultDescription description(true, "response-allowed");
    EXPECT_EQ(description.getName(), "response-allowed");
    std::unique_ptr<DLMS_Object> object(description.create());
    auto* value = dynamic_cast<DLMS_BooleanDefault*>(object.get());
    ASSERT_TRUE(value);
    EXPECT_EQ(encode(*value), "01 00");
    value->setValue(true);
    EXPECT_EQ(encode(*value), "00");
    EXPECT_TRUE(description.matchesType(value));
}

} // namespace
