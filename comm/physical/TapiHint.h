#pragma once
// What the modem tells its observers: a state change, an information or an
// error, with its code (the hint id) and its text.
#include "base/Hint.h"
#include "platform/CString.h"

class TapiHint : public Hint {
public:
    enum Kind : int { StateChange = 1, Information = 2, Error = 3 };
    // The kind's name is the text at this id plus the kind.
    static constexpr unsigned kKindTextBase = 8009;

    TapiHint(int code, int kind, const CString& text) : Hint(code), m_kind(kind), m_text(text) {}
    Hint* clone() const override { return new TapiHint(*this); }

    int getCode() const { return getId(); }
    int getKind() const { return m_kind; }
    const CString& getText() const { return m_text; }
    // "State Change", "Modem Info  " or "Modem Error ".
    CString getKindText() const;

private:
    int m_kind;
    CString m_text;
};
