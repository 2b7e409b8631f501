#pragma once
// A pseudo-terminal standing in for a serial line, and a relay that joins
// two of them as a cable does. Without the test framework: the test meter
// serves its serial line through them too.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "base/Conversion.h"
#include "comm/physical/tests/WireLog.h"

namespace testline {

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
    int master() const { return m_master; }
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

    // What has come, without waiting.
    ByteArray readWaiting() const
    {
        BYTE buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        return n > 0 ? ByteArray(buffer, buffer + n) : ByteArray();
    }

    // Both ends close, as when the process that holds them ends: the
    // device's other user sees the line hang up. No one may use it then.
    void hangUp()
    {
        for (int* end : {&m_slave, &m_master}) {
            if (*end >= 0)
                ::close(*end);
            *end = -1;
        }
    }

private:
    int m_master = -1;
    int m_slave = -1;
    std::string m_path;
};

// Joins the far ends of two pseudo-terminals both ways, as a cable does;
// with echo, what the client sends also comes back to it, as on an optical
// probe. The octets of each way are kept, as the line carried them (the
// echo with those to the client). While serverSilent holds, what the server
// sends is lost on the way, as from a device whose power failed.
class PtyRelay {
public:
    PtyRelay(const PtyLine& client, const PtyLine& server, bool echo = false,
             std::function<bool()> serverSilent = {})
        : m_thread([this, &client, &server, echo, serverSilent] {
              while (!m_stop) {
                  // Whichever side has octets passes them on at once.
                  pollfd sides[2] = {{client.master(), POLLIN, 0}, {server.master(), POLLIN, 0}};
                  if (::poll(sides, 2, 5) <= 0)
                      continue;
                  if ((sides[0].revents & POLLIN) != 0) {
                      const ByteArray fromClient = client.readWaiting();
                      m_wire.keepFromClient(fromClient);
                      if (echo) {
                          m_wire.keepEchoToClient(fromClient);
                          client.write(fromClient);
                      }
                      server.write(fromClient);
                  }
                  if ((sides[1].revents & POLLIN) != 0) {
                      const ByteArray fromServer = server.readWaiting();
                      if (serverSilent && serverSilent())
                          continue;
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

} // namespace testline
