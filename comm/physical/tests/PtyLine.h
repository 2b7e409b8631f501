#pragma once
// A pseudo-terminal pair standing in for a COM port: the port side is mapped
// to a COM name, the test plays the meter on the other side.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "base/Conversion.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/WireLog.h"
#include "platform/Folders.h"
#include "platform/SerialPort.h"
#include "platform/Sync.h"

namespace testline {

inline constexpr const char* kPort = "COM200";
// Long enough that only a hang reaches it.
inline constexpr DWORD kHangMs = 20000;

class PtyLine {
public:
    PtyLine()
    {
        m_master = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0)
            return;
        m_path = ::ptsname(m_master);
        // Held open, so the peer side never sees a hang-up between opens.
        m_slave = ::open(m_path.c_str(), O_RDWR | O_NOCTTY);
    }
    ~PtyLine()
    {
        if (m_slave >= 0)
            ::close(m_slave);
        if (m_master >= 0)
            ::close(m_master);
    }
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    bool valid() const { return m_master >= 0 && m_slave >= 0; }
    const std::string& path() const { return m_path; }

    void write(const ByteArray& bytes) const
    {
        size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                return;
            done += static_cast<size_t>(n);
        }
    }

    // Up to count bytes, whatever came within the time.
    ByteArray read(size_t count, int timeoutMs) const
    {
        ByteArray got;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < count) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                break;
            pollfd fd{m_master, POLLIN, 0};
            if (::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                break;
            BYTE buffer[4096];
            const ssize_t n = ::read(m_master, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

// Joins the far ends of two pseudo-terminals both ways, as a cable does;
// with echo, what the client sends also comes back to it, as on an optical
// probe. The octets of each way are kept, as the line carried them (the
// echo with those to the client).
class PtyRelay {
public:
    PtyRelay(const PtyLine& client, const PtyLine& server, bool echo = false)
        : m_thread([this, &client, &server, echo] {
              while (!m_stop) {
                  const ByteArray fromClient = client.read(4096, 5);
                  if (!fromClient.empty()) {
                      m_wire.keepFromClient(fromClient);
                      if (echo) {
                          m_wire.keepToClient(fromClient);
                          client.write(fromClient);
                      }
                      server.write(fromClient);
                  }
                  const ByteArray fromServer = server.read(4096, 5);
                  if (!fromServer.empty()) {
                      m_wire.keepToClient(fromServer);
                      client.write(fromServer);
                  }
              }
          })
    {
    }
    ~PtyRelay()
    {
        m_stop = true;
        m_thread.join();
    }
    PtyRelay(const PtyRelay&) = delete;
    PtyRelay& operator=(const PtyRelay&) = delete;

    const WireLog& wire() const { return m_wire; }

private:
    WireLog m_wire;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A settings store of its own and a pty mapped to kPort for each test.
class SerialLineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char folder[] = "/tmp/quorla-serialline-XXXXXX";
        ASSERT_NE(::mkdtemp(folder), nullptr);
        m_root = folder;
        platform::setFolderRootForTesting(m_root);
        ASSERT_TRUE(m_pty.valid());
        platform::setPortDevice(kPort, m_pty.path().c_str());
    }
    void TearDown() override
    {
        platform::setPortDevice(kPort, "");
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }

    static SerialCommMgmt plainSettings() { return SerialCommMgmt(kPort, false, false); }

    std::unique_ptr<SerialAsynchInterface> openLine(const SerialCommMgmt& settings)
    {
        auto line = std::make_unique<SerialAsynchInterface>(kPort, true, false, false, &settings);
        return line;
    }
    std::unique_ptr<SerialAsynchInterface> openLine() { return openLine(plainSettings()); }

    // Bytes after the first may follow each other by at most ms.
    static void setContinuation(SerialAsynchInterface& line, int ms)
    {
        ASSERT_NE(line.getPortOptions(), nullptr);
        line.getPortOptions()->setContinuationTimeout(ms);
        line.setTheOptions();
    }

    struct Received {
        ByteArray bytes;
        bool completed = false;
    };
    static Received receiveOn(SerialAsynchInterface& line, int count, int timeoutMs, bool checkParity = false)
    {
        Received result;
        platform::Event done(true);
        SerialReceiveRequest request(&result.bytes, done.handle(), count, timeoutMs, checkParity);
        line.receive(&request);
        result.completed = done.wait(kHangMs) == WAIT_OBJECT_0;
        return result;
    }
    static bool sendOn(SerialAsynchInterface& line, const ByteArray& bytes, int timeoutMs = 1000,
                       bool waitUntilSent = false)
    {
        platform::Event done(true);
        SerialSendRequest request(&bytes, done.handle(), timeoutMs, false);
        line.send(&request, waitUntilSent);
        return done.wait(kHangMs) == WAIT_OBJECT_0;
    }

    PtyLine m_pty;
    std::string m_root;
};

} // namespace testline
