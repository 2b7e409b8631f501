#pragma once
// A combo box drawn in its own text and background colours; the trace
// window tints its trace-level boxes with them.
#include "ui/Controls.h"

class CColorComboBox : public ui::ComboBox {
public:
    // The window colours.
    CColorComboBox();
    explicit CColorComboBox(ui::Color backColor);
    ~CColorComboBox() override = default;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    ui::Color getBackColor() const { return m_backColor; }
    ui::Color getTextColor() const { return m_textColor; }
    // Paints the colours on the box's edit field and drop-down list (done
    // by create; a subclassed box calls it).
    void applyColors();

private:
    ui::Color m_backColor;
    ui::Color m_textColor;
};
