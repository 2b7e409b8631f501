/*
 * Ties view class names to functions that build the views, so that a view can be made from its
 * name alone. Each entry makes a new view from the model and parent in its ViewArgs.
 */
#include "views/ElementViews.h"

#include "views/ChoiceViews.h"
#include "views/GenericAttributeView.h"
#include "views/HugeTextView.h"
#include "views/OSCheckBoxView.h"
#include "views/TextView.h"
#include "views/TimeView.h"
#include "views/UnitScaleView.h"
#include "views/ViewFactory.h"

// Has to run before one of these names is looked up, since nothing here registers itself at
// program start.
void registerElementViews()
{
    // The spelled-out return type gives each entry the same signature, whatever class it makes.
    registerViewClass("TextView", [](const ViewArgs& a) -> GroupView* { return new TextView(a.model, a.parent); });
    registerViewClass("DropDownView",
                      [](const ViewArgs& a) -> GroupView* { return new DropDownView(a.model, a.parent); });
    registerViewClass("RadioButtonView",
                      [](const ViewArgs& a) -> GroupView* { return new RadioButtonView(a.model, a.parent); });
    registerViewClass("TimeView", [](const ViewArgs& a) -> GroupView* { return new TimeView(a.model, a.parent); });
    registerViewClass("GenericAttributeView",
                      [](const ViewArgs& a) -> GroupView* { return new GenericAttributeView(a.model, a.parent); });
    registerViewClass("UnitScaleView",
                      [](const ViewArgs& a) -> GroupView* { return new UnitScaleView(a.model, a.parent); });
    registerViewClass("OSCheckBoxView",
                      [](const ViewArgs& a) -> GroupView* { return new OSCheckBoxView(a.model, a.parent); });
    registerViewClass("HugeTextView",
                      [](const ViewArgs& a) -> GroupView* { return new HugeTextView(a.model, a.parent); });
}
