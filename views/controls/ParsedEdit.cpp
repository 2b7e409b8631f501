#include "views/controls/ParsedEdit.h"

#include "ui/Text.h"

namespace {

bool isUpper(unsigned char c)
{
    return c >= 'A' && c <= 'Z';
}
bool isLower(unsigned char c)
{
    return c >= 'a' && c <= 'z';
}
bool isDigit(unsigned char c)
{
    return c >= '0' && c <= '9';
}
bool isControl(unsigned char c)
{
    return c < 32;
}
// Ä Ö Ü and ä ö ü of the code page.
bool isUmlautUpper(unsigned char c)
{
    return c == 196 || c == 214 || c == 220;
}
bool isUmlautLower(unsigned char c)
{
    return c == 228 || c == 246 || c == 252;
}
bool isLetter(unsigned char c)
{
    return isUpper(c) || isLower(c);
}
bool isHexUpper(unsigned char c)
{
    return isDigit(c) || (c >= 'A' && c <= 'F');
}

// A character of an LCD cell.
bool isCellChar(unsigned char c)
{
    return isDigit(c) || isLetter(c) || c == ' ';
}
bool pointCell(int c)
{
    return c == 1 || c == 5 || c == 7 || c == 9 || c == 11;
}
bool pointAfterCell(int c)
{
    return c == 2 || c == 6 || c == 8 || c == 10 || c == 12;
}

using Action = CMWParsedEdit::CharAction;

Action passIf(bool pass)
{
    return pass ? Action::Pass : Action::Drop;
}

// The signed modes: nothing goes in front of a leading "-"; "-" only at the
// start and once.
Action signedChar(unsigned char ch, const CString& text, int caret, bool point)
{
    const bool beforeMinus = caret == 0 && !text.IsEmpty() && text[0] == '-';
    if (isControl(ch) || isDigit(ch))
        return passIf(!beforeMinus);
    if (ch == '-')
        return passIf(caret == 0 && text.Find('-') < 0);
    if (point && ch == '.')
        return passIf(text.Find('.') < 0);
    return Action::Drop;
}

} // namespace

CMWParsedEdit::CharAction CMWParsedEdit::filterChar(int mode, unsigned char ch, const CString& text, int caret,
                                                   unsigned char& replacement)
{
    replacement = ch;
    const bool control = isControl(ch);
    switch (mode) {
    case 1:
        return Action::Drop;
    case 2:
        return passIf(ch != ' ');
    case 10:
        return passIf(control || isLetter(ch) || isUmlautUpper(ch) || isUmlautLower(ch));
    case 11:
        return passIf(control || isLetter(ch));
    case 12:
        return passIf(control || isLetter(ch) || isUmlautUpper(ch) || isUmlautLower(ch) || isDigit(ch));
    case 13:
        return passIf(control || isDigit(ch) || isLetter(ch));
    case 14:
        return passIf(control || isUpper(ch) || isUmlautUpper(ch) || isDigit(ch));
    case 15:
        if (isUpper(ch) || isUmlautUpper(ch) || isDigit(ch))
            return Action::Pass;
        if (isLower(ch) || isUmlautLower(ch)) {
            replacement = static_cast<unsigned char>(ch - 32);
            return Action::Replace;
        }
        return Action::Drop;
    case 16:
        return passIf(control || isLetter(ch) || isUmlautUpper(ch) || isUmlautLower(ch) || ch == ' ');
    case 17:
        return passIf(control || ch == ' ' || isDigit(ch));
    case 18:
        return passIf(control || ch == ' ' || isLetter(ch) || isDigit(ch) || isUmlautUpper(ch) || isUmlautLower(ch));
    case 20:
        return passIf(control || isDigit(ch));
    case 21:
        return signedChar(ch, text, caret, false);
    case 30:
    case 60:
        return passIf(control || isDigit(ch) || (ch == '.' && text.Find('.') < 0));
    case 31:
        return signedChar(ch, text, caret, true);
    case 40:
        return passIf(control || isHexUpper(ch) || (ch >= 'a' && ch <= 'f'));
    case 41:
        return passIf(control || isHexUpper(ch));
    case 42:
        if (control || isHexUpper(ch))
            return Action::Pass;
        if (ch >= 'a' && ch <= 'f') {
            replacement = static_cast<unsigned char>(ch - 32);
            return Action::Replace;
        }
        return Action::Drop;
    case 50:
        return passIf(control || (ch >= '0' && ch <= '7'));
    case 70:
        return passIf(ch == '0' || ch == '1');
    case 80:
        return passIf(control || isDigit(ch) || ch == '.');
    case 90:
    case 91:
    case 92:
    case 93:
    case 94:
    case 95:
    case 96:
        return passIf(ch >= '0' && ch <= '0' + 2 + (mode - 90));
    case 97:
        return passIf(isDigit(ch));
    default:
        // 0, every unlisted number, and the masked mode (what is typed is
        // kept; only the edit's picture is masked).
        return Action::Pass;
    }
}

bool CMWParsedEdit::keepsText(int mode, const CString& text)
{
    if (text.GetLength() < 2)
        return true;
    for (int i = 0; i < text.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (mode == 13 && !isDigit(c) && !isLetter(c))
            return false;
        if (mode == 42 && !isHexUpper(isLower(c) ? static_cast<unsigned char>(c - 32) : c))
            return false;
    }
    return true;
}

void CMWParsedEdit::setInputMode(int mode)
{
    const bool wasMasked = m_inputMode == kModeMasked;
    m_inputMode = mode;
    if (mode == kModeMasked)
        setPasswordChar('*');
    else if (wasMasked)
        setPasswordChar(0);
}

CString CMWParsedEdit::text() const
{
    return ui::toCp1252(getText());
}

bool CMWParsedEdit::onKey(const ui::KeyEvent& e)
{
    if (e.release)
        return false;
    // The dialog's own keys never reach a character filter.
    if (e.key == ui::VK_TAB || e.key == ui::VK_RETURN || e.key == ui::VK_ESCAPE)
        return false;
    if (m_inputMode == kModeLcd && e.key == ui::VK_DELETE)
        return true;
    unsigned char ch = 0;
    if ((e.modifiers & ui::MOD_CONTROL) && !(e.modifiers & ui::MOD_ALT) && e.key >= 'A' && e.key <= 'Z') {
        ch = static_cast<unsigned char>(e.key - 'A' + 1); // Ctrl+C is character 3, as the edit gets it
    } else if (e.key == ui::VK_BACK) {
        ch = 8;
    } else if (!e.text.empty()) {
        const CString typed = ui::toCp1252(e.text);
        if (typed.GetLength() != 1)
            return m_inputMode != 0 && m_inputMode != kModeMasked;
        ch = static_cast<unsigned char>(typed[0]);
    } else {
        return false; // no character: caret keys and the like
    }
    if (m_inputMode == kModeLcd) {
        m_queue.push_back(ch);
        if (!m_draining) {
            m_draining = true;
            while (!m_queue.empty()) {
                const unsigned char next = m_queue.front();
                m_queue.pop_front();
                lcdChar(next);
            }
            m_draining = false;
        }
        return true;
    }
    int start = 0;
    int end = 0;
    caret(start, end);
    unsigned char replacement = ch;
    switch (filterChar(m_inputMode, ch, text(), end, replacement)) {
    case CharAction::Pass:
        return false;
    case CharAction::Drop:
        return true;
    case CharAction::Replace:
        replaceSel(ui::toUtf8(CString(static_cast<char>(replacement))));
        return true;
    }
    return false;
}

bool CMWParsedEdit::onReflect(const ui::Notification& n)
{
    if (n.code == ui::EN_CHANGE && !keepsText(m_inputMode, text()))
        setText("");
    return false;
}

void CMWParsedEdit::replaceRange(int start, int end, const CString& piece)
{
    setSel(start, end);
    replaceSel(ui::toUtf8(piece));
}

void CMWParsedEdit::setCharAt(int index, char ch)
{
    int start = 0;
    int end = 0;
    caret(start, end);
    replaceRange(index, index + 1, CString(ch));
    setSel(start, end);
}

void CMWParsedEdit::lcdChar(unsigned char ch)
{
    int start = 0;
    int c = 0;
    caret(start, c);
    if (start != c)
        return;
    if (c >= 15 && !(isControl(ch) && c == 15))
        return;
    const CString t = text();
    const int length = t.GetLength();
    const auto at = [&](int i) { return i >= 0 && i < length ? static_cast<unsigned char>(t[i]) : 0; };

    if (ch == 8) {
        lcdBackspace(c, c % 2 == 1);
        return;
    }
    if (c % 2 == 0) {
        if (isCellChar(ch)) {
            if (c < length && isCellChar(at(c))) {
                if (length <= 14) {
                    replaceRange(c, c, CString(static_cast<char>(ch)));
                    m_commaPending = true;
                    m_queue.push_back(',');
                }
            } else {
                replaceRange(c, c, CString(static_cast<char>(ch)));
            }
        } else if (ch == '.') {
            if (pointAfterCell(c) && at(c - 1) == ',')
                setCharAt(c - 1, '.');
        } else if (ch == ':') {
            if (c == 2 && at(1) == ',')
                setCharAt(1, ':');
        }
        return;
    }
    // A separator cell.
    if (isCellChar(ch)) {
        if (length <= 14) {
            replaceRange(c, c, ",");
            m_queue.push_back(ch);
        }
    } else if (ch == ':') {
        if (c == 1) {
            if (at(1) == ',') {
                replaceRange(1, 2, ":");
            } else {
                replaceRange(1, 1, ":");
            }
        }
    } else if (ch == '.') {
        if (at(c) == ',') {
            if (pointCell(c))
                replaceRange(c, c + 1, ".");
        } else if (pointCell(c)) {
            replaceRange(c, c, ".");
        }
    } else if (ch == ',' && m_commaPending) {
        replaceRange(c, c, ",");
        const CString now = text();
        for (int cell : {3, 13})
            if (cell < now.GetLength() && now[cell] != ',')
                setCharAt(cell, ',');
        m_commaPending = false;
    }
}

void CMWParsedEdit::lcdBackspace(int c, bool oddCell)
{
    if (c > 0)
        replaceRange(c - 1, c, "");
    if (m_backspaceToggle) {
        const CString now = text();
        if (now.GetLength() > 3 && now[3] != ',') {
            replaceRange(3, 4, ",");
            const int back = oddCell ? c - 1 : c;
            setSel(back, back);
        }
    } else {
        m_queue.push_back(8);
        if (oddCell && c == 1)
            setSel(1, 1);
    }
    m_backspaceToggle = !m_backspaceToggle;
}
