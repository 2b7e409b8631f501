#pragma once
// A meter played on the far side of a pseudo-terminal: what comes in is cut
// into IEC 62056-21 messages and each is answered through a handler, with
// even parity; every octet may be echoed as an optical probe does.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "comm/link/iec62056_21/IEC1107_Message.h"
#include "comm/physical/tests/PtyLine.h"

namespace iectest {

inline BYTE withEvenParity(BYTE c)
{
    c &= 0x7F;
    return (__builtin_popcount(c) & 1) ? static_cast<BYTE>(c | 0x80) : c;
}

inline ByteArray text(const char* s) { return ByteArray(s, s + strlen(s)); }

inline ByteArray withBcc(ByteArray message)
{
    message.push_back(IEC1107_Message::computeBCC(message));
    return message;
}

// STX "(" data ")" ETX BCC
inline ByteArray programmingAnswer(const char* data)
{
    ByteArray m{ControlChar::STX, '('};
    const ByteArray d = text(data);
    m.insert(m.end(), d.begin(), d.end());
    m.push_back(')');
    m.push_back(ControlChar::ETX);
    return withBcc(m);
}

inline ByteArray passwordRequest() { return withBcc({0x01, 'P', '0', 0x02, '(', '1', '2', '3', '4', '5', '6', '7', '8', ')', 0x03}); }

// Plays the meter on the far side of the pty: cuts what comes into messages
// and answers each through the handler. Echoes every octet when asked to.
class ScriptedMeter {
public:
    using Handler = std::function<ByteArray(const ByteArray& message)>;

    ScriptedMeter(testline::PtyLine& pty, Handler handler, bool echo = false)
        : m_pty(pty), m_handler(std::move(handler)), m_echo(echo), m_thread([this] { run(); })
    {
    }
    ~ScriptedMeter()
    {
        m_stop = true;
        m_thread.join();
    }

    std::vector<ByteArray> messages()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }
    // The programming commands that came with that letter ('R', 'W', 'P').
    std::vector<ByteArray> commands(char letter)
    {
        std::vector<ByteArray> found;
        for (const ByteArray& m : messages())
            if (m.size() > 1 && m[0] == ControlChar::SOH && m[1] == letter)
                found.push_back(m);
        return found;
    }
    // Waits (up to the hang time-out) until the test holds for what came.
    bool waitFor(const std::function<bool(const std::vector<ByteArray>&)>& test)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(testline::kHangMs), [&] { return test(m_messages); });
    }

private:
    static bool complete(const ByteArray& m)
    {
        if (m.empty())
            return false;
        const BYTE first = m.front();
        if (first == ControlChar::NAK)
            return true;
        if (first == '/' || first == ControlChar::ACK)
            return m.back() == ControlChar::LF;
        if (first == ControlChar::SOH || first == ControlChar::STX) {
            return m.size() >= 2 && (m[m.size() - 2] == ControlChar::ETX || m[m.size() - 2] == ControlChar::EOT);
        }
        return true; // noise: one octet at a time
    }

    void run()
    {
        ByteArray current;
        while (!m_stop) {
            const ByteArray got = m_pty.read(1, 20);
            if (got.empty())
                continue;
            if (m_echo)
                m_pty.write(got);
            current.push_back(got[0] & 0x7F);
            if (!complete(current))
                continue;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_messages.push_back(current);
            }
            m_changed.notify_all();
            ByteArray answer = m_handler(current);
            current.clear();
            for (BYTE& c : answer)
                c = withEvenParity(c);
            m_pty.write(answer);
        }
    }

    testline::PtyLine& m_pty;
    Handler m_handler;
    bool m_echo;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ByteArray> m_messages;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace iectest
