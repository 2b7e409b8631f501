#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dlms/types/DLMS_Conformance.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_InvokeIdPriority.h"
#include "dlms/types/DLMS_TypeDescription.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;

TEST(Conformance, EncodesThe24BitBlock)
{
    DLMS_Conformance conformance;
    conformance.setBit(3);
    conformance.setBit(4);
    conformance.setBit(14);
    conformance.setBit(24); // beyond the block: ignored
    EXPECT_EQ(encode(conformance), "5F 1F 04 00 18 02 00");
    EXPECT_EQ(conformance.getSize(), 7);
    conformance.setTwoOctetTag(false);
    EXPECT_EQ(encode(conformance), "5F 04 00 18 02 00");
    EXPECT_EQ(conformance.getSize(), 6);
}

TEST(Conformance, Decodes)
{
    DLMS_Conformance conformance;
    conformance.setTwoOctetTag(false);
    ASSERT_EQ(decodeInto(conformance, bytesOf("5F 1F 04 00 00 10 1D")).result, 0);
    EXPECT_EQ(conformance.getBitCount(), 24);
    EXPECT_TRUE(conformance.hasTwoOctetTag());
    for (WORD bit = 0; bit < 24; ++bit) {
        const bool expected = bit == 11 || bit == 19 || bit == 20 || bit == 21 || bit == 23;
        EXPECT_EQ(conformance.isBitSet(bit), expected) << bit;
    }
    EXPECT_FALSE(conformance.isBitSet(40));

    ASSERT_EQ(decodeInto(conformance, bytesOf("5F 04 00 00 10 1D")).result, 0);
    EXPECT_FALSE(conformance.hasTwoOctetTag());

    // The 16-bit form: widened to 24 bits when written again.
    ASSERT_EQ(decodeInto(conformance, bytesOf("5E 99 18 02")).result, 0);
    EXPECT_EQ(conformance.getBitCount(), 16);
    EXPECT_TRUE(conformance.isBitSet(3));
    EXPECT_TRUE(conformance.isBitSet(14));
    conformance.setTwoOctetTag(true);
    EXPECT_EQ(encode(conformance), "5F 1F 04 00 18 02 00");
    EXPECT_EQ(conformance.getSize(), 7);

    valuetest::expectRoundTrip(DLMS_Conformance::create, "5F 1F 04 00 00 10 1D");
    valuetest::expectEveryPrefixIncomplete(DLMS_Conformance::create, "5F 1F 04 00 00 10 1D");
}

TEST(Conformance, TraceListsEveryBitByName)
{
    DLMS_Conformance conformance;
    conformance.setBit(19);
    const std::string text = conformance.getTraceText(CString(), 0, CString(), false, 0).str();
    EXPECT_EQ(text.substr(0, text.find('\n') + 1), "Conformance[24] = 000010000000000000000000\n");
    EXPECT_NE(text.find("   Bit(23) = 0    {** action **}\n"), std::string::npos);
    EXPECT_NE(text.find("   Bit(19) = 1    {** get **}\n"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 39), "   Bit(0) = 0    {** reserved_zero **}\n");
}

TEST(InvokeIdPriority, Bits)
{
    DLMS_InvokeIdPriority octet;
    EXPECT_EQ(encode(octet), "00");
    octet.setInvokeId(1);
    octet.setPriority(1);
    EXPECT_EQ(encode(octet), "81");
    octet.setConfirmed(true);
    EXPECT_EQ(encode(octet), "C1");
    octet.setInvokeId(17);
    EXPECT_EQ(octet.getInvokeId(), 1);
    EXPECT_EQ(octet.getSize(), 1);

    DLMS_InvokeIdPriority decoded;
    ASSERT_EQ(decodeInto(decoded, bytesOf("C1")).result, 0);
    EXPECT_EQ(decoded.getInvokeId(), 1);
    EXPECT_TRUE(decoded.isConfirmed());
    EXPECT_TRUE(decoded.isHighPriority());
    EXPECT_EQ(decoded.getTraceText(CString(), 0, "ignored", false, 0).str(),
              "InvokeIdPriority[8] = 11000001   (InvokeID: 1   ServiceClass: confirmed   Priority: high)\n");
    DLMS_InvokeIdPriority copy;
    copy = decoded;
    EXPECT_EQ(encode(copy), "C1");
    EXPECT_EQ(decodeInto(decoded, ByteArray()).result, 19);
    EXPECT_EQ(decoded.getOctet(), 0);
}

TEST(FieldTypes, DumpsAndSizes)
{
    DLMS_ClassID classId(8);
    EXPECT_EQ(classId.getTraceText(CString(), 0, CString(), false, 0).str(), "ClassID = 8   (0x0008)\n");
    EXPECT_EQ(encode(classId), "00 08");
    DLMS_ObjectName name(static_cast<std::int16_t>(0xFA00));
    EXPECT_EQ(name.getTraceText(CString(), 1, "variable-name", false, 0).str(),
              "   ObjectName = 0xFA00    {** variable-name ** }\n");
    EXPECT_EQ(encode(name), "FA 00");

    DLMS_COSEMObjectInstanceID logicalName;
    EXPECT_EQ(logicalName.getSize(), 6);
    logicalName.setBytes(bytesOf("01 00 01 08 00 FF 07"));
    EXPECT_EQ(encode(logicalName), "01 00 01 08 00 FF");

    DLMS_Identify identify;
    EXPECT_EQ(identify.getTypeName(), "Identify");
    DLMS_COSEMObjectAttributeID attribute(2);
    EXPECT_EQ(encode(attribute), "02");
    EXPECT_EQ(attribute.getTypeName(), "COSEMObjectAttributeID");
}

TEST(FieldTypes, DescriptionsTellThemFromTheirBases)
{
    DLMS_TypeDescription classIds(DLMS_ClassID::create, "class-id");
    DLMS_ClassID classId;
    DLMS_Unsigned16 plain;
    EXPECT_TRUE(classIds.matchesType(&classId));
    EXPECT_FALSE(classIds.matchesType(&plain));
    DLMS_TypeDescription plains(DLMS_Unsigned16::create, "long-unsigned");
    EXPECT_FALSE(plains.matchesType(&classId));
    DLMS_TypeDescription methods(DLMS_COSEMObjectMethodID::create, "method-id");
    DLMS_COSEMObjectAttributeID attribute;
    EXPECT_FALSE(methods.matchesType(&attribute));
    DLMS_TypeDescription scopes(DLMS_ScopeOfAccessIsVde::create, "scope");
    DLMS_Identify identify;
    EXPECT_FALSE(scopes.matchesType(&identify));
}

} // namespace
