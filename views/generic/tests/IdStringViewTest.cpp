#include <gtest/gtest.h>

#include "views/generic/IdStringView.h"

#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ViewMaskElement.h"
#include "views/controls/ParsedEdit.h"
#include "views/tests/ElementViewFixture.h"
#include "views/tests/GroupViewFixture.h"

namespace {

using IdStringViewTest = ElementViewFixture;

} // namespace

TEST_F(IdStringViewTest, CommasStandBetweenCharactersExceptNextToPointsAndColons)
{
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {{"AB12", "A,B,1,2"}, {"1.8.0", "1.8.0"}, {"C:1", "C:1"}, {"A", "A"}, {"", ""}, {"F.F1", "F.F,1"}};
    for (const Case& c : cases)
        EXPECT_EQ(IdStringView::withCommas(c.value), c.shown) << c.value;
}

TEST_F(IdStringViewTest, TheFieldShowsTheMeterDisplayAndTypedTextReachesTheModel)
{
    build({viewRecord("IdStringModel", 10, "EMV01.TextValue.0", "Ident|15")});
    NodeModel& model = *node(10);
    model.setValueString("AB12");
    auto& view = show<IdStringView>(10, 0);
    ASSERT_NE(view.edit(), nullptr);
    EXPECT_EQ(view.edit()->getInputMode(), CMWParsedEdit::kModeLcd);
    EXPECT_EQ(view.edit()->getParent(), &m_pane);
    // In the pane, beside the view placed at x 10.
    EXPECT_EQ(view.edit()->getRect(), (ui::Rect{110, 20, 200, 41}));
    EXPECT_EQ(view.getHeight(), view.getControlHeight(0) + 40);
    EXPECT_EQ(ui::test::shownText(*view.edit()), "A,B,1,2");
    EXPECT_EQ(view.getValueString(), "AB12");
    EXPECT_FALSE(view.isModified());

    view.edit()->setFocus();
    view.edit()->setText("");
    ui::test::type(*view.edit(), "C9");
    EXPECT_EQ(view.getValueString(), "C9");
    // The pane writes the modified view when the focus moves on.
    ASSERT_TRUE(view.isModified());
    model.setValueString(view.getValueString());
    EXPECT_EQ(part<MorivaVisibleString>("EMV01.TextValue.0")->getValue(), "C9");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.edit()), "C,9");
}

TEST_F(IdStringViewTest, AReadOnlyModelGivesAReadOnlyField)
{
    auto element = std::make_unique<ViewMaskElement>(0);
    element->setAccessMask(1, 0, false);
    FakeNode n(18);
    n.value = "1.8.0";
    n.insertMaskElement(element.get(), -1);
    auto* v = &placed(new IdStringView(&n, &m_pane));
    EXPECT_TRUE(v->edit()->isReadOnly());
    EXPECT_EQ(ui::test::shownText(*v->edit()), "1.8.0");
}
