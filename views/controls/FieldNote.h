#pragma once
// Why a field of a dialog was refused, in words beside it: a framed note
// right below the field (above it where the dialog ends first), reaching
// from the field, or as far left of it as its lines need, to the dialog's
// right, over what lies there, until it is hidden or shown for another
// field. A note may stand in a window further out than the field's parent
// (a scrolled pane of boxes), so that the box around the field cuts none
// of it.
#include <string_view>

#include "ui/Controls.h"

class FieldNote : public ui::Static {
public:
    // The note is made with this id in the host, an ancestor of the fields
    // (null: the field's parent).
    explicit FieldNote(int id, ui::Window* host = nullptr) : m_id(id), m_host(host) {}

    void showFor(ui::Window& field, std::string_view utf8);
    // Beside a part of the field, in the field's client coordinates (a
    // cell of a grid).
    void showFor(ui::Window& field, const ui::Rect& part, std::string_view utf8);
    // Only when the note stands for that field.
    void hideFor(int fieldId);
    // The field the shown note stands for; 0 while none is shown.
    int getFieldId() const { return hasWindow() ? m_fieldId : 0; }

private:
    // Beside that rectangle of the host.
    void showAt(ui::Window& host, const ui::Rect& at, int fieldId, std::string_view utf8);

    int m_id;
    ui::Window* m_host;
    int m_fieldId = 0;
};
