/*
 * Checks how DLMS_Data turns A-XDR octets into values and back, and how such values are built,
 * changed and traced. Most tests take hex text through bytesOf and decodeInto into a DLMS_Data,
 * then compare encode, getSize or the trace text with literals worked out by hand. kDataVectors
 * feeds the round-trip, prefix and list-element tests, so a line added there is tried alone, cut
 * short and inside lists. Result 0 means decoded; 19 and 20 are the two refusals expected here.
 * The warning handler and the data descriptions are program-wide state, which the tests that touch
 * them must leave usable for the others.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_Data_CompactArray.h"
#include "dlms/types/DLMS_GetResponse.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;

// Passed as a function to the round-trip and prefix helpers, which can so make blank values
// without knowing the class under test.
DLMS_Object* newData()
{
    return new DLMS_Data;
}

// One encoding per kind of Data, and nested ones.
const char* const kDataVectors[] = {
    "00",                                        // null
    "FF",                                        // don't care
    "03 01",                                     // boolean
    "04 0C 80 10",                               // bit-string of 12 bits
    "05 FF FF FF FE",                            // double-long -2
    "06 00 00 27 10",                            // double-long-unsigned 10000
    "09 06 00 00 28 00 00 FF",                   // octet-string (a logical name)
    "09 00",                                     // empty octet-string
    "0A 03 41 42 43",                            // visible-string
    "0C 06 4D C3 BC 6E 7A 65",                   // utf8-string "Münze"
    "0D 85",                                     // bcd
    "0F 80",                                     // integer
    "10 FF FE",                                  // long
    "11 05",                                     // unsigned
    "12 12 34",                                  // long-unsigned
    "14 FF FF FF FF FF FF FF FF",                // long64
    "15 00 00 00 00 00 00 00 01",                // long64-unsigned
    "16 03",                                     // enum
    "17 3F 80 00 00",                            // float32
    "18 3F F0 00 00 00 00 00 00",                // float64
    "19 07 E6 03 0F 02 0A 1E 00 FF 80 00 00",    // date-time
    "1A 07 E6 03 0F FF",                         // date
    "1B 0A 1E 00 05",                            // time
    "80 05 12 34 50",                            // bcd-string
    "01 00",                                     // empty array
    "01 02 11 05 11 06",                         // array of unsigned
    "02 02 0F 00 16 1E",                         // structure: scaler_unit
    "02 04 12 00 08 09 06 00 00 01 00 00 FF 0F 02 12 00 00", // capture object
    "01 01 02 02 01 01 03 00 02 00",             // nested arrays and structures
    "13 01 00 71 0F 03 0C 0D 0E",                // compact array of 113 integers
    "13 02 02 11 12 03 05 00 01",                // compact array of structures
};

TEST(DataCodec, VectorsRoundTrip)
{
    for (const char* hex : kDataVectors)
        valuetest::expectRoundTrip(newData, hex);
}

// Inside a list every kind, and a long octet string, goes through the list's
// own writer: the list must still write what each element writes alone.
TEST(DataCodec, EveryKindRoundTripsAsAnElement)
{
    // Works on a copy, because two long strings join the vectors here: lengths above 127 need a
    // prefixed length form, which no entry of the table has.
    std::vector<std::string> elements(std::begin(kDataVectors), std::end(kDataVectors));
    // 255 is the largest length that fits the form with one octet after the prefix, 81 FF; the
    // loop below must add exactly that many octets.
    elements.push_back("09 81 FF");
    for (int i = 0; i < 255; ++i)
        elements.back() += " 5A";
    // 256 is the first length that needs two octets after the prefix: 82 01 00.
    elements.push_back("0A 82 01 00");
    for (int i = 0; i < 256; ++i)
        elements.back() += " 41";
    std::string all;
    for (const std::string& element : elements) {
        valuetest::expectRoundTrip(newData, "01 01 " + element);
        // A structure holding a structure of two: the element, then unsigned 7. The trailing 11 07
        // decodes only if the element took exactly its own octets, neither more nor fewer.
        valuetest::expectRoundTrip(newData, "02 01 02 02 " + element + " 11 07");
        all += " " + element;
    }
    char count[8];
    // The count is written as one plain octet, which is a valid length only up to 127. The table's
    // 31 entries and the two long strings make 33, so the text is 21; past 127 elements this would
    // need the prefixed form.
    std::snprintf(count, sizeof count, "%02X", static_cast<unsigned>(elements.size()));
    valuetest::expectRoundTrip(newData, std::string("02 ") + count + all);
}

// The shape of a load profile: structure(octet-string(12) date-time,
// unsigned status, double-long-unsigned x 4), row after row.
ByteArray profileBuffer(int rows)
{
    // The octets are written with AXDR_Message directly, without any DLMS_Data, so the buffer is
    // an expectation independent of the class under test. A row takes 38 octets: 2 for the
    // structure, 14 for the date-time string, 2 for the status and 4 times 5 for the channels.
    AXDR_Message message;
    message.appendByte(DLMS_DataTag::kArray);
    message.appendLength(static_cast<DWORD>(rows));
    for (int row = 0; row < rows; ++row) {
        message.appendByte(DLMS_DataTag::kStructure);
        message.appendLength(6);
        message.appendByte(DLMS_DataTag::kOctetString);
        // The row number is used as seconds of the day: row 4000 gives 01:06:40. The date is
        // fixed, so the times start over after 86400 rows.
        message.appendOctetString(ByteArray{0x07, 0xEA, 0x0C, 0x10, 0x03, static_cast<BYTE>(row / 3600 % 24),
                                            static_cast<BYTE>(row / 60 % 60), static_cast<BYTE>(row % 60), 0x00,
                                            0x80, 0x00, 0x00});
        message.appendByte(DLMS_DataTag::kUnsigned);
        // Only the low eight bits are kept, so the status repeats every 256 rows; row 257 has
        // status 1.
        message.appendByte(static_cast<BYTE>(row & 0xFF));
        for (int channel = 0; channel < 4; ++channel) {
            message.appendByte(DLMS_DataTag::kDoubleLongUnsigned);
            // Seven apart per row and one per channel keeps neighbouring rows distinct: row 10
            // holds 70 to 73 and row 11 starts at 77. A field read from the wrong row or channel
            // therefore shows.
            message.appendUInt32(static_cast<DWORD>(row) * 7u + static_cast<DWORD>(channel));
        }
    }
    return message.getBuffer();
}

// The same value, made by two roads: class, descriptions, encodings, octets,
// size and trace text, and so on down every nested list.
void expectSameValue(const DLMS_Object& made, const DLMS_Object& expected)
{
    // EXPECT is used where the comparison can go on after a difference, ASSERT where the next
    // lines would follow a null pointer or a bad index. A failed ASSERT leaves only this call, so
    // an outer call still goes on with its remaining elements.
    EXPECT_EQ(made.getRuntimeClassName(), expected.getRuntimeClassName());
    EXPECT_EQ(made.getTypeDescription(), expected.getTypeDescription());
    EXPECT_EQ(made.getEncoding(), expected.getEncoding());
    EXPECT_EQ(encode(made), encode(expected));
    EXPECT_EQ(made.getSize(), expected.getSize());
    const auto* x = dynamic_cast<const DLMS_Data*>(&made);
    const auto* y = dynamic_cast<const DLMS_Data*>(&expected);
    ASSERT_TRUE(x && y);
    EXPECT_EQ(x->getTag(), y->getTag());
    ASSERT_EQ(x->hasValue(), y->hasValue());
    // Kinds such as don't care hold no value object, and getValue must not be followed for them.
    if (!x->hasValue())
        return;
    EXPECT_EQ(x->getValue()->getRuntimeClassName(), y->getValue()->getRuntimeClassName());
    EXPECT_EQ(x->getValue()->getTypeDescription(), y->getValue()->getTypeDescription());
    EXPECT_EQ(x->getValue()->getEncoding(), y->getValue()->getEncoding());
    // asArray answers for structures as well as arrays, so this one call finds every nested list
    // held directly by a Data.
    const DLMS_SequenceOf* a = x->asArray();
    const DLMS_SequenceOf* b = y->asArray();
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a)
        return;
    // Descriptions are compared by address: both lists must refer to the very same description
    // object, not merely to an equal one.
    EXPECT_EQ(a->getDescription(), b->getDescription());
    ASSERT_EQ(a->getElementCount(), b->getElementCount());
    for (int i = 0; i < a->getElementCount(); ++i)
        expectSameValue(*a->getElement(i), *b->getElement(i));
}

std::string positionedTrace(DLMS_Object& object)
{
    // The fourth argument turns on the position prefix before each line, so two traces are equal
    // only if the elements also remember the same places in the input.
    return object.getTraceText(CString(), 0, CString(), true, 0).GetString();
}

// A decoded list makes an element when it is first asked for: it must be
// what the element description makes and decodes of the element's octets,
// and the list's trace must be the same as if all were there from the start.
TEST(DataPackedElements, AnElementIsWhatItsDescriptionMakesOfItsOctets)
{
    for (const char* hex : kDataVectors) {
        // In both lists the vector is the last element: index 0 of the array of one, index 1 of
        // the structure after unsigned 7. In the second its octets start further on, which brings
        // out positions taken from the wrong start.
        for (const std::string list : {"01 01 ", "02 02 11 07 "}) {
            SCOPED_TRACE(list + hex);
            DLMS_Data data;
            ASSERT_EQ(decodeInto(data, bytesOf(list + hex)).result, 0);
            const DLMS_SequenceOf* elements = data.asArray();
            ASSERT_NE(elements, nullptr);
            // The reference element is made by the list's own element description and decoded from
            // the bare octets, with no list around it. create hands over ownership, hence the
            // unique_ptr; getElement below only lends a pointer that stays the list's.
            std::unique_ptr<DLMS_Object> expected(elements->getDescription()->getElementDescription()->create());
            ASSERT_EQ(decodeInto(*expected, bytesOf(hex)).result, 0);
            DLMS_Object* element = elements->getElement(elements->getElementCount() - 1);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element, elements->getElement(elements->getElementCount() - 1)) << "made once";
            expectSameValue(*element, *expected);

            // Traced before any element is asked for, and after all were.
            DLMS_Data fresh;
            // A second Data is needed because the elements of the first have been made by now. The
            // two traces then compare a list untouched since decoding with one whose elements
            // exist.
            ASSERT_EQ(decodeInto(fresh, bytesOf(list + hex)).result, 0);
            EXPECT_EQ(positionedTrace(fresh), positionedTrace(data));
        }
    }
}

// What is changed through a made element, or added and taken away, is what
// the list writes; elements not asked for are written as decoded.
TEST(DataPackedElements, ADecodedListChangesAsABuiltOne)
{
    DLMS_Data data;
    // An array of three structures: {1, AA}, {2, BB} and an empty one. Only the second is opened
    // at first, so the next encoding mixes made elements with ones still kept as octets.
    ASSERT_EQ(decodeInto(data, bytesOf("01 03 02 02 11 01 09 01 AA 02 02 11 02 09 01 BB 02 00")).result, 0);
    DLMS_SequenceOf* rows = data.asArray();
    auto* second = dynamic_cast<DLMS_Data*>(rows->getElement(1));
    ASSERT_NE(second, nullptr);
    auto* status = dynamic_cast<DLMS_Data*>(second->asStructure()->getElement(0));
    auto* octets = dynamic_cast<DLMS_Data*>(second->asStructure()->getElement(1));
    ASSERT_TRUE(status && status->asUnsigned8() && octets && octets->asOctetString());
    // The element's octets as decoded are out of date from here on. The list must write the row
    // from its objects, though the change was made two levels down and the list was never told of
    // it.
    status->asUnsigned8()->setValue(9);
    octets->asOctetString()->getBytes().push_back(0xCC);
    EXPECT_EQ(encode(data), "01 03 02 02 11 01 09 01 AA 02 02 11 09 09 02 BB CC 02 00");
    // 2 octets of array header, 7 for the first row, 8 for the second, which grew by CC, and 2 for
    // the empty structure.
    EXPECT_EQ(data.getSize(), 19);

    // The empty structure becomes 02 01 12 12 34. The list takes over the new element, so the
    // caller must not delete it.
    ASSERT_TRUE(rows->getElement(2) && dynamic_cast<DLMS_Data*>(rows->getElement(2))->asStructure()->addElement(
                                           createUnsigned16Data(0x1234)));
    // Row 0 has not been asked for yet, so removing it has to make it from its octets first.
    // Ownership passes to the caller, and the rows behind it move down by one.
    std::unique_ptr<DLMS_Object> first(rows->removeElement(0));
    EXPECT_EQ(encode(*first), "02 02 11 01 09 01 AA");
    ASSERT_TRUE(rows->addElement(createNullData()));
    EXPECT_EQ(encode(data), "01 03 02 02 11 09 09 02 BB CC 02 01 12 12 34 00");
    // 2 for the header, 8 for the changed row, 5 for the structure that gained an element and 1
    // for the added null.
    EXPECT_EQ(data.getSize(), 16);
    // The iterator must hand out the same objects as getElement, in the same order, also after
    // elements were removed and added. It belongs to the caller.
    std::unique_ptr<TListIterator<DLMS_Object>> walk(rows->createIterator());
    int walked = 0;
    while (walk->hasNext()) {
        EXPECT_EQ(walk->next(), rows->getElement(walked));
        ++walked;
    }
    EXPECT_EQ(walked, 3);
}

// A cut list keeps the elements before the cut, and no part of the one cut.
// A forged count as well: the array of 20 after it finds no room reserved
// for its elements and grows as they arrive.
TEST(DataPackedElements, ACutListKeepsTheElementsBeforeTheCut)
{
    // In the second case the outer count is 2A, that is 42, and exactly 42 octets follow: 2 for
    // the inner header and 20 times 2. At one octet an element the count looks possible, yet the
    // first element uses up everything and the second finds nothing.
    std::string twenty;
    for (int i = 0; i < 20; ++i)
        twenty += " 11 07";
    const struct {
        std::string input;
        std::string kept;
    } cases[] = {
        {"01 03 02 02 11 01 11 02 02 02 11 03 11", "01 01 02 02 11 01 11 02"},
        {"01 2A 01 14" + twenty, "01 01 01 14" + twenty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        DLMS_Data data;
        // The decode fails, but the Data keeps the list with its whole elements. In the first case
        // the cut row already had a complete field, 11 03, and still vanishes altogether; the
        // written count becomes 1.
        EXPECT_EQ(decodeInto(data, bytesOf(c.input)).result, 19);
        ASSERT_NE(data.asArray(), nullptr);
        EXPECT_EQ(encode(data), c.kept);
        EXPECT_EQ(data.getSize(), static_cast<int>(bytesOf(c.kept).size()));
    }
}

// Threads that read one decoded value, by index or with the iterators, all
// get the same elements.
TEST(DataPackedElements, ElementsAreMadeOnceWhicheverThreadAsks)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, profileBuffer(500)).result, 0);
    const DLMS_SequenceOf* rows = data.asArray();
    // Collects addresses, not values, because the test is about identity: two threads that each
    // made their own object for one row would differ here.
    const auto elementsOf = [](const DLMS_SequenceOf& list, bool iterate) {
        std::vector<const DLMS_Object*> elements;
        if (iterate) {
            std::unique_ptr<TListIterator<DLMS_Object>> walk(list.createIterator());
            while (walk->hasNext())
                elements.push_back(walk->next());
        } else {
            for (int i = 0; i < list.getElementCount(); ++i)
                elements.push_back(list.getElement(i));
        }
        return elements;
    };
    // Sized before the first thread starts and not resized later, as each thread keeps a reference
    // to its own entry. No two threads write to the same vector, so the test itself needs no lock.
    std::vector<std::vector<const DLMS_Object*>> seen(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t)
        threads.emplace_back([rows, &elementsOf, &mine = seen[t], iterate = t % 2 == 0] {
            for (const DLMS_Object* row : elementsOf(*rows, iterate)) {
                mine.push_back(row);
                for (const DLMS_Object* field : elementsOf(*static_cast<const DLMS_Data*>(row)->asStructure(), !iterate))
                    mine.push_back(field);
            }
        });
    // All threads must have ended before seen is read; join also makes what they wrote visible
    // here.
    for (std::thread& thread : threads)
        thread.join();
    // Each of the 500 rows adds its own address and those of its six fields, 3500 in all. The size
    // is asserted first, so that four equally empty lists cannot pass.
    ASSERT_EQ(seen[0].size(), 500u * 7u);
    for (const auto& other : seen)
        EXPECT_TRUE(other == seen[0]);
    EXPECT_TRUE(bytesOf(encode(data)) == profileBuffer(500));
}

// A value set to another encoding after decoding is written as it says, in a
// list as alone.
TEST(DataCodec, ListElementsWriteTheirOwnEncoding)
{
    DLMS_Data data(DLMS_DataTag::kStructure);
    DLMS_SequenceOf* structure = data.asStructure();
    ASSERT_NE(structure, nullptr);
    DLMS_Data* number = createUnsigned16Data(0x1234);
    number->getValue()->setEncoding(DLMS_ENCODING_BER);
    DLMS_Data* octets = createOctetStringData(DLMS_OctetString(bytesOf("01 02")));
    octets->getValue()->setEncoding(DLMS_ENCODING_BER);
    // Taken before the elements go into the list, which owns them afterwards. The expected text is
    // what each element writes alone, so the test demands agreement between list and element,
    // whatever those octets are.
    const std::string alone = encode(*number) + " " + encode(*octets);
    ASSERT_TRUE(structure->addElement(number));
    ASSERT_TRUE(structure->addElement(octets));
    EXPECT_EQ(encode(data), "02 02 " + alone);
    // The size has to follow the element's chosen encoding too, not the length it would have in
    // A-XDR.
    EXPECT_EQ(data.getSize(), static_cast<int>(bytesOf(encode(data)).size()));
}

TEST(DataCodec, EveryPrefixOfAVectorIsIncomplete)
{
    for (const char* hex : kDataVectors)
        valuetest::expectEveryPrefixIncomplete(newData, hex);
}

TEST(DataCodec, DecodedValuesAreOfTheClassOfTheirTag)
{
    // Arrays and structures both hold a DLMS_SequenceOf, so the class of the value does not tell
    // them apart; the tag does.
    struct Case {
        const char* hex;
        const char* runtimeClass;
    };
    const Case cases[] = {
        {"03 01", "class DLMS_Boolean"},          {"04 00", "class DLMS_BitString"},
        {"05 00 00 00 01", "class DLMS_Integer32"}, {"06 00 00 00 01", "class DLMS_Unsigned32"},
        {"09 00", "class DLMS_OctetString"},      {"0A 00", "class DLMS_VisibleString"},
        {"0C 00", "class DLMS_Utf8String"},
        {"0F 01", "class DLMS_Integer8"},         {"10 00 01", "class DLMS_Integer16"},
        {"11 01", "class DLMS_Unsigned8"},        {"12 00 01", "class DLMS_Unsigned16"},
        {"14 00 00 00 00 00 00 00 01", "class DLMS_Integer64"},
        {"15 00 00 00 00 00 00 00 01", "class DLMS_Unsigned64"},
        {"16 01", "class DLMS_Enumerated"},       {"01 00", "class DLMS_SequenceOf"},
        {"02 00", "class DLMS_SequenceOf"},       {"19 00 00 00 00 00 00 00 00 00 80 00 00", "class DLMS_DateTime"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        DLMS_Data data;
        ASSERT_EQ(decodeInto(data, bytesOf(c.hex)).result, 0);
        ASSERT_NE(data.getValue(), nullptr);
        EXPECT_EQ(data.getValue()->getRuntimeClassName(), c.runtimeClass);
    }
}

TEST(DataCodec, StructureElementsAreReachable)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, bytesOf("02 03 12 00 08 09 02 01 02 16 1E")).result, 0);
    EXPECT_EQ(data.getTag(), 2);
    DLMS_SequenceOf* structure = data.asStructure();
    ASSERT_NE(structure, nullptr);
    // Both accessors give the one list object. A non-null asArray is therefore no proof that the
    // tag is 1.
    EXPECT_EQ(data.asArray(), structure);
    ASSERT_EQ(structure->getElementCount(), 3);
    auto* classId = dynamic_cast<DLMS_Data*>(structure->getElement(0));
    ASSERT_NE(classId, nullptr);
    ASSERT_NE(classId->asUnsigned16(), nullptr);
    EXPECT_EQ(classId->asUnsigned16()->getValue(), 8);
    auto* name = dynamic_cast<DLMS_Data*>(structure->getElement(1));
    ASSERT_NE(name->asOctetString(), nullptr);
    EXPECT_EQ(name->asOctetString()->getBytes(), bytesOf("01 02"));
    auto* unit = dynamic_cast<DLMS_Data*>(structure->getElement(2));
    EXPECT_EQ(unit->asEnumerated()->getValue(), 30);
}

TEST(DataCodec, MalformedInputEndsWithItsCode)
{
    // The cases part the two codes: 20 where a tag or type number has no alternative, 19 where a
    // length or count asks for more than the input has. In the bit-string case F0 is 240 bits,
    // which need 30 octets, and one follows.
    struct Case {
        const char* hex;
        DLMS_ResultCode result;
    };
    const Case cases[] = {
        {"07", 20},                          // no alternative 7
        {"01 01 07", 20},                    // element without alternative
        {"01 82 FF FF 11 01", 19},           // count beyond the octets left
        {"09 82 01 00 41", 19},              // octet-string longer than the rest
        {"04 81 F0 FF", 19},                 // bit-string longer than the rest
        {"80 82 FF FF 12", 19},              // bcd-string longer than the rest
        {"13 17 00", 20},                    // float32 is no type description
        {"13 01 00 02", 19},                 // array type cut short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        DLMS_Data data;
        EXPECT_EQ(decodeInto(data, bytesOf(c.hex)).result, c.result);
    }
}

// Each level is an array of one. Depth 2 gives 01 01 01 01 11 05; the unsigned inside is not
// counted in the depth.
std::string nestedArrays(int depth)
{
    std::string hex;
    for (int i = 0; i < depth; ++i)
        hex += "01 01 ";
    return hex + "11 05";
}

TEST(DataCodec, NestingIsLimitedTo64Levels)
{
    DLMS_Data ok;
    EXPECT_EQ(decodeInto(ok, bytesOf(nestedArrays(64))).result, 0);
    DLMS_Data deep;
    EXPECT_EQ(decodeInto(deep, bytesOf(nestedArrays(65))).result, 19);

    // Array types nest without arrays of Data: they are limited as well.
    std::string types = "13 ";
    // Each turn adds an array type of one element, 01 00 01. The closing 11 00 gives the innermost
    // type and an empty contents length, so the input is complete and the 19 comes from the depth,
    // not from missing octets.
    for (int i = 0; i < 200; ++i)
        types += "01 00 01 ";
    types += "11 00";
    DLMS_Data compact;
    EXPECT_EQ(decodeInto(compact, bytesOf(types)).result, 19);
}

TEST(DataCodec, AHugeDeepInputDoesNotExhaustTheStack)
{
    // 200000 octets that open 100000 arrays. Decoding has to stop at the depth limit; one
    // recursion per level down to the end of the input is what the test guards against.
    std::string hex;
    for (int i = 0; i < 100000; ++i)
        hex += "0101";
    DLMS_Data data;
    EXPECT_EQ(decodeInto(data, bytesOf(hex)).result, 19);
}

// A value of the tag whose length or count is n, in the shortest form:
// every element or octet is one octet, so n is also what follows the length.
ByteArray lengthFormValue(BYTE tag, DWORD n)
{
    AXDR_Message message;
    message.appendByte(tag);
    message.appendLength(n);
    // A bit-string of n bits has (n + 7) / 8 octets; nulls and octets one each.
    const std::size_t octets = tag == DLMS_DataTag::kBitString ? (std::size_t{n} + 7) / 8 : n;
    // Round brackets choose count and fill value; the braces used in profileBuffer would list the
    // octets themselves. Fill 00 is a null element in lists and clear bits in a bit-string, so
    // unused bits at its end are zero and are written back unchanged.
    const ByteArray body(octets, tag == DLMS_DataTag::kOctetString || tag == DLMS_DataTag::kVisibleString ? 0x41 : 0x00);
    message.appendBytes(body.data(), body.size());
    return message.getBuffer();
}

TEST(DataCodec, EveryLengthFormRoundTripsAndACutOneIsRefused)
{
    struct Case {
        BYTE tag;
        DWORD n;
    };
    // Lists only up to the four-octet count: a list of sixteen million
    // elements would make as many objects.
    std::vector<Case> cases;
    // The lengths sit on both sides of each change of form: 127 is 7F, 128 is 81 80, 256 is 82 01
    // 00, 65536 is 83 01 00 00 and 16777216 is 84 01 00 00 00.
    for (const DWORD n : {0u, 127u, 128u, 255u, 256u, 65535u, 65536u, 16777215u, 16777216u})
        for (const BYTE tag : {DLMS_DataTag::kOctetString, DLMS_DataTag::kVisibleString})
            cases.push_back({tag, n});
    for (const DWORD n : {0u, 127u, 128u, 255u, 256u, 65535u, 65536u})
        for (const BYTE tag : {DLMS_DataTag::kArray, DLMS_DataTag::kStructure})
            cases.push_back({tag, n});
    // Stops at 65535 because the next bit count is refused, as the end of the test shows.
    for (const DWORD n : {0u, 127u, 128u, 255u, 256u, 65535u})
        cases.push_back({DLMS_DataTag::kBitString, n});

    for (const Case& c : cases) {
        SCOPED_TRACE("tag " + std::to_string(c.tag) + ", length " + std::to_string(c.n));
        const ByteArray bytes = lengthFormValue(c.tag, c.n);
        DLMS_Data data;
        const valuetest::Decoded decoded = decodeInto(data, bytes);
        ASSERT_EQ(decoded.result, 0);
        // Success alone would not show octets left over at the end, so the number consumed is
        // checked against the whole input.
        EXPECT_EQ(decoded.consumed, bytes.size());
        AXDR_Message again;
        data.appendAXDRMessage(again);
        EXPECT_TRUE(again.getBuffer() == bytes);
        EXPECT_EQ(data.getSize(), static_cast<int>(bytes.size()));
        // With n = 0 the last octet is the length itself, so there are no contents to shorten.
        if (c.n == 0)
            continue;
        // One octet short: the length no longer fits what is left.
        DLMS_Data cut;
        EXPECT_EQ(decodeInto(cut, ByteArray(bytes.begin(), bytes.end() - 1)).result, 19);
    }

    // A bit count beyond 16 bits is refused rather than cut to its low bits.
    DLMS_Data bits;
    // The low 16 bits of 65536 are all zero. Cut to them, the count would be 0 and the input would
    // pass as an empty bit-string.
    EXPECT_EQ(decodeInto(bits, lengthFormValue(DLMS_DataTag::kBitString, 65536)).result, 19);
}

TEST(DataCodec, AHundredThousandRowProfileRoundTrips)
{
    constexpr int kRows = 100000;
    const ByteArray source = profileBuffer(kRows);
    // 100000 is 0186A0 in hex and needs the three-octet length form. This confirms the generated
    // buffer before the decoder is judged by it.
    ASSERT_EQ(hexOf(ByteArray(source.begin(), source.begin() + 5)), "01 83 01 86 A0");

    DLMS_Data first;
    ASSERT_EQ(decodeInto(first, source).result, 0);
    AXDR_Message encoded;
    // No row has been asked for yet, so this writes the list as it was decoded. The field
    // comparison further down then makes all rows of both values.
    first.appendAXDRMessage(encoded);
    ASSERT_EQ(encoded.getLength(), source.size());
    EXPECT_TRUE(encoded.getBuffer() == source);

    DLMS_Data second;
    ASSERT_EQ(decodeInto(second, encoded.getBuffer()).result, 0);
    const DLMS_SequenceOf* a = first.asArray();
    const DLMS_SequenceOf* b = second.asArray();
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->getElementCount(), kRows);
    ASSERT_EQ(b->getElementCount(), kRows);
    // Differences are counted and reported once, so a general fault gives one failure instead of
    // up to a hundred thousand.
    int differing = 0;
    for (int row = 0; row < kRows; ++row) {
        const DLMS_SequenceOf* x = static_cast<const DLMS_Data*>(a->getElement(row))->asStructure();
        const DLMS_SequenceOf* y = static_cast<const DLMS_Data*>(b->getElement(row))->asStructure();
        // Checked before the fields are used: the static_casts and accessors below rely on six
        // fields per row.
        ASSERT_TRUE(x && y && x->getElementCount() == 6 && y->getElementCount() == 6) << row;
        auto field = [](const DLMS_SequenceOf* s, int i) { return static_cast<const DLMS_Data*>(s->getElement(i)); };
        bool same = field(x, 0)->asOctetString()->getBytes() == field(y, 0)->asOctetString()->getBytes() &&
                    field(x, 1)->asUnsigned8()->getValue() == field(y, 1)->asUnsigned8()->getValue();
        for (int channel = 0; channel < 4; ++channel)
            same = same && field(x, 2 + channel)->asUnsigned32()->getValue() ==
                               field(y, 2 + channel)->asUnsigned32()->getValue();
        differing += same ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
}

TEST(DataValue, NewAndSelected)
{
    DLMS_Data empty;
    EXPECT_FALSE(empty.hasValue());
    // A Data without a value writes nothing yet reports size 1, so getSize equals the encoded
    // length only once there is something to write.
    EXPECT_EQ(encode(empty), "");
    EXPECT_EQ(empty.getSize(), 1);

    DLMS_Data dontCare(255);
    EXPECT_EQ(encode(dontCare), "FF");
    EXPECT_EQ(dontCare.getSize(), 1);
    EXPECT_TRUE(dontCare.isDontCare());
    EXPECT_EQ(dontCare.asNull(), nullptr);
    DLMS_Data null(0);
    EXPECT_EQ(encode(null), "00");
    EXPECT_NE(null.asNull(), nullptr);

    // 7 has no alternative: the tag is remembered, but no value is made, and the accessors give
    // null instead of failing.
    DLMS_Data none(7);
    EXPECT_EQ(none.getTag(), 7);
    EXPECT_FALSE(none.hasValue());
    EXPECT_EQ(encode(none), "");
    EXPECT_EQ(none.getSize(), 1);
    EXPECT_EQ(none.asUnsigned8(), nullptr);
    EXPECT_EQ(none.asArray(), nullptr);

    // select works once. The second call returns 20 and leaves the octet-string from the first in
    // place.
    DLMS_Data unselected;
    EXPECT_EQ(unselected.select(9), 0);
    EXPECT_EQ(unselected.select(16), 20); // a Data keeps its first value
    EXPECT_NE(unselected.asOctetString(), nullptr);
}

TEST(DataValue, AccessorsTellKindsThatShareAClass)
{
    std::unique_ptr<DLMS_Data> visible(createVisibleStringData(DLMS_VisibleString(bytesOf("41"))));
    EXPECT_EQ(visible->asOctetString(), nullptr);
    EXPECT_NE(visible->asVisibleString(), nullptr);
    std::unique_ptr<DLMS_Data> octets(createOctetStringData(DLMS_OctetString(bytesOf("41"))));
    EXPECT_NE(octets->asOctetString(), nullptr);
    EXPECT_EQ(octets->asVisibleString(), nullptr);

    // For these two kinds both accessors answer, since each holds a signed octet. Code that must
    // tell them apart has to look at the tag: -5 is FB in both, after 0D or 0F.
    std::unique_ptr<DLMS_Data> bcd(createBcdData(-5));
    std::unique_ptr<DLMS_Data> integer(createInteger8Data(-5));
    EXPECT_EQ(encode(*bcd), "0D FB");
    EXPECT_EQ(encode(*integer), "0F FB");
    for (DLMS_Data* d : {bcd.get(), integer.get()}) {
        EXPECT_NE(d->asBcd(), nullptr);
        EXPECT_NE(d->asInteger8(), nullptr);
    }
}

// A text attribute of a standard meter: its octets are kept as sent and
// shown in the program's code page.
TEST(DataValue, Utf8StringAttributeDecodesAndEncodesBack)
{
    // Four octets of response header, then the value: tag 0C, length 0B and 11 octets of UTF-8.
    const ByteArray reply = bytesOf("C4 01 C1 00 0C 0B 5A C3 A4 68 6C 65 72 20 E2 82 AC");
    AXDR_Message message(reply);
    AXDR_MessageReader reader(message);
    DLMS_PDU pdu(reader);
    ASSERT_EQ(pdu.getStatus(), 0);
    auto* value = dynamic_cast<DLMS_Data*>(pdu.asGetResponse()->asNormal()->getResultValue());
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->getTag(), DLMS_DataTag::kUtf8String);
    ASSERT_NE(value->asUtf8String(), nullptr);
    EXPECT_EQ(value->asOctetString(), nullptr);
    EXPECT_EQ(value->asVisibleString(), nullptr);
    // C3 A4 becomes E4 and E2 82 AC becomes 80, as in Windows-1252. The 11 octets give 8
    // characters; the [11] in the trace below counts octets.
    EXPECT_EQ(value->asUtf8String()->getText().str(), "Z\xE4hler \x80");
    EXPECT_EQ(value->getTraceText(CString(), 0, CString(), false, 0).str(), "[12] Utf8String[11] = Z\xE4hler \x80\n");
    std::vector<std::string> lines;
    value->traceDumpLines([&](const CString& line, bool) { lines.push_back(line.str()); });
    EXPECT_THAT(lines, testing::ElementsAre("DLMS_Data", "utf8-string: Z\xE4hler \x80"));

    std::unique_ptr<DLMS_Data> copy(createUtf8StringData(*value->asUtf8String()));
    // The value starts at octet 4 of the reply, after the header, so the copy must write exactly
    // the rest.
    EXPECT_EQ(encode(*copy), hexOf(ByteArray(reply.begin() + 4, reply.end())));
    AXDR_Message again;
    pdu.appendAXDRMessage(again);
    EXPECT_EQ(hexOf(again.getBuffer()), hexOf(reply));
}

TEST(DataValue, CreationFunctionsEncode)
{
    struct Case {
        DLMS_Data* data;
        const char* hex;
    };
    // Bit 0 is the highest bit of the first octet, hence 80. Bit 11 is the fourth from the top of
    // the second octet, hence 10.
    DLMS_BitString bits(12);
    bits.setBit(0);
    bits.setBit(11);
    // Fields left unset are written as not specified: FF, and 80 00 for the deviation. Only the
    // year, 07 E6 for 2022, differs from that.
    DLMS_DateTime dateTime;
    dateTime.setYear(2022);
    const Case cases[] = {
        {createNullData(), "00"},
        {createBooleanData(true), "03 01"},
        {createBitStringData(bits), "04 0C 80 10"},
        {createInteger32Data(-2), "05 FF FF FF FE"},
        {createUnsigned32Data(10000), "06 00 00 27 10"},
        {createBcdData(-5), "0D FB"},
        {createInteger8Data(-3), "0F FD"},
        {createInteger16Data(-2), "10 FF FE"},
        {createUnsigned8Data(5), "11 05"},
        {createUnsigned16Data(4660), "12 12 34"},
        {createInteger64Data(-1), "14 FF FF FF FF FF FF FF FF"},
        {createUnsigned64Data(1), "15 00 00 00 00 00 00 00 01"},
        {createEnumeratedData(3), "16 03"},
        {createFloat32Data(1.0f), "17 3F 80 00 00"},
        {createFloat64Data(1.0), "18 3F F0 00 00 00 00 00 00"},
        {createDateTimeData(dateTime), "19 07 E6 FF FF FF FF FF FF FF 80 00 FF"},
        {createDateData(DLMS_Date()), "1A FF FF FF FF FF"},
        {createTimeData(DLMS_Time()), "1B FF FF FF FF"},
    };
    for (const Case& c : cases) {
        // The table holds bare pointers from the creation functions; each is taken over here and
        // freed at the end of its turn.
        std::unique_ptr<DLMS_Data> data(c.data);
        EXPECT_EQ(encode(*data), c.hex);
        EXPECT_EQ(data->getSize(), static_cast<int>(bytesOf(c.hex).size()));
    }
}

TEST(DataValue, BcdStringCreationWarnsTheUser)
{
    std::vector<std::string> warnings;
    // The handler is program-wide and refers to the local vector, so it must be taken out again
    // before this test ends. Left in place, a later warning would write to a vector that is gone.
    setDataWarningHandler([&](const CString& text) { warnings.push_back(text.str()); });
    std::unique_ptr<DLMS_Data> data(createBcdStringData(DLMS_BcdString("123")));
    setDataWarningHandler(nullptr);
    // The length counts digits, not octets: three digits fill two octets, with a zero in the spare
    // half.
    EXPECT_EQ(encode(*data), "80 03 12 30");
    EXPECT_THAT(warnings, testing::ElementsAre("ERROR: This dlms-Tpye isn't part of the standard anymore!"));
}

TEST(DataValue, DecodingIntoAHeldValueIgnoresTheTag)
{
    // The Data already holds an unsigned, so the first octet, 12, does not choose the kind. The 00
    // after it is read as the unsigned value. Use an empty Data where the input is to decide the
    // kind.
    DLMS_Data data(17);
    ASSERT_EQ(decodeInto(data, bytesOf("12 00 05")).result, 0);
    EXPECT_EQ(data.getTag(), 17);
    EXPECT_EQ(data.asUnsigned8()->getValue(), 0);
}

TEST(DataValue, BuiltArrayEncodes)
{
    DLMS_Data data(2);
    DLMS_SequenceOf* structure = data.asStructure();
    ASSERT_NE(structure, nullptr);
    EXPECT_TRUE(structure->addElement(createUnsigned8Data(5)));
    EXPECT_TRUE(structure->addElement(createOctetStringData(DLMS_OctetString(bytesOf("01 02")))));
    DLMS_Unsigned8 notAData;
    // A list of Data refuses other objects. On false the caller still owns the object, which
    // matters here because it lives on the stack and must not be deleted by the list.
    EXPECT_FALSE(structure->addElement(&notAData));
    EXPECT_EQ(encode(data), "02 02 11 05 09 02 01 02");
    EXPECT_EQ(data.getSize(), 8);
}

TEST(DataValue, CompactArrayIsBuiltThroughItsComponents)
{
    DLMS_Data data(19);
    DLMS_Data_CompactArray* compact = data.asCompactArray();
    ASSERT_NE(compact, nullptr);
    EXPECT_EQ(encode(data), "13 00"); // empty description, empty contents
    // The order counts: select makes the array description, and only then can its element count
    // and element type be reached through asArray.
    ASSERT_EQ(compact->getContentsDescription()->select(1), 0);
    DLMS__TypeDescription_Array* arrayType = compact->getContentsDescription()->asArray();
    ASSERT_NE(arrayType, nullptr);
    arrayType->getNumberOfElements()->setValue(113);
    ASSERT_EQ(arrayType->getTypeDescription()->select(15), 0);
    // The contents are plain octets and are not matched against the description: three octets are
    // written although 113 elements are declared.
    compact->getArrayContents()->setBytes(bytesOf("0C 0D 0E"));
    EXPECT_EQ(encode(data), "13 01 00 71 0F 03 0C 0D 0E");
    EXPECT_EQ(data.getSize(), 9);
}

TEST(DataTrace, StructureGolden)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, bytesOf("02 03 12 00 08 09 06 00 00 01 00 00 FF 01 01 16 1E")).result, 0);
    const CString text = data.getTraceText(CString(), 0, CString(), false, 0);
    // Simple elements stand on their index line with tag and value. A nested list puts Data and
    // its tag there and its own elements further in.
    EXPECT_EQ(text.str(),
              "Data  [2]\n"
              "      SequenceOf 3 Element(s)\n"
              "         0: [18] Unsigned16 = 8   (0x0008)\n"
              "         1: [9] OctetString[6] = 0000010000FF\n"
              "         2: Data  [1]\n"
              "               SequenceOf 1 Element(s)\n"
              "                  0: [22] Enumerated = 30\n");
}

TEST(DataTrace, LeafGoldenWithPositions)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, bytesOf("09 02 41 42")).result, 0);
    const CString text = data.getTraceText(CString(), 0, CString(), true, 0);
    // Before the $ stand three pairs of start and length, counted in hex digits: tag 0,2, length
    // 2,2 and contents 4,4 for 09 02 41 42.
    EXPECT_EQ(text.str(), "0,2|2,2|4,4$[9] OctetString[2] = 4142      (AB)\n");
}

TEST(DataTrace, ArrayPositionsAndDeepPositionDumps)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, bytesOf("01 02 11 05 11 06")).result, 0);
    const std::string text = data.getTraceText(CString(), 0, CString(), true, 0).str();
    EXPECT_EQ(text.substr(0, text.find('\n')), "0,2|2,2|4,8$Data  [1]");
    // Element positions count from the start of the whole input, so the first tag is at digit 4.
    // The pair 0,0 stands for the length that an unsigned does not have.
    EXPECT_NE(text.find("4,2|0,0|6,2$         0: [17] Unsigned8 = 5"), std::string::npos);

    // Each level is dumped once: a deep tree with positions stays quick.
    DLMS_Data deep;
    ASSERT_EQ(decodeInto(deep, bytesOf(nestedArrays(64))).result, 0);
    EXPECT_NE(deep.getTraceText(CString(), 0, CString(), true, 0).Find("Unsigned8 = 5"), -1);
}

TEST(DataTrace, TooDeepATreeIsCut)
{
    // Root and 70 children make 71 levels, more than decoding allows. A tree built by hand is not
    // held to that limit, so the trace has to stop by itself.
    std::unique_ptr<DLMS_Data> root(new DLMS_Data(1));
    DLMS_Data* inner = root.get();
    for (int i = 0; i < 70; ++i) {
        auto* child = new DLMS_Data(1);
        // The list owns the child from here on; inner merely points into the tree, and root frees
        // it all.
        inner->asArray()->addElement(child);
        inner = child;
    }
    const CString text = root->getTraceText(CString(), 0, CString(), false, 0);
    EXPECT_NE(text.Find("nested too deep"), -1);

    std::vector<std::string> lines;
    // The line dump goes through the tree separately and marks its own cut.
    root->traceDumpLines([&](const CString& line, bool) { lines.push_back(line.str()); });
    EXPECT_THAT(lines, testing::Contains("  ... (nested too deep)"));
}

TEST(DataTrace, DumpLines)
{
    DLMS_Data data;
    ASSERT_EQ(decodeInto(data, bytesOf("02 03 11 05 01 01 09 02 AB CD FF")).result, 0);
    // The flag is kept with the text because only the closing line of the outermost list carries
    // true; the end of the nested list is reported with false.
    std::vector<std::pair<std::string, bool>> lines;
    data.traceDumpLines([&](const CString& line, bool unconditional) { lines.emplace_back(line.str(), unconditional); });
    const std::vector<std::pair<std::string, bool>> expected = {
        {"DLMS_Data", false},
        {"SequenceOf Structure", false},
        {"  Data Element No: 0", false},
        {"DLMS_Data", false},
        {"unsigned: 5", false},
        {"  Data Element No: 1", false},
        {"DLMS_Data", false},
        {"SequenceOf Data", false},
        {"  Data Element No: 0", false},
        {"DLMS_Data", false},
        {"octet-string: ABCD", false},
        {"SequenceOf Data End", false},
        {"  Data Element No: 2", false},
        {"DLMS_Data", false},
        {"Don't care", false},
        {"SequenceOf Structure End", true},
    };
    EXPECT_EQ(lines, expected);
    data.traceDump(nullptr); // nothing happens
}

TEST(DataDescriptions, ReleaseTwiceAndRebuild)
{
    // The second release finds nothing left to free and must do no harm. The Data is made only
    // afterwards, so the test shows that descriptions are built anew on demand, not that a value
    // may live across a release.
    releaseDataDescriptions();
    releaseDataDescriptions();
    DLMS_Data data;
    EXPECT_EQ(decodeInto(data, bytesOf("13 01 00 02 11 02 01 02")).result, 0);
    EXPECT_EQ(encode(data), "13 01 00 02 11 02 01 02");
}

} // namespace
