// The input rules, the HDLC field list and the PDU dump, without windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/shell/FrameAnalysis.h"
#include "base/Conversion.h"
#include "comm/link/hdlc/HDLC_Address.h"
#include "comm/link/hdlc/HDLC_Frame.h"

namespace {

using Rows = std::vector<std::pair<std::string, std::string>>;

Rows rowsOf(const std::string& list)
{
    Rows rows;
    size_t start = 0;
    while (start < list.size()) {
        size_t end = list.find('$', start);
        if (end == std::string::npos)
            end = list.size();
        const std::string row = list.substr(start, end - start);
        const size_t bar = row.find('|');
        rows.emplace_back(row.substr(0, bar), bar == std::string::npos ? std::string() : row.substr(bar + 1));
        start = end + 1;
    }
    return rows;
}

TEST(AnalyserInput, SeparatorsPrefixesAndMarkersGo)
{
    struct Case {
        const char* text;
        const char* kept;
    } cases[] = {
        {"C0 01 C1\r\n00 08", "C001C10008"},
        {"   4711 ms - HDLC      S-> 7E A0 07 03 21", "7EA0070321"},
        {"   4712 ms - HDLC      R<- 7E A0 1E", "7EA01E"},
        {"Frame: 7E A0 07 --::", "7EA007"},
        {"-:-:", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysers::keptHexField(c.text), c.kept) << c.text;
    EXPECT_EQ(analysers::keptHexField(std::string(3 * analysers::kMaxInputChars, 'A')).size(),
              analysers::kMaxInputChars);
}

TEST(HdlcFieldList, TheSnrmOfThePeerCaptures)
{
    std::string info = "stale";
    const Rows rows = rowsOf(analysers::frameToFieldList("7EA0070321930F017E", info));
    const Rows expected = {
        {"SNRM-Frame", "Frame is Ok"},
        {"SAP Address (VAA)", "16"},
        {"Logical Device Address (UMAC)", "1"},
        {"PollBit", "true"},
        {"SegmentationBit", "false"},
        {"Max Info Field Size Rec", "128"},
        {"Max Info Field Size Send", "128"},
        {"Max Window Size Rec", "1"},
        {"Max Window Send", "1"},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(info, "");
    // Without the opening flag the list is the same.
    EXPECT_EQ(analysers::frameToFieldList("A0070321930F017E", info), analysers::frameToFieldList("7EA0070321930F017E", info));
}

TEST(HdlcFieldList, AnIFrameWithItsInformationField)
{
    std::string info;
    // The GET of the association list from the peer captures.
    const Rows rows = rowsOf(
        analysers::frameToFieldList("7EA0190321326FD8E6E600C001C1000F0000280000FF020091537E", info));
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"I-Frame", "Frame is Ok"}));
    EXPECT_EQ(rows[5], (std::pair<std::string, std::string>{"Rec SequenceNumber", "1"}));
    EXPECT_EQ(rows[6], (std::pair<std::string, std::string>{"Send SequenceNumber", "1"}));
    EXPECT_EQ(info, "E6E600C001C1000F0000280000FF0200");
}

TEST(HdlcFieldList, AddressesByTheirUpperPart)
{
    std::string info;
    // Upper 6 is no SAP although "6" occurs in "16"; 17 is a logical device.
    HDLC_DISC_Frame disc(DWORD{(6u << 7) | 17u}, DWORD{17}, true, nullptr);
    std::unique_ptr<ByteArray> octets(disc.encode());
    Rows rows = rowsOf(analysers::frameToFieldList(byteArrayToHexString(*octets).str(), info));
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[1].first, "Source Upper MAC Address");
    EXPECT_EQ(rows[1].second, "6");
    EXPECT_EQ(rows[2], (std::pair<std::string, std::string>{"Source Lower MAC Address", "17"}));
    EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"Logical Device Address (UMAC)", "17"}));
    EXPECT_EQ(rows.size(), 6u);
    EXPECT_EQ(analysers::frameToFieldList("7E", info), "Unknown Frame");
    EXPECT_EQ(analysers::frameToFieldList("ZZZZZZZZZZZZZZZZ", info), "Unknown Frame");
}

// A secret shows as the mask: octets a trace hid stay hidden, and those a
// trace would hide (the data of a set of the association's secret pasted in
// clear) are hidden as well.
TEST(HdlcFieldList, SecretsShowAsTheMask)
{
    const std::string set = "E6E600C101C1000F0000280000FF0700090841424344454647483";
    auto frameOf = [](const std::string& infoHex) {
        auto* info = new ByteArray;
        hexStringToByteArray(CString(infoHex), *info);
        HDLC_I_Frame frame(DWORD{1}, DWORD{16}, true, nullptr, false, true, 1, 1, info);
        std::unique_ptr<ByteArray> octets(frame.encode());
        return std::string(byteArrayToHexString(*octets).str());
    };
    const std::string inClear = frameOf(set + "0");
    std::string info;
    Rows rows = rowsOf(analysers::frameToFieldList(inClear, info));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"I-Frame", "Frame is Ok"}));
    // The set's head shows, its value is hidden where it lies.
    EXPECT_EQ(info, "E6E600C101C1000F0000280000FF0700" + std::string(2 * 10, '*') + "30");

    // The same frame from a trace, its secret hidden there.
    std::string traced = inClear;
    const std::size_t secretAt = traced.find("4142434445464748");
    ASSERT_NE(secretAt, std::string::npos);
    traced.replace(secretAt, 16, std::string(16, '*'));
    rows = rowsOf(analysers::frameToFieldList(traced, info));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].first, "I-Frame");
    EXPECT_EQ(info.find("4142"), std::string::npos) << info;
    EXPECT_NE(info.find("****************"), std::string::npos) << info;
}

TEST(PduDump, SecretsShowAsTheMask)
{
    const std::string set = "C101C1000F0000280000FF07000908414243444546474830";
    const std::string traced = "C101C1000F0000280000FF07000908****************";
    for (const std::string& pasted : {set, "E6E600" + set, traced}) {
        const std::string dump = analysers::analysePdu(pasted);
        EXPECT_FALSE(dump.empty()) << pasted;
        EXPECT_EQ(dump.find("ABCDEFGH"), std::string::npos) << dump;
        EXPECT_EQ(dump.find("4142"), std::string::npos) << dump;
    }
    // The request's structure, with the mask in the secret's place.
    const std::string setDump = analysers::analysePdu(set);
    EXPECT_EQ(setDump.find("(request with a secret, structure not shown)"), std::string::npos) << setDump;
    EXPECT_NE(setDump.find("= ********"), std::string::npos) << setDump;
    // Where the octets do not place it, no structure.
    EXPECT_NE(analysers::analysePdu("C101C1000F0000280000FF0700").find("(request with a secret, structure not shown)"),
              std::string::npos);
    EXPECT_EQ(analysers::analysePdu("C101C1000F0000280000FF0700**"), "********\n");
    // A get of it carries none.
    EXPECT_NE(analysers::analysePdu("C001C1000F0000280000FF0700"), "********\n");
    // Pasted octets come with no object list: a short-name write may carry
    // a key, a plain read carries nothing.
    const std::string keyWritten = analysers::analysePdu("06010240380109084142434445464748");
    EXPECT_NE(keyWritten.find("= ********"), std::string::npos) << keyWritten;
    EXPECT_EQ(keyWritten.find("4142"), std::string::npos) << keyWritten;
    EXPECT_EQ(analysers::analysePdu("050102FA08").find("(request with a secret"), std::string::npos);
}

TEST(PduDump, TheGetOfThePeerCapturesAndItsLlcHeader)
{
    const std::string get = "C001C1000F0000280000FF0200";
    const std::string dump = analysers::analysePdu(get);
    EXPECT_FALSE(dump.empty());
    EXPECT_EQ(analysers::analysePdu("E6E600" + get), dump);
    EXPECT_EQ(analysers::analysePdu("C001C"), "");
    EXPECT_EQ(analysers::analysePdu("XY"), "");
}

} // namespace
