/*
 * Keeps the two colours from construction and hands them to the base combo box once its window
 * exists; when creating the window fails, create returns false before any colour is applied.
 */
#include "views/controls/ColorComboBox.h"

CColorComboBox::CColorComboBox()
    : m_backColor(ui::systemColor(ui::SystemColor::Window)), m_textColor(ui::systemColor(ui::SystemColor::WindowText))
{
}

CColorComboBox::CColorComboBox(ui::Color backColor)
    : m_backColor(backColor), m_textColor(ui::systemColor(ui::SystemColor::WindowText))
{
}

bool CColorComboBox::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::ComboBox::create(parent, id, rect, style))
        return false;
    applyColors();
    return true;
}

void CColorComboBox::applyColors()
{
    setColors(m_textColor, m_backColor);
}
