#pragma once
// The octets a line carried each way, kept by the relay that passed them on
// while the test reads them.
#include <mutex>
#include <vector>

#include "base/Conversion.h"

namespace testline {

class WireLog {
public:
    void keepFromClient(const BYTE* octets, std::size_t count) { keep(m_fromClient, octets, count); }
    void keepToClient(const BYTE* octets, std::size_t count) { keep(m_toClient, octets, count, false); }
    // The line's echo of what the client sent: the client may purge it
    // before it reads it.
    void keepEchoToClient(const ByteArray& octets) { keep(m_toClient, octets.data(), octets.size(), true); }
    void keepFromClient(const ByteArray& octets) { keepFromClient(octets.data(), octets.size()); }
    void keepToClient(const ByteArray& octets) { keepToClient(octets.data(), octets.size()); }

    ByteArray fromClient() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_fromClient;
    }
    ByteArray toClient() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_toClient;
    }

    struct Piece {
        ByteArray octets;
        bool echo;
    };
    // What came to the client, in the pieces the line passed on.
    std::vector<Piece> toClientPieces() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_toClientPieces;
    }

private:
    void keep(ByteArray& into, const BYTE* octets, std::size_t count, bool echo = false)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        into.insert(into.end(), octets, octets + count);
        if (&into == &m_toClient)
            m_toClientPieces.push_back({ByteArray(octets, octets + count), echo});
    }

    mutable std::mutex m_mutex;
    ByteArray m_fromClient;
    ByteArray m_toClient;
    std::vector<Piece> m_toClientPieces;
};

} // namespace testline
