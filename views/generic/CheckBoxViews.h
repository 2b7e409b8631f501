#pragma once
// The element views of a value text of one "1" or "0" per bit: one check
// box per character in the row's columns. The tall form frames the row
// with the model's caption and stands a turned label above each box; the
// one-line form puts the caption into the row's caption column.
#include "views/generic/HorizView.h"

class VerticalButton;

class CheckBoxView : public HorizView {
public:
    static constexpr int kFirstBoxId = 2;
    static constexpr int kFirstLabelId = 500;
    static constexpr int kLastNotifyingId = 44;

    CheckBoxView(NodeModel* model, ui::Window* parent);
    ~CheckBoxView() override;

    CString getValueString() const override;
    // Shows the model's own text; the given one only becomes the reference.
    void setValueString(const CString& text) override;
    bool onNotify(const ui::Notification& n) override;
    int getItemGap() const override { return 3; }
    int getHeight() const override;

    int boxCount() const { return m_boxes; }
    ui::Button* box(int i) const;
    VerticalButton* label(int i) const;
    int labelHeight() const { return m_labelHeight; }

private:
    int m_boxes = 0;
    int m_labelHeight = 0;
};

class HorizCheckBoxView : public HorizView {
public:
    HorizCheckBoxView(NodeModel* model, ui::Window* parent);
    ~HorizCheckBoxView() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    void setCaption(const CString& text) override;
    int getMarginY() const override { return 0; }
    int getRowHeight() const override { return 0; }
    int getViewWidth() const override;
    int getHeight() const override;

    int boxCount() const { return getChildCount() > 0 ? getChildCount() - 1 : 0; }
    ui::Button* box(int i) const;
    VerticalButton* caption() const;
};
