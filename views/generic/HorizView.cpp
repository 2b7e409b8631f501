/*
 * Works out where the controls of a row stand and keeps the left margin they start from.
 * applyShape takes a shape apart and hands its widths, gaps and margin to the setters; childOffset
 * reads the layout back through the getters. The margin is a single static value, so setting it
 * through one view changes leftMargin for all of them.
 */
#include "views/generic/HorizView.h"

#include <cstdint>
#include <vector>

namespace {

int& sharedLeftMargin()
{
    static int margin = HorizView::kDefaultLeftMargin;
    return margin;
}

} // namespace

HorizView::~HorizView()
{
    setColumnWidths({});
}

int HorizView::leftMargin()
{
    return sharedLeftMargin();
}

void HorizView::setLeftMargin(int margin)
{
    sharedLeftMargin() = margin;
}

int HorizView::childOffset(int n) const
{
    std::int16_t sum = static_cast<std::int16_t>(getMarginX());
    for (int i = 0; i < n; ++i)
        sum = static_cast<std::int16_t>(sum + getControlWidth(i));
    // A group size of 0 (or less) means one group: no wider gap anywhere.
    const int groupSize = getItemsPerGroup();
    const int groups = groupSize > 0 ? n / groupSize : 0;
    // With two controls per group, control 3 has one group boundary before it: one group gap and
    // two item gaps are added to the margin and the widths of controls 0 to 2.
    const double offset =
        static_cast<double>(getGroupGap()) * groups + static_cast<double>(getItemGap()) * (n - groups) + sum;
    return static_cast<int>(offset);
}

void HorizView::applyShape(Shape shape)
{
    std::vector<CString> widths;
    int start = 0;
    const CString& text = shape.text;
    while (start <= text.GetLength()) {
        int end = text.Find('|', start);
        if (end < 0)
            end = text.GetLength();
        // Empty fields are dropped: "80||60" gives the widths 80 and 60, and an empty text gives
        // none.
        if (end > start)
            widths.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    setColumnWidths(widths);
    setItemGap(static_cast<std::int16_t>(shape.gap));
    setItemsPerGroup(static_cast<std::int16_t>(shape.childrenPerGroup));
    setGroupGap(static_cast<std::int16_t>(shape.groupGap));
    setMinViewWidth(static_cast<std::int16_t>(shape.layoutWidth));
    setLeftMargin(static_cast<std::int16_t>(shape.leftMargin));
}
