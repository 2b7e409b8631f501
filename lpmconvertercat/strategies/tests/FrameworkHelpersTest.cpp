#include <gtest/gtest.h>

#include <cmath>

#include "lpmconvertercat/strategies/FromEnumeration.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/SetGetStrategy.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

class MaskProbe : public SetGetStrategy {
public:
    MaskProbe(std::uint64_t mask, const char* text)
    {
        m_mask = mask;
        m_maskText = text;
    }
    long double getNumber(bool& ok) override { return ok = false; }
    CString getString(bool& ok) override { return (ok = false), CString(); }
    bool isNumeric() override { return true; }
    bool setNumber(double) override { return false; }
    bool setString(const CString&) override { return false; }
};

TEST(OStrOperations, LittleEndianNumbersInsideOctetStrings)
{
    ConverterTraceLines trace;
    const ByteArray bytes{0x34, 0x12};
    EXPECT_EQ(OStrOperations::readAsUInt64(bytes), 0x1234u);
    EXPECT_EQ(OStrOperations::readAsUInt64({}), 0u);
    EXPECT_EQ(OStrOperations::oSgetAsUINT64(bytes, 2, 1), 0x1234u);
    EXPECT_EQ(OStrOperations::oSgetAsUINT64(bytes, 2, 2), 0u);
    EXPECT_TRUE(trace.has("OStrOperations::oSgetAsUINT64: index (=2) out of range"));

    ByteArray target{0, 0, 0, 0};
    OStrOperations::oSsetAsUINT64(target, 0x0201, 2, 3);
    EXPECT_EQ(target, (ByteArray{0, 0, 0x01, 0x02}));
    OStrOperations::oSsetAsUINT64(target, 0xFFFF, 2, 4);
    EXPECT_EQ(target, (ByteArray{0, 0, 0x01, 0x02}));
    EXPECT_TRUE(trace.has("OStrOperations::oSsetAsUINT64: index (=4) out of range"));
    OStrOperations::writeAsUInt64(target, 0x0A0B0C0D);
    EXPECT_EQ(target, (ByteArray{0x0D, 0x0C, 0x0B, 0x0A}));
}

TEST(StrategyTrace, AConverterAtWorkOnASecretTracesNoValue)
{
    ConverterTraceLines trace;
    strategyTrace::info("x", 1, "plain: %s", "C0FFEE");
    {
        const strategyTrace::SecretsMasked masked(true);
        strategyTrace::info("x", 2, "masked: %s (%lld, %-4d, 100%%)", "C0FFEE", 12345LL, 7);
    }
    {
        // A secret bound on the way masks the rest of the run.
        const strategyTrace::SecretsMasked plain(false);
        strategyTrace::info("x", 3, "before: %s", "visible");
        strategyTrace::SecretsMasked::noteSecret();
        strategyTrace::error("x", 4, "after: %s", "C0FFEE");
    }
    strategyTrace::SecretsMasked::noteSecret();
    strategyTrace::info("x", 5, "outside: %s", "shown");

    EXPECT_EQ(trace.count("C0FFEE"), 1) << trace.all();
    EXPECT_TRUE(trace.has("masked: ******** (********, ********, 100%)")) << trace.all();
    EXPECT_TRUE(trace.has("before: visible"));
    EXPECT_TRUE(trace.has("after: ********"));
    EXPECT_TRUE(trace.has("outside: shown"));
}

TEST(OStrOperations, MantissaSplitting)
{
    std::uint16_t mantissa = 0;
    std::int8_t exponent = 0;
    ASSERT_TRUE(OStrOperations::splitToMantissa16(1.0, mantissa, exponent, true, false));
    EXPECT_EQ(mantissa, 0x4000);
    EXPECT_EQ(exponent, -14);
    EXPECT_FALSE(OStrOperations::splitToMantissa16(-3.0, mantissa, exponent, false, false));
    EXPECT_EQ(mantissa, 0);
    ASSERT_TRUE(OStrOperations::splitToMantissa16(-3.0, mantissa, exponent, true, false));
    EXPECT_EQ(static_cast<std::int16_t>(mantissa) * std::ldexp(1.0, exponent), -3.0);
    ASSERT_TRUE(OStrOperations::splitToMantissa16(0.0, mantissa, exponent, true, true));
    EXPECT_EQ(mantissa, 0);
    std::uint32_t wide = 0;
    ASSERT_TRUE(OStrOperations::splitToMantissa32(100000.0, wide, exponent, false));
    EXPECT_EQ(wide * std::ldexp(1.0, exponent), 100000.0);
}

TEST(OStrOperations, RoundingAndRawBits)
{
    EXPECT_EQ(OStrOperations::roundValue(-2.3), -2);
    EXPECT_EQ(OStrOperations::roundValue(-2.5), -3);
    EXPECT_EQ(OStrOperations::roundValue(2.5), 3);
    EXPECT_EQ(OStrOperations::toRaw64(-1.0), UINT64_MAX);
    EXPECT_EQ(OStrOperations::toRaw64(2.9), 2u);
    EXPECT_EQ(OStrOperations::toRaw64(1e30), UINT64_MAX);
    EXPECT_EQ(OStrOperations::toRaw64(std::nan("")), 0u);
    EXPECT_TRUE(OStrOperations::isHexText("0aF1"));
    EXPECT_FALSE(OStrOperations::isHexText("0aF"));
    EXPECT_FALSE(OStrOperations::isHexText("0x"));
}

TEST(SetGetStrategy, MaskHelpers)
{
    ConverterTraceLines trace;
    bool ok = false;
    EXPECT_EQ(MaskProbe(0x00FF, "0x00FF").maskByteCount(ok), 2);
    EXPECT_TRUE(ok);
    MaskProbe(0x0FF, "0x0FF").maskByteCount(ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace.has("MaskOperations: The mask should have an even number of hex digits: 0x0FF."));
    EXPECT_EQ(MaskProbe(0xFF00, "").lowestMaskBit(), 0x100u);
    EXPECT_EQ(MaskProbe(0, "").lowestMaskBit(), 0u);
    EXPECT_TRUE(trace.has("Length of mask is zero; that makes no sense"));
}

TEST(FromEnumeration, LookupsByIndexNumberAndText)
{
    ConverterTraceLines trace;
    bool ok = false;
    EXPECT_EQ(FromEnumeration("5|5").indexOfNumber(5, ok), 1);
    EXPECT_TRUE(ok);
    EXPECT_EQ(FromEnumeration("1|2").indexOfNumber(7, ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace.has("MAP: enumeration value 7.000000 not found in converter parameter enumeration list"));
    EXPECT_TRUE(trace.has("     or: invalid enumeration values"));
    FromEnumeration("").indexOfNumber(1, ok);
    EXPECT_TRUE(trace.has("MAP: invalid or empty enumeration value list"));

    const FromEnumeration texts("\"a\"|b||\"c\"");
    EXPECT_EQ(std::string(texts.textAt(1, ok)), "b");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace.has("Enumeration: a string must be something enclosed in \" like \"this is a nice string\""));
    EXPECT_EQ(std::string(texts.textAt(2, ok)), "c") << "empty entries are dropped";
    EXPECT_TRUE(ok);
    texts.textAt(3, ok);
    EXPECT_TRUE(trace.has("Enumeration index 3: out of range."));
    EXPECT_EQ(texts.indexOfText("c", ok), 2);
    EXPECT_TRUE(ok);
    EXPECT_EQ(FromEnumeration("1.5|x").numberAt(0, ok), 1.5);
    EXPECT_TRUE(ok);
    FromEnumeration("1.5|x").numberAt(1, ok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(trace.has("Enumeration: Couldn't get a float value out of this: x"));
}

} // namespace
