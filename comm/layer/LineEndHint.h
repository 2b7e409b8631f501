#pragma once
// What a layer, or the modem under it, tells its observers when its line
// ended without the user (a line check that failed, a meter that closed the
// line or went silent, a carrier lost): the reason, in words the user
// reads. The session that observes it takes it on the GUI thread
// (ParamSession::lineEnded), whatever thread it is told on.
#include "base/Hint.h"
#include "platform/CString.h"

class LineEndHint : public Hint {
public:
    static constexpr int kId = 0x4C45; // "LE"

    explicit LineEndHint(const CString& reason) : Hint(kId), m_reason(reason) {}
    Hint* clone() const override { return new LineEndHint(*this); }

    const CString& getReason() const { return m_reason; }

private:
    CString m_reason;
};
