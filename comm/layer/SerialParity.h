#pragma once
// Software parity for 7-bit characters on an 8-bit line: the sender puts the
// parity into bit 7, the receiver checks it and takes it away again. The
// first received byte with the wrong parity is remembered until reset.
#include <cstddef>

#include "base/TSetOnce.h"
#include "platform/Types.h"

class SerialParity {
public:
    enum Type : int { NONE = 0, EVEN = 1, ODD = 2 };

    // Any other value works as NONE.
    void setType(int type) { m_type = type; }
    int getType() const { return m_type; }

    void applyToSend(BYTE* bytes, std::size_t count) const;
    // A byte with the right parity loses bit 7; one with the wrong parity
    // stays as it came.
    void checkReceived(BYTE* bytes, std::size_t count);

    void resetError() { m_noParityError.reset(); }
    bool hasNoParityError() const { return m_noParityError.get(); }

private:
    int m_type = NONE;
    TSetOnce<bool> m_noParityError{true};
};
