// The COSEM attribute address, its selective access and the list entry of
// the list requests.
#include <gtest/gtest.h>

#include <memory>

#include "base/StringList.h"
#include "dlms/types/DLMS_AttributeDescriptor.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

CString descriptorTrace(DLMS_Object& object, const CString& name = CString())
{
    return object.getTraceText(CString(), 0, name, false, 0);
}

TEST(AttributeDescriptor, NewOneIsNineZeroOctets)
{
    DLMS_AttributeDescriptor descriptor;
    EXPECT_EQ(encode(descriptor), "00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(descriptor.getSize(), 9);
}

TEST(AttributeDescriptor, LogicalNameFromText)
{
    struct Case {
        const char* text;
        const char* octets;
    };
    const Case cases[] = {
        {"0000010000FF", "00 08 00 00 01 00 00 FF 02"},
        {"0000010000ff", "00 08 00 00 01 00 00 FF 02"},
        {"0100010800", "00 08 01 00 01 08 00 00 02"},     // short: zero-filled
        {"0100010800FF0102", "00 08 01 00 01 08 00 FF 02"}, // long: cut
        {"01000108G0FF", "00 08 00 00 00 00 00 00 02"},   // not hex: empty name
        {"0100010800F", "00 08 00 00 00 00 00 00 02"},    // odd count: empty name
        {"", "00 08 00 00 00 00 00 00 02"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DLMS_AttributeDescriptor descriptor;
        descriptor.setAllFromText(8, c.text, 2);
        EXPECT_EQ(encode(descriptor), c.octets);
        EXPECT_EQ(descriptor.getSize(), 9);
    }
}

TEST(AttributeDescriptor, DecodesAndReadsBack)
{
    valuetest::expectRoundTrip(DLMS_AttributeDescriptor::create, "00 03 01 00 01 08 00 FF 02");
    valuetest::expectEveryPrefixIncomplete(DLMS_AttributeDescriptor::create, "00 03 01 00 01 08 00 FF 02");

    DLMS_AttributeDescriptor descriptor;
    ASSERT_EQ(decodeInto(descriptor, bytesOf("00 03 01 00 01 08 00 FF 82")).result, 0);
    EXPECT_EQ(descriptor.getClassId(), 3);
    ASSERT_NE(descriptor.getLogicalName(), nullptr);
    EXPECT_EQ(valuetest::hexOf(*descriptor.getLogicalName()), "01 00 01 08 00 FF");
    EXPECT_EQ(descriptor.getAttributeId(), -126); // the attribute id is signed
}

TEST(AttributeDescriptor, GettersShowTheirComponentInTheTrace)
{
    DLMS_AttributeDescriptor descriptor;
    EXPECT_EQ(descriptorTrace(descriptor).Find("Cosem-Class-Id"), -1);
    descriptor.getClassId();
    EXPECT_NE(descriptorTrace(descriptor).Find("Cosem-Class-Id"), -1);
    EXPECT_EQ(descriptorTrace(descriptor).Find("Cosem-Object-Attribute-Id"), -1);
}

TEST(AttributeDescriptor, NameIsFramedOnTheSequenceLine)
{
    DLMS_AttributeDescriptor descriptor;
    descriptor.setAll(1, bytesOf("00 00 2A 00 00 FF"), 2);
    const CString text = descriptorTrace(descriptor, "Cosem-attribute-descriptor");
    EXPECT_EQ(getField(text, "\n", 0, true).str(),
              "AttributeDescriptor ::= Sequence       {** Cosem-attribute-descriptor ** }");
    EXPECT_NE(text.Find("COSEMObjectInstanceID[6] = 00002A0000FF"), -1);
}

TEST(SelectiveAccessDescriptor, WithoutParametersIsTheSelectorAlone)
{
    DLMS_SelectiveAccessDescriptor descriptor;
    EXPECT_EQ(encode(descriptor), "00");
    ASSERT_TRUE(descriptor.setSelectorAndParameters(2, createUnsigned8Data(5)));
    EXPECT_EQ(encode(descriptor), "02 11 05");
    EXPECT_EQ(descriptor.getSize(), 3);
}

TEST(SelectiveAccessDescriptor, SecondParametersReplaceTheFirst)
{
    DLMS_SelectiveAccessDescriptor descriptor;
    ASSERT_TRUE(descriptor.setSelectorAndParameters(1, createUnsigned8Data(5)));
    DLMS_Data* second = createUnsigned16Data(0x1234);
    ASSERT_TRUE(descriptor.setSelectorAndParameters(2, second));
    EXPECT_EQ(descriptor.getAccessParameters(), second);
    EXPECT_EQ(descriptor.getAccessSelector()->getValue(), 2);
    EXPECT_EQ(encode(descriptor), "02 12 12 34");
    EXPECT_FALSE(descriptor.setSelectorAndParameters(3, nullptr));
}

TEST(AttributeDescriptorListElement, NewOneIsTenOctets)
{
    DLMS_AttributeDescriptorListElement element;
    EXPECT_EQ(encode(element), "00 00 00 00 00 00 00 00 00 00");
}

TEST(AttributeDescriptorListElement, WithSelectiveAccess)
{
    // Entries 1 to 10 of a profile buffer, as a client reads them.
    const char* octets = "00 07 01 00 63 01 00 FF 02 01 02 02 04 06 00 00 00 01 06 00 00 00 0A 12 00 01 12 00 00";
    DLMS_AttributeDescriptorListElement element;
    element.setAttributeDescriptorFromText(7, "0100630100FF", 2);
    auto parsed = std::make_unique<DLMS_Data>();
    ASSERT_EQ(decodeInto(*parsed, bytesOf("02 04 06 00 00 00 01 06 00 00 00 0A 12 00 01 12 00 00")).result, 0);
    ASSERT_TRUE(element.setSelectiveAccess(2, parsed.release()));
    EXPECT_EQ(encode(element), octets);
    EXPECT_EQ(element.getSize(), 29);

    valuetest::expectRoundTrip(DLMS_AttributeDescriptorListElement::create, octets);
    valuetest::expectEveryPrefixIncomplete(DLMS_AttributeDescriptorListElement::create, octets);
}

TEST(AttributeDescriptorListElement, AbsentAccessSelectionKeepsItsEmptyDescriptor)
{
    DLMS_AttributeDescriptorListElement element;
    ASSERT_EQ(decodeInto(element, bytesOf("00 08 00 00 01 00 00 FF 02 00")).result, 0);
    const DLMS_OptionalRef<DLMS_SelectiveAccessDescriptor> access = element.getAccessSelection();
    ASSERT_FALSE(access.isNull());
    EXPECT_FALSE(access.isPresent());
    ASSERT_NE(access.getValue(), nullptr);
    EXPECT_EQ(access->getAccessSelector()->getValue(), 0);
    EXPECT_FALSE(access->getAccessParameters()->hasValue());
    EXPECT_EQ(element.getAttributeDescriptor()->getClassId(), 8);
}

TEST(AttributeDescriptorListElement, BadParameterTagFailsTheEntry)
{
    // A present access selection whose Data has no valid tag must not
    // decode as success, or the octets after it are misread.
    DLMS_AttributeDescriptorListElement element;
    EXPECT_EQ(decodeInto(element, bytesOf("00 08 00 00 01 00 00 FF 02 01 01 0E 05")).result, 20);
}

TEST(AttributeDescriptor, ReleaseBuildsAgain)
{
    releaseAttributeDescriptorDescriptions();
    releaseAttributeDescriptorDescriptions();
    DLMS_AttributeDescriptorListElement element;
    element.setAttributeDescriptor(3, bytesOf("01 00 01 08 00 FF"), 2);
    EXPECT_EQ(encode(element), "00 03 01 00 01 08 00 FF 02 00");
}

} // namespace
