#include <gtest/gtest.h>

#include "views/generic/LinkedChoiceViews.h"

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "ui/Text.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using LinkedChoiceViewsTest = ElementViewFixture;

std::vector<std::string> items(const ui::ComboBox& list)
{
    std::vector<std::string> out;
    for (int i = 0; i < list.getCount(); ++i)
        out.push_back(list.getLBText(i));
    return out;
}

} // namespace

TEST_F(LinkedChoiceViewsTest, RadioButtonsTakeTheIndexAndGrowWithLongTexts)
{
    const std::string longText(95, 'x');
    build({viewRecord("LinkedEnumModel", 10, "EMV01.EnumValue.0", "Source|Off|" + longText + "|Input 2|Input 3",
                      "\"0|1|2\"")});
    auto* value = part<MorivaNumValue>("EMV01.EnumValue.0");
    value->setValue64(1);
    ASSERT_EQ(chooseView(node(10), 2).className, "LinkedRadioButtonView");
    auto& view = show<LinkedRadioButtonView>(10);
    ASSERT_EQ(view.buttonCount(), 3);
    EXPECT_EQ(view.getValueString(), "1");
    EXPECT_EQ(view.button(1)->getCheck(), 1);
    // The extra height 5, counted twice, puts the first button at y 30.
    EXPECT_EQ(view.button(0)->getRect(), (ui::Rect{20, 30, 720, 50}));
    EXPECT_EQ(view.button(1)->getRect(), (ui::Rect{20, 50, 720, 90}));
    EXPECT_EQ(view.button(2)->getRect().top, 90);

    ui::test::click(*view.button(2), ui::Point{8, 10});
    ui::test::pump();
    EXPECT_EQ(m_pane.reports, 1);
    EXPECT_EQ(value->getValue64(), 2);
    EXPECT_EQ(view.getValueString(), "2");
}

TEST_F(LinkedChoiceViewsTest, TheListFollowsTheEntriesTheModelOffers)
{
    build({viewRecord("LinkedEnumModel", 10, "EMV01.EnumValue.0", "Many|a|b|c|d|e|f|g", "\"\"")});
    auto* value = part<MorivaNumValue>("EMV01.EnumValue.0");
    value->setValue64(2);
    ASSERT_EQ(chooseView(node(10), 2).className, "LinkEnumView");
    auto& view = show<LinkEnumView>(10);
    EXPECT_EQ(items(*view.list()), (std::vector<std::string>{"a", "b", "c", "d", "e", "f", "g"}));
    EXPECT_EQ(ui::test::shownText(*view.list()), "c");

    value->setRangeText("1..4", "");
    value->setValue64(3);
    ui::test::pump();
    EXPECT_EQ(items(*view.list()), (std::vector<std::string>{"b", "c", "d", "e"}));
    EXPECT_EQ(ui::test::shownText(*view.list()), "d");

    // Picking reaches the model through the posted command.
    view.list()->setFocus();
    ui::test::key(*view.list(), ui::VK_DOWN);
    ui::test::pump();
    EXPECT_EQ(value->getValue64(), 4);

    value->setRangeText("0..6", "");
    value->setValue64(0);
    ui::test::pump();
    EXPECT_EQ(view.list()->getCount(), 7);
    EXPECT_EQ(view.getValueString(), "0");

    // A value the model does not offer: nothing selected.
    view.setValueString("1000");
    EXPECT_EQ(view.getValueString(), "-1");
}
