#pragma once
// Why a field of a dialog was refused, in words beside it: a framed note
// right below the field, reaching from the field, or as far left of it as
// its lines need, to the dialog's right, until it is hidden or shown for
// another field. The note takes a band of its own: what lies below the
// field moves down by the note's height while it shows, and the windows
// around grow by as much, up to the dialog or the scrolled pane that holds
// them, so that it covers no row. A note for a part of a field (a cell of a
// grid) stands below the whole field, under that part. A note may stand in
// a window further out than the field's parent (a scrolled pane of boxes),
// so that the box around the field cuts none of it.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/Controls.h"

class FieldNote : public ui::Static {
public:
    // The note is made with this id in the host, an ancestor of the fields
    // (null: the field's parent).
    explicit FieldNote(int id, ui::Window* host = nullptr) : m_id(id), m_host(host) {}
    // What it moved goes back where it was, when the windows are still there.
    ~FieldNote() override;

    void showFor(ui::Window& field, std::string_view utf8);
    // Beside a part of the field, in the field's client coordinates (a
    // cell of a grid).
    void showFor(ui::Window& field, const ui::Rect& part, std::string_view utf8);
    // Only when the note stands for that field.
    void hideFor(int fieldId);
    // The field the shown note stands for; 0 while none is shown.
    int getFieldId() const { return hasWindow() ? m_fieldId : 0; }

private:
    // A window this note moved or made larger (a parent's client, a scrolled
    // pane's inner area or a dialog's size), as it was and as it was set.
    struct Shift {
        ui::Window* parent = nullptr;
        ui::Window* window = nullptr;
        ui::Rect was;
        ui::Rect set;
        enum Kind { Place, Size, ScrollSize } kind = Place;
    };

    void showBeside(ui::Window& field, const ui::Rect* part, std::string_view utf8);
    // The field, or the columns of its part over the field's height, in the
    // host's client coordinates.
    ui::Rect fieldArea(ui::Window& field, ui::Window& host) const;
    // Below that rectangle of the host, with the text held.
    void showAt(ui::Window& host, const ui::Rect& at, int fieldId);
    // Moves what lies below `bottom` in the host down by `height`, and makes
    // the windows around it larger by as much.
    void makeRoom(ui::Window& host, int bottom, int height);
    // Of the level's children (but the one grown already), those below the
    // line `at` of its client move down by `height` and those across it
    // grow, their own children below it moving too.
    void shiftBelow(ui::Window& level, int at, int height, const ui::Window* grown);
    // Gives the room back, the newer notes' first, which take theirs again
    // after it.
    void releaseRoom();
    // Puts back what makeRoom moved, where nothing else moved it since.
    void giveRoomBack();
    // Takes room again beside its field, found by its id in the host.
    void retake();
    ui::Window* hostFor(ui::Window& field) const;

    int m_id;
    ui::Window* m_host;
    int m_fieldId = 0;
    std::string m_text;
    std::optional<ui::Rect> m_part;
    std::vector<Shift> m_shifts;
};
