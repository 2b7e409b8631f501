#include <gtest/gtest.h>

#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/strategies/DEPSpecStrat.h"
#include "lpmconvertercat/strategies/FromConst_Str.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

class NoFlowConverter : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override { return false; }
};

class ConversionPartStrategyTest : public StrategyTest {
protected:
    bool parse(const char* command)
    {
        converter = std::make_unique<NoFlowConverter>();
        converter->getInfo().setOwner(sides.get());
        converter->getInfo().setNumber(21);
        return converter->parseCommand(command, converter->getInfo());
    }
    std::unique_ptr<NoFlowConverter> converter;
};

struct CommandCase {
    const char* command;
    bool ok;
    int left;
    int right;
    int special;
    const char* error;
};

TEST_F(ConversionPartStrategyTest, ParsesCommandsAndReportsEachFault)
{
    const CommandCase cases[] = {
        {"NUM:ERG01.Value.0 NUM:ERG02.Value.0", false, 0, 0, 0, "Unexpected end of conversion command"},
        {"vs. NUM:ERG01.Value.0", false, 0, 0, 0, "No left elements found"},
        {"NUM:ERG01.Value.0 vs.", false, 1, 0, 0, "No right elements found"},
        {"NUM:ERG01.Value.0 ; NUM:ERG02.Value.0 vs. NUM:ERG03.Value.0", true, 2, 1, 0, nullptr},
        {"NUM:ERG01.Value.0;NUM:ERG02.Value.0 vs.NUM:ERG03.Value.0", true, 2, 1, 0, nullptr},
        {"NUM:ERG01.Value.0 vs. NUM:ERG03.Value.0 ;", false, 1, 0, 0, "Not valid destination part: "},
        {"DEP:ERG01.Value vs. NUM:ERG03.Value.0", true, 0, 1, 1, nullptr},
        {"NUM:ERG01.Value.0 vs. NUM:-1:A.B", false, 1, 0, 0, "Not valid destination part: NUM:"},
        {"NUM:ERG01.Value.0 vs. NUM:ERG03.Value.0 -1 trailing words", true, 1, 1, 0, nullptr},
        {"NUM:ERG01.Value.0 vs. NUM:ERG03-1.Value.0", false, 1, 0, 0, "Not valid destination part: NUM:ERG03-1.Value.0"},
        {"XYZ:ERG01.Value.0 vs. NUM:ERG03.Value.0", false, 0, 0, 0, "Not valid source type: XYZ:ERG01.Value.0"},
        {"NUM:ERG01.Value.0 vs. NUM:NOPE.Value.0", false, 1, 0, 0, "Not valid destination part: NUM:NOPE.Value.0"},
        {"NUM:ERG01.Value.0 // a comment vs. nothing\n vs. NUM:ERG03.Value.0", true, 1, 1, 0, nullptr},
    };
    for (const CommandCase& c : cases) {
        trace->clear();
        EXPECT_EQ(parse(c.command), c.ok) << c.command << "\n" << trace->all();
        EXPECT_EQ(converter->getLeftList().getCount(), c.left) << c.command;
        EXPECT_EQ(converter->getRightList().getCount(), c.right) << c.command;
        EXPECT_EQ(converter->getSpecialList().getCount(), c.special) << c.command;
        if (c.error != nullptr) {
            EXPECT_TRUE(trace->has(c.error)) << c.command << "\n" << trace->all();
        }
    }
}

TEST_F(ConversionPartStrategyTest, CommentMarksInsideAQuotedConstantAreText)
{
    ASSERT_TRUE(parse("CONST_STR:\"http://host/x\" vs. STR:IDN01.VisibleValue.0")) << trace->all();
    bool ok = false;
    EXPECT_EQ(std::string(converter->getFirstLeft()->getString(ok).GetString()), "http://host/x");
    EXPECT_TRUE(ok);
}

TEST_F(ConversionPartStrategyTest, ConstantSourcesAndSpecialStrategies)
{
    ASSERT_TRUE(parse("CONST:5 vs. NUM:ERG03.Value.0"));
    EXPECT_FALSE(converter->hasNoConstantSource());
    ASSERT_TRUE(parse("CONST_STR:\"x\" vs. STR:IDN01.VisibleValue.0"));
    EXPECT_TRUE(converter->hasNoConstantSource());

    ASSERT_TRUE(parse("DEP:ERG01.Value vs. NUM:ERG03.Value.0"));
    EXPECT_TRUE(converter->hasNoConstantSource());
    auto* dep = dynamic_cast<DEPSpecStrat*>(converter->getSpecialList().getAt(0));
    ASSERT_NE(dep, nullptr);
    EXPECT_FALSE(dep->isActive());
    // Parsing set the bound mark; the special list counts on the left side.
    EXPECT_TRUE(converter->isAnyFlagged(false, 0x80000000));
    left->findAttribute("ERG01", "Value")->clearFlagsDeep(0x80000000, false);
    EXPECT_FALSE(converter->isAnyFlagged(false, 0x80000000));
    left->findAttribute("ERG01", "Value")->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
    EXPECT_TRUE(converter->isAnyFlagged(false, MorivaPartFlags::P_FLAG));
}

TEST_F(ConversionPartStrategyTest, FlagsAndPhaseSelectionPerSide)
{
    ASSERT_TRUE(parse("NUM:CFG01.Frequency.0 vs. NUM:CFG01.Control.0 ; NUM:CFG01.TransmittingContacts.0"));
    MorivaPart* physical = rightPart("CFG01.TransmittingContacts.0");
    converter->markPhysicalParts();
    EXPECT_TRUE(physical->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
    EXPECT_FALSE(leftPart("CFG01.Frequency.0")->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));
    converter->unmarkPhysicalParts();
    EXPECT_FALSE(physical->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED));

    converter->setFlagsOnParts(true, MorivaPartFlags::P_FLAG);
    EXPECT_TRUE(converter->isAnyFlagged(true, MorivaPartFlags::P_FLAG));
    EXPECT_FALSE(converter->isAnyFlagged(false, MorivaPartFlags::P_FLAG));
    converter->clearFlagsOnParts(true, MorivaPartFlags::P_FLAG, false);
    EXPECT_FALSE(converter->isAnyFlagged(true, MorivaPartFlags::P_FLAG));

    setConverterPhase(3);
    EXPECT_FALSE(converter->isSelected());
    left->findAttribute("CFG01", "Frequency")->setFlagsDeep(MorivaPartFlags::L_MARKED, false);
    EXPECT_TRUE(converter->isSelected());

    setConverterPhase(5);
    EXPECT_FALSE(converter->isSelected());
    physical->setFlagsDeep(MorivaPartFlags::P_FLAG | MorivaPartFlags::P_ASWDEFINED, false);
    trace->clear();
    EXPECT_TRUE(converter->isSelected());
    EXPECT_EQ(trace->count("Converter Number 21: Wrong Logical Name"), 1);

    setConverterPhase(4);
    // The part's own flags do not count in phase 4, its member's do.
    leftPart("CFG01.Frequency.0")->setFlagsDeep(MorivaPartFlags::P_FLAG, false);
    EXPECT_TRUE(converter->isSelected());
    setConverterPhase(1);
    EXPECT_FALSE(converter->isSelected());
}

TEST_F(ConversionPartStrategyTest, CollectsEachSideAndDiesQuietly)
{
    ASSERT_TRUE(parse("NUM:ERG01.Value.0 ; OBJECT:IDN01 vs. ATTRIBUTE:ERG03.Value"));
    ModelInfo logical(left.get());
    converter->collectLogicalParts(logical);
    EXPECT_EQ(logical.getPartCount(), 1);
    EXPECT_EQ(logical.getObjectCount(), 1);
    ModelInfo physical(right.get());
    converter->collectPhysicalParts(physical);
    EXPECT_EQ(physical.getAttributeCount(), 1);

    trace->clear();
    converter.reset();
    EXPECT_FALSE(trace->has("[21]")) << trace->all();
}

TEST_F(ConversionPartStrategyTest, LosingANodeInvalidatesTheConverter)
{
    ASSERT_TRUE(parse("NUM:ERG01.Value.0 vs. NUM:ERG03.Value.0"));
    EXPECT_TRUE(converter->getInfo().isValid());
    trace->clear();
    right.reset();
    sides = std::make_unique<TwoSides>(left.get(), nullptr);
    EXPECT_FALSE(converter->getInfo().isValid());
    EXPECT_TRUE(trace->has("AccessNumVal [21]")) << trace->all();
    EXPECT_EQ(converter->getFirstRight()->getPartCount(), 0);
}

} // namespace
