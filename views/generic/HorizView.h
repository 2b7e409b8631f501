#pragma once
// Element views that put their controls side by side in one row: a caption
// column at the left, then the controls at offsets computed from the row
// layout that every view of the pane shares (column widths, gaps, groups).
// A folder view sets that layout from its node's shape before the row views
// are made; each row view reads it while it builds its controls.
#include "viewmodelcat/framework/NodeModel.h"
#include "views/framework/GroupView.h"

class HorizView : public GroupView {
public:
    static constexpr int kDefaultLeftMargin = 180;

    HorizView() = default;
    // Every row view that goes drops the shared column widths.
    ~HorizView() override;

    virtual int getLabelLeft() const { return 8; }
    // Left edge of control n of the row.
    virtual int childOffset(int n) const;
    // Makes the shape the shared row layout.
    virtual void applyShape(Shape shape);

    int getMarginX() const override { return leftMargin(); }

    static int leftMargin();
    static void setLeftMargin(int margin);
};
