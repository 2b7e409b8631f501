// The entries of the short-name services and the joining of a long read
// answer's blocks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dlms/types/DLMS_VariableAccessSpecification.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;
using valuetest::decodeInto;
using valuetest::encode;
using valuetest::hexOf;

CString accessTrace(DLMS_Object& object, bool withPositions = false)
{
    return object.getTraceText(CString(), 0, CString(), withPositions, 0);
}

TEST(VariableAccessSpecification, EveryFormRoundTripsAndEveryCutIsIncomplete)
{
    const char* vectors[] = {
        "02 FF 08",                // variable name
        "04 12 34 01 12 00 05",    // parametrised access with a long-unsigned 5
        "04 00 10 FF 02 02 11 01 09 00", // ... with a structure parameter
        "05 00 03",                // block-number access
        "06 01 00 02 03 AA BB CC", // data block result
        "06 00 FF FF 00",          // ... with no octets
        "07 00 00 01",             // data block access
    };
    for (const char* hex : vectors) {
        valuetest::expectRoundTrip(createVariableAccessSpecification, hex);
        valuetest::expectEveryPrefixIncomplete(createVariableAccessSpecification, hex);
    }
}

TEST(VariableAccessSpecification, BuiltEntriesEncodeAsTheMeterExpects)
{
    DLMS_VariableAccessSpecification name(DLMS_VariableAccessTag::kVariableName);
    auto* ignored = createUnsigned8Data(1);
    EXPECT_FALSE(name.setAccess(static_cast<std::int16_t>(0xFF08), 3, ignored));
    delete ignored; // a variable name leaves the parameter to its caller
    EXPECT_EQ(encode(name), "02 FF 08");
    EXPECT_EQ(name.getSize(), 3);

    DLMS_VariableAccessSpecification block(DLMS_VariableAccessTag::kBlockNumberAccess);
    block.asBlockNumberAccess()->setBlockNumber(3);
    EXPECT_EQ(encode(block), "05 00 03");

    DLMS_VariableAccessSpecification access(DLMS_VariableAccessTag::kParametrizedAccess);
    EXPECT_TRUE(access.setAccess(0x1234, 1, createUnsigned16Data(5)));
    EXPECT_EQ(encode(access), "04 12 34 01 12 00 05");
    EXPECT_EQ(access.getSize(), 7);
    // A second parameter replaces (and frees) the first.
    EXPECT_TRUE(access.setAccess(0x1234, 1, createUnsigned8Data(7)));
    EXPECT_EQ(encode(access), "04 12 34 01 11 07");

    DLMS_VariableAccessSpecification result(DLMS_VariableAccessTag::kDataBlockResult);
    result.asDataBlockResult()->setLastBlock(true);
    result.asDataBlockResult()->setBlockNumber(2);
    result.asDataBlockResult()->setRawData(bytesOf("AA BB CC"));
    EXPECT_EQ(encode(result), "06 01 00 02 03 AA BB CC");
}

TEST(VariableAccessSpecification, NullParameterChangesNothing)
{
    DLMS_VariableAccessSpecification access(DLMS_VariableAccessTag::kParametrizedAccess);
    const std::string before = encode(access);
    EXPECT_FALSE(access.setAccess(0x1234, 1, nullptr));
    EXPECT_EQ(encode(access), before);
    EXPECT_EQ(access.asParametrizedAccess()->getVariableName()->getValue(), 0);
}

TEST(VariableAccessSpecification, DecodedFormsAreReachedByTheirAccessors)
{
    DLMS_VariableAccessSpecification result;
    ASSERT_EQ(decodeInto(result, bytesOf("06 01 00 02 03 AA BB CC")).result, 0);
    EXPECT_EQ(result.getTag(), 6);
    ASSERT_NE(result.asDataBlockResult(), nullptr);
    EXPECT_TRUE(result.asDataBlockResult()->getLastBlock());
    EXPECT_EQ(result.asDataBlockResult()->getBlockNumber(), 2);
    ASSERT_NE(result.asDataBlockResult()->getRawData(), nullptr);
    EXPECT_EQ(hexOf(*result.asDataBlockResult()->getRawData()), "AA BB CC");
    EXPECT_EQ(result.asVariableName(), nullptr);
    EXPECT_EQ(result.asDataBlockAccess(), nullptr);

    DLMS_VariableAccessSpecification access;
    ASSERT_EQ(decodeInto(access, bytesOf("07 00 00 01")).result, 0);
    ASSERT_NE(access.asDataBlockAccess(), nullptr);
    EXPECT_FALSE(access.asDataBlockAccess()->getLastBlock());
    EXPECT_EQ(access.asDataBlockAccess()->getBlockNumber(), 1);

    DLMS_VariableAccessSpecification block(DLMS_VariableAccessTag::kBlockNumberAccess);
    EXPECT_EQ(block.asVariableName(), nullptr);
    EXPECT_EQ(block.asParametrizedAccess(), nullptr);
    // One form for life: the block-number access stays.
    EXPECT_EQ(block.select(DLMS_VariableAccessTag::kVariableName), 20);
    EXPECT_NE(block.asBlockNumberAccess(), nullptr);
}

TEST(VariableAccessSpecification, BadInputIsRefused)
{
    struct Case {
        const char* hex;
        DLMS_ResultCode result;
    };
    const Case cases[] = {
        {"00 FF 08", 20}, {"01 FF 08", 20}, {"03 FF 08", 20}, {"08 FF 08", 20}, {"FF", 20},
        // raw data that claims more octets than the block holds
        {"06 00 00 01 05 AA BB", 19},
        {"06 00 00 01 82 FF FF AA", 19},
        // a parameter whose Data tag names nothing
        {"04 00 10 01 07", 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        DLMS_VariableAccessSpecification entry;
        EXPECT_EQ(decodeInto(entry, bytesOf(c.hex)).result, c.result);
        if (c.result == 20 && std::string(c.hex).rfind("04", 0) != 0) {
            EXPECT_EQ(entry.getKindObject(), nullptr);
        }
    }
}

TEST(VariableAccessSpecification, TraceNamesTheFormAndMarksTagAndValue)
{
    DLMS_VariableAccessSpecification name;
    ASSERT_EQ(decodeInto(name, bytesOf("02 FF 08")).result, 0);
    EXPECT_EQ(accessTrace(name, true).str(),
              "0,2|0,0|2,4$VariableAccessSpecification  [2]    {** variable-name ** }\n"
              "0,0|0,0|2,4$      ObjectName = 0xFF08\n");

    for (const char* hex : {"06 01 00 02 00", "07 01 00 02"}) {
        DLMS_VariableAccessSpecification block;
        ASSERT_EQ(decodeInto(block, bytesOf(hex)).result, 0);
        const std::string line = "  [" + std::string(1, hex[1]) + "]    {** data-block-access ** }";
        EXPECT_NE(accessTrace(block).Find(line.c_str()), -1)
            << accessTrace(block).str();
    }

    // A program-built access shows its components.
    DLMS_VariableAccessSpecification access(DLMS_VariableAccessTag::kParametrizedAccess);
    access.setAccess(0x1234, 1, createUnsigned16Data(5));
    EXPECT_EQ(accessTrace(access).str(),
              "VariableAccessSpecification  [4]    {** parametrized-access ** }\n"
              "      VariableAccessSpecification_ParametrizedAccess ::= Sequence\n"
              "            ObjectName = 0x1234    {** variable-name ** }\n"
              "            Integer8 = 1   (0x01)    {** selector ** }\n"
              "            [18] Unsigned16 = 5   (0x0005)\n");
}

std::unique_ptr<DLMS_Data_Block_Result> blockOf(bool last, WORD number, const char* hex)
{
    auto block = std::make_unique<DLMS_Data_Block_Result>();
    block->setLastBlock(last);
    block->setBlockNumber(number);
    block->setRawData(bytesOf(hex));
    return block;
}

TEST(ShortNameBlockAssembler, JoinsConsecutiveBlocksUpToTheLast)
{
    DLMS_ShortNameBlockAssembler assembler;
    EXPECT_EQ(assembler.addBlock(*blockOf(false, 1, "01 02")), 0u);
    EXPECT_EQ(assembler.getLastBlockNumber(), 1);
    EXPECT_EQ(assembler.addBlock(*blockOf(false, 2, "03")), 0u);
    EXPECT_FALSE(assembler.isComplete());
    EXPECT_EQ(assembler.addBlock(*blockOf(true, 3, "04 05")), 0u);
    EXPECT_TRUE(assembler.isComplete());
    EXPECT_EQ(hexOf(assembler.takeOctets()), "01 02 03 04 05");
    EXPECT_FALSE(assembler.hasBlocks());
}

TEST(ShortNameBlockAssembler, RefusesBlocksOutOfTurn)
{
    struct Case {
        const char* what;
        WORD first;
        bool firstLast;
        WORD second;
    };
    const Case cases[] = {
        {"a block skipped", 1, false, 3},
        {"a block repeated", 1, false, 1},
        {"a block from before", 5, false, 4},
        {"a block after the last", 1, true, 2},
        {"a number that would wrap", 0xFFFF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DLMS_ShortNameBlockAssembler assembler;
        ASSERT_EQ(assembler.addBlock(*blockOf(c.firstLast, c.first, "AA")), 0u);
        EXPECT_EQ(assembler.addBlock(*blockOf(false, c.second, "BB")), DLMS_ShortNameBlockAssembler::kInvalidBlockNumber);
        EXPECT_EQ(hexOf(assembler.getOctets()), "AA");
        EXPECT_EQ(assembler.getLastBlockNumber(), c.first);
    }
}

} // namespace
