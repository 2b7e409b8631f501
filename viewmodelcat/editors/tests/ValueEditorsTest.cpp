#include <gtest/gtest.h>

#include "viewmodelcat/framework/CountryDirectory.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "viewmodelcat/editors/ValueEnumModel.h"
#include "viewmodelcat/tests/EditorFixture.h"

namespace {

constexpr const char* kValue = "CFG01.Control.0";
constexpr const char* kCoupled = "CFG01.Control.0!CFG01.Measurement.0!CFG01.EmbeddedCoil.0";

class Countries : public CountryDirectory {
public:
    CString getCountryListText(const CString& separator) const override
    {
        return "Austria" + separator + "Brazil" + separator;
    }
    bool findCountryName(int code, CString& name) const override
    {
        if (code == 43)
            name = "Austria";
        else if (code == 55)
            name = "Brazil";
        return code == 43 || code == 55;
    }
    int findCountryIndex(int code) const override { return code == 43 ? 0 : code == 55 ? 1 : -1; }
    int getCountryCodeAt(int index) const override { return index == 0 ? 43 : index == 1 ? 55 : -1; }
};

class ValueEditorsTest : public EditorFixture {
protected:
    void TearDown() override
    {
        setCountryDirectory(nullptr);
        EditorFixture::TearDown();
    }
};

TEST_F(ValueEditorsTest, ValueEnumValidityByListsAndAngle)
{
    auto texts = make<ValueEnumModel>(kValue, "TITLE=Mode|ENUMVALUES=off,on,auto");
    auto listed = make<ValueEnumModel>(kValue, "TITLE=Mode|ENUMVALUES=off,on,auto|ENUM=1,5,9");
    auto angle = make<ValueEnumModel>(kValue, "ENUMVALUES=a,b,c|TYPE=ANGLE");
    struct Case {
        int value;
        bool texts;
        bool listed;
        bool angleP05;
    } cases[] = {{0, true, false, true}, {1, true, true, false}, {2, true, false, false},
                 {3, false, false, false}, {5, false, true, false}, {9, false, true, false}};
    for (const Case& c : cases) {
        number(kValue)->setValue64(c.value);
        EXPECT_EQ(texts->isValid(), c.texts) << c.value;
        EXPECT_EQ(listed->isValid(), c.listed) << c.value;
        EXPECT_EQ(angle->isValid(), c.angleP05) << c.value;
    }
    pqr("M", "P06");
    number(kValue)->setValue64(2);
    EXPECT_TRUE(angle->isValid());

    number(kValue)->setValue64(2);
    EXPECT_EQ(texts->getValueString(), "2");
    EXPECT_EQ(texts->getOneLineText(), "Mode = auto");
    EXPECT_EQ(texts->printText(), "Mode\tauto");
    number(kValue)->setValue64(7);
    EXPECT_EQ(texts->getOneLineText(), "Mode = ");
    EXPECT_EQ(texts->viewTypeCode(), 328);
}

TEST_F(ValueEditorsTest, Tm2CopiesIntoTheSecondTargetByMode)
{
    qj("QJRM0205000p0000", "H03", "2000000000");
    ASSERT_TRUE(dd->getHelper()->hasUserConfiguration());
    ASSERT_FALSE(dd->getHelper()->hasDemand());
    auto m = make<ValueEnumModel>(kCoupled, "ENUMVALUES=a,b,c,d,e,f,g|TYPE=TM2");
    number("CFG01.Measurement.0")->setValue64(1);
    m->setValueString("4");
    EXPECT_EQ(number(kValue)->getValue64(), 4);
    EXPECT_EQ(number("CFG01.EmbeddedCoil.0")->getValue64(), 4);
    number("CFG01.Measurement.0")->setValue64(0);
    m->setValueString("6");
    EXPECT_EQ(number(kValue)->getValue64(), 6);
    EXPECT_EQ(number("CFG01.EmbeddedCoil.0")->getValue64(), 4);
    EXPECT_TRUE(m->isReadWrite(true, -1, -1, false));
}

TEST_F(ValueEditorsTest, Tm2BecomesThreeWhenItTurnsAvailable)
{
    auto m = make<ValueEnumModel>(kCoupled, "ENUMVALUES=a,b,c,d|TYPE=TM2");
    number(kValue)->setValue64(1);
    m->writeDefaultValues(false);
    EXPECT_EQ(number(kValue)->getValue64(), 1);
    m->writeDefaultValues(true);
    EXPECT_EQ(number(kValue)->getValue64(), 3);
    number(kValue)->setValue64(2);
    m->writeDefaultValues(true);
    EXPECT_EQ(number(kValue)->getValue64(), 2);
    // Away from the coupled family the mode part decides whether it may be edited.
    number("CFG01.Measurement.0")->setValue64(1);
    EXPECT_FALSE(m->isReadWrite(true, -1, -1, false));
    auto tm1 = make<ValueEnumModel>(kCoupled, "ENUMVALUES=a,b|TYPE=TM1");
    EXPECT_TRUE(tm1->isReadWrite(true, -1, -1, false));
}

TEST_F(ValueEditorsTest, ResetsAndClassCorrection)
{
    auto both = make<ValueEnumModel>(kValue, "ENUMVALUES=a,b|TYPE=RESET_TO_1,RESET_TO_0");
    number(kValue)->setValue64(1);
    both->writeDefaultValues(false);
    EXPECT_EQ(number(kValue)->getValue64(), 0);
    auto one = make<ValueEnumModel>(kValue, "ENUMVALUES=a,b|TYPE=RESET_TO_1");
    one->writeDefaultValues(false);
    EXPECT_EQ(number(kValue)->getValue64(), 1);
    one->writeDefaultValues(true);
    EXPECT_EQ(number(kValue)->getValue64(), 1);

    qj("QJRM0205000p0000", "H03", "7000000000");
    auto checked = make<ValueEnumModel>(kValue, "ENUMVALUES=a,b|TYPE=CHECK_CX");
    number(kValue)->setValue64(0);
    EXPECT_TRUE(checked->checkRules());
    EXPECT_EQ(number(kValue)->getValue64(), 0);
    checked->prepare(true);
    EXPECT_EQ(number(kValue)->getValue64(), 15);
}

TEST_F(ValueEditorsTest, CountryCodeThroughTheDirectory)
{
    Countries countries;
    setCountryDirectory(&countries);
    auto m = make<ValueEnumModel>(kValue, "TITLE=Country|TYPE=COUNTRYCODE");
    EXPECT_EQ(m->getEnumValues(), "Austria,Brazil,");
    number(kValue)->setValue64(55);
    EXPECT_TRUE(m->isValid());
    EXPECT_EQ(m->getOneLineText(), "Country = Brazil");
    EXPECT_EQ(m->printText(), "Country\tBrazil");
    number(kValue)->setValue64(1);
    EXPECT_FALSE(m->isValid());
    EXPECT_EQ(m->getOneLineText(), "Country = ");
}

TEST_F(ValueEditorsTest, SimpleValueDefaultsAndPreparation)
{
    std::unique_ptr<Res2ndGenModel> made(
        createSecondGenModel("SimpleValue", *refs("RCV01.SimpleValueNum1.0"), "TITLE=Inhibition"));
    auto* m = dynamic_cast<SimpleValueModel*>(made.get());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->viewTypeCode(), 372);
    MorivaNumValue* hours = number("RCV01.SimpleValueNum1.0");
    MorivaNumValue* state = number("RCV01.State.0");

    m->writeDefaultValues(true);
    EXPECT_EQ(hours->getValue64(), 1);
    hours->setValue64(5);
    m->writeDefaultValues(true);
    EXPECT_EQ(hours->getValue64(), 5);
    m->writeDefaultValues(false);
    EXPECT_EQ(hours->getValue64(), 0);
    EXPECT_EQ(text("RCV01.DynamicName.0")->getValue(), "00007F000000");

    state->setValue64(0);
    m->prepare(true);
    EXPECT_EQ(state->getValue64(), 0);
    m->setValueString("12");
    EXPECT_EQ(m->getStoredValue(), 12);
    EXPECT_EQ(m->getValueString(), "12");
    m->prepare(false);
    EXPECT_EQ(state->getValue64(), 0);
    m->prepare(true);
    EXPECT_EQ(state->getValue64(), 1);
    EXPECT_EQ(m->printText(), "Inhibition\nRecover from inhibition after\t12 hours");
}

} // namespace
