// Recorded sessions replayed against our client: the test writes the meter's
// recorded frames and our client must write the recorded client frames,
// octet for octet (addresses, sequence numbers, check sequences, RR pacing).
#include <gtest/gtest.h>

#include <deque>
#include <memory>

#include "base/Conversion.h"
#include "comm/link/hdlc/tests/HdlcScriptedLine.h"
#include "dlms/types/tests/CaptureReader.h"

namespace {

using hdlctest::as;
using hdlctest::parse;
using hdlctest::Pending;

class HdlcCaptureReplayTest : public testline::SerialLineTest, public ::testing::WithParamInterface<const char*> {
protected:
    // The link works on the line through a plain pointer, so it must go first; the base class
    // cleans up after both.
    void TearDown() override
    {
        hdlc_.reset();
        line_.reset();
        SerialLineTest::TearDown();
    }

    // Declared before the link, which is given its address, and therefore destroyed after it.
    HDLCMgmt settings_{false, false};
    std::unique_ptr<SerialAsynchInterface> line_;
    std::unique_ptr<HDLC_Interface> hdlc_;
    hdlctest::PtyPeer peer_{m_pty};
};

// Plays the meter on this thread while the client's blocking calls run in a Pending. Recorded
// server lines are written to the client; for each recorded client line, the next frame the client
// writes is read and compared.
TEST_P(HdlcCaptureReplayTest, OurClientWritesTheRecordedClientFrames)
{
    std::vector<capture::Apdu> lines = capture::readLines(capture::path(GetParam()));
    // A mode E opening before the link is not HDLC.
    while (!lines.empty() && (lines.front().octets.empty() || lines.front().octets.front() != 0x7E))
        lines.erase(lines.begin());
    ASSERT_FALSE(lines.empty());
    const auto snrm = parse(lines.front().octets);
    ASSERT_NE(as<HDLC_SNRM_Frame>(snrm), nullptr);

    hdlctest::configure(settings_, false);
    // The addresses come from the recorded SNRM, since with others no frame could match. The whole
    // address goes in as the upper one.
    settings_.setSrcUpperMACAddress(static_cast<WORD>(snrm->getSrcAddress()));
    settings_.setDestUpperMACAddress(static_cast<WORD>(snrm->getDestAddress()));
    line_ = openLine();
    hdlc_ = std::make_unique<HDLC_Interface>(line_.get(), false, false, &settings_);

    std::unique_ptr<Pending> operation;
    std::deque<ByteArray> buffers; // outlive the operations that use them
    int exchanges = 0;
    for (size_t index = 0; index < lines.size(); ++index) {
        const capture::Apdu& line = lines[index];
        if (line.fromServer) {
            peer_.write(line.octets);
            continue;
        }
        const auto frame = parse(line.octets);
        ASSERT_NE(frame, nullptr) << "line " << index;
        const bool starts = as<HDLC_SNRM_Frame>(frame) || as<HDLC_I_Frame>(frame) || as<HDLC_DISC_Frame>(frame);
        if (starts) {
            // By the time the recording shows the next call, the answer to the last one has been
            // written, so that call must have returned.
            if (operation) {
                ASSERT_TRUE(operation->done()) << "line " << index;
            }
            operation.reset();
            if (as<HDLC_SNRM_Frame>(frame)) {
                operation = std::make_unique<Pending>([this] { hdlc_->open(); });
            } else if (as<HDLC_DISC_Frame>(frame)) {
                operation = std::make_unique<Pending>([this] { hdlc_->close(false); });
            } else {
                // Appending to a deque leaves references to its elements valid, so the request
                // stays in place when the response is added behind it and while later exchanges
                // add more. A vector could move them under the running call.
                ByteArray& request = buffers.emplace_back(*frame->getInfoField());
                ByteArray& response = buffers.emplace_back();
                operation = std::make_unique<Pending>([this, &request, &response] { hdlc_->sendReceive(&request, &response); });
                ++exchanges;
            }
        }
        const ByteArray written = peer_.readFrame();
        // Compared as hex text, so a mismatch shows both frames in readable form.
        ASSERT_EQ(byteArrayToHexString(written), byteArrayToHexString(line.octets)) << "line " << index;
        ASSERT_FALSE(hdlc_->hasError()) << "line " << index << ": " << hdlc_->getErrorText();
    }
    // A recording must therefore end with the link closed and hold at least one request; one that
    // merely opens and closes would otherwise pass without testing an exchange.
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(operation->done());
    EXPECT_FALSE(hdlc_->hasError()) << hdlc_->getErrorText();
    EXPECT_TRUE(hdlc_->isClosed());
    EXPECT_GT(exchanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Captures, HdlcCaptureReplayTest,
                         ::testing::Values("cppsrv_ln_hdlc_none.txt", "cppsrv_ln_hdlc_low_badpassword.txt",
                                           "cppsrv_sn_hdlc_none.txt", "csrv_ln_hdlc_modeE_over_tcp.txt"));

} // namespace
