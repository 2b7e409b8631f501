#pragma once
// Loopback peers and a private settings store for the tests of the TCP
// line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "base/Conversion.h"
#include "comm/physical/tests/WireLog.h"
#include "platform/Clock.h"
#include "platform/Folders.h"
#include "platform/Socket.h"
#include "platform/Sync.h"

namespace tcptest {

// Every test that touches settings runs against a store of its own.
class TempRegistry {
public:
    TempRegistry()
    {
        char folder[] = "/tmp/quorla-network-XXXXXX";
        if (::mkdtemp(folder))
            m_root = folder;
        platform::setFolderRootForTesting(m_root);
    }
    ~TempRegistry()
    {
        platform::setFolderRootForTesting("");
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    TempRegistry(const TempRegistry&) = delete;
    TempRegistry& operator=(const TempRegistry&) = delete;

private:
    std::string m_root;
};

// A meter on 127.0.0.1 that takes one connection and runs a script on it.
class TcpPeer {
public:
    using Script = std::function<void(platform::Socket&)>;

    TcpPeer()
    {
        EXPECT_TRUE(m_listener.listen("127.0.0.1", 0));
        m_port = m_listener.localPort();
    }
    ~TcpPeer()
    {
        // A call may still wait in the backlog: the script takes it first.
        release();
        if (m_thread.joinable())
            m_thread.join();
        m_listener.close();
    }
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    int port() const { return m_port; }

    void serve(Script script)
    {
        m_thread = std::thread([this, script] {
            platform::Socket connection;
            if (m_listener.accept(connection, 5000))
                script(connection);
        });
    }
    // Runs the script on each connection, one after the other, until
    // release() (a peer whose client closes and dials again).
    void serveEach(Script script)
    {
        m_thread = std::thread([this, script] {
            while (m_release.wait(0) != WAIT_OBJECT_0) {
                platform::Socket connection;
                if (m_listener.accept(connection, 50))
                    script(connection);
            }
        });
    }
    // Lets a script that holds the connection open go on.
    void release() { m_release.set(); }
    bool waitForRelease(DWORD ms = 10000) { return m_release.wait(ms) == WAIT_OBJECT_0; }

    static ByteArray read(platform::Socket& connection, std::size_t count, DWORD timeoutMs = 5000)
    {
        ByteArray bytes;
        const std::uint64_t deadline = platform::monotonicMs() + timeoutMs;
        while (bytes.size() < count && platform::monotonicMs() < deadline) {
            BYTE buffer[256];
            std::size_t n = 0;
            const std::size_t want = std::min(sizeof buffer, count - bytes.size());
            if (!connection.receive(buffer, want, 200, n)) {
                if (WSAGetLastError() == WSAETIMEDOUT)
                    continue;
                break;
            }
            if (n == 0)
                break;
            bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }
    static void write(platform::Socket& connection, const ByteArray& bytes)
    {
        EXPECT_TRUE(connection.send(bytes.data(), bytes.size(), 5000));
    }
    // A close that the other side sees as a reset.
    static void reset(platform::Socket& connection)
    {
        connection.setLinger(true, 0);
        connection.close();
    }

private:
    platform::Socket m_listener;
    int m_port = 0;
    std::thread m_thread;
    platform::Event m_release{true, false};
};

// Stands on loopback between the client and a meter and keeps the octets
// each side wrote, as the wire carried them. A prelude may play a part of the
// meter's own on the client's connection before the meter is joined (an
// opening the meter behind does not speak); what it reads and writes is kept
// too. Either side's close is passed on to the other.
class TcpTap {
public:
    using Prelude = std::function<void(TcpTap& tap)>;

    explicit TcpTap(int meterPort, Prelude prelude = nullptr) : m_meterPort(meterPort)
    {
        EXPECT_TRUE(m_listener.listen("127.0.0.1", 0));
        m_port = m_listener.localPort();
        m_thread = std::thread([this, prelude] {
            if (!m_listener.accept(m_client, 10000))
                return;
            if (prelude)
                prelude(*this);
            platform::Socket meter;
            if (meter.connect("127.0.0.1", m_meterPort, 5000))
                relay(meter);
            meter.close();
            m_client.close();
        });
    }
    ~TcpTap()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
        m_listener.close();
    }
    TcpTap(const TcpTap&) = delete;
    TcpTap& operator=(const TcpTap&) = delete;

    int port() const { return m_port; }

    // For a prelude: octets from the client, and octets to it.
    ByteArray readFromClient(std::size_t count, DWORD timeoutMs = 5000)
    {
        const ByteArray got = TcpPeer::read(m_client, count, timeoutMs);
        m_wire.keepFromClient(got);
        return got;
    }
    void writeToClient(const ByteArray& octets)
    {
        m_wire.keepToClient(octets);
        TcpPeer::write(m_client, octets);
    }

    // Read once the client has gone (see clientClosed).
    const testline::WireLog& wire() const { return m_wire; }
    // The client ended the connection (and not the meter).
    bool clientClosed() const { return m_clientClosed; }

private:
    // One way: false when that side has closed or failed.
    bool pass(platform::Socket& from, platform::Socket& to, bool toMeter)
    {
        BYTE buffer[4096];
        std::size_t n = 0;
        if (!from.receive(buffer, sizeof buffer, 2, n))
            return WSAGetLastError() == WSAETIMEDOUT;
        if (n == 0)
            return false;
        if (toMeter)
            m_wire.keepFromClient(buffer, n);
        else
            m_wire.keepToClient(buffer, n);
        return to.send(buffer, n, 5000);
    }
    void relay(platform::Socket& meter)
    {
        while (!m_stop) {
            if (!pass(m_client, meter, true)) {
                m_clientClosed = true;
                return;
            }
            if (!pass(meter, m_client, false))
                return;
        }
    }

    int m_meterPort;
    platform::Socket m_listener;
    platform::Socket m_client;
    int m_port = 0;
    testline::WireLog m_wire;
    std::atomic<bool> m_clientClosed{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

inline ByteArray bytes(const char* text)
{
    ByteArray b;
    appendTextToByteArray(text, b);
    return b;
}

// A port nobody listens on: bound, then closed again.
inline int closedPort()
{
    platform::Socket probe;
    EXPECT_TRUE(probe.listen("127.0.0.1", 0));
    const int port = probe.localPort();
    probe.close();
    return port;
}

// Bounded wait for a condition that another thread brings about.
inline bool eventually(const std::function<bool()>& condition, DWORD ms = 5000)
{
    const std::uint64_t deadline = platform::monotonicMs() + ms;
    while (!condition()) {
        if (platform::monotonicMs() >= deadline)
            return false;
        Sleep(5);
    }
    return true;
}

} // namespace tcptest
