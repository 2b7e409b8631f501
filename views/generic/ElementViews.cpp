#include "views/generic/ElementViews.h"

#include "views/generic/ArrayRowView.h"
#include "views/generic/CheckBoxViews.h"
#include "views/generic/ChoiceViews.h"
#include "views/generic/DateView.h"
#include "views/generic/GenericAttributeView.h"
#include "views/generic/GridCtrlView.h"
#include "views/generic/HugeTextView.h"
#include "views/generic/IdDetailViews.h"
#include "views/generic/IdStringView.h"
#include "views/generic/LinkedChoiceViews.h"
#include "views/generic/OSCheckBoxView.h"
#include "views/generic/RowViews.h"
#include "views/generic/ServiceView.h"
#include "views/generic/TariffControlDetailView.h"
#include "views/generic/TextView.h"
#include "views/generic/TimeView.h"
#include "views/generic/TreeStateButtonView.h"
#include "views/generic/UnitScaleView.h"
#include "views/framework/ViewRegistry.h"

void registerElementViews()
{
    registerViewClass("TextView", [](const ViewArgs& a) -> GroupView* { return new TextView(a.model, a.parent); });
    registerViewClass("DropDownView",
                      [](const ViewArgs& a) -> GroupView* { return new DropDownView(a.model, a.parent); });
    registerViewClass("RadioButtonView",
                      [](const ViewArgs& a) -> GroupView* { return new RadioButtonView(a.model, a.parent); });
    registerViewClass("TimeView", [](const ViewArgs& a) -> GroupView* { return new TimeView(a.model, a.parent); });
    registerViewClass("GenericAttributeView",
                      [](const ViewArgs& a) -> GroupView* { return new GenericAttributeView(a.model, a.parent, a.makeView); });
    registerViewClass("UnitScaleView",
                      [](const ViewArgs& a) -> GroupView* { return new UnitScaleView(a.model, a.parent); });
    registerViewClass("OSCheckBoxView",
                      [](const ViewArgs& a) -> GroupView* { return new OSCheckBoxView(a.model, a.parent); });
    registerViewClass("HugeTextView",
                      [](const ViewArgs& a) -> GroupView* { return new HugeTextView(a.model, a.parent); });
    registerViewClass("CheckBoxView",
                      [](const ViewArgs& a) -> GroupView* { return new CheckBoxView(a.model, a.parent); });
    registerViewClass("HorizCheckBoxView",
                      [](const ViewArgs& a) -> GroupView* { return new HorizCheckBoxView(a.model, a.parent); });
    registerViewClass("FolderView", [](const ViewArgs& a) -> GroupView* {
        return new FolderView(a.model, a.parent, a.top, a.variant == 1, a.shape);
    });
    registerViewClass("ArrayRowView",
                      [](const ViewArgs& a) -> GroupView* { return new ArrayRowView(a.model, a.parent); });
    registerViewClass("SeparatorView",
                      [](const ViewArgs& a) -> GroupView* { return new SeparatorView(a.model, a.parent); });
    registerViewClass("ArrowView", [](const ViewArgs& a) -> GroupView* { return new ArrowView(a.model, a.parent); });
    registerViewClass("DoubleView",
                      [](const ViewArgs& a) -> GroupView* { return new DoubleView(a.model, a.parent); });
    registerViewClass("DateView", [](const ViewArgs& a) -> GroupView* { return new DateView(a.model, a.parent); });
    registerViewClass("GridCtrlView", [](const ViewArgs& a) -> GroupView* {
        return GridCtrlView::createForCode(a.model ? a.model->viewTypeCode() : 107, a.model, a.parent, a.gridId);
    });
    registerViewClass("HorizTreeStateButtonView",
                      [](const ViewArgs& a) -> GroupView* { return new HorizTreeStateButtonView(a.model, a.parent); });
    registerViewClass("VerticalIdDetailView", [](const ViewArgs& a) -> GroupView* {
        return new VerticalIdDetailView(a.model, a.parent, a.flag);
    });
    registerViewClass("HorizIdDetailView",
                      [](const ViewArgs& a) -> GroupView* { return new HorizIdDetailView(a.model, a.parent, a.flag); });
    registerViewClass("TariffControlDetailView", [](const ViewArgs& a) -> GroupView* {
        return new TariffControlDetailView(a.model, a.parent, a.flag != 0);
    });
    registerViewClass("ServiceView", [](const ViewArgs& a) -> GroupView* { return new ServiceView(a.model, a.parent); });
    registerViewClass("IdStringView",
                      [](const ViewArgs& a) -> GroupView* { return new IdStringView(a.model, a.parent); });
    registerViewClass("LinkEnumView",
                      [](const ViewArgs& a) -> GroupView* { return new LinkEnumView(a.model, a.parent); });
    registerViewClass("LinkedRadioButtonView",
                      [](const ViewArgs& a) -> GroupView* { return new LinkedRadioButtonView(a.model, a.parent); });
}
