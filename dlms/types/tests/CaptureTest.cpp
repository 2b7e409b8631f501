// The Data values of the GET and READ replies recorded from real meter
// servers: each decodes completely and encodes back to the same octets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dlms/types/DLMS_Data.h"
#include "dlms/types/tests/ValueTestSupport.h"

namespace {

using valuetest::bytesOf;

// One octet line "S>C 7E A0 ..." of a capture file.
ByteArray serverOctets(const std::string& line)
{
    return line.rfind("S>C ", 0) == 0 ? bytesOf(line.substr(4)) : ByteArray();
}

// The APDUs the server sent: HDLC I-frames (segments joined, LLC header
// dropped) or wrapper messages (header dropped).
std::vector<ByteArray> serverApdus(const std::string& path)
{
    std::ifstream file(path);
    std::vector<ByteArray> apdus;
    ByteArray pending;
    std::string line;
    while (std::getline(file, line)) {
        const ByteArray frame = serverOctets(line);
        if (frame.size() >= 8 && frame[0] == 0x00 && frame[1] == 0x01) {
            const std::size_t length = (frame[6] << 8) | frame[7];
            if (frame.size() >= 8 + length)
                apdus.emplace_back(frame.begin() + 8, frame.begin() + 8 + static_cast<std::ptrdiff_t>(length));
            continue;
        }
        if (frame.size() < 9 || frame.front() != 0x7E || frame.back() != 0x7E || (frame[1] & 0xF0) != 0xA0)
            continue;
        const bool segmented = (frame[1] & 0x08) != 0;
        std::size_t at = 3;
        while (at < frame.size() && !(frame[at] & 1)) // destination address
            ++at;
        ++at;
        while (at < frame.size() && !(frame[at] & 1)) // source address
            ++at;
        ++at;
        const BYTE control = frame[at++];
        if (control & 1) // not an I-frame
            continue;
        at += 2; // header check sequence
        if (at + 3 > frame.size())
            continue;
        pending.insert(pending.end(), frame.begin() + static_cast<std::ptrdiff_t>(at), frame.end() - 3);
        if (segmented)
            continue;
        if (pending.size() > 3 && pending[0] == 0xE6 && pending[1] == 0xE7)
            apdus.emplace_back(pending.begin() + 3, pending.end());
        pending.clear();
    }
    return apdus;
}

// The Data octets of the replies: normal GET replies (after C4 01 id 00),
// GET replies in blocks (raw data joined), GET-with-list and READ replies
// (each data result; a list of several is kept whole, as consecutive Data).
struct Reply {
    ByteArray data;
    int values; // Data values one after another
};

std::vector<Reply> dataReplies(const std::vector<ByteArray>& apdus)
{
    std::vector<Reply> replies;
    ByteArray blocks;
    for (const ByteArray& apdu : apdus) {
        if (apdu.size() >= 4 && apdu[0] == 0xC4 && apdu[1] == 0x01 && apdu[3] == 0x00) {
            replies.push_back({ByteArray(apdu.begin() + 4, apdu.end()), 1});
        } else if (apdu.size() >= 10 && apdu[0] == 0xC4 && apdu[1] == 0x02 && apdu[8] == 0x00) {
            AXDR_Message message(ByteArray(apdu.begin() + 9, apdu.end()));
            AXDR_MessageReader reader(message);
            ByteArray raw;
            if (reader.readOctetString(raw))
                blocks.insert(blocks.end(), raw.begin(), raw.end());
            if (apdu[3] != 0) {
                replies.push_back({blocks, 1});
                blocks.clear();
            }
        } else if (apdu.size() >= 4 && ((apdu[0] == 0xC4 && apdu[1] == 0x03) || apdu[0] == 0x0C)) {
            // Only lists whose every result is data: 00 before each value.
            const std::size_t first = apdu[0] == 0x0C ? 2 : 4;
            const int count = apdu[first - 1];
            if (apdu[first] == 0x00)
                replies.push_back({ByteArray(apdu.begin() + static_cast<std::ptrdiff_t>(first), apdu.end()), -count});
        }
    }
    return replies;
}

struct CaptureFile {
    const char* name;
    int minimumReplies;
};

class CaptureTest : public testing::TestWithParam<CaptureFile> {};

TEST_P(CaptureTest, EveryDataValueDecodesAndEncodesBack)
{
    const std::string path = std::string(QUORLA_TESTDATA_DIR) + "/peer-captures/" + GetParam().name;
    const std::vector<Reply> replies = dataReplies(serverApdus(path));
    EXPECT_GE(static_cast<int>(replies.size()), GetParam().minimumReplies);
    for (std::size_t r = 0; r < replies.size(); ++r) {
        SCOPED_TRACE("reply " + std::to_string(r) + ": " + valuetest::hexOf(replies[r].data).substr(0, 60));
        AXDR_Message message(replies[r].data);
        AXDR_MessageReader reader(message);
        AXDR_Message again;
        const int values = replies[r].values > 0 ? replies[r].values : -replies[r].values;
        for (int v = 0; v < values; ++v) {
            if (replies[r].values < 0) {
                ASSERT_EQ(reader.readByte(), 0x00); // the data choice of each list result
                again.appendByte(0x00);
            }
            DLMS_Data data;
            ASSERT_EQ(data.load(reader), 0);
            data.appendAXDRMessage(again);
            EXPECT_GT(data.getTraceText(CString(), 0, CString(), true, 0).GetLength(), 0);
        }
        const std::size_t consumed = reader.getPosition();
        EXPECT_EQ(valuetest::hexOf(again.getBuffer()),
                  valuetest::hexOf(ByteArray(replies[r].data.begin(),
                                             replies[r].data.begin() + static_cast<std::ptrdiff_t>(consumed))));
        // Some servers send octets after the value (a selective read that
        // counts its rows one short, a clock reply with a repeated tail): the
        // value ends where its own encoding says.
    }
}

INSTANTIATE_TEST_SUITE_P(PeerCaptures, CaptureTest,
                         testing::Values(CaptureFile{"cppsrv_ln_hdlc_none.txt", 10},
                                         CaptureFile{"cppsrv_ln_wrapper_none.txt", 10},
                                         CaptureFile{"cppsrv_sn_hdlc_none.txt", 8},
                                         CaptureFile{"csrv_ln_hdlc_modeE_over_tcp.txt", 9}),
                         [](const testing::TestParamInfo<CaptureFile>& info) {
                             std::string name = info.param.name;
                             name = name.substr(0, name.find('.'));
                             return name;
                         });

// What the recordings' own notes say the replies hold.
DLMS_Data* decodeReply(const std::vector<Reply>& replies, std::size_t index, DLMS_Data& data)
{
    AXDR_Message message(replies.at(index).data);
    AXDR_MessageReader reader(message);
    return data.load(reader) == 0 ? &data : nullptr;
}

TEST(CaptureContents, LogicalNameSessionOverTheWrapper)
{
    const std::vector<Reply> replies =
        dataReplies(serverApdus(std::string(QUORLA_TESTDATA_DIR) + "/peer-captures/cppsrv_ln_wrapper_none.txt"));
    ASSERT_GE(replies.size(), 8u);

    DLMS_Data view; // the association view: 24 objects
    ASSERT_NE(decodeReply(replies, 0, view), nullptr);
    ASSERT_NE(view.asArray(), nullptr);
    EXPECT_EQ(view.asArray()->getElementCount(), 24);
    auto* first = dynamic_cast<DLMS_Data*>(view.asArray()->getElement(0));
    ASSERT_NE(first, nullptr);
    auto* classId = dynamic_cast<DLMS_Data*>(first->asStructure()->getElement(0));
    EXPECT_EQ(classId->asUnsigned16()->getValue(), 15); // the association itself
    auto* logicalName = dynamic_cast<DLMS_Data*>(first->asStructure()->getElement(2));
    EXPECT_EQ(valuetest::hexOf(logicalName->asOctetString()->getBytes()), "00 00 28 00 00 FF");

    DLMS_Data clock;
    ASSERT_NE(decodeReply(replies, 1, clock), nullptr);
    ASSERT_NE(clock.asOctetString(), nullptr);
    EXPECT_NE(clock.getTraceText(CString(), 0, CString(), false, 0).Find("(16.12.2026 14:17:47)"), -1);

    DLMS_Data name;
    ASSERT_NE(decodeReply(replies, 2, name), nullptr);
    EXPECT_EQ(name.getTraceText(CString(), 0, CString(), false, 0).str(),
              "[9] OctetString[16] = 47525830303030303030313233343536      (GRX0000000123456)\n");

    DLMS_Data entries;
    ASSERT_NE(decodeReply(replies, 6, entries), nullptr);
    ASSERT_NE(entries.asUnsigned32(), nullptr);
    EXPECT_EQ(entries.asUnsigned32()->getValue(), 10000u);

    DLMS_Data byEntry; // rows received: 9
    ASSERT_NE(decodeReply(replies, 8, byEntry), nullptr);
    EXPECT_EQ(byEntry.asArray()->getElementCount(), 9);
    DLMS_Data byRange; // rows received: 4
    ASSERT_NE(decodeReply(replies, 9, byRange), nullptr);
    EXPECT_EQ(byRange.asArray()->getElementCount(), 4);
}

} // namespace
