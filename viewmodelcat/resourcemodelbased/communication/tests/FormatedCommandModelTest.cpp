#include <gtest/gtest.h>

#include <string>

#include "meterinterfacecat/morivacat/MorivaSecrets.h"
#include "platform/DataProtection.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

namespace {

using CommandModel = FormatedCommandModel;

constexpr const char* kPassword = "Pa55word";

class FormatedCommandTest : public MonitorModelTest {
protected:
    std::unique_ptr<CommandModel> group(const char* references = "FCP01")
    {
        return make<CommandModel>(references, "TITLE=Formatted Commands");
    }
};

TEST_F(FormatedCommandTest, TheValueTextCarriesTypeAndPassword)
{
    setNumber("FCP01.PWType.0", 1);
    setText("FCP01.AMRPW.0", "a|b");
    const auto model = group();
    EXPECT_EQ(model->getValueString(), "1|a\\|b|");
    model->setValueString("2|new|");
    EXPECT_EQ(valueOf("FCP01.PWType.0"), 2);
    EXPECT_EQ(textOf("FCP01.AMRPW.0"), "new");
    model->setValueString("1");
    EXPECT_EQ(valueOf("FCP01.PWType.0"), 1);
    EXPECT_EQ(textOf("FCP01.AMRPW.0"), "");

    // Two objects bind nothing: the group is empty.
    const auto unbound = group("FCP01!PWI01");
    EXPECT_EQ(unbound->getValueString(), "");
    unbound->setValueString("0|x|");
    EXPECT_EQ(valueOf("FCP01.PWType.0"), 1);
}

TEST_F(FormatedCommandTest, NoTextButTheFormsValueCarriesThePassword)
{
    struct Case {
        int type;
        const char* typeText;
    } const cases[] = {{0, "no password (P0)"}, {2, "keyed password (P2)"}, {3, ""}};
    for (const Case& c : cases) {
        setNumber("FCP01.PWType.0", c.type);
        setText("FCP01.AMRPW.0", kPassword);
        const auto model = group();
        EXPECT_EQ(model->printText(), CString("Formatted Commands\n\tAMR Password\t") + c.typeText + "\n");
        for (const CString& text : {model->printText(), model->readablePrintText(), model->getOneLineText(),
                                    model->getLabelText(), model->getCaptionText()})
            EXPECT_EQ(text.Find(kPassword), -1) << text.str();
    }
    MorivaPart* password = dd->findPart("FCP01.AMRPW.0");
    EXPECT_EQ(morivaSecrets::shownValue(password), platform::MASKED_SECRET_TEXT);
}

} // namespace
