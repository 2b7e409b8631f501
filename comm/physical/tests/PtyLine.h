#pragma once
// A pseudo-terminal pair standing in for a COM port: the port side is mapped
// to a COM name, the test plays the meter on the other side.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "base/Conversion.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "comm/physical/tests/PtyPair.h"
#include "platform/Folders.h"
#include "platform/SerialPort.h"
#include "platform/Sync.h"

namespace testline {

inline constexpr const char* kPort = "COM200";
// Long enough that only a hang reaches it.
inline constexpr DWORD kHangMs = 20000;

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
