#pragma once
// A plain edit of a form that takes a whole number of a range, or a real
// number of one, when the user leaves it: a number of the range becomes the
// number taken, any other text is refused, the field shows the number taken
// again and a note beside it says why, with the range. Nothing is cut into
// the range.
#include <cstdint>
#include <memory>

#include "base/NumberEntry.h"
#include "platform/CString.h"

class FieldNote;

namespace ui {
class Window;
}

class NumberField {
public:
    NumberField(int noteId, const numberEntry::Range& range);
    // A real number, with at most places after the point when places is 0
    // or more.
    NumberField(int noteId, double low, double high, int places = -1);
    ~NumberField();

    void setRange(const numberEntry::Range& range) { m_range = range; }
    const numberEntry::Range& getRange() const { return m_range; }
    void setRealRange(double low, double high)
    {
        m_low = low;
        m_high = high;
    }
    void setPlaces(int places) { m_places = places; }
    // What the program shows in the field is the number taken, as it is.
    void setTaken(const CString& text) { m_taken = text; }
    const CString& getTaken() const { return m_taken; }
    // The field left: true when its text is taken (a hex or signed whole
    // number shown as its decimal, a real one without its blanks, the
    // number taken as it is), false when refused.
    bool take(ui::Window& field);
    // Whether the field would take the text as it stands.
    bool takes(const CString& text) const;
    // The user types again.
    void hideNote();
    // The note beside the field; null until a number was refused.
    FieldNote* note() const { return m_note.get(); }

private:
    int m_noteId;
    numberEntry::Range m_range;
    bool m_real = false;
    double m_low = 0;
    double m_high = 0;
    int m_places = -1;
    CString m_taken;
    bool m_restoring = false;
    int m_fieldId = 0;
    std::unique_ptr<FieldNote> m_note;
};
