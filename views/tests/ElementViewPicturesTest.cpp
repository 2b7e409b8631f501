// Pictures of a few element views, compared with the committed ones.
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "views/CheckBoxViews.h"
#include "views/DateView.h"
#include "views/ServiceView.h"
#include "views/tests/ElementViewFixture.h"

namespace {

using ElementViewPicturesTest = ElementViewFixture;

} // namespace

TEST_F(ElementViewPicturesTest, CheckBoxViewWithTurnedLabels)
{
    // 0x5A is 01011010 in binary: bits 1, 3, 4 and 6 are set, so the value mixes set and clear
    // flags. It is written before show(), whose update loads the view.
    part<MorivaNumValue>("CHV01.ByteA.0")->setValue64(0x5A);
    build({viewRecord("UInt8BitViewModel", 10, "CHV01.ByteA.0", "Flags|Alarm|Door|Low|Bit 3|Bit 4|Bit 5|Bit 6|Bit 7")});
    auto& view = show<CheckBoxView>(10, 0, 1);
    // Only the width is fixed for the picture; the height stays the one the view has after
    // loading.
    view.resize({400, view.getRect().height()});
    ui::test::expectMatchesReference(view, "check_box_view");
}

TEST_F(ElementViewPicturesTest, DateViewWithWildcards)
{
    build({viewRecord("DateModel", 10, "EMV01.DateTime", "Stamp|When|Time|Date|DayList|EveryMonth")});
    // The text goes to the model directly, not through the view's fields, and has to be there
    // before show() loads the view.
    node(10)->setValueString("30|20|10|254|3|2024|1|1|0");
    auto& view = show<DateView>(10, 0);
    view.resize({560, view.getRect().height()});
    // No field selected: the picture does not depend on the focus.
    focusAway();
    ui::test::expectMatchesReference(view, "date_view");
}

TEST_F(ElementViewPicturesTest, ServiceViewWithList)
{
    // No value is written first, so the picture shows what the model gives on a freshly created
    // description.
    build({viewRecord("ServiceModel", 10, "EMV01.Command.0", "Mode|Execute|Off=0,On=1")});
    auto& view = show<ServiceView>(10, 0);
    view.resize({400, view.getRect().height()});
    ui::test::expectMatchesReference(view, "service_view");
}
