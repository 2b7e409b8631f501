/*
 * Drives the service view and the tariff control view through the element fixture. Each test
 * builds a model from a view record, shows the view under the record's number and compares its
 * controls with the model or the meter part behind it. The last string of the record, split at
 * bars, decides what a service view offers: a button alone, a button with an edit field, or a
 * list. Simulated clicks and keys are followed by a pump before the result is read.
 */
#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Tree.h"
#include "views/controls/SelectionWnd.h"
#include "views/generic/ServiceView.h"
#include "views/generic/TariffControlDetailView.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using ServiceAndTariffViewsTest = ElementViewFixture;

// Collects the captions of the root item and its siblings in display order. Child items are not
// visited, and a null root gives an empty vector.
std::vector<std::string> listed(CSelectionWnd& s)
{
    std::vector<std::string> out;
    for (ui::TreeItem e = s.list().getRoot(); e; e = s.list().getNextSibling(e))
        out.push_back(s.list().getItemText(e));
    return out;
}

} // namespace

TEST_F(ServiceAndTariffViewsTest, AnEmptyTailGivesAResetButtonThatExecutes)
{
    // The part between the bars is empty, so the button takes the caption "Reset"; the 5 behind it
    // is the value a click writes.
    build({viewRecord("ServiceModel", 10, "EMV01.Command.0", "Clear||5")});
    auto* command = part<MorivaNumValue>("EMV01.Command.0");
    // Zeroed first, so that the 5 read at the end can only come from the click.
    command->setValue64(0);
    auto& view = show<ServiceView>(10);
    EXPECT_EQ(ui::test::shownText(*view.button()), "Reset");
    // Inside the view, at its margins.
    EXPECT_EQ(view.button()->getRect(), (ui::Rect{20, 22, 100, 50}));
    EXPECT_EQ(view.edit(), nullptr);
    EXPECT_EQ(view.list(), nullptr);
    EXPECT_FALSE(view.isModified());
    ui::test::click(*view.button());
    ui::test::pump();
    EXPECT_EQ(command->getValue64(), 5);
}

TEST_F(ServiceAndTariffViewsTest, AnEditFieldSuppliesTheValueWrittenOnExecution)
{
    build({viewRecord("ServiceModel", 10, "EMV01.CommandText.0", "Send|A much longer caption here|TYPE = EDIT")});
    auto& view = show<ServiceView>(10);
    ASSERT_NE(view.edit(), nullptr);
    const ui::Rect b = view.button()->getRect();
    // The long caption widens the button beyond 80 pixels, and the edit field starts where the
    // button ends, so its left edge depends on the caption.
    EXPECT_GT(b.width(), 80);
    const ui::Rect e = view.edit()->getRect();
    EXPECT_EQ(e.left, b.right);
    EXPECT_EQ(e.right, 320);
    view.edit()->setFocus();
    view.edit()->setText("");
    ui::test::type(*view.edit(), "ABC");
    ui::test::click(*view.button());
    ui::test::pump();
    EXPECT_EQ(part<MorivaVisibleString>("EMV01.CommandText.0")->getValue(), "ABC");
}

TEST_F(ServiceAndTariffViewsTest, AListKeepsAValuePerEntry)
{
    // Each list entry is a caption with an optional value after "="; "Plain" has none and is kept
    // with an empty value, so captions and values stay in step.
    build({viewRecord("ServiceModel", 10, "EMV01.Command.0", "Mode|Go|Off=0,On=1,Plain")});
    NodeModel& model = *node(10);
    auto& view = show<ServiceView>(10);
    ASSERT_NE(view.list(), nullptr);
    ASSERT_EQ(view.list()->getCount(), 3);
    EXPECT_EQ(view.listValues(), (std::vector<CString>{"0", "1", ""}));
    view.list()->setFocus();
    ui::test::key(*view.list(), ui::VK_DOWN);
    ui::test::pump();
    // The key lands on "On", and the model gets that entry's value, not its caption.
    EXPECT_EQ(model.getValueString(), "1");
    model.setValueString("0");
    ui::test::pump();
    EXPECT_EQ(ui::test::shownText(*view.list()), "Off");
    // No entry with the value: the selection stays.
    view.setValueString("7");
    EXPECT_EQ(ui::test::shownText(*view.list()), "Off");
}

TEST_F(ServiceAndTariffViewsTest, TariffItemsAreSelectedByTheirStates)
{
    build({viewRecord("TariffControlModel", 10, "EMV01.OctetValue.0", "Control|x|Tariffs|Rates!T1!T2!T3")});
    NodeModel& model = *node(10);
    model.setValueString("T1#1|T2#0");
    auto& view = show<TariffControlDetailView>(10);
    ASSERT_NE(view.selection(), nullptr);
    EXPECT_EQ(view.selection()->getRect().offset(-10, -10).topLeft(), (ui::Point{25, 20}));
    EXPECT_NE(view.selection()->button(CSelectionWnd::kAssignZeroId), nullptr);
    // The record offers T1, T2 and T3, but the list holds just the items that the value names.
    EXPECT_EQ(listed(*view.selection()), (std::vector<std::string>{"T1", "T2"}));
    EXPECT_EQ(view.getValueString(), "T1#1|T2#0");

    // A state other than 0 or 1, an item without "#" and an unknown item
    // change nothing.
    view.setValueString("T2#2|T3|T9#1|T3#1");
    // T2 keeps its 0 because state 2 is refused, and T9 is not among the offered items. T3 fails
    // without a state but is added by the later "T3#1", so one bad item does not stop those after
    // it.
    EXPECT_EQ(view.getValueString(), "T1#1|T2#0|T3#1");
    model.setValueString(view.getValueString());
    EXPECT_EQ(model.getValueString(), "T1#1|T2#0|T3#1");
}
