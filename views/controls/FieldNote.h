#pragma once
// Why a field of a dialog was refused, in words beside it: a framed note
// right below the field (above it where the dialog ends first), reaching
// from the field, or as far left of it as its lines need, to the dialog's
// right, over what lies there, until it is hidden or shown for another
// field.
#include <string_view>

#include "ui/Controls.h"

class FieldNote : public ui::Static {
public:
    // The note is made in the field's parent with this id.
    explicit FieldNote(int id) : m_id(id) {}

    void showFor(ui::Window& field, std::string_view utf8);
    // Only when the note stands for that field.
    void hideFor(int fieldId);
    // The field the shown note stands for; 0 while none is shown.
    int getFieldId() const { return hasWindow() ? m_fieldId : 0; }

private:
    int m_id;
    int m_fieldId = 0;
};
