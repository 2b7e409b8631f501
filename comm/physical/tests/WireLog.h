#pragma once
// The octets a line carried each way, kept by the relay that passed them on
// while the test reads them.
#include <mutex>

#include "base/Conversion.h"

namespace testline {

class WireLog {
public:
    void keepFromClient(const BYTE* octets, std::size_t count) { keep(m_fromClient, octets, count); }
    void keepToClient(const BYTE* octets, std::size_t count) { keep(m_toClient, octets, count); }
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

private:
    void keep(ByteArray& into, const BYTE* octets, std::size_t count)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        into.insert(into.end(), octets, octets + count);
    }

    mutable std::mutex m_mutex;
    ByteArray m_fromClient;
    ByteArray m_toClient;
};

} // namespace testline
