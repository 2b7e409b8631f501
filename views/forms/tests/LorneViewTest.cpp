/*
 * Runs a LorneView form over a LorneModel, once with the type that offers the chain and once
 * without a type. The fixture's parts are given their values first, then the model is built over
 * them and the form over the model. Clicks and keys go to the form's controls, and each result is
 * read back from the model's value text, the controls or the pane's write count.
 */
#include <gtest/gtest.h>

#include "viewmodelcat/framework/LorneModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/forms/LorneView.h"
#include "views/tests/FormFixture.h"

using namespace ui;

namespace {

constexpr const char* kParts = "IDN01.VisibleValue.0!TCP01.APNResponse.0";

class LorneViewTest : public FormFixture {
protected:
    static CString field6(const NodeModel& m)
    {
        const std::vector<CString> fields = valueText::split(m.getValueString());
        return fields.size() > 5 ? fields[5] : CString("<none>");
    }
};

TEST_F(LorneViewTest, TheChainDecidesWhetherTheTypedValueOverrides)
{
    text("IDN01.VisibleValue.0")->setValue("base");
    text("TCP01.APNResponse.0")->setValue("");
    auto m = make<LorneModel>(kParts, "TITLE=L|TYPE=LINKED|LORNELINK=Node7|LORNENR=12");
    auto v = form<LorneView>(*m);
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->getChain().isVisible());
    EXPECT_TRUE(v->getChain().isTicked()) << "field 6 is empty";
    EXPECT_TRUE(v->getValueEdit().isReadOnly());
    EXPECT_EQ(test::shownText(v->getNumberEdit()), "12");

    test::click(v->getChain());
    test::pump();
    EXPECT_FALSE(v->getChain().isTicked());
    EXPECT_FALSE(v->getValueEdit().isReadOnly());
    focus(v->getValueEdit());
    // Selects the whole text, so that "42" replaces the old text instead of joining it.
    v->getValueEdit().setSel(0, -1);
    act(v->getValueEdit(), "42");
    test::key(v->getValueEdit(), VK_TAB);
    test::pump();
    EXPECT_EQ(field6(*m), "42");

    test::click(v->getChain());
    test::pump();
    EXPECT_TRUE(v->getChain().isTicked());
    EXPECT_EQ(field6(*m), "");
}

// The spec names no TYPE here, so the chain stays hidden, the value cannot be edited and the
// form's own value text is empty.
TEST_F(LorneViewTest, OtherTypesAreNeverChanged)
{
    text("IDN01.VisibleValue.0")->setValue("shown");
    auto m = make<LorneModel>("IDN01.VisibleValue.0", "TITLE=L|LORNELINK=Node7|LORNENR=0");
    auto v = form<LorneView>(*m);
    ASSERT_TRUE(v);
    EXPECT_FALSE(v->getChain().isVisible());
    EXPECT_TRUE(v->getValueEdit().isReadOnly());
    EXPECT_EQ(v->getValueString(), "");
    EXPECT_FALSE(v->isModified());
    EXPECT_EQ(test::shownText(v->getValueEdit()), "shown");
    EXPECT_FALSE(v->getNumberEdit().isValid()) << "number 0 is marked";
    focus(v->getValueEdit());
    // Leaving the field without typing must write nothing, neither through the pane nor into the
    // part.
    test::key(v->getValueEdit(), VK_TAB);
    test::pump();
    EXPECT_EQ(pane.writes, 0);
    EXPECT_EQ(text("IDN01.VisibleValue.0")->getValue(), "shown");
}

} // namespace
