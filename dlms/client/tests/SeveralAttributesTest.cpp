// Reads of several attributes against scripted meters: one attribute is
// asked with the normal GET, several go in one list where the meter grants
// multiple references, and a list the meter answers badly is asked again
// attribute by attribute, the association renewed where it was lost, so
// that every result arrives. The same for short names and ReadRequests.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dlms/client/DLMS_Interface.h"
#include "dlms/client/tests/FakeLinkStack.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"

using namespace testing_support;

namespace {

// Conformance with block transfer, GET, SET, selective access and ACTION,
// with and without multiple references (bit 14).
constexpr const char* kGranted = "00 1E 1D";
// The middle octet differs from kGranted's by 0x02 alone (1E against 1C). Conformance bits count
// from the most significant bit of the first octet, so this is bit 14.
constexpr const char* kNotGranted = "00 1C 1D";

// One scripted read: what is asked for, the value the meter gives, and the answer size announced
// to the layer. The size is announced apart from the value so that a test can announce a wrong or
// unknown one.
struct Attribute {
    WORD classId;
    ByteArray name;
    BYTE attribute;
    // Hex text of the encoded value alone, without the 00 octet that marks a successful result;
    // the answers add that themselves.
    const char* value; // the Data the meter answers
    // The answer's octets as the caller knows them; 0: its value's, for an
    // attribute that gives none: not known (it may need blocks).
    std::size_t known = 0;
};

// A marker of its own, because 0 in the field already means that the value's own size is taken.
constexpr std::size_t kNotKnown = static_cast<std::size_t>(-1);

// Turns the field into what boundLastAnswer takes, where 0 means not known. For "11 05" with the
// field left at 0 the result is 2; an explicit 8 stays 8.
std::size_t knownAnswer(const Attribute& a)
{
    // Must come before the size choice below, which would otherwise hand the marker on as an
    // enormous size.
    if (a.known == kNotKnown)
        return 0;
    return a.known != 0 ? a.known : hex(a.value).size();
}

// The values differ in type and length (an unsigned 5, a double-long-unsigned 42, a structure of
// an integer -1 and an enum 30), so results that are swapped or shifted show up in a comparison.
// The last two are attributes 2 and 3 of the same object.
const Attribute kThree[] = {
    {8, {0, 0, 1, 0, 0, 0xFF}, 2, "11 05"},
    {3, {1, 1, 1, 8, 0, 0xFF}, 2, "06 00 00 00 2A"},
    {3, {1, 1, 1, 8, 0, 0xFF}, 3, "02 02 0F FF 16 1E"},
};

// A GET response with list: C4 03, the invoke octet C1, the count 03, then for each result 00 for
// success followed by its data, in the order of kThree.
constexpr const char* kListOfThree = "C4 03 C1 03 00 11 05 00 06 00 00 00 2A 00 02 02 0F FF 16 1E";

std::string normalAnswer(const Attribute& a) { return std::string("C4 01 C1 00 ") + a.value; }

// Names what each sent request is: the association, or the GET by its form.
std::string formOf(const ByteArray& sent)
{
    // Octets 3 and 4 are read below, after the three header octets E6 E6 00, so anything shorter
    // cannot be classified.
    if (sent.size() < 5)
        return "?";
    if (sent[3] == 0x60)
        return "AARQ";
    // After C0 comes the kind of GET: 01 normal, 02 next block. Any other value is named a list,
    // so the exact octets are compared separately where they matter.
    if (sent[3] == 0xC0)
        return sent[4] == 0x01 ? "normal" : sent[4] == 0x02 ? "next" : "list";
    // A ReadRequest carries its number of names right after the tag, so 05 03 becomes "read3".
    if (sent[3] == 0x05)
        return "read" + std::to_string(sent[4]);
    return "?";
}

// Encodes a result again so that it can be compared octet by octet with the scripted value. A
// missing result, or one without data, gives the single octet EE, which equals none of the
// expected values: the comparison fails instead of dereferencing null.
ByteArray resultEncoding(const DLMS_ResponseElement* result)
{
    const DLMS_Data* data = result ? result->asData() : nullptr;
    if (!data)
        return ByteArray{0xEE};
    AXDR_Message message;
    data->appendAXDRMessage(message);
    return message.getBuffer();
}

// A client layer on a fake stack with a queue of answers. The constructor already associates, so
// sent[0] is the AARQ and a test's own requests start at index 1. Answers have to be queued before
// the read that uses them, in the order of the requests expected.
struct ScriptedMeter : LayerWithFakeStack {
    ScriptedMeter(bool shortNames, const char* conformance)
    {
        DLMSMgmt& settings = layer.getDLMSMgmt();
        settings.setShortNameAddressing(shortNames);
        settings.setACSEEdition(3);
        settings.setLevel(0);
        settings.setLoadSoftwareVersion(false);
        layer.setProtocolState(DLMS_Interface::STATE_OPENED);
        // Kept as a member because a renewed association has to be answered with the same
        // conformance.
        m_aare = acceptingAare(conformance);
        stack->answers.push_back(m_aare);
        layer.connect();
        // Not a fatal assertion, as those cannot be used in a constructor; after a failure the
        // test body still runs.
        EXPECT_TRUE(layer.isInitiated()) << layer.getErrorCode();
    }
    // An empty answer is none at all.
    void answer(const std::string& apdu) { stack->answers.push_back(apdu.empty() ? ByteArray() : withAnswerHeader(hex(apdu))); }
    // Queued as built, while answer() puts the answer header before its octets.
    void answerAssociation() { stack->answers.push_back(m_aare); }
    void readLogicalNames(const Attribute* attributes, std::size_t count)
    {
        // Drops the commands of an earlier read, so a second read on the same meter counts its own
        // results only.
        layer.clearCommands();
        for (std::size_t i = 0; i < count; ++i) {
            layer.addCommand(0, 1, 1, attributes[i].name, attributes[i].classId, attributes[i].attribute, 0, nullptr,
                             true, false);
            // Concerns the command just added, so it has to stay directly behind addCommand.
            layer.boundLastAnswer(knownAnswer(attributes[i]));
        }
        layer.executeCommands();
    }
    // Each name's answer known at that many octets (0: not known).
    void readShortNames(const std::vector<WORD>& names, const std::vector<std::size_t>& known = {})
    {
        layer.clearCommands();
        for (std::size_t i = 0; i < names.size(); ++i) {
            layer.addShortNameCommand(names[i], 0, nullptr, true, false);
            // Names beyond the end of the given sizes fall back on the default of 8, which covers
            // the longest value in kThree, 6 octets.
            layer.boundLastAnswer(i < known.size() ? known[i] : kShortNameAnswer);
        }
        layer.executeCommands();
    }
    // What the short-name tests' answers take at most.
    static constexpr std::size_t kShortNameAnswer = 8;
    // The forms of the requests sent from that index on.
    std::vector<std::string> forms(std::size_t from = 1) const
    {
        std::vector<std::string> names;
        for (std::size_t i = from; i < stack->sent.size(); ++i)
            names.push_back(formOf(stack->sent[i]));
        return names;
    }
    void expectEveryValue()
    {
        // Fatal, so that the loop does not ask for results that are not there. It leaves this
        // helper only; the calling test goes on.
        ASSERT_EQ(layer.getResultCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(resultEncoding(layer.getResult(i)), hex(kThree[i].value)) << i;
    }

private:
    ByteArray m_aare;
};

using Forms = std::vector<std::string>;

TEST(SeveralAttributes, FormFollowsTheCountAndTheGrant)
{
    {
        SCOPED_TRACE("one attribute, multiple references granted");
        ScriptedMeter t(false, kGranted);
        t.answer(normalAnswer(kThree[0]));
        t.readLogicalNames(kThree, 1);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(t.forms(), Forms{"normal"});
        ASSERT_EQ(t.layer.getResultCount(), 1);
        EXPECT_EQ(resultEncoding(t.layer.getResult(0)), hex(kThree[0].value));
        // After the header: C0 01 C1, class 0008, the name 0000010000FF, attribute 02, and 00 for
        // no selective access.
        EXPECT_EQ(byteArrayToHexString(t.stack->sent[1]), "E6E600C001C100080000010000FF0200");
    }
    {
        SCOPED_TRACE("several, answered well");
        ScriptedMeter t(false, kGranted);
        t.answer(kListOfThree);
        t.readLogicalNames(kThree, 3);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(t.forms(), Forms{"list"});
        EXPECT_EQ(byteArrayToHexString(t.stack->sent[1]),
                  "E6E600C003C103" "00080000010000FF0200" "00030101010800FF0200" "00030101010800FF0300");
        t.expectEveryValue();
    }
    // One attribute a request: the meter grants no more, or the user asks so.
    const struct {
        const char* what;
        const char* conformance;
        int bound; // 0: as the settings hold it
    } singly[] = {
        {"several, multiple references not granted", kNotGranted, 0},
        {"several, the user's bound of one", kGranted, 1},
    };
    for (const auto& c : singly) {
        SCOPED_TRACE(c.what);
        ScriptedMeter t(false, c.conformance);
        // The bound named after short names limits lists of logical names as well.
        if (c.bound != 0)
            t.layer.getDLMSMgmt().setMaxShortNameRequestEntries(c.bound);
        for (const Attribute& a : kThree)
            t.answer(normalAnswer(a));
        t.readLogicalNames(kThree, 3);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(t.forms(), (Forms{"normal", "normal", "normal"}));
        t.expectEveryValue();
    }
    {
        SCOPED_TRACE("several, the user's bound of two attributes a request");
        ScriptedMeter t(false, kGranted);
        t.layer.getDLMSMgmt().setMaxShortNameRequestEntries(2);
        // Two results for the first request. The one attribute left over is then expected as a
        // normal GET, not as a list of one.
        t.answer("C4 03 C1 02 00 11 05 00 06 00 00 00 2A");
        t.answer(normalAnswer(kThree[2]));
        t.readLogicalNames(kThree, 3);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getErrorCode();
        EXPECT_EQ(t.forms(), (Forms{"list", "normal"}));
        t.expectEveryValue();
    }
}

// Many meters cannot answer a list in blocks: a read whose answer may need
// them (an array, a value of unknown kind) goes alone, and a list holds no
// more reads than their known answers fit one PDU.
TEST(SeveralAttributes, OnlyReadsWhoseAnswersFitShareAList)
{
    const Attribute objectList{15, {0, 0, 40, 0, 0, 0xFF}, 2, "01 00", kNotKnown};
    // Octet strings of 18 octets, 20 with their head.
    const std::string eighteen = "09 12 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11";
    // The pointers stay valid because the string they point into outlives the array and is not
    // changed.
    const Attribute strings[] = {{1, {0, 0, 96, 1, 0, 0xFF}, 2, eighteen.c_str()},
                                 {1, {0, 0, 96, 1, 1, 0xFF}, 2, eighteen.c_str()},
                                 {1, {0, 0, 96, 1, 2, 0xFF}, 2, eighteen.c_str()}};
    {
        SCOPED_TRACE("an array between known answers");
        ScriptedMeter t(false, kGranted);
        // The first attribute is small and known but still goes alone: its neighbour may need
        // blocks, and the reads behind the array are not pulled forward past it. Only the last two
        // can share a list.
        const Attribute mixed[] = {kThree[0], objectList, kThree[1], kThree[2]};
        t.answer(normalAnswer(kThree[0]));
        t.answer(normalAnswer(objectList));
        t.answer(std::string("C4 03 C1 02 00 ") + kThree[1].value + " 00 " + kThree[2].value);
        t.readLogicalNames(mixed, 4);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
        EXPECT_EQ(t.forms(), (Forms{"normal", "normal", "list"}));
        EXPECT_EQ(t.layer.getResultCount(), 4);
    }
    {
        SCOPED_TRACE("answers that together exceed the PDU");
        ScriptedMeter t(false, kGranted);
        // Two results take 4 + 2 x (1 + 20) = 46 octets and fit into 64. A third makes 67, so it
        // goes alone. The strings by themselves would be 60: the response head and the result
        // octets decide.
        t.layer.setNegotiatedPduSize(64);
        t.answer("C4 03 C1 02 00 " + eighteen + " 00 " + eighteen);
        t.answer(normalAnswer(strings[2]));
        t.readLogicalNames(strings, 3);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
        EXPECT_EQ(t.forms(), (Forms{"list", "normal"}));
        EXPECT_EQ(t.layer.getResultCount(), 3);
    }
    {
        SCOPED_TRACE("short names: a name of unknown answer, then answers beyond the PDU");
        ScriptedMeter t(true, "1C 03 20");
        // Two answers announced at 15 octets take 2 + 2 x 16 = 34 octets, a third would make 50.
        // The grouping follows the announced sizes; the answers queued below are shorter.
        t.layer.setNegotiatedPduSize(40);
        for (const char* answer : {"0C 01 00 11 05", "0C 01 00 01 00", "0C 02 00 11 05 00 11 06", "0C 01 00 11 07"})
            t.answer(answer);
        t.readShortNames({0x0A08, 0x0A10, 0x0A18, 0x0A20, 0x0A28}, {2, 0, 15, 15, 15});
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
        EXPECT_EQ(t.forms(), (Forms{"read1", "read1", "read2", "read1"}));
        EXPECT_EQ(t.layer.getResultCount(), 5);
    }
}

TEST(SeveralAttributes, ListAnsweredBadlyIsAskedAgainOneByOne)
{
    constexpr const char* kLineLost = "<line lost>";
    struct Case {
        const char* what;
        const char* answer;
    } cases[] = {
        {"truncated", "C4 03 C1 03 00 11 05 00 06 00"},
        {"a list of one cut short", "C4 03 C1 01 01"},
        {"fewer results than attributes", "C4 03 C1 01 00 11 05"},
        {"a single result", "C4 01 C1 00 11 05"},
        {"an exception response", "D8 01 02"},
        {"a service error", "0E 05 05 03"},
        {"joined blocks that are no list", "C4 02 C1 01 00 00 00 01 00 04 09 02 41 42"},
        {"no answer", ""},
        {"the line lost", kLineLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new meter for each case, since giving up lists lasts beyond the read that caused it.
        ScriptedMeter t(false, kGranted);
        // Compares pointers, not text: the table holds this same pointer. It keeps a lost line
        // apart from an empty answer, which is a case of its own.
        const bool lost = c.answer == kLineLost;
        if (lost) {
            // Set after the constructor has associated, so the failure strikes the list request.
            // The association's answer is queued ahead of the single ones because the AARQ has to
            // come before the reads are repeated.
            t.stack->failNextExchange = true;
            t.answer("");
            t.answerAssociation();
        } else {
            t.answer(c.answer);
        }
        for (const Attribute& a : kThree)
            t.answer(normalAnswer(a));
        t.readLogicalNames(kThree, 3);
        // The failed list must leave no error behind once the single reads have succeeded.
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
        EXPECT_TRUE(t.layer.isInitiated());
        const Forms expected = lost ? Forms{"list", "AARQ", "normal", "normal", "normal"}
                                    : Forms{"list", "normal", "normal", "normal"};
        EXPECT_EQ(t.forms(), expected);
        t.expectEveryValue();

        // The meter is not asked with a list again in this association.
        const std::size_t before = t.stack->sent.size();
        t.answer(normalAnswer(kThree[0]));
        t.answer(normalAnswer(kThree[1]));
        t.readLogicalNames(kThree, 2);
        // Counting from the requests already sent leaves the second read alone. Single reads are
        // expected even after a lost line, where a new association was made in between.
        EXPECT_EQ(t.forms(before), (Forms{"normal", "normal"}));
        EXPECT_EQ(t.layer.getResultCount(), 2);
    }
}

TEST(SeveralAttributes, ListAnsweredInBlocksDeliversEveryOctet)
{
    ByteArray value(300);
    // Steps of 7 modulo 256 repeat only after 256 octets, so an octet lost or doubled at a block
    // boundary changes the value.
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = static_cast<BYTE>(i * 7);
    AXDR_Message encoded;
    std::unique_ptr<DLMS_Data>(createOctetStringData(DLMS_OctetString(value)))->appendAXDRMessage(encoded);
    // The list of results: two, the long octet string and an unsigned.
    ByteArray results{0x02, 0x00};
    results.insert(results.end(), encoded.getBuffer().begin(), encoded.getBuffer().end());
    results.insert(results.end(), {0x00, 0x11, 0x05});
    // Cuts a piece out of the encoded results regardless of where a value begins or ends. The
    // length is written as one octet, which holds below 128: the 309 octets (2 + 304 + 3) are cut
    // into 110, 110 and 89.
    auto block = [&](int number, bool last, std::size_t from, std::size_t to) {
        char head[64];
        std::snprintf(head, sizeof head, "C4 02 C1 %02X 00 00 00 %02X 00 %02X ", last ? 1 : 0, number,
                      static_cast<unsigned>(to - from));
        const ByteArray part(results.begin() + static_cast<std::ptrdiff_t>(from),
                             results.begin() + static_cast<std::ptrdiff_t>(to));
        return std::string(head) + byteArrayToHexString(part).GetString();
    };
    ScriptedMeter t(false, kGranted);
    t.answer(block(1, false, 0, 110));
    t.answer(block(2, false, 110, 220));
    t.answer(block(3, true, 220, results.size()));
    // An octet string known at 8 octets that the meter answers longer.
    const Attribute two[] = {{1, {0, 0, 96, 1, 0, 0xFF}, 2, "", 8}, kThree[0]};
    // Announced at 8 and 2 octets, both reads fit one list, although the string really takes 304
    // octets with its head. The announced size steers the grouping and must not cut the answer
    // short.
    t.readLogicalNames(two, 2);

    EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
    // Three blocks need two requests for a next one; the last block is not acknowledged.
    EXPECT_EQ(t.forms(), (Forms{"list", "next", "next"}));
    // Each request for the next block acknowledges the block received.
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[2]), "E6E600C002C100000001");
    EXPECT_EQ(byteArrayToHexString(t.stack->sent[3]), "E6E600C002C100000002");
    ASSERT_EQ(t.layer.getResultCount(), 2);
    const DLMS_Data* first = t.layer.getResult(0)->asData();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->asOctetString(), nullptr);
    EXPECT_EQ(first->asOctetString()->getBytes(), value);
    EXPECT_EQ(resultEncoding(t.layer.getResult(1)), hex("11 05"));
}

TEST(SeveralShortNames, ReadRequestOfSeveralFollowsTheGrantAndTheAnswers)
{
    const std::vector<WORD> names{0x0A08, 0x0A10, 0x0A18};
    // The same values as in kThree, each as a ReadResponse of one result, so expectEveryValue
    // serves here too.
    const std::vector<std::string> singles{"0C 01 00 11 05", "0C 01 00 06 00 00 00 2A", "0C 01 00 02 02 0F FF 16 1E"};
    struct Case {
        const char* what;
        const char* conformance;
        const char* first; // null: every name alone from the start
        bool lost;
        Forms forms;
    } cases[] = {
        {"answered well", "1C 03 20", "0C 03 00 11 05 00 06 00 00 00 2A 00 02 02 0F FF 16 1E", false, {"read3"}},
        {"not granted", "1C 01 20", nullptr, false, {"read1", "read1", "read1"}},
        {"fewer results", "1C 03 20", "0C 01 00 11 05", false, {"read3", "read1", "read1", "read1"}},
        {"an exception response", "1C 03 20", "D8 01 02", false, {"read3", "read1", "read1", "read1"}},
        {"no answer", "1C 03 20", "", false, {"read3", "read1", "read1", "read1"}},
        {"the line lost", "1C 03 20", "", true, {"read3", "AARQ", "read1", "read1", "read1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedMeter t(true, c.conformance);
        if (c.first) {
            t.stack->failNextExchange = c.lost;
            t.answer(c.first);
            if (c.lost)
                t.answerAssociation();
        }
        // A single expected form means the list was answered well and nothing more is asked.
        // Otherwise the three names are read one by one and need their answers queued, after the
        // association's where the line was lost.
        if (c.forms.size() > 1)
            for (const std::string& single : singles)
                t.answer(single);
        t.readShortNames(names);
        EXPECT_FALSE(t.layer.hasError()) << t.layer.getAllErrorTexts().GetString();
        EXPECT_EQ(t.forms(), c.forms);
        t.expectEveryValue();
    }
}

} // namespace
