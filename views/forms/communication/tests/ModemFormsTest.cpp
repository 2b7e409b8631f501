#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/GPRSRandomizationModel.h"
#include "views/forms/communication/APNStructView.h"
#include "views/forms/communication/GPRSRandomizationView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using Apn = APNStructView;

class ModemFormsTest : public FormFixture {
protected:
    // A meter with a GPRS communication unit of the version.
    void unit(const char* version)
    {
        number("DMM01.ArticleDefinition.0")->setValue64(1);
        text("CFG02.DefValTypeOnFacePlate.0")->setValue("CUG2 E40");
        text("CFG02.ConfigurationId.0")->setValue("D2R1");
        text("CFG02.SoftwareVersion.0")->setValue(version);
        meter(classic({}, "B30"));
    }
    std::unique_ptr<APNStructModel> apn(const char* value)
    {
        auto m = make<APNStructModel>(
            "TCP01.APN.0!TCP01.APNTimeout.0!TCP01.APNResponse.0!TCP01.APNDelay.0!TCP01.InitStringDelay.0",
            "TITLE=APN");
        m->onPrepare(true);
        m->setValueString(value);
        return m;
    }
    static std::string shown(Apn& v, int id) { return v.getContentDialog()->getItem(id)->getText(); }
};

TEST_F(ModemFormsTest, TheApnTimesShowTheirSecondsAndFollowTyping)
{
    unit("D85");
    number("TCP01.InitStringDelay.0")->setValue64(20);
    auto m = apn("AT+CGDCONT|0|OK|35");
    auto v = form<Apn>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(shown(*v, Apn::kTimeoutHintId), "[ms x100] = 120 s (firmware default)");
    EXPECT_EQ(shown(*v, Apn::kDelayHintId), "[ms x100] = 3.5 s ");
    focus(v->edit(Apn::kTimeoutId));
    test::key(v->edit(Apn::kTimeoutId), VK_END);
    test::type(v->edit(Apn::kTimeoutId), "5x");
    ui::test::pump();
    EXPECT_EQ(shown(*v, Apn::kTimeoutHintId), "[ms x100] = 0.5 s ") << "letters are not taken";
    test::key(v->edit(Apn::kTimeoutId), VK_TAB);
    ui::test::pump();
    EXPECT_EQ(std::string(m->getValueString().GetString()), "AT+CGDCONT|05|OK|35");
}

TEST_F(ModemFormsTest, TheDefaultsButtonResetsTheAnswerAndTimesButNotTheRequest)
{
    unit("D85");
    auto m = apn("AT+X|12|ERR|7");
    auto v = form<Apn>(*m);
    ASSERT_TRUE(v);
    clickOn(*v->getContentDialog()->getItem(Apn::kDefaultsId));
    EXPECT_EQ(std::string(m->getValueString().GetString()), "AT+X|0|OK|0");
    EXPECT_EQ(std::string(v->getValueString().GetString()), "AT+X|0|OK|0");
    EXPECT_EQ(shown(*v, Apn::kTimeoutHintId), "[ms x100] = 120 s (firmware default)");
}

TEST_F(ModemFormsTest, AnOlderUnitShowsOnlyTheRequestAndKeepsTheOtherFields)
{
    unit("D75");
    auto m = apn("AT+X|||");
    auto v = form<Apn>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getContentDialog()->getItem(Apn::kRequestId)->isVisible());
    for (int id : {Apn::kTimeoutId, Apn::kResponseId, Apn::kDelayId, Apn::kDefaultsId})
        EXPECT_FALSE(v->getContentDialog()->getItem(id)->isVisible()) << id;
    EXPECT_EQ(v->getValueString(), m->getValueString());
}

TEST_F(ModemFormsTest, ARandomizationBelowAMinuteIsRefusedBesideItsField)
{
    unit("D85");
    number("MPS01.Randomization.0")->setValue64(1);
    auto m = make<GPRSRandomizationModel>("MPS01.Randomization.0!MPS01.RandomizationOffset.0", "TITLE=Randomization");
    m->setValueString("600");
    auto v = form<GPRSRandomizationView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getOffset().isValid());
    focus(v->getOffset());
    test::key(v->getOffset(), VK_END);
    for (int i = 0; i < 3; ++i)
        test::key(v->getOffset(), VK_BACK);
    test::type(v->getOffset(), "30");
    test::key(v->getOffset(), VK_TAB);
    ui::test::pump();
    EXPECT_EQ(noteBeside(v->getOffset()), "\"30\" is not taken: enter a whole number from 60 to 3600.");
    EXPECT_TRUE(v->getOffset().isValid());
    EXPECT_EQ(v->getValueString(), "600") << "the value stays";
}

} // namespace
