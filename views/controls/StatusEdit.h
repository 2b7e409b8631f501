#pragma once
// The edit box of a value with a range: keys filtered by the value kind,
// the text checked against the range and an invalid value framed in red;
// and the data exchange of real numbers with a fixed number of fraction
// digits.
#include "platform/CString.h"
#include "ui/Controls.h"

class RangeSpec;

namespace ui {
class Dialog;
}

class StatusEdit : public ui::Edit {
public:
    static constexpr UINT kRangeTextId = 27719; // "Range"

    explicit StatusEdit(bool normalize);
    ~StatusEdit() override = default;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    bool subclass(ui::Dialog& dialog, int id);

    // Both in the code page of the core.
    void setText(const CString& text);
    // Normalises the shown text with a range, or checks it without.
    CString getText();
    void setRangeSpec(const RangeSpec* spec);
    const RangeSpec* getRangeSpec() const { return m_rangeSpec; }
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

private:
    void afterCreate();
    CString shownText() const;
    void check(const CString& text);

    int m_keyFilter = 0;
    bool m_valid = true;
    bool m_normalize;
    const RangeSpec* m_rangeSpec = nullptr;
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
