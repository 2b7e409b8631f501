#pragma once
// An edit that filters typed characters by an input mode: letters only, hex
// digits, a signed number with a point, masked entry, an LCD text of eight
// character cells with separators between them, ...
#include <deque>

#include "platform/CString.h"
#include "ui/Controls.h"

class CMWParsedEdit : public ui::Edit {
public:
    // Modes with their own rules beyond a character set.
    static constexpr int kModeMasked = 100;
    static constexpr int kModeLcd = 200;

    CMWParsedEdit() = default;
    ~CMWParsedEdit() override = default;

    // Set right after the control is created or subclassed. The masked mode
    // keeps what is typed and shows a "*" for each character.
    void setInputMode(int mode);
    int getInputMode() const { return m_inputMode; }

    // What a typed character (a code-page byte; below 32 a control
    // character) does in a mode other than the LCD mode: passes, is dropped,
    // or passes as another character. Modes 21, 30 and 31 look at the text
    // and at the caret (the end of the selection).
    enum class CharAction { Pass, Drop, Replace };
    static CharAction filterChar(int mode, unsigned char ch, const CString& text, int caret, unsigned char& replacement);
    // After a change of the text (typed or pasted): false when the mode
    // clears a text like it.
    static bool keepsText(int mode, const CString& text);

    bool onKey(const ui::KeyEvent& e) override;
    bool onReflect(const ui::Notification& n) override;

protected:
    // One typed character of the LCD mode; further characters it types
    // itself are queued behind it.
    void lcdChar(unsigned char ch);

private:
    void lcdBackspace(int caret, bool oddCell);
    // Edits as the edit's own handling of a typed character would make them
    // (within the edit's text limit).
    void replaceRange(int start, int end, const CString& text);
    void setCharAt(int index, char ch);
    CString text() const;
    void caret(int& start, int& end) const { getSel(start, end); }

    int m_inputMode = 0;
    bool m_backspaceToggle = false;
    bool m_commaPending = false;
    std::deque<unsigned char> m_queue;
    bool m_draining = false;
};
