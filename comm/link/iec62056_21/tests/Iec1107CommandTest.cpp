#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "comm/link/iec62056_21/IEC1107_CommandItem.h"
#include "comm/link/iec62056_21/IEC1107_DataMessage.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_E2_Command.h"
#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_R2_Command.h"
#include "comm/link/iec62056_21/IEC1107_R5_Command.h"
#include "comm/link/iec62056_21/IEC1107_R6_Command.h"
#include "comm/link/iec62056_21/IEC1107_W1_Command.h"
#include "comm/link/iec62056_21/IEC1107_W2_Command.h"
#include "comm/link/iec62056_21/IEC1107_W4_Command.h"
#include "comm/link/iec62056_21/IEC1107_W5_Command.h"
#include "comm/link/iec62056_21/tests/Iec1107Octets.h"

namespace {

using iec1107test::bytes;
using iec1107test::EOT;
using iec1107test::ETX;
using iec1107test::SOH;
using iec1107test::STX;
using iec1107test::withBCC;

// SOH command STX address "(" value ")" end BCC.
ByteArray frame(const std::string& command, const std::string& address, const std::string& value, char end = ETX)
{
    return withBCC(std::string(1, SOH) + command + STX + address + "(" + value + ")" + end);
}

class LengthInOneByte {
public:
    explicit LengthInOneByte(bool on) { IEC1107_R1_Command::lengthInOneByte = on; }
    ~LengthInOneByte() { IEC1107_R1_Command::lengthInOneByte = false; }
};

TEST(Iec1107Command, ReadLengthAsHexDigits)
{
    struct Case {
        unsigned long length;
        bool oneByte;
        const char* digits;
    };
    const Case cases[] = {
        {8, false, "0008"}, {8, true, "08"}, {300, false, "012C"}, {300, true, "12C"}, {0x12345, false, "12345"},
    };
    for (const Case& c : cases) {
        LengthInOneByte flag(c.oneByte);
        IEC1107_R1_Command command(bytes("0100"), c.length);
        EXPECT_EQ(command.encode(), frame("R1", "0100", c.digits)) << c.length << " " << c.oneByte;
    }
}

TEST(Iec1107Command, ValuePreparationByCommand)
{
    struct Case {
        const char* what;
        std::unique_ptr<IEC1107_Message> command;
        ByteArray octets;
    };
    const ByteArray address = bytes("1.8.0");
    std::vector<Case> cases;
    cases.push_back({"R2 bare", std::make_unique<IEC1107_R2_Command>(address, bytes("1")), frame("R2", "1.8.0", "1")});
    cases.push_back({"R2 enclosed", std::make_unique<IEC1107_R2_Command>(address, bytes("(1)")),
                     frame("R2", "1.8.0", "1")});
    cases.push_back({"R2 two pairs", std::make_unique<IEC1107_R2_Command>(address, bytes("((1))")),
                     frame("R2", "1.8.0", "(1)")});
    cases.push_back({"R5", std::make_unique<IEC1107_R5_Command>(address, bytes("(7)")), frame("R5", "1.8.0", "7")});
    cases.push_back({"R6", std::make_unique<IEC1107_R6_Command>(address, bytes("7)")), frame("R6", "1.8.0", "7")});
    cases.push_back({"W5", std::make_unique<IEC1107_W5_Command>(address, bytes("(7")), frame("W5", "1.8.0", "7")});
    cases.push_back({"W1 keeps", std::make_unique<IEC1107_W1_Command>(address, bytes("(5)")),
                     frame("W1", "1.8.0", "(5)")});
    cases.push_back({"E2 keeps", std::make_unique<IEC1107_E2_Command>(address, bytes("(5)")),
                     frame("E2", "1.8.0", "(5)")});
    cases.push_back({"E2 empty", std::make_unique<IEC1107_E2_Command>(address, ByteArray()), frame("E2", "1.8.0", "")});
    cases.push_back({"W4 last", std::make_unique<IEC1107_W4_Command>(bytes("0100"), bytes("(AB)"), true),
                     frame("W4", "0100", "AB", ETX)});
    cases.push_back({"W4 more", std::make_unique<IEC1107_W4_Command>(bytes("0100"), bytes("AB"), false),
                     frame("W4", "0100", "AB", EOT)});
    for (Case& c : cases)
        EXPECT_EQ(c.command->encode(), c.octets) << c.what;
}

TEST(Iec1107Command, BlockCheckCoversTheEndOfTransmission)
{
    IEC1107_W4_Command command(bytes("0100"), bytes("AB"), false);
    const ByteArray& octets = command.encode();
    BYTE bcc = 0;
    for (size_t i = 1; i + 1 < octets.size(); ++i)
        bcc ^= octets[i];
    EXPECT_EQ(octets[octets.size() - 2], EOT);
    EXPECT_EQ(octets.back(), bcc);
}

TEST(Iec1107Command, ReceivedReadAndWrite)
{
    struct Case {
        ByteArray octets;
        bool r1;
        bool valid;
        const char* address;
        unsigned long length;
        const char* value;
    };
    const Case cases[] = {
        {frame("R1", "0100", "10"), true, true, "0100", 10, ""},
        {frame("R1", "0100", "0x10"), true, true, "0100", 16, ""},
        {frame("R1", "0100", ""), true, false, "", 0, ""}, // "()" leaves three tokens
        {frame("W1", "0100", "AABB"), false, true, "0100", 0, "AABB"},
        {frame("W2", "0100", "AABB"), false, false, "", 0, ""},
        {bytes(std::string(1, SOH) + "W"), false, false, "", 0, ""},
    };
    for (const Case& c : cases) {
        if (c.r1) {
            IEC1107_R1_Command command(&c.octets);
            ASSERT_EQ(command.isValid(), c.valid) << c.address;
            if (c.valid) {
                EXPECT_EQ(command.getAddress(), bytes(c.address));
                EXPECT_EQ(command.getLength(), c.length);
            }
        } else {
            IEC1107_W1_Command command(&c.octets);
            ASSERT_EQ(command.isValid(), c.valid) << c.address;
            if (c.valid) {
                EXPECT_EQ(command.getAddress(), bytes(c.address));
                EXPECT_EQ(command.getValue(), bytes(c.value));
            }
            EXPECT_EQ(command.getErrorCode(), 0);
        }
    }
}

TEST(Iec1107Command, FactoryMakesTheMessageOfEachKind)
{
    struct Case {
        int kind;
        const std::type_info* type;
    };
    const Case cases[] = {
        {IEC1107_CommandItem::R1, &typeid(IEC1107_R1_Command)},
        {IEC1107_CommandItem::W1, &typeid(IEC1107_W1_Command)},
        {IEC1107_CommandItem::R2, &typeid(IEC1107_R2_Command)},
        {IEC1107_CommandItem::W2, &typeid(IEC1107_W2_Command)},
        {IEC1107_CommandItem::R5, &typeid(IEC1107_R5_Command)},
        {IEC1107_CommandItem::W5, &typeid(IEC1107_W5_Command)},
        {IEC1107_CommandItem::R6, &typeid(IEC1107_R6_Command)},
        {IEC1107_CommandItem::DATA_READOUT, &typeid(IEC1107_DataMessage)},
        {IEC1107_CommandItem::BREAK, &typeid(IEC1107_Break)},
        {IEC1107_CommandItem::NONE, nullptr},
        {IEC1107_CommandItem::E2, &typeid(IEC1107_E2_Command)},
        {IEC1107_CommandItem::W4, &typeid(IEC1107_W4_Command)},
        {IEC1107_CommandItem::SIGN_ON_ONLY, nullptr},
    };
    for (const Case& c : cases) {
        const IEC1107_CommandItem item(c.kind, CString("0100"), CString("12"), false);
        std::unique_ptr<IEC1107_Message> message(IEC1107_MessageFactory::createCommand(&item));
        if (!c.type) {
            EXPECT_EQ(message, nullptr) << c.kind;
            continue;
        }
        ASSERT_NE(message, nullptr) << c.kind;
        EXPECT_EQ(typeid(*message), *c.type) << c.kind;
    }
    EXPECT_EQ(IEC1107_MessageFactory::createCommand(nullptr), nullptr);

    const IEC1107_CommandItem read(IEC1107_CommandItem::R1, CString("0100"), CString("0x20"), false);
    std::unique_ptr<IEC1107_Message> r1(IEC1107_MessageFactory::createCommand(&read));
    EXPECT_EQ(static_cast<IEC1107_R1_Command&>(*r1).getLength(), 32u);

    // A W4 item that has more blocks never sends its last block.
    const IEC1107_CommandItem table(IEC1107_CommandItem::W4, CString("0100"), CString("AB"), true);
    std::unique_ptr<IEC1107_Message> w4(IEC1107_MessageFactory::createCommand(&table));
    EXPECT_FALSE(static_cast<IEC1107_W4_Command&>(*w4).isLastBlock());
}

// The clock text is local time; the tests run it in UTC.
class Iec1107ClockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* tz = ::getenv("TZ");
        hadTz_ = tz != nullptr;
        if (hadTz_)
            oldTz_ = tz;
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    void TearDown() override
    {
        if (hadTz_)
            ::setenv("TZ", oldTz_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    // Tuesday 31 December 2024 23:59:50 UTC (11 Dey 1403).
    static constexpr std::time_t kNewYearsEve = 1735689590;
    static constexpr const char* kGregorian = "FF00FFFFFFFFFFFFFF8000FF";
    static constexpr const char* kJalali = "00FFFFFFFFFFFFFFFF8000FF";

    bool hadTz_ = false;
    std::string oldTz_;
};

TEST_F(Iec1107ClockTest, ClockRegistersGetTheCurrentTime)
{
    struct Case {
        const char* what;
        const char* address;
        CString value;
        long lead;
        const char* expected;
    };
    const Case cases[] = {
        // YY MM DD hh mm ss, ISO week, weekday
        {"gregorian", "C001", kGregorian, 0, "241231235950012"},
        {"second register", "C003", kGregorian, 0, "241231235950012"},
        {"suffix", "C001", "FF00FFFFFFFFFFFFFF8000FF0042", 0, "24123123595001242"},
        {"hex suffix", "C001", "FF00FFFFFFFFFFFFFF8000FF0x10", 0, "24123123595001216"},
        // The lead carries past the minute into the new year, its week and weekday.
        {"lead carries", "C001", kGregorian, 15, "250101000005013"},
        {"jalali", "C001", kJalali, 0, "031011235950414"},
        {"other register", "C002", kGregorian, 0, kGregorian},
        {"no marker", "C001", "1234", 0, "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IEC1107_W2_Command::insertClockTime(c.address, c.value, kNewYearsEve, c.lead), c.expected) << c.what;
}

// Seconds since the epoch of a UTC date and time.
std::time_t utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return ::timegm(&t);
}

TEST_F(Iec1107ClockTest, TheLeadCarriesOverEveryBoundary)
{
    struct Case {
        const char* what;
        std::time_t now;
        long lead;
        const char* marker;
        const char* expected; // YY MM DD hh mm ss, ISO week, weekday
    };
    const Case cases[] = {
        {"minute", utc(2024, 3, 10, 12, 34, 59), 1, kGregorian, "240310123500107"},
        {"hour", utc(2024, 3, 10, 12, 59, 59), 1, kGregorian, "240310130000107"},
        {"day", utc(2024, 3, 10, 23, 59, 59), 1, kGregorian, "240311000000111"},
        {"30-day month", utc(2024, 4, 30, 23, 59, 59), 1, kGregorian, "240501000000183"},
        {"31-day month", utc(2024, 5, 31, 23, 59, 59), 1, kGregorian, "240601000000226"},
        {"year", utc(2024, 12, 31, 23, 59, 59), 1, kGregorian, "250101000000013"},
        {"into 29 February", utc(2024, 2, 28, 23, 59, 59), 1, kGregorian, "240229000000094"},
        {"out of 29 February", utc(2024, 2, 29, 23, 59, 59), 1, kGregorian, "240301000000095"},
        {"common year", utc(2023, 2, 28, 23, 59, 59), 1, kGregorian, "230301000000093"},
        {"2000 is a leap year", utc(2000, 2, 28, 23, 59, 59), 1, kGregorian, "000229000000092"},
        {"2100 is none", utc(2100, 2, 28, 23, 59, 59), 1, kGregorian, "000301000000091"},
        {"century", utc(2099, 12, 31, 23, 59, 59), 1, kGregorian, "000101000000535"},
        {"into week 53", utc(2020, 12, 31, 23, 59, 59), 1, kGregorian, "210101000000535"},
        {"an hour's lead", utc(2024, 12, 31, 23, 0, 0), 3600, kGregorian, "250101000000013"},
        {"a day's lead", utc(2024, 2, 28, 12, 0, 0), 86400, kGregorian, "240229120000094"},
        {"a lag back over the year", utc(2025, 1, 1, 0, 0, 0), -1, kGregorian, "241231235959012"},
        // 30 Esfand 1403 (a leap year) to 1 Farvardin 1404, a Friday (Jom'e).
        {"jalali year", utc(2025, 3, 20, 23, 59, 59), 1, kJalali, "040101000000527"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IEC1107_W2_Command::insertClockTime("C001", c.marker, c.now, c.lead), c.expected) << c.what;
}

TEST_F(Iec1107ClockTest, TheLeadCarriesOverTheChangeToSummerTime)
{
    ::setenv("TZ", "Europe/Berlin", 1);
    ::tzset();
    // 01:59:59 winter time on 31 March 2024 is 00:59:59 UTC; a second on it
    // is 03:00:00 summer time.
    EXPECT_EQ(IEC1107_W2_Command::insertClockTime("C001", kGregorian, utc(2024, 3, 31, 0, 59, 59), 1),
              "240331030000137");
}

TEST_F(Iec1107ClockTest, WriteToAClockRegisterSendsFifteenDigits)
{
    const ByteArray enclosed = bytes("(FF00FFFFFFFFFFFFFF8000FF)");
    IEC1107_W2_Command command(bytes("C001"), enclosed);
    const ByteArray& octets = command.encode();
    const std::string sent(octets.begin(), octets.end());
    const size_t open = sent.find('(');
    const size_t close = sent.find(')');
    ASSERT_NE(open, std::string::npos);
    ASSERT_NE(close, std::string::npos);
    const std::string digits = sent.substr(open + 1, close - open - 1);
    EXPECT_EQ(digits.size(), 15u);
    EXPECT_EQ(digits.find_first_not_of("0123456789"), std::string::npos) << digits;

    IEC1107_W2_Command other(bytes("0100"), enclosed);
    EXPECT_EQ(other.encode(), frame("W2", "0100", kGregorian));
}

} // namespace
