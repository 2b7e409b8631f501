#pragma once
// The coloured fields of the step dialogs: CColorEdit shows a value read
// from the meter (black on light cyan), CColorStatic a warning (red on the
// dialog's grey).
#include "ui/Controls.h"
#include "ui/Dialog.h"

template <class Control>
class ColoredControl : public Control {
public:
    ColoredControl(ui::Color text, ui::Color background) : m_text(text), m_background(background) {}
    // Takes over the template's control of that id and paints it.
    bool subclass(ui::Dialog& dialog, int id)
    {
        if (!dialog.subclassItem(id, *this))
            return false;
        setColors(m_text, m_background);
        return true;
    }
    void setColors(ui::Color text, ui::Color background)
    {
        m_text = text;
        m_background = background;
        if (this->hasWindow()) {
            this->setTextColor(text);
            this->setBackground(background);
        }
    }
    ui::Color getTextColor() const { return m_text; }
    ui::Color getBackgroundColor() const { return m_background; }

private:
    ui::Color m_text;
    ui::Color m_background;
};

class CColorEdit : public ColoredControl<ui::Edit> {
public:
    CColorEdit() : ColoredControl({0, 0, 0}, {200, 255, 255}) {}
};

class CColorStatic : public ColoredControl<ui::Static> {
public:
    CColorStatic() : ColoredControl({255, 0, 0}, {212, 208, 200}) {}
};
