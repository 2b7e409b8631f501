#pragma once
// The element view of the 64-bit bit view: one three-state button per bit
// in the row's columns, in some modes a master button before them; a
// click advances a button's state, and the pane takes the row over.
#include "views/generic/HorizView.h"

class ThreeStateButton;
class VerticalButton;

class HorizTreeStateButtonView : public HorizView {
public:
    static constexpr int kFirstBitId = 22;
    static constexpr int kDrop = 5;

    HorizTreeStateButtonView(NodeModel* model, ui::Window* parent);
    ~HorizTreeStateButtonView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    int getMarginY() const override { return 0; }
    int getRowHeight() const override { return 0; }
    // The drop reaches into the row below.
    int getHeight() const override { return getControlHeight(0) - kDrop; }
    // The column, not the button with its connector.
    int getControlWidth(int i) const override { return getSizeByIndex(i); }

    int mode() const { return m_mode; }
    int bitCount() const { return m_bits; }
    ThreeStateButton* bit(int i) const;
    // Null outside modes 1 to 3.
    ThreeStateButton* master() const { return m_master; }
    VerticalButton* caption() const;

private:
    int m_mode = 0;
    int m_bits = 0;
    ThreeStateButton* m_master = nullptr;
};
