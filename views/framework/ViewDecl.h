#pragma once
// The layout sizes every view of the detail pane is laid out with. The
// values are shared by all views of the process (GUI thread only): the
// common layout width, the control-id counter of controls made at run time,
// and what the horizontal views set from a node's shape.
#include <cstdint>
#include <vector>

#include "platform/CString.h"

class ViewDecl {
public:
    static constexpr int kDefaultViewWidth = 750;
    static constexpr std::uint16_t kFirstControlId = 25132;

    virtual ~ViewDecl();

    virtual int getViewWidth() const;
    virtual int getMarginX() const { return 20; }
    virtual int getMarginY() const { return 20; }
    virtual int getGap() const { return 10; }
    virtual int getRowHeight() const { return 20; }
    virtual int getLineHeight() const { return 20; }
    virtual int getExtraHeight() const;
    virtual int getHeight() const { return 0; }
    virtual int getControlWidth(int /*i*/) const { return 0; }
    virtual int getControlHeight(int /*i*/) const { return 0; }
    virtual int getItemGap() const;
    virtual int getItemsPerGroup() const;
    virtual int getGroupGap() const;
    // Entry i of the shared column widths read as a number; 15 without one.
    virtual int getSizeByIndex(int i) const;
    virtual int getSpacing() const { return 20; }
    // The counter's value, then counts on.
    virtual std::uint16_t nextControlId();
    virtual void resetControlIds();
    // Only widths above 550 count, also when they lower the width.
    virtual void setMinViewWidth(int width);

    // Text lines of a label of n characters, 90 a line.
    static int lineCountForLength(int n) { return n / 90 + 1; }

    // Set by the horizontal views from a node's shape.
    static void setItemGap(int gap);
    static void setItemsPerGroup(int count);
    static void setGroupGap(int gap);
    static void setColumnWidths(const std::vector<CString>& widths);
};
