/*
 * Runs an edit box that judges its text at three points: keys as they come, the whole text when it
 * is read or set, and the typed number when the focus leaves. The text at focus gain is kept in
 * m_entered, and a shown number that differs from it counts as being typed. The range is only
 * pointed to, so it has to outlive its use here. The free functions at the end exchange real
 * numbers more strictly and use none of the class's state.
 */
#include "views/controls/StatusEdit.h"

#include <cstdlib>
#include <vector>

#include "base/ResourceMgmt.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "views/controls/FieldNote.h"
#include "views/dialogs/MessageBoxA.h"

// Filters 1 and 2 pass the space because their test is ch <= 32; filter 3 tests ch < 32 and stops
// it. Control characters such as backspace (8) pass under each filter.
bool statusEditPasses(int keyFilter, unsigned char ch)
{
    const bool digitOrControl = ch <= 32 || (ch >= '0' && ch <= '9') || ch == '-';
    switch (keyFilter) {
    case 1:
        return digitOrControl;
    case 2:
        return digitOrControl || ch == '.' || ch == ',';
    case 3:
        return ch < 32 || (ch >= '0' && ch <= '9') || ch == '.';
    default:
        return true;
    }
}

StatusEdit::StatusEdit(bool /*normalize*/) {}

StatusEdit::~StatusEdit() = default;

bool StatusEdit::create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style)
{
    if (!ui::Edit::create(parent, id, rect, style))
        return false;
    afterCreate();
    return true;
}

bool StatusEdit::subclass(ui::Dialog& dialog, int id)
{
    if (!dialog.subclassItem(id, *this))
        return false;
    afterCreate();
    return true;
}

void StatusEdit::afterCreate()
{
    setPaintMode(ui::PaintMode::After);
}

CString StatusEdit::shownText() const
{
    return ui::toCp1252(ui::Edit::getText());
}

void StatusEdit::check(const CString& text)
{
    if (m_rangeSpec)
        setValid(m_rangeSpec->isValidText(text));
}

void StatusEdit::setText(const CString& text)
{
    ui::Edit::setText(ui::toUtf8(text));
    // Moving m_entered along keeps a text set by the program from counting as typed, even while
    // the box has the focus.
    m_entered = text;
    check(text);
}

void StatusEdit::onFocus(bool gained)
{
    ui::Edit::onFocus(gained);
    if (gained) {
        m_entered = shownText();
        m_hasEntered = true;
    } else if (m_hasEntered) {
        // Cleared before the verdict: isTyping is false from here on, so a getText made during the
        // rewriting answers the shown text.
        m_hasEntered = false;
        judgeTyped();
    }
}

bool StatusEdit::isTyping(const CString& text) const
{
    return m_hasEntered && m_rangeSpec && m_rangeSpec->holdsNumbers() && text != m_entered;
}

void StatusEdit::judgeTyped()
{
    // A box the user left as it was is not judged; nor one read only.
    const CString typed = shownText();
    if (!m_rangeSpec || !m_rangeSpec->holdsNumbers() || typed == m_entered || isReadOnly() || !isVisible())
        return;
    const CString refusal = m_rangeSpec->refusalOf(typed, m_step);
    // setText can raise EN_CHANGE, which onReflect would otherwise take for typing and hide the
    // note.
    m_restoring = true;
    if (refusal.IsEmpty()) {
        const CString taken = m_rangeSpec->takenText(typed);
        if (taken != typed)
            setText(taken);
        m_restoring = false;
        if (m_note)
            m_note->hideFor(getId());
        return;
    }
    // Before the box tells its parent it was left: whoever reads it then
    // reads the value it held.
    setText(m_entered);
    m_restoring = false;
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(*this, ui::toUtf8(refusal));
}

bool StatusEdit::onReflect(const ui::Notification& n)
{
    if (n.code == ui::EN_CHANGE && m_note && !m_restoring)
        m_note->hideFor(getId());
    return ui::Edit::onReflect(n);
}

bool StatusEdit::showsRefusal() const
{
    return m_note && m_note->getFieldId() == getId();
}

CString StatusEdit::getText()
{
    CString text = shownText();
    if (!m_rangeSpec)
        return text;
    if (isTyping(text)) {
        // The frame shows what is typed; the box stands for a number of its
        // range until the user leaves it.
        check(text);
        // Only a text without a refusal goes out, in the form the range gives it; otherwise the
        // caller gets the value from before the typing.
        return m_rangeSpec->refusalOf(text, m_step).IsEmpty() ? m_rangeSpec->takenText(text) : m_entered;
    }
    // A number the box shows beyond its range, one the meter holds, is
    // framed and goes back as it is, never moved to the bound it passed.
    check(text);
    return text;
}

void StatusEdit::setRangeSpec(const RangeSpec* spec)
{
    m_rangeSpec = spec;
    if (!spec)
        return;
    // A null range leaves the filter and the frame as they were. Kinds other than INT and REAL let
    // every key pass.
    const CString kind = spec->getKindText();
    m_keyFilter = kind == "INT" ? 1 : kind == "REAL" ? 2 : 0;
    if (isTyping(shownText()))
        check(shownText());
    else
        check(getText());
}

void StatusEdit::setValid(bool valid)
{
    if (valid == m_valid)
        return;
    m_valid = valid;
    if (hasWindow())
        updateNow();
}

bool StatusEdit::getRangeHint(CString& text) const
{
    if (!m_rangeSpec)
        return false;
    ResourceMgmt::loadString(text, kRangeTextId);
    const CString spec = m_rangeSpec->toSpecText();
    std::vector<CString> pieces;
    CString piece;
    // The index runs one past the end so that the closing '\0' flushes the last piece. "A=1;5"
    // splits into A, 1 and 5 and the hint ends in ": 1...5"; "A=5" names no lower bound and ends
    // in ": 0...5".
    for (int i = 0; i <= spec.GetLength(); ++i) {
        const char c = i < spec.GetLength() ? spec[i] : '\0';
        if (c == '=' || c == ';' || c == '\0') {
            if (!piece.IsEmpty())
                pieces.push_back(piece);
            piece = CString();
        } else {
            piece += c;
        }
    }
    if (pieces.empty())
        return false;
    if (pieces.size() < 3)
        text += ": 0..." + (pieces.size() > 1 ? pieces[1] : CString());
    else
        text += ": " + pieces[1] + "..." + pieces[2];
    return true;
}

void StatusEdit::setEditable(bool editable)
{
    setReadOnly(!editable);
}

bool StatusEdit::onKey(const ui::KeyEvent& e)
{
    if (e.release || m_keyFilter == 0 || e.text.empty() || (e.modifiers & (ui::MOD_CONTROL | ui::MOD_ALT)))
        return false;
    const CString typed = ui::toCp1252(e.text);
    // Returning true swallows the key, so one unfit character refuses the whole text of the event.
    for (int i = 0; i < typed.GetLength(); ++i)
        if (!statusEditPasses(m_keyFilter, static_cast<unsigned char>(typed[i])))
            return true;
    if (m_keyFilter == 3 && typed.Find('.') >= 0) {
        // A second point is refused, unless it replaces the selected one.
        int start = 0;
        int end = 0;
        getSel(start, end);
        const CString text = shownText();
        // Typing a point over the selected point of "1.5" leaves "15" here, so it passes; with
        // nothing selected the old point is found and the key is refused.
        const CString kept = text.Left(start) + text.Mid(end);
        if (kept.Find('.') >= 0 || typed.Find('.') != typed.ReverseFind('.'))
            return true;
    }
    return false;
}

void StatusEdit::onPaint(ui::Painter& p)
{
    if (m_valid)
        return;
    p.setNoBrush();
    p.setPen(ui::Color::fromRgb(ui::RGB(255, 0, 0)));
    p.drawRect(p.bounds());
}

bool parseRealStrict(const char* text, double& value)
{
    if (!text)
        return false;
    while (*text == ' ' || *text == '\t')
        ++text;
    char* end = nullptr;
    // strtod also takes signs and exponents, and gives 0 for text it cannot read. The test on 0
    // turns away ".0" and "-0" but accepts "0.0". value is overwritten even when the text is then
    // refused.
    value = std::strtod(text, &end);
    if (end == text || (value == 0.0 && *text != '0'))
        return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    return *end == '\0';
}

namespace {

CString formatFixed(double value, int digits)
{
    CString text;
    text.Format("%.*f", digits, value);
    return text;
}

bool readReal(ui::Window& control, double& value)
{
    CString text = ui::toCp1252(control.getText());
    if (text.GetLength() > 32)
        text = text.Left(32);
    if (parseRealStrict(text, value))
        return true;
    MessageBoxA::showMessageBoxById(kInvalidNumberTextId, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation,
                                    kInvalidNumberTextId);
    return false;
}

} // namespace

bool DDX_FloatPrecision(bool saveAndValidate, ui::Window& dialog, int controlId, float& value, int fractionDigits)
{
    ui::Window* control = dialog.getItem(controlId);
    if (!control)
        return false;
    if (!saveAndValidate) {
        control->setText(ui::toUtf8(formatFixed(value, fractionDigits)));
        return true;
    }
    double parsed = 0;
    if (!readReal(*control, parsed))
        return false;
    // Reading back the rewritten text makes value match what is shown: with two digits, 1.2345
    // becomes "1.23" and 1.23 is stored. value is assigned only after both reads succeed.
    control->setText(ui::toUtf8(formatFixed(parsed, fractionDigits)));
    if (!readReal(*control, parsed))
        return false;
    value = static_cast<float>(parsed);
    return true;
}
