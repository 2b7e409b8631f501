#include <gtest/gtest.h>

#include "lpmconvertercat/strategies/AccessNumVal.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/tests/StrategyTestSupport.h"

namespace {

// Moves the first left value into every right element, or back into the
// first left one; values go as numbers or texts as the source answers.
class MoveConverter : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override { return move(getFirstLeft(), m_right); }
    bool updateLogicalPart() override { return move(getFirstRight(), m_left); }

    // What the framework's wrapper does for the deferred address kinds.
    bool run(bool physical)
    {
        const std::uint16_t kind = getInfo().getAccessKind();
        if (kind == MorivaConvInfo::ACCESS_ARRAY_EXPANSION) {
            for (std::int16_t n = 0;; ++n) {
                bool beyondEnd = false;
                if (!expandArrays(!physical, n, beyondEnd))
                    return false;
                if (beyondEnd)
                    return true;
                if (!(physical ? updatePhysicalPart() : updateLogicalPart()))
                    return false;
            }
        }
        if (kind == MorivaConvInfo::ACCESS_PART_REALLOCATION) {
            ElementAccessStrategy* first = getFirstRight();
            if (!first->reallocatePartPointer(false))
                return false;
            const bool ok = physical ? updatePhysicalPart() : updateLogicalPart();
            first->clearBindings();
            return ok;
        }
        return physical ? updatePhysicalPart() : updateLogicalPart();
    }

private:
    static bool move(ElementAccessStrategy* source, TByValueList<ElementAccessStrategy>& destinations)
    {
        bool ok = false;
        if (source->isNumeric()) {
            const long double value = source->getNumber(ok);
            for (int i = 0; ok && i < destinations.getCount(); ++i)
                ok = destinations.getAt(i)->setNumber(static_cast<double>(value));
        } else {
            const CString text = source->getString(ok);
            for (int i = 0; ok && i < destinations.getCount(); ++i)
                ok = destinations.getAt(i)->setString(text);
        }
        return ok;
    }
};

class ElementAddressingTest : public StrategyTest {
protected:
    MoveConverter& parse(const char* command, std::uint8_t phase = 0)
    {
        converter = std::make_unique<MoveConverter>();
        converter->getInfo().setOwner(sides.get());
        converter->getInfo().setNumber(33);
        converter->getInfo().setPhase(phase);
        EXPECT_TRUE(converter->parseCommand(command, converter->getInfo())) << command << "\n" << trace->all();
        return *converter;
    }
    MorivaArray* array(DeviceDescription& dd, const char* object, const char* attribute)
    {
        return dynamic_cast<MorivaArray*>(dd.findAttribute(object, attribute)->getValuePart());
    }
    std::unique_ptr<MoveConverter> converter;
};

TEST_F(ElementAddressingTest, NullPlaceHoldersAndBadAddresses)
{
    for (const char* element : {"NUM:NULL", "NUM:null", "NUM:Null", "OBJECT:NULL"}) {
        auto strategy = make(element);
        ASSERT_NE(strategy, nullptr) << element;
        EXPECT_EQ(strategy->getPartCount(), 1);
        EXPECT_EQ(strategy->getPartAt(0), nullptr);
        EXPECT_FALSE(strategy->hasPartFlags(MorivaPartFlags::P_ALL));
        strategy->markDefined();
        EXPECT_FALSE(strategy->isSelectedForPhase());
    }
    bool ok = false;
    EXPECT_EQ(make("NUM:NULL")->getNumber(ok), 1);
    EXPECT_TRUE(ok);

    trace->clear();
    EXPECT_EQ(make("NUM:NOPE.Value.2", true), nullptr);
    EXPECT_TRUE(trace->has("Bad left part: NOPE.Value.2  Converter: 17")) << trace->all();
    EXPECT_EQ(make("ATTRIBUTE:NOPE.X", true), nullptr);
    EXPECT_TRUE(trace->has("Bad left attribute: NOPE.X"));
    EXPECT_EQ(make("OBJECT:NOPE", true), nullptr);
    EXPECT_TRUE(trace->has("Bad left object: NOPE"));
}

TEST_F(ElementAddressingTest, DeferredAddressesSetTheAddressKind)
{
    auto star = make("NUM:IDN01.Num.*");
    EXPECT_EQ(info.getAccessKind(), MorivaConvInfo::ACCESS_ARRAY_EXPANSION);
    EXPECT_EQ(star->getPartCount(), 0);
    EXPECT_EQ(std::string(star->getElementText()), "IDN01.Num.*");
    info.setAccessKind(0);
    make("NUM:<IDN01.Num>.<0>");
    EXPECT_EQ(info.getAccessKind(), MorivaConvInfo::ACCESS_PART_REALLOCATION);
    info.setAccessKind(0);
    make("NUM:IDN01.Num.*.<x>");
    EXPECT_EQ(info.getAccessKind(), MorivaConvInfo::ACCESS_ARRAY_EXPANSION);
}

TEST_F(ElementAddressingTest, ArrayExpansionCopiesEveryElementAndGrowsTheDestination)
{
    MorivaArray* source = array(*left, "IDN01", "Num");
    for (int i = 0; i < 3; ++i)
        static_cast<MorivaNumValue*>(source->getElement(i))->setValue64(10 + i);
    MoveConverter& c = parse("NUM:IDN01.Num.0.* vs. NUM:IDN02.Num.0.*");
    ASSERT_TRUE(c.run(true)) << trace->all();
    MorivaArray* destination = array(*right, "IDN02", "Num");
    ASSERT_EQ(destination->getElementCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(static_cast<MorivaNumValue*>(destination->getElement(i))->getValue64(), 10 + i);
    EXPECT_TRUE(trace->has("Array Expansion: Generated the following DD address string: \"IDN02.Num.0.2\""));

    // An empty source ends at once and writes nothing.
    MoveConverter& empty = parse("NUM:IDN03.Num.0.* vs. NUM:IDN02.Num.0.*");
    static_cast<MorivaNumValue*>(destination->getElement(0))->setValue64(99);
    EXPECT_TRUE(empty.run(true));
    EXPECT_EQ(static_cast<MorivaNumValue*>(destination->getElement(0))->getValue64(), 99);
}

TEST_F(ElementAddressingTest, ArrayExpansionRejectsShortAndWrongAddresses)
{
    MoveConverter& c = parse("NUM:IDN01.Num.0.* vs. NUM:IDN02.Num.0.*");
    bool beyondEnd = false;
    auto shortAddress = make("NUM:IDN01.Num.*", true);
    EXPECT_FALSE(shortAddress->expandArrayElement(0, false, beyondEnd, true));
    EXPECT_TRUE(trace->has("Array Expansion: The following address string is not valid: \"IDN01.Num.*\""));
    EXPECT_TRUE(trace->has("Examples for valid strings: \"Obj.Attr.0.*\" or \"Obj.Attr.0.*.StructPart\""));
    auto notArray = make("NUM:IDN01.OctetValue.0.*", true);
    EXPECT_FALSE(notArray->expandArrayElement(0, false, beyondEnd, true));
    EXPECT_TRUE(trace->has("Array Expansion: This is not an array: \"IDN01,OctetValue\""));
    (void)c;
}

TEST_F(ElementAddressingTest, PartPointerReallocationBindsForOneRunOnly)
{
    static_cast<MorivaNumValue*>(leftPart("CFG01.Frequency.0"))->setValue64(2);
    MoveConverter& c = parse("NUM:CFG01.Frequency.0 vs. NUM:<CFG01>.Frequency.0");
    ElementAccessStrategy* first = c.getFirstRight();
    EXPECT_EQ(first->getPartCount(), 0);
    ASSERT_TRUE(c.run(true)) << trace->all();
    EXPECT_EQ(number("CFG01.Frequency.0")->getValue64(), 2);
    EXPECT_EQ(first->getPartCount(), 0);
    EXPECT_TRUE(trace->has("Part pointer reallocation: Reallocated successfully the following: CFG01.Frequency.0"));

    auto plain = make("NUM:CFG01.Frequency.0");
    EXPECT_FALSE(plain->reallocatePartPointer(false));
    EXPECT_TRUE(trace->has("Part pointer reallocation: Couldn't find a '<' in part string"));
}

TEST_F(ElementAddressingTest, RightSideHandsThePhaseToMembers)
{
    MorivaAttribute* attribute = right->findAttribute("CFG01", "Frequency");
    parse("NUM:CFG01.Frequency.0 vs. NUM:CFG01.Frequency.0", 3);
    EXPECT_EQ(attribute->getPhase(), 3);
    trace->clear();
    parse("NUM:CFG01.Frequency.0 vs. NUM:CFG01.Frequency.0", 5);
    EXPECT_EQ(attribute->getPhase(), 3);
    EXPECT_TRUE(trace->has("Converter 33: Attribute or object has already a phase"));
    EXPECT_TRUE(trace->has("initial phase: 3, new phase: 5"));
    // The left side never changes a phase.
    parse("NUM:CFG01.Control.0 vs. NUM:CFG01.Frequency.0", 4);
    EXPECT_EQ(left->findAttribute("CFG01", "Control")->getPhase(), 0);

    parse("OBJECT:IDN01 vs. OBJECT:IDN01", 6);
    MorivaObject* object = right->findObjectByName("IDN01");
    for (int i = 0; i < object->getMemberCount(); ++i)
        EXPECT_EQ(object->getMember(i)->getPhase(), 6);
}

TEST_F(ElementAddressingTest, ValuesMoveBothWaysAsNumbersAndTexts)
{
    static_cast<MorivaNumValue*>(leftPart("CFG01.Frequency.0"))->setValue64(1);
    MoveConverter& numeric = parse("NUM:CFG01.Frequency.0 vs. NUM:CFG01.Control.0 ; NUM:CFG01.Measurement.0");
    ASSERT_TRUE(numeric.run(true));
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 1);
    EXPECT_EQ(number("CFG01.Measurement.0")->getValue64(), 1);
    EXPECT_TRUE(marked(rightPart("CFG01.Control.0")));
    number("CFG01.Control.0")->setValue64(7);
    ASSERT_TRUE(numeric.run(false));
    EXPECT_EQ(static_cast<MorivaNumValue*>(leftPart("CFG01.Frequency.0"))->getValue64(), 7);

    static_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"))->setValue("AB");
    MoveConverter& text = parse("STR:IDN01.VisibleValue.0 vs. STR:0D0A:IDN01.OctetValue.0");
    ASSERT_TRUE(text.run(true));
    EXPECT_EQ(octets("IDN01.OctetValue.0")->getValue(), (ByteArray{0x41, 0x42, 0x0D, 0x0A}));
    octets("IDN01.OctetValue.0")->setValue({0x43, 0x0D, 0x0A});
    ASSERT_TRUE(text.run(false));
    EXPECT_EQ(std::string(static_cast<MorivaVisibleString*>(leftPart("IDN01.VisibleValue.0"))->getValue()), "C");

    MoveConverter& hex = parse("OSTR:IDN01.OctetValue.0 vs. OSTR:IDN02.OctetValue.0");
    static_cast<MorivaOctetString*>(leftPart("IDN01.OctetValue.0"))->setValue({0x01, 0x02});
    ASSERT_TRUE(hex.run(true));
    EXPECT_EQ(octets("IDN02.OctetValue.0")->getValue(), (ByteArray{0x01, 0x02}));

    // A failed write fails the conversion.
    MoveConverter& tooBig = parse("CONST:300 vs. NUM:CFG01.Control.0");
    EXPECT_FALSE(tooBig.run(true));
    EXPECT_EQ(number("CFG01.Control.0")->getValue64(), 7);
}

} // namespace
