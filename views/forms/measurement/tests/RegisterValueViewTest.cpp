/*
 * Checks that the register-value form shows one editor, chosen by the TYPE of its model, and hands
 * its value text through unchanged. The model is made first and the form on top of it.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/resourcemodelbased/measurement/RegisterValueModel.h"
#include "views/forms/measurement/RegisterValueView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

class RegisterValueViewTest : public FormFixture {
protected:
    // The type is appended to "TYPE=", so an empty string gives an entry with no value rather than
    // no entry.
    std::unique_ptr<RegisterValueModel> reg(const char* type)
    {
        text("MCD04.DynamicName.0")->setValue("0101010800FF");
        return make<RegisterValueModel>("MCD04", (CString("TYPE=") + type).GetString());
    }
};

TEST_F(RegisterValueViewTest, TheTypePicksTheOneEditorShown)
{
    // An empty type falls back to the data editor, the same as type "3".
    struct Case {
        const char* type;
        int templateId;
    } cases[] = {
        {"4", RegisterValueExtended::kTemplateId},
        {"5", RegisterValueDemand::kTemplateId},
        {"3", RegisterValueData::kTemplateId},
        {"", RegisterValueData::kTemplateId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto m = reg(c.type);
        auto v = form<RegisterValueView>(*m);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->getSelectedEditor().getTemplateId(), c.templateId);
        EXPECT_TRUE(v->getSelectedEditor().isVisible());
        int shown = 0;
        for (SubDlgView* e : v->getPlacedSubDialogs())
            shown += e->isVisible() ? 1 : 0;
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(v->getValueString(), v->getSelectedEditor().getValueText());
        // The dialog ends where the chosen editor ends, so the hidden editors take up no room.
        EXPECT_EQ(v->getContentDialog()->getRect().height(), v->getSelectedEditor().getRect().bottom);
    }
}

TEST_F(RegisterValueViewTest, AFamilyIMeterHasNoSubintervalRowButKeepsItsField)
{
    meter(familyI({}, "I05"));
    auto m = reg("5");
    auto v = form<RegisterValueView>(*m);
    ASSERT_TRUE(v);
    RegisterValueDemand& demand = v->getDemandEditor();
    // All six fields must come back although the subinterval row is hidden; otherwise composing
    // the text would shift or lose a value.
    demand.setValueText("1|2|3|4|5|6");
    EXPECT_FALSE(demand.getItem(RegisterValueDemand::kSubintervalsId)->isVisible());
    EXPECT_FALSE(demand.getItem(RegisterValueDemand::kSubintervalsLabelId)->isVisible());
    EXPECT_EQ(v->getValueString(), "1|2|3|4|5|6");
}

} // namespace
