#pragma once
// The hint that carries one formatted trace line to a tracer's observers.
#include "base/Hint.h"
#include "platform/CString.h"

class TraceHint : public Hint {
public:
    TraceHint() = default;
    explicit TraceHint(const CString& text, int id = 0) : Hint(id), m_text(text) {}

    TraceHint* clone() const override { return new TraceHint(*this); }

    const CString& getText() const { return m_text; }
    void setText(const CString& text) { m_text = text; }

private:
    CString m_text;
};
