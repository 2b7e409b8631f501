#include "views/framework/ViewDecl.h"

#include "base/Conversion.h"

namespace {

struct SharedLayout {
    int viewWidth = ViewDecl::kDefaultViewWidth;
    int extraHeight = 0;
    int itemGap = 0;
    int itemsPerGroup = 50;
    int groupGap = 30;
    std::uint16_t nextId = ViewDecl::kFirstControlId;
    std::vector<CString> columnWidths;
};

SharedLayout& shared()
{
    static SharedLayout layout;
    return layout;
}

} // namespace

ViewDecl::~ViewDecl() = default;

int ViewDecl::getViewWidth() const
{
    return shared().viewWidth;
}

int ViewDecl::getExtraHeight() const
{
    return shared().extraHeight;
}

int ViewDecl::getItemGap() const
{
    return shared().itemGap;
}

int ViewDecl::getItemsPerGroup() const
{
    return shared().itemsPerGroup;
}

int ViewDecl::getGroupGap() const
{
    return shared().groupGap;
}

int ViewDecl::getSizeByIndex(int i) const
{
    const auto& widths = shared().columnWidths;
    if (i < 0 || i >= static_cast<int>(widths.size()))
        return 15;
    return stringToInt(widths[static_cast<size_t>(i)]);
}

std::uint16_t ViewDecl::nextControlId()
{
    return shared().nextId++;
}

void ViewDecl::resetControlIds()
{
    shared().nextId = kFirstControlId;
}

void ViewDecl::setMinViewWidth(int width)
{
    if (width > 550)
        shared().viewWidth = width;
}

void ViewDecl::setItemGap(int gap)
{
    shared().itemGap = gap;
}

void ViewDecl::setItemsPerGroup(int count)
{
    shared().itemsPerGroup = count;
}

void ViewDecl::setGroupGap(int gap)
{
    shared().groupGap = gap;
}

void ViewDecl::setColumnWidths(const std::vector<CString>& widths)
{
    shared().columnWidths = widths;
}
