#pragma once
// A caller's state change, from its socket to the server: the caller's
// "address:port" and whether the connection is closed.
#include "base/Hint.h"
#include "platform/CString.h"

class NetworkServerHint : public Hint {
public:
    NetworkServerHint(const CString& peerText, bool closed) : Hint(0), m_peerText(peerText), m_closed(closed) {}
    NetworkServerHint* clone() const override { return new NetworkServerHint(*this); }

    const CString& getPeerText() const { return m_peerText; }
    bool isClosed() const { return m_closed; }

private:
    CString m_peerText;
    bool m_closed;
};
