#pragma once
// The edit box of a value with a range: keys filtered by the value kind,
// the text checked against the range and an invalid value framed in red;
// and the data exchange of real numbers with a fixed number of fraction
// digits. A number the user types that the range refuses is never handed
// on: while the user types, the box answers the number it held, and when
// the user leaves it, it shows that number again and a note beside it says
// why, with the range; a whole number taken in hex digits shows as its
// decimal text, which every reader of the box reads alike.
#include <memory>

#include "base/NumberEntry.h"
#include "platform/CString.h"
#include "ui/Controls.h"

class FieldNote;
class RangeSpec;

namespace ui {
class Dialog;
}

class StatusEdit : public ui::Edit {
public:
    static constexpr UINT kRangeTextId = 27719; // "Range"

    // The note beside a refused number, made in the box's parent.
    static constexpr int kNoteId = 30348;

    // The flag once asked a box to move a number beyond its range to the
    // bound; no box does now, and the flag is only kept for its callers.
    explicit StatusEdit(bool normalize);
    ~StatusEdit() override;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    bool subclass(ui::Dialog& dialog, int id);

    // Both in the code page of the core.
    void setText(const CString& text);
    // Checks the shown text against the range; a text beyond it is framed,
    // never moved into it. While the user types a number, the text the box
    // stands for: what is typed once its range takes it, else what it held
    // when the user came.
    CString getText();
    void setRangeSpec(const RangeSpec* spec);
    const RangeSpec* getRangeSpec() const { return m_rangeSpec; }
    // The step a real number of the range is typed on, as the meter holds
    // it: a number off it is refused as one out of the range is.
    void setRealStep(numberEntry::Step step) { m_step = step; }
    bool isValid() const { return m_valid; }
    void setValid(bool valid);
    bool getRangeHint(CString& text) const;
    virtual void setEditable(bool editable);
    int getKeyFilter() const { return m_keyFilter; }
    // Without a range: 1 integer keys, 2 real-number keys, 0 any; after the
    // range also 3, digits with at most one point.
    void setKeyFilter(int filter) { m_keyFilter = filter; }

    bool onKey(const ui::KeyEvent& e) override;
    void onPaint(ui::Painter& painter) override;
    void onFocus(bool gained) override;
    bool onReflect(const ui::Notification& n) override;
    // The note beside the box; null until a number was refused.
    FieldNote* note() const { return m_note.get(); }
    // Whether the number left in the box was refused and the user has not
    // typed since: whoever reacts to the box being left has nothing to take.
    bool showsRefusal() const;

private:
    void afterCreate();
    CString shownText() const;
    void check(const CString& text);
    // Whether the user is typing a number other than the box held.
    bool isTyping(const CString& text) const;
    // What the user left in the box, judged by the range.
    void judgeTyped();

    int m_keyFilter = 0;
    bool m_valid = true;
    const RangeSpec* m_rangeSpec = nullptr;
    numberEntry::Step m_step;
    // The text when the user came into the box.
    CString m_entered;
    bool m_hasEntered = false;
    bool m_restoring = false;
    std::unique_ptr<FieldNote> m_note;
};

// Whether the key filter passes the typed character (1 integers, 2 reals,
// 3 digits and points, 0 everything).
bool statusEditPasses(int keyFilter, unsigned char ch);

// Leading and trailing blanks and tabs allowed; a zero result must come
// from a text that begins with "0".
bool parseRealStrict(const char* text, double& value);

// Loading writes value with the fraction digits into the control; saving
// reads it back strictly, shows it rounded and stores the rounded value.
// False (after the invalid-number message) when the text is no number; the
// value then stays.
constexpr UINT kInvalidNumberTextId = 61713;
bool DDX_FloatPrecision(bool saveAndValidate, ui::Window& dialog, int controlId, float& value, int fractionDigits);
