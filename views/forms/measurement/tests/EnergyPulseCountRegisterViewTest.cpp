#include <gtest/gtest.h>

#include <string>

#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/EnergyPulseCountRegisterModel.h"
#include "views/forms/measurement/EnergyPulseCountRegisterView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class EnergyPulseCountRegisterViewTest : public FormFixture {
protected:
    std::unique_ptr<EnergyPulseCountRegisterModel> pulses(const char* text)
    {
        // A pulse-input hardware variant (K at 39) with a load profile.
        identity("P3M40CPTSCMDO03000000000000000000000000K", "P06");
        number("PRV01.MaxPrimaryPower.0")->setValue64(10800);
        number("MQT05.Phase.0")->setValue64(4);
        number("MQT06.Phase.0")->setValue64(4);
        auto m = make<EnergyPulseCountRegisterModel>("EPC01", "TITLE=Pulses|MEASURED=MQT05,MQT06");
        m->setValueString(text);
        return m;
    }
    static CString field(const CString& text, std::size_t i) { return valueText::fieldAt(valueText::split(text), i); }
    std::string shown(EnergyPulseCountRegisterView& v, int id)
    {
        return test::shownText(*v.getContentDialog()->getItem(id));
    }
};

TEST_F(EnergyPulseCountRegisterViewTest, ShowsTheRegisterAndTheFrequencyOfItsConstant)
{
    auto m = pulses("MQT05|4|1000");
    auto v = form<EnergyPulseCountRegisterView>(*m);
    ASSERT_TRUE(v);
    v->refreshFromModel(m->getValueString());
    // The period list holds the model's value 4 twice (two profiles); only
    // the quantity and the constant are compared here.
    EXPECT_EQ(field(v->getValueString(), 0), field(m->getValueString(), 0));
    EXPECT_EQ(field(v->getValueString(), 2), "1000");
    v->enableControls(true);
    EXPECT_EQ(shown(*v, EnergyPulseCountRegisterView::kFrequencyId), m->getMaxPulseFrequencyText(1000).GetString());
    // Typing alone does not recompute it; the next enabling does.
    v->setItemText(EnergyPulseCountRegisterView::kConstantId, "0");
    EXPECT_NE(shown(*v, EnergyPulseCountRegisterView::kFrequencyId), "0.0");
    v->enableControls(true);
    EXPECT_EQ(shown(*v, EnergyPulseCountRegisterView::kFrequencyId), "0.0");
}

} // namespace
