#pragma once
// The far end of an HDLC link played by a test: whole frames are read from
// the line and answers written to it, on a pseudo-terminal or a TCP socket.
// The layer under test runs its blocking operations on a thread of their own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <memory>

#include "base/Conversion.h"
#include "comm/link/hdlc/HDLCMgmt.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"
#include "comm/link/hdlc/HDLC_Interface.h"
#include "comm/physical/tests/PtyLine.h"
#include "comm/physical/tests/TcpTestSupport.h"
#include "platform/Socket.h"

namespace hdlctest {

// Combined addresses of the two stations with the default settings.
inline constexpr DWORD kClientAddress = 16;
inline constexpr DWORD kServerAddress = 1;
// Long enough that only a hang reaches it.
inline constexpr int kHangMs = 15000;

// The peer's side of the line.
class PeerLine {
public:
    virtual ~PeerLine() = default;
    virtual void write(const ByteArray& bytes) = 0;
    virtual ByteArray read(size_t count, int timeoutMs) = 0;

    // One frame, flag to flag; empty when nothing came in time. The first
    // edition counts the closing flag in the length.
    ByteArray readFrame(int timeoutMs = kHangMs, bool secondEdition = true)
    {
        ByteArray frame = read(3, timeoutMs);
        if (frame.size() < 3)
            return {};
        const size_t length = ((frame[1] & 0x07u) << 8) | frame[2];
        const ByteArray rest = read(length - (secondEdition ? 1 : 2), 2000);
        frame.insert(frame.end(), rest.begin(), rest.end());
        return frame;
    }
    // Everything that arrives until the line stays quiet for quietMs.
    ByteArray drain(int quietMs)
    {
        ByteArray all;
        for (;;) {
            const ByteArray got = read(4096, quietMs);
            if (got.empty())
                return all;
            all.insert(all.end(), got.begin(), got.end());
        }
    }
    void writeFrame(HDLC_Frame& frame)
    {
        std::unique_ptr<ByteArray> octets(frame.encode());
        write(*octets);
    }
};

class PtyPeer : public PeerLine {
public:
    explicit PtyPeer(const testline::PtyLine& pty) : m_pty(pty) {}
    void write(const ByteArray& bytes) override { m_pty.write(bytes); }
    ByteArray read(size_t count, int timeoutMs) override { return m_pty.read(count, timeoutMs); }

private:
    const testline::PtyLine& m_pty;
};

class SocketPeer : public PeerLine {
public:
    explicit SocketPeer(platform::Socket& socket) : m_socket(socket) {}
    void write(const ByteArray& bytes) override { m_socket.send(bytes.data(), bytes.size(), 5000); }
    ByteArray read(size_t count, int timeoutMs) override
    {
        return tcptest::TcpPeer::read(m_socket, count, static_cast<DWORD>(timeoutMs));
    }

private:
    platform::Socket& m_socket;
};

// The frame the octets hold; null when there were none.
inline std::unique_ptr<HDLC_Frame> parse(const ByteArray& octets)
{
    if (octets.empty())
        return nullptr;
    ByteArray buffer = octets;
    return std::unique_ptr<HDLC_Frame>(HDLC_FrameFactory::createFrame(&buffer, nullptr));
}

template <class T>
T* as(const std::unique_ptr<HDLC_Frame>& frame)
{
    return dynamic_cast<T*>(frame.get());
}

inline ByteArray pattern(size_t size, BYTE seed = 0)
{
    ByteArray data(size);
    for (size_t i = 0; i < size; ++i)
        data[i] = static_cast<BYTE>(seed + i * 7);
    return data;
}

// Frames as the server station writes them to the client.
struct ServerFrames {
    DWORD own = kServerAddress;
    DWORD peer = kClientAddress;

    std::unique_ptr<HDLC_Frame> ua() const { return std::make_unique<HDLC_UA_Frame>(own, peer, true, nullptr); }
    std::unique_ptr<HDLC_Frame> ua(WORD transmit, WORD receive) const
    {
        return std::make_unique<HDLC_UA_Frame>(own, peer, true, nullptr, transmit, receive);
    }
    std::unique_ptr<HDLC_Frame> dm() const { return std::make_unique<HDLC_DM_Frame>(own, peer, true, nullptr); }
    std::unique_ptr<HDLC_Frame> disc() const { return std::make_unique<HDLC_DISC_Frame>(own, peer, true, nullptr); }
    std::unique_ptr<HDLC_Frame> rr(BYTE nr, bool poll = true) const
    {
        return std::make_unique<HDLC_RR_Frame>(own, peer, true, nullptr, poll, nr);
    }
    std::unique_ptr<HDLC_Frame> rnr(BYTE nr, bool poll = true) const
    {
        return std::make_unique<HDLC_RNR_Frame>(own, peer, true, nullptr, poll, nr);
    }
    std::unique_ptr<HDLC_Frame> info(BYTE ns, BYTE nr, const ByteArray& data, bool more = false,
                                     bool poll = true) const
    {
        return std::make_unique<HDLC_I_Frame>(own, peer, true, nullptr, more, poll, ns, nr, new ByteArray(data));
    }
};

// Runs one blocking operation of the layer on a thread of its own.
class Pending {
public:
    explicit Pending(std::function<void()> operation) : m_future(std::async(std::launch::async, std::move(operation)))
    {
    }
    ~Pending()
    {
        if (m_future.valid())
            m_future.wait();
    }
    bool done(int timeoutMs = kHangMs)
    {
        return m_future.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready;
    }

private:
    std::future<void> m_future;
};

// Frame waits that only a hang reaches, no keep-alive; a server answers to
// the default client.
inline void configure(HDLCMgmt& settings, bool server)
{
    settings.setReceiveTimeout(kHangMs);
    settings.setKeepAlive(0x7FFFFFFF);
    if (server) {
        settings.setSrcUpperMACAddress(static_cast<WORD>(kServerAddress));
        settings.setDestUpperMACAddress(static_cast<WORD>(kClientAddress));
    }
}

} // namespace hdlctest
