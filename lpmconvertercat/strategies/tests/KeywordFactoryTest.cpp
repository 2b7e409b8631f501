/*
 * Builds access strategies from element texts such as "NUM:5:IDN01.Num" and checks which texts
 * yield a strategy, and which line the tracer records when one is refused. The first test runs a
 * table of element texts through the fixture's make(), clearing the trace before each row so that
 * a message can be tied to its own text. The second test takes built strategies, casts them to
 * their concrete classes and reads back the options that were parsed out of the text. Both tests
 * rely on the fixture's shared trace, and the last steps also switch the global tracer itself, so
 * they have to restore it.
 */
#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessMaskedUint.h"
#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/strategies/AccessOStrNumber.h"
#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/strategies/DEPSpecStrat.h"
#include "lpmconvertercat/strategies/FromConst.h"
#include "lpmconvertercat/strategies/FromConst_Str.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

// One row of the table. When error is null the trace is not compared, so a row may expect failure
// without pinning down a message.
struct ElementCase {
    const char* element;
    // Whether make() must return a strategy. A refused text comes back as a null pointer, not as
    // an exception.
    bool built;
    const char* error; // a line of the trace, or null
};

using KeywordFactoryTest = StrategyTest;

TEST_F(KeywordFactoryTest, BuildsOrRejectsEveryForm)
{
    // The first rows fix the grammar: "NUM:x", "NUM{x}" and "NUM : x" are equivalent, while
    // keywords are case sensitive, so "num" is unknown. Further rows add one token too many, and
    // the expected message names that surplus token, as in "UINTm: Syntax error: X". Others use an
    // unreadable option or a target that does not exist, such as NOPE. When a keyword gains an
    // optional argument, add a row with it, one without it and one with a token beyond it.
    const ElementCase cases[] = {
        {"NUM:ERG01.Value.0", true, nullptr},
        {"NUM{ERG01.Value.0}", true, nullptr},
        {"NUM : ERG01.Value.0", true, nullptr},
        {"num:ERG01.Value.0", false, "Unknown element acces strategy: num"},
        {"NUM:5:IDN01.Num", true, nullptr},
        {"NUM:LOG:ERG01.Value.0", true, nullptr},
        {"NUM{LOG}:ERG01.Value.0", true, nullptr},
        {"NUM:HEX:2:IDN01.VisibleValue.0", true, nullptr},
        {"NUM:XYZ:ERG01.Value.0", false, "NUM: Couldn't do something with: XYZ"},
        {"NUM:HEY:2:ERG01.Value.0", false, "NUM: Syntax error: ERG01.Value.0"},
        {"NUM:HEX:2:ERG01.Value.0:X", false, "NUM: Syntax error: X"},
        {"NUM:NOPE.Value.0", false, "Bad right part: NOPE.Value.0  Converter: 17"},
        {"UINTm:0xFF00:ERG01.Value.0", true, nullptr},
        {"UINTm:0xFF00:ERG01.Value.0:X", false, "UINTm: Syntax error: X"},
        {"UINTm:zz:ERG01.Value.0", false, "UINTm: Couldn't get mask value out of this: zz"},
        {"STR:IDN01.OctetValue.0", true, nullptr},
        {"STR:0D0A:IDN01.OctetValue.0", true, nullptr},
        {"STR:4:32:IDN01.OctetValue.0", true, nullptr},
        {"STR:4:32:IDN01.OctetValue.0:X", false, "STR: Syntax error: X"},
        {"MOSTR:2:0xFF:00FF:IDN01.OctetValue.0", true, nullptr},
        {"MOSTR:2:0xFF:IDN01.OctetValue.0", false, "MOSTR: Syntax error: {MOSTR : 2: 0xFF: IDN01.OctetValue.0} "},
        {"OSTR:IDN01.OctetValue.0", true, nullptr},
        {"OSTR:0xAA:IDN01.OctetValue.0", true, nullptr},
        {"OSTR:4:0xFF:IDN01.OctetValue.0", true, nullptr},
        {"OSTR:4:0xFF:0xAA:IDN01.OctetValue.0", true, nullptr},
        {"OSTR:4:0xFF:0xAA:IDN01.OctetValue.0:X", false, "OSTR: Syntax error: X"},
        {"STR_NUMm:255:IDN01.OctetValue.0", false,
         "STR_NUMm: Couldn't get mask value out of this: 255 (Note: Mask values should be given as hex numbers)"},
        {"STR_NUMm:0x00FF:IDN01.OctetValue.0", true, nullptr},
        {"STR_NUMmi:0xFFFF:1:IDN01.OctetValue.0", true, nullptr},
        {"STR_NUMmi:0xFFFF:x:IDN01.OctetValue.0", false, "STR_NUMmi: Couldn't get an index out of this: x"},
        {"MENU_LIST:10|20|30:1:IDN01.OctetValue.0", true, nullptr},
        {"MENU_LIST:10|20|30:one:IDN01.OctetValue.0", false, "MENU_LIST: Couldn't get a list position out of this: one"},
        {"OBJECT:IDN01", true, nullptr},
        {"OBJECT:NOPE", false, "Bad right object: NOPE"},
        {"ATTRIBUTE:IDN01.OctetValue", true, nullptr},
        {"ATTRIBUTE:NULL", false, "Bad right attribute: NULL"},
        {"PART:IDN01.OctetValue.0:X", false, "PART: Syntax error: X"},
        {"CONST:12.5", true, nullptr},
        {"CONST:12.5:ERG01.Value.0", false, "CONST: Syntax error: ERG01.Value.0"},
        {"CONST:abc", false, "CONST: Couldn't get a const value out of this: abc"},
        {"STR_MAP:\"Off\"|\"On\":ERG01.Value.0", true, nullptr},
        {"2D_MAP:3:1:10|11|12|20|21|22:ERG01.Value.0:ERG02.Value.0", true, nullptr},
        {"2D_MAP:3:1:10|11:ERG01.Value.0:NOPE.X.0", false, "Bad right part: NOPE.X.0"},
        {"REAL:IDN01.VisibleValue.0", true, nullptr},
        {"REAL:2:IDN01.VisibleValue.0", true, nullptr},
        {"REAL:%s:IDN01.VisibleValue.0", false, "REAL: Syntax error: %s"},
        {"CONST_STR:\"a text\"", true, nullptr},
        {"CONST_STR:\"a\"\nmore", false, "CONST_STR: Spurious text found: more"},
        {"DEP:IDN01.OctetValue", true, nullptr},
        {"DEP:IDN01.OctetValue.0", true, nullptr},
        {"DEP:NOPE.X", false, "DEP: bad attribute or part: NOPE.X"},
        {"DEP_FP", false, nullptr},
        {"DEP_FP:X", false, "DEP: Syntax error: X"},
        {"SERVICE:ERG01.Value.0", true, nullptr},
        {"STR_LIST:1:IDN01.VisibleValue.0", true, nullptr},
        {"STR_LIST:1:16:IDN01.VisibleValue.0", true, nullptr},
        {"STR_LIST:a:IDN01.VisibleValue.0", false, "STR_LIST: Couldn't get index value out of this: a"},
        {"LN_STR:IDN01.LogicalName.0", true, nullptr},
        {"NUMIEC:ERG01.Value.0", true, nullptr},
        {"NUMIEC:2:IDN01.Num", true, nullptr},
        {"NUMIEC:x:IDN01.Num", false, "NUMIEC: Couldn't do something with: x"},
        {"FLOAT:4:1:3:IDN01.OctetValue.0", true, nullptr},
        {"FLOAT:3:1:3:IDN01.OctetValue.0", false, "FLOAT: Sorry, only supporting a format like FLOAT : 2 : 1 : 3"},
        {"FLOAT_ROUND:2:x:3:IDN01.OctetValue.0", false, "FLOAT_ROUND: Couldn't get number of exponent digits out of this: x "},
        {"FLOAT:2:1:3:IDN01.OctetValue.0:X", false, "FLOAT: Syntax error: X"},
        {"REAL2:IDN01.VisibleValue.0", true, nullptr},
        {"REAL2:x:IDN01.VisibleValue.0", false, "REAL2: Syntax error: x"},
        {"MAP:10|20|30:CFG01.Control.0", true, nullptr},
        {"MAP:10|20|30:CFG01.Control.0:X", false, "MAP: Syntax error: X"},
        {"NUM_DEN:PRV01.PrimaryVoltage.0:PRV01.PrimaryCurrent.0", true, nullptr},
        {"NUM_DEN:PRV01.PrimaryVoltage.0:NOPE.X.0", false, "Bad right part: NOPE.X.0"},
        {"FORMATTED64:PRV01.PrimaryVoltage.0", true, nullptr},
        {"ANY:uint8:IDN01.Value", true, nullptr},
        {"ANY:uint8:STR_LIST 2:IDN01.Value", true, nullptr},
        {"ANY:uint8:STR_LIST 2 3:IDN01.Value", false, "ANY strategy: unknown option : STR_LIST 2 3"},
        {"ANY:uint8:INITIALIZE:CFG01.Control", false, "ANY set function: attribute isn't a Any"},
        {"ANY:NoSuchType:INITIALIZE:IDN01.Value", false, "ANY strategy: couldn't create a Any of type: NoSuchType"},
        {"REFMAP:u=255|Off=0", true, nullptr},
        {"REFMAP:u=255|Off=0:IDN01.VisibleValue.0:X", false, "REFMAP: Syntax error: X"},
        {"TIME:TTF01.LogicalTime", true, nullptr},
        {"TIME:TTF01.TimeText.0", true, nullptr},
        {"TIME:NOPE.X", false, "TIME: bad attribute or part: NOPE.X"},
        {"TIME:TTF01.TimeText.0:X", false, "TIME: Syntax error: X"},
        {"UTCSPLIT:TTF01.SplitTime.0", true, nullptr},
        {"TARIFF_STR:8:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0", true, nullptr},
        {"QJ_TARIFF_STR:9:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0", true, nullptr},
        {"TAV_TARIFF_STR:0:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0", true, nullptr},
        {"TAV_TARIFF_STR_EX:9:0:TTF01.TariffMask1.0:TTF01.TariffMask2.0:TTF01.TariffMask3.0:TTF01.TariffMask4.0", true, nullptr},
        {"OKA_TARIFF_STR:1:1:TTF01.TariffMask1.0", true, nullptr},
        {"OKA_TARIFF_STR_EX:1:1:TTF01.TariffMask1.0", true, nullptr},
        {"TARSIN_TARIFF_STR:3:TTF01.TariffMask1.0", true, nullptr},
        {"UTCSPLIT:NOPE.X.0", false, "Bad right part: NOPE.X.0"},
        {"NO_SUCH_KEYWORD:IDN01.Value", false, "Unknown element acces strategy: NO_SUCH_KEYWORD"},
        {"CURRENT_TIME_DATE", true, nullptr},
        {"ID_STR:IDN01.OctetValue.0", true, nullptr},
        {"NUM_OKA_SEC:PRV01.TotalRatio.0:X", false, "NUM_OKA_SEC: Syntax error: X"},
        {"", false, "Unknown element acces strategy: "},
    };
    for (const ElementCase& c : cases) {
        // Without this a message from an earlier row could satisfy the check of a later one, since
        // the rows share one trace.
        trace->clear();
        auto strategy = make(c.element);
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports all
        // the rows that differ, each with its element text and trace.
        EXPECT_EQ(strategy != nullptr, c.built) << c.element << "\n" << trace->all();
        // Rows that expect a refusal have no object to ask. For built strategies the comparison is
        // by address: the strategy must refer to the fixture's own info object, not to an equal
        // copy.
        if (strategy) {
            EXPECT_EQ(strategy->getConvInfo(), &info) << c.element;
        }
        if (c.error != nullptr) {
            EXPECT_TRUE(trace->has(c.error)) << c.element << "\n" << trace->all();
        }
        // A bare DEP_FP, with neither target nor argument, is refused silently. Its row has a null
        // error, which would skip the trace check, so the empty trace is asserted here. The
        // std::string makes this a comparison of contents instead of pointers.
        if (std::string(c.element) == "DEP_FP") {
            EXPECT_TRUE(trace->lines().empty()) << trace->all();
        }
    }
}

// A successful build does not prove that the options were understood, so this test reads them
// back. A dynamic_cast to the wrong class gives null, so these lines also depend on the keyword
// creating the class named in the cast.
TEST_F(KeywordFactoryTest, OptionsReachTheStrategies)
{
    auto num = make("NUM:5:IDN01.Num");
    ASSERT_NE(num, nullptr);
    // IDN01.Num has no trailing part number, so the target counts as one attribute and no part.
    // The 5 in front of it becomes the element index.
    EXPECT_EQ(num->getAttributeCount(), 1);
    EXPECT_EQ(num->getPartCount(), 0);
    EXPECT_EQ(dynamic_cast<AccessNumVal*>(num.get())->getElementIndex(), 5);
    // The two tokens HEX and 2 are joined without a separator. The strategy is a temporary that
    // lives until the end of the full expression, which is why the result is copied into a
    // std::string within the same statement.
    EXPECT_EQ(std::string(dynamic_cast<AccessNumVal*>(make("NUM:HEX:2:IDN01.VisibleValue.0").get())->getOptions()), "HEX2");
    EXPECT_EQ(dynamic_cast<AccessMaskedUint*>(make("UINTm:0xFF00:ERG01.Value.0").get())->getMask(), 0xFF00u);
    EXPECT_EQ(dynamic_cast<FromConst*>(make("CONST:12.5").get())->getValue(), 12.5);
    EXPECT_EQ(make("CONST:12.5")->getPartCount(), 0);
    // The text gives no precision, so this pins the default of 3 decimals. REAL:2 would replace
    // it.
    EXPECT_EQ(dynamic_cast<AccessOStrNumber*>(make("REAL:IDN01.VisibleValue.0").get())->getPrecision(), 3);
    // Several values are read from this object, so it has to outlive the statement. release()
    // hands ownership to the raw pointer, and the delete below is what frees the object.
    auto* text = dynamic_cast<AccessOStrText*>(make("STR:4:0x20:IDN01.OctetValue.0").release());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getFixedLength(), 4);
    // The fill byte is written in hex here, 0x20 being 32, whereas the fixed length before it is a
    // plain decimal 4.
    EXPECT_EQ(text->getFillByte(), 0x20);
    delete text;
    // In the brace form the first closing brace ends the argument, even inside quotes. The text
    // "a}b" is therefore cut to "a", and what follows the brace is dropped.
    EXPECT_EQ(std::string(dynamic_cast<FromConst_Str*>(make("CONST_STR{\"a}b\"}").get())->getText()), "a");

    // DEP tries the attribute first, then the part; only the final failure
    // is traced, and the tracer is as it was before.
    trace->clear();
    // With the trailing .0 the name denotes a part, so the attribute lookup fails first and the
    // part lookup then succeeds. The counts of 0 and 1 show which lookup won.
    auto dep = make("DEP:IDN01.OctetValue.0");
    ASSERT_NE(dep, nullptr);
    EXPECT_EQ(dep->getAttributeCount(), 0);
    EXPECT_EQ(dep->getPartCount(), 1);
    // An empty trace proves that the failed attribute lookup stayed quiet, and the next check that
    // tracing was switched on again after it.
    EXPECT_TRUE(trace->lines().empty()) << trace->all();
    EXPECT_TRUE(LPMTracer::getInstance().isEnabled());
    // Starting from a disabled tracer tells restoring the earlier state apart from simply enabling
    // it at the end. With the tracer enabled beforehand both would look the same.
    LPMTracer::getInstance().disable();
    make("DEP:NOPE.X");
    EXPECT_FALSE(LPMTracer::getInstance().isEnabled());
    // getInstance() returns a shared tracer, so leaving it disabled here could silence messages
    // that later checks look for.
    LPMTracer::getInstance().enable();
}

} // namespace
