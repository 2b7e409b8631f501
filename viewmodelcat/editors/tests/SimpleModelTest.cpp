#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/editors/SimpleModel.h"
#include "viewmodelcat/framework/TreeRebuildRequest.h"
#include "viewmodelcat/tests/EditorFixture.h"

namespace {

class SimpleModelTest : public EditorFixture {};

CString splitValue(const CString& valueText)
{
    const int bar = valueText.Find('|');
    return bar < 0 ? valueText : valueText.Left(bar);
}

TEST_F(SimpleModelTest, FactoryBuildsTheKind)
{
    EXPECT_TRUE(isSecondGenKindBuilt("Simple"));
    std::unique_ptr<Res2ndGenModel> m(
        createSecondGenModel("Simple", *refs("IDN01.VisibleValue.0"), "TITLE=Name|TEXT=0;20"));
    ASSERT_NE(dynamic_cast<SimpleModel*>(m.get()), nullptr);
    EXPECT_EQ(m->viewTypeCode(), 322);
}

TEST_F(SimpleModelTest, NominalVoltageFollowsTheNetwork)
{
    struct Case {
        char family;
        const char* network;
        int volts;
        const char* expected;
    } cases[] = {
        {'P', "M", 230, "3x230/400 V"},
        {'P', "M", 100, "3x100/173 V"},
        {'P', "F", 230, "3x230 V"},
        {'Q', "C", 230, "230 V"},
    };
    for (const Case& c : cases) {
        if (c.family == 'P')
            pqr(c.network, "P05");
        else
            qj((std::string("QJR") + c.network + "0205000p0000").c_str(), "H03", "2000000000");
        number("CFG01.NominalVoltage.0")->setValue64(c.volts);
        auto m = make<SimpleModel>("IDN01.VisibleValue.0!CFG01.NominalVoltage.0",
                                   "TITLE=Voltage|TYPE=NominalVoltage|TEXT=0;20");
        EXPECT_EQ(m->getAutomaticValue(), c.expected) << c.volts;
        m->setValueString("typed|1");
        EXPECT_EQ(text("IDN01.VisibleValue.0")->getValue(), c.expected);
        EXPECT_EQ(m->getValueString(), CString(c.expected) + "|1|" + c.expected + "|0");
        m->setValueString("typed|0");
        EXPECT_EQ(m->getValueString(), CString("typed|0|") + c.expected + "|0");
    }
}

TEST_F(SimpleModelTest, PowerFactorThresholdRawValueBeforeB40)
{
    number("PRV01.MaxPrimaryPower.0")->setValue64(1000);
    auto m = make<SimpleModel>("DMC01.Threshold.0!CFG01.NominalVoltage.0", "TYPE=PowerFactorThreshold|REAL=0;1000");
    MorivaNumValue* raw = number("DMC01.Threshold.0");
    m->setValueString("12.5|0");
    EXPECT_EQ(raw->getValue64(), 820); // trunc(65536 * 12.5 / 1000) + 1
    EXPECT_EQ(m->getValueString(), "12.5|0|12.5|0");
    EXPECT_FALSE(m->isAutomatic());

    // Above the maximum the value is limited; at 0 or below it becomes a
    // thousandth of the maximum; automatic takes a tenth.
    m->setValueString("5000|0");
    EXPECT_EQ(raw->getValue64(), 65537);
    m->setValueString("-3|0");
    EXPECT_EQ(raw->getValue64(), 66);
    m->setValueString("0|1");
    EXPECT_EQ(raw->getValue64(), 6554);
    EXPECT_TRUE(m->isAutomatic());

    // From B40 on the divisor is 1000.
    identity("B3M40CPTSCMDO030000000000000000000000000", "B40", "");
    EXPECT_EQ(m->thresholdToRaw("12.5"), 12);
    EXPECT_EQ(m->rawToThreshold(125), "125.0");
}

TEST_F(SimpleModelTest, TextoStoresHexAndShowsText)
{
    auto m = make<SimpleModel>("IDN01.VisibleValue.0", "TITLE=Plate|TEXTO=0;20");
    EXPECT_TRUE(m->isHexText());
    EXPECT_EQ(m->getKindWord(), "TEXT");
    m->setValueString("AB|0");
    EXPECT_EQ(text("IDN01.VisibleValue.0")->getValue(), "4142");
    EXPECT_EQ(m->getValueString(), "AB|0||0");
    text("IDN01.VisibleValue.0")->setValue("XYZ1");
    EXPECT_EQ(m->getValueString(), "XYZ1|0||0");
}

TEST_F(SimpleModelTest, PasswordFormByType)
{
    struct Case {
        int type;
        const char* value;
        bool passes;
    } cases[] = {
        {1, "", true},          {1, "0123ABCD", true}, {1, "0123ABCDxy", true}, {1, "0123ABC", false},
        {1, "0123ABCDE", false}, {1, "0123abcd", false}, {2, "0123ABC", true},   {2, "0123ABCD", false},
    };
    auto m = make<SimpleModel>("ULV01.Password.0!ULV01.PasswordAlgorithm.0", "TYPE=PASSWORD|TEXT=0;16");
    for (const Case& c : cases) {
        number("ULV01.PasswordAlgorithm.0")->setValue64(c.type);
        m->setValueString(c.value);
        EXPECT_EQ(m->getPasswordType(), c.type);
        EXPECT_TRUE(m->evaluateAvailable());
        EXPECT_EQ(m->checkRules(), c.passes) << c.type << " " << c.value;
    }

    // Type 0: not available, and preparing empties the password.
    number("ULV01.PasswordAlgorithm.0")->setValue64(0);
    EXPECT_FALSE(m->evaluateAvailable());
    EXPECT_TRUE(m->checkRules());
    m->prepare(true);
    EXPECT_EQ(splitValue(m->getValueString()), "");
}

TEST_F(SimpleModelTest, CheckModemAutomaticValue)
{
    auto m = make<SimpleModel>("TCP01.APNResponse.0!TCP01.UseDhcpFlag.0", "TYPE=CHECK_MODEM|TEXT=0;20");
    m->setValueString("AT|1");
    EXPECT_EQ(text("TCP01.APNResponse.0")->getValue(), "ATE0Q0");
    EXPECT_EQ(m->getValueString(), "ATE0Q0|1|ATE0Q0|0");

    // With the second part above 1 an empty text is invalid.
    m->setValueString("|0");
    number("TCP01.UseDhcpFlag.0")->setValue64(2);
    EXPECT_FALSE(m->isValid());
    m->setValueString("ATZ|0");
    EXPECT_TRUE(m->isValid());
}

TEST_F(SimpleModelTest, OutOfRangeValuesAreInvalidAndKept)
{
    auto m = make<SimpleModel>("CFG01.NominalVoltage.0", "TITLE=Limit|INT=0;100;255");
    MorivaNumValue* part = number("CFG01.NominalVoltage.0");
    for (int v : {0, 100, 255}) {
        part->setValue64(v);
        EXPECT_TRUE(m->isValid()) << v;
    }
    part->setValue64(300);
    EXPECT_FALSE(m->isValid());
    EXPECT_EQ(part->getValue64(), 300);

    auto real = make<SimpleModel>("CFG01.NominalVoltage.0", "REAL=1.5;20");
    EXPECT_FALSE(real->isValid());
    EXPECT_EQ(part->getValue64(), 300);
    auto broken = make<SimpleModel>("CFG01.NominalVoltage.0", "INT=5");
    EXPECT_FALSE(broken->isValid());
}

TEST_F(SimpleModelTest, PrintAndOneLineTexts)
{
    auto hex = make<SimpleModel>("CFG01.NominalVoltage.0", "TITLE=Mask\\nsecond line|HEX|INT=0;255");
    number("CFG01.NominalVoltage.0")->setValue64(10);
    EXPECT_EQ(hex->printText(), "Mask\t0x0A\nsecond line");
    EXPECT_EQ(hex->getOneLineText(), "Mask second line = 0x0A");
    number("CFG01.NominalVoltage.0")->setValue64(0);
    EXPECT_EQ(hex->printText(), "Mask\t0x0\nsecond line");

    auto ip = make<SimpleModel>("CFG01.ActivePulseNbr.0", "TITLE=Address|TYPE=IP_ADDRESS|EXTTYPE=tab");
    number("CFG01.ActivePulseNbr.0")->setValue64(0xC0A80001);
    EXPECT_EQ(ip->getOneLineText(), "Address = 192.168.0.1");
    EXPECT_EQ(ip->getPrintShape().getKind(), 7);
}

TEST_F(SimpleModelTest, FormatTakesThePatternThroughTheSafeFormatter)
{
    number("CFG01.NominalVoltage.0")->setValue64(7);
    auto m = make<SimpleModel>("IDN01.VisibleValue.0!CFG01.NominalVoltage.0", "FORMAT=Unit %u|TEXT=0;20");
    EXPECT_EQ(m->getAutomaticValue(), "Unit 7");
    auto listed = make<SimpleModel>("IDN01.VisibleValue.0!CFG01.NominalVoltage.0",
                                    "FORMAT=%u|ENUMVALUES=a,b,c,d,e,f,g,h|TEXT=0;20");
    EXPECT_EQ(listed->getAutomaticValue(), "h");
    // A pattern that wants a text for a number gives nothing, never a crash.
    auto bad = make<SimpleModel>("IDN01.VisibleValue.0!CFG01.NominalVoltage.0", "FORMAT=%s%s%n|TEXT=0;20");
    EXPECT_EQ(bad->getAutomaticValue(), "");
}

TEST_F(SimpleModelTest, TextPartTurningEmptyRequestsARebuild)
{
    takeTreeRebuildRequest();
    auto m = make<SimpleModel>("IDN01.VisibleValue.0", "TEXT=0;20");
    m->setValueString("x|0");
    EXPECT_TRUE(takeTreeRebuildRequest());
    m->setValueString("y|0");
    EXPECT_FALSE(takeTreeRebuildRequest());
    m->setValueString("|0");
    EXPECT_TRUE(takeTreeRebuildRequest());
}

} // namespace
