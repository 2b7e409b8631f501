#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Tracer.h"
#include "base/tests/TraceRecorder.h"
#include "comm/link/hdlc/HDLC_FCSHandler.h"
#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace {

constexpr DWORD kServer = 1;
constexpr DWORD kClient = 16;

ByteArray octetsOf(const std::string& hex)
{
    ByteArray bytes;
    int high = -1;
    for (char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            continue;
        const int nibble = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::toupper(c) - 'A' + 10;
        if (high < 0) {
            high = nibble;
        } else {
            bytes.push_back(static_cast<BYTE>(high * 16 + nibble));
            high = -1;
        }
    }
    return bytes;
}

struct CapturedFrame {
    bool fromServer;
    ByteArray octets;
};

std::vector<CapturedFrame> readCapture(const std::string& name)
{
    std::vector<CapturedFrame> frames;
    std::ifstream in(std::string(QUORLA_TESTDATA_DIR) + "/peer-captures/" + name);
    std::string line;
    while (std::getline(in, line)) {
        const bool client = line.rfind("C>S ", 0) == 0;
        if (!client && line.rfind("S>C ", 0) != 0)
            continue;
        ByteArray octets = octetsOf(line.substr(4));
        // Mode E openings share the files; only HDLC frames count here.
        if (octets.size() >= 2 && octets[0] == 0x7E && (octets[1] & 0xF0) == 0xA0)
            frames.push_back({!client, std::move(octets)});
    }
    return frames;
}

std::unique_ptr<HDLC_Frame> decoded(ByteArray& buffer, Tracer* tracer = nullptr)
{
    return std::unique_ptr<HDLC_Frame>(HDLC_FrameFactory::createFrame(&buffer, tracer));
}

std::unique_ptr<ByteArray> encoded(HDLC_Frame& frame) { return std::unique_ptr<ByteArray>(frame.encode()); }

// Builds the frame that should have the same octets as a parsed one.
std::unique_ptr<HDLC_Frame> rebuild(const HDLC_Frame& f)
{
    const DWORD src = f.getSrcAddress();
    const DWORD dest = f.getDestAddress();
    const bool ed2 = f.isSecondEdition();
    if (auto* i = dynamic_cast<const HDLC_I_Frame*>(&f))
        return std::make_unique<HDLC_I_Frame>(src, dest, ed2, nullptr, f.isSegmented(), f.isPoll(), i->getSendSeqNr(),
                                              i->getRecvSeqNr(), f.copyInfoField());
    if (auto* rr = dynamic_cast<const HDLC_RR_Frame*>(&f))
        return std::make_unique<HDLC_RR_Frame>(src, dest, ed2, nullptr, f.isPoll(), rr->getSeqNr());
    if (auto* snrm = dynamic_cast<const HDLC_SNRM_Frame*>(&f)) {
        if (!f.getInfoField())
            return std::make_unique<HDLC_SNRM_Frame>(src, dest, ed2, nullptr);
        return std::make_unique<HDLC_SNRM_Frame>(src, dest, ed2, nullptr, snrm->getMaxInfoLengthTransmit(),
                                                 snrm->getMaxInfoLengthReceive());
    }
    if (auto* ua = dynamic_cast<const HDLC_UA_Frame*>(&f)) {
        if (!f.getInfoField())
            return std::make_unique<HDLC_UA_Frame>(src, dest, ed2, nullptr);
        return std::make_unique<HDLC_UA_Frame>(src, dest, ed2, nullptr, ua->getMaxInfoLengthTransmit(),
                                               ua->getMaxInfoLengthReceive());
    }
    if (dynamic_cast<const HDLC_DISC_Frame*>(&f))
        return std::make_unique<HDLC_DISC_Frame>(src, dest, ed2, nullptr);
    return nullptr;
}

// A frame from server 1 to client 16 assembled by hand, for the cases the
// builders never produce. lengthDelta +1 gives the first-edition length.
ByteArray rawFrame(BYTE control, const ByteArray& info = {}, int lengthDelta = 0, WORD formatType = 0xA000)
{
    ByteArray f{0x7E, 0, 0, 0x21, 0x03, control};
    const size_t length = f.size() + 1 + (info.empty() ? 0 : info.size() + 2) + lengthDelta;
    const WORD format = static_cast<WORD>(formatType | length);
    f[1] = static_cast<BYTE>(format >> 8);
    f[2] = static_cast<BYTE>(format);
    HDLC_FCSHandler::appendFCS(f, 1);
    if (!info.empty()) {
        f.insert(f.end(), info.begin(), info.end());
        HDLC_FCSHandler::appendFCS(f, 1);
    }
    f.push_back(0x7E);
    return f;
}

struct CaptureCase {
    const char* file;
    bool segmented; // holds replies cut into several I-frames
};

class CaptureFiles : public ::testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureFiles, EveryFrameDecodesChecksAndEncodesToTheSameOctets)
{
    const std::vector<CapturedFrame> frames = readCapture(GetParam().file);
    ASSERT_GE(frames.size(), 6u);
    // The first frame is the client's SNRM: its source is one octet.
    const DWORD client = frames.front().octets[4] >> 1;
    int sendSeq[2] = {0, 0};
    int segmented = 0;
    for (size_t n = 0; n < frames.size(); ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const CapturedFrame& captured = frames[n];
        ByteArray buffer = captured.octets;
        auto frame = decoded(buffer);
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(frame->isValid());
        EXPECT_EQ(frame->getErrorCode(), 0);
        EXPECT_TRUE(buffer.empty());
        EXPECT_TRUE(frame->isSecondEdition());
        EXPECT_EQ(frame->getSrcAddress(), captured.fromServer ? kServer : client);
        EXPECT_EQ(frame->getDestAddress(), captured.fromServer ? client : kServer);
        EXPECT_EQ(frame->getLength(), captured.octets.size() - 2);

        if (dynamic_cast<HDLC_SNRM_Frame*>(frame.get()))
            sendSeq[0] = sendSeq[1] = 0;
        if (auto* i = dynamic_cast<HDLC_I_Frame*>(frame.get())) {
            int& expected = sendSeq[captured.fromServer ? 1 : 0];
            EXPECT_EQ(i->getSendSeqNr(), expected);
            expected = (expected + 1) % 8;
            segmented += frame->isSegmented() ? 1 : 0;
        }

        auto again = rebuild(*frame);
        ASSERT_NE(again, nullptr) << "no builder for control " << int(frame->getControl());
        EXPECT_EQ(*encoded(*again), captured.octets);
    }
    EXPECT_EQ(segmented > 0, GetParam().segmented);
}

INSTANTIATE_TEST_SUITE_P(PeerCaptures, CaptureFiles,
                         ::testing::Values(CaptureCase{"cppsrv_ln_hdlc_none.txt", true},
                                           CaptureCase{"cppsrv_ln_hdlc_low_badpassword.txt", false},
                                           CaptureCase{"cppsrv_sn_hdlc_none.txt", true},
                                           CaptureCase{"csrv_ln_hdlc_modeE_over_tcp.txt", true}),
                         [](const auto& info) {
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(HdlcFrame, BackToBackFramesAreTakenOneAtATime)
{
    const std::vector<CapturedFrame> frames = readCapture("cppsrv_ln_hdlc_none.txt");
    ByteArray stream;
    for (const CapturedFrame& f : frames)
        if (f.fromServer)
            stream.insert(stream.end(), f.octets.begin(), f.octets.end());

    size_t count = 0;
    for (const CapturedFrame& f : frames) {
        if (!f.fromServer)
            continue;
        const size_t before = stream.size();
        auto frame = decoded(stream);
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(frame->isValid()) << "frame " << count;
        ASSERT_EQ(before - stream.size(), f.octets.size());
        ++count;
    }
    EXPECT_TRUE(stream.empty());
}

TEST(HdlcFrame, OpeningFlagIsOptional)
{
    ByteArray withFlag = octetsOf("7E A0 1E 21 03 73 C3 7A 81 80 12 05 01 80 06 01 80 07 04 00 00 00 01 08 04 00 00 00 01 53 3B 7E");
    ByteArray without(withFlag.begin() + 1, withFlag.end());
    auto a = decoded(withFlag);
    auto b = decoded(without);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(b->isValid());
    EXPECT_EQ(*a->getInfoField(), *b->getInfoField());
    EXPECT_TRUE(without.empty());
}

TEST(HdlcFrame, FirstEditionLengthIsAcceptedAndConsumedExactly)
{
    ByteArray buffer = rawFrame(0x73, octetsOf("81 80 03 05 01 40"), +1);
    auto frame = decoded(buffer);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isValid());
    EXPECT_FALSE(frame->isSecondEdition());
    EXPECT_TRUE(buffer.empty());
    EXPECT_EQ(dynamic_cast<HDLC_UA_Frame&>(*frame).getMaxInfoLengthTransmit(), 0x40);

    HDLC_DISC_Frame second(kClient, kServer, true, nullptr);
    HDLC_DISC_Frame first(kClient, kServer, false, nullptr);
    encoded(second);
    encoded(first);
    EXPECT_EQ(first.getLength(), second.getLength() + 1);
}

struct BrokenCase {
    const char* what;
    ByteArray octets;
    unsigned char error;
    bool consumed;
};

void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.what; }

class BrokenFrames : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFrames, AreReportedAndConsumedAsTheCodeSays)
{
    ByteArray buffer = GetParam().octets;
    HDLC_I_Frame frame(&buffer, nullptr);
    EXPECT_FALSE(frame.isValid());
    EXPECT_EQ(frame.getErrorCode(), GetParam().error);
    EXPECT_EQ(buffer.empty(), GetParam().consumed);
    if (!GetParam().consumed) {
        EXPECT_EQ(buffer, GetParam().octets);
    }
}

ByteArray flipped(ByteArray octets, size_t at)
{
    octets[at] ^= 0x40;
    return octets;
}

const ByteArray kIFrame = rawFrame(0x10, octetsOf("E6 E7 00 C4 01 C1 00 09 06 00 00 2B 00 00 FF"));

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFrames,
    ::testing::Values(BrokenCase{"bad HCS", flipped(kIFrame, 4), 14, false},
                      BrokenCase{"bad FCS", flipped(kIFrame, 12), 14, true},
                      BrokenCase{"length past the buffer", rawFrame(0x10, {0xE6, 0xE7}, +3), 12, false},
                      BrokenCase{"closing flag missing", rawFrame(0x10, {0xE6, 0xE7}, -1), 12, false},
                      BrokenCase{"format type", rawFrame(0x10, {0xE6}, 0, 0x8000), 12, false},
                      BrokenCase{"short", octetsOf("7E A0 07 21 03 10 AA"), 16, false},
                      BrokenCase{"header cut off", octetsOf("7E A0 07 20 02 02 02 02"), 14, false}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(HdlcFrame, NullBufferReportsMissingInformation)
{
    HDLC_DM_Frame frame(static_cast<ByteArray*>(nullptr), nullptr);
    EXPECT_EQ(frame.getErrorCode(), 16);
    EXPECT_EQ(HDLC_FrameFactory::createFrame(nullptr, nullptr), nullptr);
}

TEST(HdlcFrame, ErrorCodeKeepsTheFirstError)
{
    ByteArray buffer = flipped(kIFrame, 12);
    HDLC_I_Frame frame(&buffer, nullptr);
    frame.setError(15);
    frame.setError(0);
    EXPECT_EQ(frame.getErrorCode(), 14);
    EXPECT_FALSE(frame.isValid());
}

TEST(HdlcFrameFactory, PicksTheClassByControlOctet)
{
    struct Case {
        BYTE control;
        const char* type;
    } cases[] = {{0x10, typeid(HDLC_I_Frame).name()},    {0x51, typeid(HDLC_RR_Frame).name()},
                 {0xB5, typeid(HDLC_RNR_Frame).name()},  {0x93, typeid(HDLC_SNRM_Frame).name()},
                 {0x73, typeid(HDLC_UA_Frame).name()},   {0x53, typeid(HDLC_DISC_Frame).name()},
                 {0x97, typeid(HDLC_FRMR_Frame).name()}, {0x1F, typeid(HDLC_DM_Frame).name()},
                 {0x13, typeid(HDLC_UI_Frame).name()},   {0x09, nullptr},
                 {0x29, nullptr},                        {0x2F, nullptr}};
    for (const Case& c : cases) {
        ByteArray buffer = rawFrame(c.control, c.control == 0x97 ? ByteArray{1, 2, 3} : ByteArray{});
        auto frame = decoded(buffer);
        if (!c.type) {
            EXPECT_EQ(frame, nullptr) << int(c.control);
            continue;
        }
        ASSERT_NE(frame, nullptr) << int(c.control);
        EXPECT_STREQ(typeid(*frame).name(), c.type);
        EXPECT_TRUE(frame->isValid()) << int(c.control);
    }
}

TEST(HdlcFrameFactory, GivesNullWithoutAControlOctet)
{
    ByteArray seven = octetsOf("7E A0 07 03 21 93 0F");
    EXPECT_EQ(decoded(seven), nullptr);
    HDLC_SNRM_Frame frame(&seven, nullptr);
    EXPECT_EQ(frame.getErrorCode(), 16);

    // Address fields that never end before the last octet.
    ByteArray endless = octetsOf("7E A0 07 02 02 02 02 02 02 02");
    EXPECT_EQ(decoded(endless), nullptr);
    ByteArray lastOctetEnds = octetsOf("7E A0 07 02 02 02 02 02 02 03");
    EXPECT_EQ(decoded(lastOctetEnds), nullptr);
}

TEST(HdlcFrame, InformationWhereNoneBelongsIsCode15)
{
    ByteArray rr = rawFrame(0xB1, {0x55});
    auto frame = decoded(rr);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getErrorCode(), 15);
    EXPECT_EQ(dynamic_cast<HDLC_RR_Frame&>(*frame).getSeqNr(), 5);

    ByteArray disc = rawFrame(0x53, {0x55});
    EXPECT_EQ(decoded(disc)->getErrorCode(), 15);
    ByteArray dm = rawFrame(0x1F, {0x55});
    EXPECT_EQ(decoded(dm)->getErrorCode(), 15);
}

TEST(HdlcFrmrFrame, InformationFieldMustHoldThreeOctets)
{
    HDLC_FRMR_Frame built(kServer, kClient, true, nullptr, 0x32, 3, 5, 0x04);
    auto octets = encoded(built);
    auto parsed = decoded(*octets);
    ASSERT_NE(parsed, nullptr);
    auto& frmr = dynamic_cast<HDLC_FRMR_Frame&>(*parsed);
    EXPECT_TRUE(frmr.isValid());
    EXPECT_EQ(frmr.getRejectedControl(), 0x32);
    EXPECT_EQ(frmr.getSendSeqNr(), 3);
    EXPECT_EQ(frmr.getRecvSeqNr(), 5);
    EXPECT_EQ(frmr.getCommandResponse(), 0);
    EXPECT_EQ(frmr.getReasonCode(), 0x04);

    ByteArray two = rawFrame(0x97, {1, 2});
    EXPECT_EQ(dynamic_cast<HDLC_FRMR_Frame&>(*decoded(two)).getReasonCode(), 15);
    ByteArray none = rawFrame(0x97);
    EXPECT_EQ(dynamic_cast<HDLC_FRMR_Frame&>(*decoded(none)).getReasonCode(), 16);
}

TEST(HdlcLinkParameters, AreReadInAnyOrderAndBuiltInTheFewestOctets)
{
    struct Case {
        const char* field;
        WORD tx, rx;
        DWORD txWindow, rxWindow;
        bool missing;
    } cases[] = {
        {"81 80 12 05 01 80 06 01 80 07 04 00 00 00 01 08 04 00 00 00 01", 128, 128, 1, 1, false},
        {"81 80 12 08 04 00 00 00 07 07 04 00 00 00 03 06 02 01 2C 05 01 40", 0x40, 300, 3, 7, false},
        {"81 80 05 99 05 02 02 00", 0x200, 128, 1, 1, false},  // unknown identifier passed over
        {"81 80 20 05 02 02", 0x200, 128, 1, 1, false},        // group and value cut off by the field
        {"81 80 02 05 01 40", 0x40, 128, 1, 1, false},         // a parameter begun in the group is read whole
        {"81 80 00 05 01 40", 128, 128, 1, 1, false},         // parameter outside the group
        {"82 80 03 05 01 40", 128, 128, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        ByteArray buffer = rawFrame(0x93, octetsOf(c.field));
        auto frame = decoded(buffer);
        ASSERT_NE(frame, nullptr);
        auto& snrm = dynamic_cast<HDLC_SNRM_Frame&>(*frame);
        EXPECT_TRUE(snrm.isValid());
        EXPECT_EQ(snrm.getMaxInfoLengthTransmit(), c.tx);
        EXPECT_EQ(snrm.getMaxInfoLengthReceive(), c.rx);
        EXPECT_EQ(snrm.getWindowSizeTransmit(), c.txWindow);
        EXPECT_EQ(snrm.getWindowSizeReceive(), c.rxWindow);
        EXPECT_EQ(snrm.isParameterFieldMissing(), c.missing);
    }

    HDLC_SNRM_Frame snrm(kClient, kServer, true, nullptr, 300, 0);
    EXPECT_EQ(*snrm.getInfoField(), octetsOf("81 80 12 05 02 01 2C 06 00 07 04 00 00 00 01 08 04 00 00 00 01"));

    ByteArray ua = rawFrame(0x73);
    auto bare = decoded(ua);
    EXPECT_EQ(dynamic_cast<HDLC_UA_Frame&>(*bare).getMaxInfoLengthReceive(), 128);
    EXPECT_TRUE(dynamic_cast<HDLC_UA_Frame&>(*bare).isParameterFieldMissing());
}

TEST(HdlcIFrame, SequenceNumbersAreTakenModulo8AndReplaceEarlierOnes)
{
    HDLC_I_Frame frame(kClient, kServer, true, nullptr, false, true, 9, 7, new ByteArray{0xE6});
    EXPECT_EQ(frame.getControl(), 0xF2);
    frame.setRecvSeqNr(2);
    frame.setSendSeqNr(5);
    EXPECT_EQ(frame.getControl(), 0x5A);
    frame.setPoll(false);
    EXPECT_EQ(frame.getControl(), 0x4A);
}

class HdlcFrameTrace : public ::testing::Test {
protected:
    void SetUp() override
    {
        tracer.setLineMode(Tracer::LINE_MODE_PLAIN);
        tracer.enable();
        tracer.setLevel(1);
        tracer.attach(&lines);
    }
    void TearDown() override { tracer.detach(&lines); }

    Tracer tracer{"HDLC"};
    TraceRecorder lines;
};

TEST_F(HdlcFrameTrace, FramesWriteOneLineEach)
{
    ByteArray snrm = octetsOf("7E A0 07 03 21 93 0F 01 7E");
    decoded(snrm, &tracer);
    HDLC_UA_Frame ua(kServer, kClient, true, &tracer, 128, 128);
    HDLC_I_Frame i(kClient, kServer, true, &tracer, true, true, 2, 3, new ByteArray{1});
    HDLC_RR_Frame rr(kClient, kServer, true, &tracer, true, 4);
    HDLC_FRMR_Frame frmr(kServer, kClient, true, &tracer, 0x32, 1, 2, 0);
    HDLC_DISC_Frame disc(kClient, kServer, true, &tracer);
    HDLC_UI_Frame ui(kClient, kServer, true, &tracer, false, true, new ByteArray{1});
    ByteArray received = *encoded(ui);
    decoded(received, &tracer);

    EXPECT_THAT(
        lines.lines(),
        ElementsAre(
            EndsWith("R<- SNRM-Frame   SrcAdr=16      DestAdr=1       SendFrSize=(128)  RecFrSize=(128)     Poll=1 FrameValid=1"),
            EndsWith("S-> UA-Frame     SrcAdr=1       DestAdr=16      SendFrSize=128  RecFrSize=128         Poll=1 FrameValid=1"),
            EndsWith("S-> I-Frame      SrcAdr=16      DestAdr=1       RecSeqNr=3 SendSeqNr=2 Segmentation=1 Poll=1 FrameValid=1"),
            EndsWith("S-> RR-Frame     SrcAdr=16      DestAdr=1       SeqNr=4                               Poll=1 FrameValid=1"),
            EndsWith("S-> FRMR-Frame   SrcAdr=1       DestAdr=16      RecSeqNr=2, SendSeqNr=1, RejectCtrl=50 Poll=1 FrameValid=1"),
            EndsWith("S-> DISC-Frame   SrcAdr=16      DestAdr=1       " + std::string(37, ' ') + " Poll=1 FrameValid=1"),
            EndsWith("S-> UI-Frame,  SrcAdr=16, DestAdr=1  Segmentation=false     Poll=true"),
            EndsWith("R<- UI-Frame,  SrcAdr=16, DestAdr=1  Segmentation=false     Poll=true     FrameValid=true")));
}

TEST_F(HdlcFrameTrace, AtLevelTwoOnlyTheFramesThatSetUpAndReleaseTheLink)
{
    tracer.setLevel(2);
    HDLC_SNRM_Frame snrm(kClient, kServer, true, &tracer);
    HDLC_I_Frame i(kClient, kServer, true, &tracer, false, true, 0, 0, new ByteArray{1});
    HDLC_RR_Frame rr(kClient, kServer, true, &tracer, true, 1);
    HDLC_DISC_Frame disc(kClient, kServer, true, &tracer);
    ByteArray ua = octetsOf("7E A0 07 21 03 73 01 40 7E");
    decoded(ua, &tracer);
    HDLC_DM_Frame dm(kServer, kClient, true, &tracer);
    EXPECT_THAT(lines.lines(), ElementsAre(HasSubstr("S-> SNRM-Frame"), HasSubstr("S-> DISC-Frame"),
                                           HasSubstr("R<- UA-Frame"), HasSubstr("S-> DM-Frame")));

    lines.clear();
    tracer.setLevel(3);
    HDLC_DISC_Frame quiet(kClient, kServer, true, &tracer);
    EXPECT_TRUE(lines.lines().empty());
}

} // namespace
