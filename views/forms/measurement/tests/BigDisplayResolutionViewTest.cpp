#include <gtest/gtest.h>

#include <string>

#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"
#include "views/forms/measurement/BigDisplayResolutionView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

using ResolutionView = BigDisplayResolutionView;

class BigDisplayResolutionViewTest : public FormFixture {
protected:
    // A QJ meter without losses whose maximum primary power is a little
    // below the one given (ratios 1, the secondary voltage chosen).
    void meterOfPower(double power, const char* version = "H03")
    {
        meter(pair({}, version));
        number("PRV01.VoltageRatio.0")->setValue64(65536);
        number("PRV01.CurrentRatio.0")->setValue64(65536);
        number("PRV01.MaximumCurrentVelmont.0")->setValue64(1);
        constexpr double kReference = 100000000;
        number("PRV01.SecondaryVoltage.0")->setValue64(static_cast<std::int64_t>(kReference));
        std::uint64_t basic = 0;
        const auto atReference = static_cast<double>(dd->getHelper()->ratings().getMaxPrimaryPower(basic));
        ASSERT_GT(atReference, 0);
        number("PRV01.SecondaryVoltage.0")
            ->setValue64(static_cast<std::int64_t>(power * 0.999 / atReference * kReference));
    }
    std::unique_ptr<BigDisplayResolutionModel> resolutions(const char* text)
    {
        auto m = make<BigDisplayResolutionModel>("ERC03!PRV01!DRC01", "TITLE=Big");
        m->setValueString(text);
        return m;
    }
    static std::string shown(ResolutionView& v, int id) { return test::shownText(*v.getContentDialog()->getItem(id)); }
    static Window& item(ResolutionView& v, int id) { return *v.getContentDialog()->getItem(id); }
    static CString field(const CString& text, std::size_t i) { return valueText::fieldAt(valueText::split(text), i); }
};

// Range 4 (400 kW): energy triples 3 to 5 (1,6,2 to 3,8,0).
constexpr const char* kRange4 = "1,6,2|1,6,2|1,6,2|0,5,3|||0|0|0|1,6,2|0|2,4,1|0|00|00";

TEST_F(BigDisplayResolutionViewTest, RefreshShowsTheModelsResolutionsAndComposesItsText)
{
    meterOfPower(400000);
    auto m = resolutions(kRange4);
    auto v = form<ResolutionView>(*m);
    ASSERT_TRUE(v);
    for (const char* text : {kRange4, "2,7,1|1,6,2|2,7,1|0,5,3|||1|0|0|1,6,2|0|2,4,1|0|00|00"}) {
        SCOPED_TRACE(text);
        m->setValueString(text);
        v->update(nullptr, nullptr);
        test::pump();
        EXPECT_EQ(v->getValueString(), m->getValueString());
    }
    EXPECT_EQ(shown(*v, ResolutionView::kRows[ResolutionView::Main].preview), "0000000.0");
    EXPECT_EQ(shown(*v, ResolutionView::kRows[ResolutionView::Main].unit), "kVAh");
    EXPECT_EQ(shown(*v, ResolutionView::kRows[ResolutionView::Main].rate), m->getEnergyStepText("2,7,1").GetString());
    EXPECT_EQ(shown(*v, ResolutionView::kRows[ResolutionView::Reactive].unit), "kvarh");
}

TEST_F(BigDisplayResolutionViewTest, ALinkedListFollowsTheMainResolution)
{
    meterOfPower(400000);
    auto m = resolutions("1,6,2|1,6,2|1,6,2|0,5,3|||1|0|1|0,5,3|1|2,4,1|0|00|00");
    auto v = form<ResolutionView>(*m);
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->isChecked(ResolutionView::kRows[ResolutionView::NegativeActive].link));
    ASSERT_FALSE(v->isChecked(ResolutionView::kRows[ResolutionView::Reactive].link));
    EXPECT_FALSE(v->list(ResolutionView::NegativeActive).isEnabled());
    EXPECT_TRUE(v->list(ResolutionView::Reactive).isEnabled());

    pickText(v->list(ResolutionView::Main), "00000000 kVAh");
    const CString text = m->getValueString();
    EXPECT_EQ(field(text, 0), "3,8,0");
    EXPECT_EQ(field(text, 1), "3,8,0") << "negative active takes the main resolution";
    EXPECT_EQ(field(text, 2), "1,6,2") << "reactive energy is not linked";
    EXPECT_EQ(field(text, 9), "2,7,1") << "delta energy takes the next finer one";
    EXPECT_EQ(shown(*v, ResolutionView::kRows[ResolutionView::NegativeActive].preview), "00000000");

    // Unlinking frees the list; linking reactive energy makes it follow.
    clickOn(item(*v, ResolutionView::kRows[ResolutionView::NegativeActive].link));
    EXPECT_TRUE(v->list(ResolutionView::NegativeActive).isEnabled());
    clickOn(item(*v, ResolutionView::kRows[ResolutionView::Reactive].link));
    EXPECT_FALSE(v->list(ResolutionView::Reactive).isEnabled());
    EXPECT_EQ(field(m->getValueString(), 2), "3,8,0");
    EXPECT_EQ(field(m->getValueString(), 6), "0") << "a click on a link reaches the model";
    EXPECT_EQ(field(m->getValueString(), 7), "1");
}

TEST_F(BigDisplayResolutionViewTest, TestModeCodesShowTheirPattern)
{
    const std::pair<const char*, const char*> cases[] = {{"54", "0000.00000"}, {"43", "000.0000"}, {"00", ""},
                                                         {"", ""}};
    for (const auto& [code, pattern] : cases)
        EXPECT_EQ(ResolutionView::testModePattern(code), pattern) << code;

    meterOfPower(400000);
    auto m = resolutions(kRange4);
    auto v = form<ResolutionView>(*m);
    ASSERT_TRUE(v);
    v->refreshFromModel("1,6,2|1,6,2|1,6,2|0,5,3|x|4|0|0|0|1,6,2|0|2,4,1|0|54|00");
    EXPECT_EQ(shown(*v, ResolutionView::kTestModeId), "0000.00000");
    EXPECT_EQ(shown(*v, ResolutionView::kDeltaTestModeId), "000.00000") << "00 leaves the text";
}

TEST_F(BigDisplayResolutionViewTest, AFailedRuleMarksTheListsOfTheOtherUnit)
{
    meterOfPower(400000);
    auto m = resolutions(kRange4);
    auto v = form<ResolutionView>(*m);
    ASSERT_TRUE(v);
    m->setValueString("1,6,2|1,6,2|4,6,2|0,5,3|||0|0|0|1,6,2|0|2,4,1|0|00|00");
    ASSERT_EQ(m->getMegaGroupBits(), 4);
    v->update(nullptr, nullptr);
    test::pump();
    EXPECT_TRUE(v->list(ResolutionView::Main).isValid());
    EXPECT_TRUE(v->list(ResolutionView::NegativeActive).isValid());
    EXPECT_FALSE(v->list(ResolutionView::Reactive).isValid()) << "mega among kilo";
    EXPECT_TRUE(v->list(ResolutionView::Losses).isValid());
}

TEST_F(BigDisplayResolutionViewTest, BeforeH01OneResolutionServesAll)
{
    meterOfPower(400000, "H00");
    auto m = resolutions("1,6,2");
    auto v = form<ResolutionView>(*m);
    ASSERT_TRUE(v);
    EXPECT_EQ(valueText::split(v->getValueString()).size(), 13u);
    for (ResolutionView::Kind k :
         {ResolutionView::NegativeActive, ResolutionView::Reactive, ResolutionView::Losses, ResolutionView::Delta}) {
        EXPECT_TRUE(v->isChecked(ResolutionView::kRows[k].link)) << k;
        EXPECT_FALSE(item(*v, ResolutionView::kRows[k].link).isVisible()) << k;
        EXPECT_FALSE(v->list(k).isEnabled()) << k;
    }
    EXPECT_TRUE(v->list(ResolutionView::Main).isEnabled());
}

} // namespace
