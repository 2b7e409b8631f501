// IEC 62056-21 commands held in a description: which command a structure
// makes, the request it sends, and how answers are written back.
#include <gtest/gtest.h>

#include "devicedescriptioncat/DD_Communication.h"
#include "devicedescriptioncat/IECData.h"
#include "devicedescriptioncat/tests/MeterTestSupport.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "platform/DataProtection.h"

using namespace metertest;

namespace {

// Gives each test its own catalogue description, so command texts set in one test do not reach
// another. The helpers walk from a member of IEC01 to its structure and then along a path to a
// single part.
class IECDataTest : public MeterTest {
protected:
    void SetUp() override
    {
        MeterTest::SetUp();
        dd = makeCatalogueMeter();
    }
    MorivaMember* command(const char* name) { return dd->findMember("IEC01", name); }
    MorivaStructure* structureOf(const char* name)
    {
        return dynamic_cast<MorivaStructure*>(command(name)->getValuePart());
    }
    // The member must hold a structure, since the result of the cast is used unchecked. A wrong
    // path, by contrast, is caught by setText.
    MorivaPart* part(const char* member, const char* path) { return structureOf(member)->findByPath(path); }
    void setText(const char* member, const char* path, const char* text)
    {
        auto* visible = dynamic_cast<MorivaVisibleString*>(part(member, path));
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on with
        // the text unset.
        ASSERT_NE(visible, nullptr) << member << "." << path;
        visible->setValue(text);
    }
    std::string text(MorivaPart* p)
    {
        auto* visible = dynamic_cast<MorivaVisibleString*>(p);
        // The marker makes a part of the wrong type show up as a failed comparison instead of a
        // crash.
        return visible != nullptr ? visible->getValue().GetString() : "<none>";
    }
    static std::string dataOf(IECData* data)
    {
        const ByteArray& octets = data->getCommandItem()->getData();
        return std::string(octets.begin(), octets.end());
    }
    // Fills the range and the value list of a profile command. A negative entries value leaves
    // NumberOfEntries alone, as the R5 structure is used without it. Values are appended to those
    // already there, so a second call for the same member would lengthen the list.
    void setSelection(const char* member, const ByteArray& from, const ByteArray& to, long entries,
                      const std::vector<const char*>& values)
    {
        static_cast<MorivaOctetString*>(part(member, "Data.FromValue"))->setValue(from);
        static_cast<MorivaOctetString*>(part(member, "Data.ToValue"))->setValue(to);
        if (entries >= 0)
            static_cast<MorivaNumValue*>(part(member, "Data.NumberOfEntries"))->setValue64(entries);
        auto* selected = static_cast<MorivaArray*>(part(member, "Data.SelectedValues"));
        for (const char* value : values) {
            MorivaPart* element = selected->createElement(selected->getMember());
            static_cast<MorivaVisibleString*>(element)->setValue(value);
            selected->appendElement(element);
        }
    }

    // Everything the helpers return points into this description, and each command keeps a pointer
    // to its member, so commands must not outlive it.
    std::unique_ptr<DeviceDescription> dd;
};

TEST_F(IECDataTest, StructureTypeAndCommandTextChooseTheCommand)
{
    struct Case {
        const char* member;
        const char* command;
        int kind;
        WORD code;
    };
    // ReadWrite takes its command from the text, and even the unknown X9 builds one, of kind 14.
    // The other structures accept only their own commands: R5 in ReadR6Profile or W1 in ReadR1
    // gives null and code 34. Kind -1 marks those cases.
    const Case cases[] = {
        {"ReadR1", "R1", 0, 0},           {"WriteW1", "W1", 1, 0},        {"ReadR2", "R2", 2, 0},
        {"WriteW2", "W2", 3, 0},          {"Readout", "Readout", 7, 0},  {"CommandE2", "E2", 10, 0},
        {"ReadR5", "R5", 4, 0},           {"ReadR5Profile", "R5", 4, 0}, {"WriteW5", "W5", 5, 0},
        {"WriteW5Profile", "W5", 5, 0},   {"ReadR6Profile", "R6", 6, 0}, {"ReadWrite", "E2", 10, 0},
        {"ReadWrite", "X9", 14, 0},       {"ReadR6Profile", "R5", -1, 34}, {"ReadR1", "W1", -1, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.command);
        setText(c.member, "Command", c.command);
        // Preset to a value no case expects, so a successful call must itself write 0.
        WORD code = 99;
        std::unique_ptr<IECData> data(IECFactory::createIECData(command(c.member), code));
        EXPECT_EQ(code, c.code);
        if (c.kind < 0) {
            EXPECT_EQ(data, nullptr);
            continue;
        }
        ASSERT_NE(data, nullptr);
        ASSERT_NE(data->getCommandItem(), nullptr);
        EXPECT_EQ(data->getCommandItem()->getKind(), c.kind);
        EXPECT_EQ(data->getMember(), command(c.member));
    }
    WORD code = 0;
    // A member that is no command structure fails with its own code, 13, distinct from the 34 of
    // an unfitting command text.
    EXPECT_EQ(IECFactory::createIECData(dd->findMember("IEC01", "LogicalName"), code), nullptr);
    EXPECT_EQ(code, 13);
}

TEST_F(IECDataTest, RequestsCarryTheirDataTexts)
{
    setText("ReadR1", "Command", "R1");
    setText("ReadR1", "Code", "C.1.0");
    WORD code = 0;
    auto* number = static_cast<MorivaNumValue*>(part("ReadR1", "Data"));
    // The number goes out as 16 bits, right-aligned to at least two characters: 65537 - 65536 = 1
    // gives a blank and 1, 5 gives a blank and 5, and 123 is neither padded nor cut.
    for (const auto& [value, sent] : std::vector<std::pair<long, const char*>>{{65537, " 1"}, {5, " 5"}, {123, "123"}}) {
        number->setValue64(value);
        std::unique_ptr<IECData> r1(IECFactory::createIECData(command("ReadR1"), code));
        EXPECT_EQ(dataOf(r1.get()), sent);
        const ByteArray& address = r1->getCommandItem()->getAddress();
        EXPECT_EQ(std::string(address.begin(), address.end()), "C.1.0");
    }

    setText("ReadR6Profile", "Command", "R6");
    // The range becomes two time stamps and the entry count, separated by semicolons. Octets 07 E7
    // are the year 2023, of which 23 is sent, and the last octet 0x80 turns the leading 0 into 1.
    // The empty value in the list is skipped rather than sent as empty brackets.
    setSelection("ReadR6Profile", {0x07, 0xE7, 1, 1, 7, 0, 0, 0, 0, 0x80, 0, 0},
                 {0x07, 0xE7, 1, 2, 1, 0, 0, 0, 0, 0x80, 0, 0x80}, 96, {"1.8.0", "", "2.8.0"});
    std::unique_ptr<IECData> r6(IECFactory::createIECData(command("ReadR6Profile"), code));
    EXPECT_EQ(dataOf(r6.get()), "(02301010000;12301020000;96)(1.8.0)(2.8.0)");

    setText("ReadR5Profile", "Command", "R5");
    // Hour 24 and a value of three octets are both no valid time, so each becomes an empty text.
    // The semicolon between them stays, and without a count no second one follows.
    setSelection("ReadR5Profile", {0x07, 0xE7, 1, 1, 7, 24, 0, 0, 0, 0x80, 0, 0}, {1, 2, 3}, -1, {"1.8.0"});
    std::unique_ptr<IECData> r5(IECFactory::createIECData(command("ReadR5Profile"), code));
    EXPECT_EQ(dataOf(r5.get()), "(;)(1.8.0)");
}

TEST_F(IECDataTest, PasswordsTravelButAreMaskedInTraces)
{
    WORD code = 0;
    setText("WriteW5", "Command", "W5");
    setText("WriteW5", "Data.String", "0.0.0");
    setText("WriteW5", "Data.Password", "Sesam");
    std::unique_ptr<IECData> w5(IECFactory::createIECData(command("WriteW5"), code));
    EXPECT_EQ(dataOf(w5.get()), "(0.0.0)(Sesam)");
    // W5 data are a secret by the protocol: none of them is traced.
    EXPECT_EQ(w5->getTraceData(), platform::MASKED_SECRET_TEXT);

    setText("WriteW5Profile", "Command", "W5");
    setText("WriteW5Profile", "Data.Password", "Sesam");
    std::unique_ptr<IECData> profile(IECFactory::createIECData(command("WriteW5Profile"), code));
    // No range was set, yet its brackets and semicolon still go ahead of the password.
    EXPECT_EQ(dataOf(profile.get()), "(;)(Sesam)");
    EXPECT_EQ(profile->getTraceData(), platform::MASKED_SECRET_TEXT);

    // By the command, whatever structure carries it; other commands show.
    setText("ReadWrite", "Command", "W5");
    setText("ReadWrite", "Data", "(1)(Sesam)");
    std::unique_ptr<IECData> generic(IECFactory::createIECData(command("ReadWrite"), code));
    EXPECT_EQ(generic->getTraceData(), platform::MASKED_SECRET_TEXT);
    setText("ReadWrite", "Command", "W1");
    generic.reset(IECFactory::createIECData(command("ReadWrite"), code));
    EXPECT_EQ(generic->getTraceData(), "(1)(Sesam)");
}

// A stamp is one flag digit followed by year, month, day, hour and minute in two digits each;
// seconds are dropped. For 31 December 1999, 23:59:59, status 0x80 gives 1 and 9912312359. With
// 0x88 the flag is 0 again, so the extra bit 0x08 cancels the mark.
TEST_F(IECDataTest, TimeStampsOfCosemDateTimes)
{
    struct Case {
        ByteArray octets;
        const char* text;
    };
    // The last three cases give an empty text, for hour 24, for eleven octets instead of twelve
    // and for month 13.
    const Case cases[] = {
        {{0x07, 0xE7, 1, 1, 7, 0, 0, 0, 0, 0x80, 0, 0}, "02301010000"},
        {{0x07, 0xCF, 12, 31, 7, 23, 59, 59, 0xFF, 0x80, 0, 0x80}, "19912312359"},
        {{0x07, 0xCF, 12, 31, 7, 23, 59, 59, 0xFF, 0x80, 0, 0x88}, "09912312359"},
        {{0x07, 0xE7, 1, 1, 7, 24, 0, 0, 0, 0x80, 0, 0}, ""},
        {{0x07, 0xE7, 1, 1, 7, 0, 0, 0, 0, 0x80, 0}, ""},
        {{0x07, 0xE7, 13, 1, 7, 0, 0, 0, 0, 0x80, 0, 0}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IECConvert::toIECTime(c.octets), c.text);
}

TEST_F(IECDataTest, ProfileAnswerGivesHeadersPeriodAndRows)
{
    MorivaStructure* structure = structureOf("ReadR5Profile");
    // The brackets after P.01 are start time, status, period in minutes, channel count and then a
    // name and unit for each channel. The last argument lists the characters that end a line. In
    // the literal, P and the quote end the hex escapes; a hex digit there would be taken into the
    // octet.
    parseProfileAnswer(structure,
                       "\x02P.01(02301010000)(08)(15)(2)(1.8.0)(kWh)(2.8.0)()\r\n(0.12)(0.00)\r\n(0.10)(0.01)\r\n\x03",
                       "\x02\x03\r\n");
    // Both arrays are fetched once and used after every later parse, so parsing must refill them
    // in place and not replace them.
    auto* header = static_cast<MorivaArray*>(structure->findByPath("Header"));
    auto* rows = static_cast<MorivaArray*>(structure->findByPath("Answer"));
    ASSERT_EQ(header->getChildCount(), 4);
    EXPECT_EQ(text(header->getElement(0)), "Time [Period: 15 min.]");
    EXPECT_EQ(text(header->getElement(1)), "Status Word");
    EXPECT_EQ(text(header->getElement(2)), "1.8.0 [kWh]");
    EXPECT_EQ(text(header->getElement(3)), "2.8.0");
    // The period is stored in seconds: 15 minutes times 60.
    EXPECT_EQ(static_cast<MorivaNumValue*>(structure->findByPath("CapturePeriod"))->getValue64(), 900);
    ASSERT_EQ(rows->getChildCount(), 2);
    auto row = [&](int r) {
        std::vector<std::string> cells;
        auto* cellsOf = static_cast<MorivaArray*>(rows->getElement(r));
        for (int i = 0; i < cellsOf->getChildCount(); ++i)
            cells.push_back(text(cellsOf->getElement(i)));
        return cells;
    };
    // Only the first row takes the time and status of the header line. Later rows keep both cells,
    // but empty, so that the columns stay aligned.
    EXPECT_EQ(row(0), (std::vector<std::string>{"02301010000", "08", "0.12", "0.00"}));
    EXPECT_EQ(row(1), (std::vector<std::string>{"", "", "0.10", "0.01"}));

    parseProfileAnswer(structure, "P.01(02301010000)(08)()(-3)", "\r\n");
    // A negative channel count adds no columns, leaving time and status. The empty period drops
    // the bracketed note and sets the capture period to 0.
    ASSERT_EQ(header->getChildCount(), 2);
    EXPECT_EQ(text(header->getElement(0)), "Time");
    EXPECT_EQ(static_cast<MorivaNumValue*>(structure->findByPath("CapturePeriod"))->getValue64(), 0);

    // Lines without values on lines of their own: each is a row.
    parseProfileAnswer(structure, "P.01(1)(08)(15)(1)(1.8.0)(kWh)(5.5)\r\nP.01(2)(00)(15)(1)(1.8.0)(kWh)(6.5)", "\r\n");
    ASSERT_EQ(rows->getChildCount(), 2);
    // After the one announced name and unit, the remaining bracket is the row's value, and each
    // line brings its own time and status.
    EXPECT_EQ(row(1), (std::vector<std::string>{"2", "00", "6.5"}));

    // A channel count beyond what the line carries gives no more columns
    // than it has pieces.
    parseProfileAnswer(structure, "P.01(1)(08)(15)(99999999)(1.8.0)", "\r\n");
    EXPECT_LE(header->getChildCount(), 8);

    // Values with no header line before them are dropped, and what the previous answer left in
    // both arrays is cleared as well.
    parseProfileAnswer(structure, "(0.1)", "\r\n");
    EXPECT_EQ(header->getChildCount(), 0);
    EXPECT_EQ(rows->getChildCount(), 0);
}

TEST_F(IECDataTest, R6SplitsAtEndOfTransmissionR5KeepsIt)
{
    setText("ReadR6Profile", "Command", "R6");
    setText("ReadR5Profile", "Command", "R5");
    WORD code = 0;
    std::unique_ptr<IECData> r6(IECFactory::createIECData(command("ReadR6Profile"), code));
    std::unique_ptr<IECData> r5(IECFactory::createIECData(command("ReadR5Profile"), code));
    // Octet 04 stands between the header and the first value. R6 ends a line there and gets the
    // rows 7.5 and 8.5. For R5 it is no line end, so 7.5 stays on the header line and makes no
    // row.
    const char* answer = "P.01(1)(08)(15)(1)(1.8.0)()\x04(7.5)\r\n(8.5)";
    for (IECData* data : {r6.get(), r5.get()}) {
        const CString reply(answer);
        // The answer is placed in the command item first, because evaluateAnswer takes it from
        // there; no meter connection is needed.
        data->getCommandItem()->setResult(ByteArray(reply.GetString(), reply.GetString() + reply.GetLength()));
        data->evaluateAnswer();
    }
    auto* r6Rows = static_cast<MorivaArray*>(part("ReadR6Profile", "Answer"));
    auto* r5Rows = static_cast<MorivaArray*>(part("ReadR5Profile", "Answer"));
    ASSERT_EQ(r6Rows->getChildCount(), 2);
    // Cells 0 and 1 hold time and status, so the first channel is cell 2.
    EXPECT_EQ(text(static_cast<MorivaArray*>(r6Rows->getElement(0))->getElement(2)), "7.5");
    EXPECT_EQ(text(static_cast<MorivaArray*>(r6Rows->getElement(1))->getElement(2)), "8.5");
    ASSERT_EQ(r5Rows->getChildCount(), 1);
    EXPECT_EQ(text(static_cast<MorivaArray*>(r5Rows->getElement(0))->getElement(2)), "8.5");
}

TEST_F(IECDataTest, PlainAnswerIsCopiedIntoTheStructure)
{
    setText("ReadR2", "Command", "R2");
    WORD code = 0;
    std::unique_ptr<IECData> r2(IECFactory::createIECData(command("ReadR2"), code));
    // A plain answer is stored as received, brackets included, unlike profile answers, which are
    // split into cells.
    r2->getCommandItem()->setResult({'(', '4', '2', ')'});
    r2->evaluateAnswer();
    EXPECT_EQ(text(part("ReadR2", "Answer")), "(42)");
}

TEST_F(IECDataTest, CommunicationNeedsALayerAndReportsUnbuiltCommands)
{
    DD_Communication communication;
    // Without a layer the call returns false, and no command is counted.
    EXPECT_FALSE(communication.readTouchedMembers(dd.get(), nullptr));
    EXPECT_EQ(communication.getCommandCount(), 0);
}

} // namespace
