#pragma once
// The unit and scaler of a register, read-only, with their meaning spelled
// out; the view also writes unit and scale factor into the model's title.
// It never hands a value back.
#include "views/framework/GroupView.h"

class UnitScaleView : public GroupView {
public:
    static constexpr int kEditId = 2;
    static constexpr int kStaticId = 0xFFFF;
    static constexpr unsigned kUnitTextId = 27715;
    static constexpr unsigned kScalerTextId = 27714;

    UnitScaleView(NodeModel* model, ui::Window* parent);
    ~UnitScaleView() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString& text) override;
    bool isModified() const override { return false; }
    int getLineHeight() const override { return 43; }
    int getHeight() const override { return getLineHeight() + getRowHeight() + getMarginY(); }

    // The title before its first "[" (and the blank before it).
    static CString baseTitleOf(const CString& title);
    const CString& baseTitle() const { return m_baseTitle; }
    ui::Window* control(int i) const { return getChild(i); }

private:
    CString m_baseTitle;
};
