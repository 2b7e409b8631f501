#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"

namespace {

ByteArray hexBytes(const char* hex)
{
    ByteArray bytes;
    CString text(hex);
    text.Remove(' ');
    hexStringToByteArray(text, bytes);
    return bytes;
}

std::string messageHex(const AXDR_Message& message)
{
    std::string out;
    char buf[4];
    for (BYTE b : message.getBuffer()) {
        std::snprintf(buf, sizeof buf, out.empty() ? "%02X" : " %02X", b);
        out += buf;
    }
    return out;
}

struct WriteCase {
    const char* what;
    std::function<void(AXDR_Message&)> write;
    const char* octets;
};

TEST(AxdrMessage, WritesNetworkOrderAndLengthForm)
{
    const WriteCase cases[] = {
        {"uint16", [](AXDR_Message& m) { m.appendUInt16(258); }, "01 02"},
        {"int16", [](AXDR_Message& m) { m.appendInt16(-2); }, "FF FE"},
        {"uint32", [](AXDR_Message& m) { m.appendUInt32(0x01020304); }, "01 02 03 04"},
        {"int32", [](AXDR_Message& m) { m.appendInt32(-1); }, "FF FF FF FF"},
        {"uint64", [](AXDR_Message& m) { m.appendUInt64(1); }, "00 00 00 00 00 00 00 01"},
        {"int64", [](AXDR_Message& m) { m.appendInt64(-2); }, "FF FF FF FF FF FF FF FE"},
        {"int8", [](AXDR_Message& m) { m.appendInt8(-128); }, "80"},
        {"float32", [](AXDR_Message& m) { m.appendFloat32(1.0f); }, "3F 80 00 00"},
        {"float64", [](AXDR_Message& m) { m.appendFloat64(1.0); }, "3F F0 00 00 00 00 00 00"},
        {"bcd even", [](AXDR_Message& m) { m.appendBcdString("1234"); }, "04 12 34"},
        {"bcd odd", [](AXDR_Message& m) { m.appendBcdString("123"); }, "03 12 30"},
        {"bcd empty", [](AXDR_Message& m) { m.appendBcdString(""); }, "00"},
        {"octet string", [](AXDR_Message& m) { m.appendOctetString(hexBytes("AA BB")); }, "02 AA BB"},
        {"octet string empty", [](AXDR_Message& m) { m.appendOctetString(ByteArray()); }, "00"},
        {"message", [](AXDR_Message& m) { m.appendMessage(AXDR_Message(hexBytes("01 02"))); }, "01 02"},
    };
    for (const WriteCase& c : cases) {
        AXDR_Message message;
        c.write(message);
        EXPECT_EQ(messageHex(message), c.octets) << c.what;
    }
}

// Both sides of every boundary between two forms.
struct LengthForm {
    DWORD value;
    const char* octets;
};
const LengthForm kLengthForms[] = {
    {0, "00"},
    {127, "7F"},
    {128, "81 80"},
    {255, "81 FF"},
    {256, "82 01 00"},
    {65535, "82 FF FF"},
    {65536, "83 01 00 00"},
    {100000, "83 01 86 A0"},
    {16777215, "83 FF FF FF"},
    {16777216, "84 01 00 00 00"},
    {0xFFFFFFFF, "84 FF FF FF FF"},
};

TEST(AxdrMessage, EveryLengthFormEncodesAndDecodesAlike)
{
    for (const LengthForm& form : kLengthForms) {
        SCOPED_TRACE(form.value);
        AXDR_Message message;
        message.appendLength(form.value);
        EXPECT_EQ(messageHex(message), form.octets);
        EXPECT_EQ(AXDR_Message::lengthFormSize(form.value), static_cast<int>(message.getLength()));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(reader.readLength(), form.value);
        EXPECT_FALSE(reader.hasError());
        EXPECT_FALSE(reader.hasMoreData());
    }
}

TEST(AxdrMessage, LongOctetStringKeepsEveryOctet)
{
    AXDR_Message message;
    message.appendOctetString(ByteArray(300, 0x55));
    ASSERT_EQ(message.getLength(), 303u);
    EXPECT_EQ(messageHex(AXDR_Message(ByteArray(message.getBuffer().begin(), message.getBuffer().begin() + 3))),
              "82 01 2C");
}

TEST(AxdrMessageReader, ReadsWhatTheWriterWrites)
{
    AXDR_Message message;
    message.appendByte(0xFE);
    message.appendUInt16(0x1234);
    message.appendInt32(-5);
    message.appendUInt64(0x0102030405060708ull);
    message.appendFloat32(1.5f);
    message.appendFloat64(-2.25);
    message.appendLength(300);
    message.appendBcdString("98765");
    message.appendOctetString(hexBytes("01 02 03"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(reader.readInt8(), -2);
    EXPECT_EQ(reader.readUInt16(), 0x1234);
    EXPECT_EQ(reader.readInt32(), -5);
    EXPECT_EQ(reader.readUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(reader.readFloat32(), 1.5f);
    EXPECT_EQ(reader.readFloat64(), -2.25);
    EXPECT_EQ(reader.readLength(), 300u);
    EXPECT_EQ(reader.readBcdString(), "98765");
    std::unique_ptr<ByteArray> octets(reader.readOctetString());
    ASSERT_TRUE(octets);
    EXPECT_EQ(*octets, hexBytes("01 02 03"));
    EXPECT_FALSE(reader.hasMoreData());
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(reader.getCategory(), "DLMSCat");
}

TEST(AxdrMessageReader, ReadLengthForms)
{
    struct Case {
        const char* octets;
        DWORD length;
        bool error;
    } const cases[] = {
        {"82 01 00", 256, false},
        {"80 05", 5, false},   // no length octets announced: read like 81
        {"81", 0, true},       // the length octet is missing
        {"", 0, true},
        {"83 01 00", 0x10000, true}, // a missing octet counts as 0
        {"84 01 02 03 04", 0x01020304, false},
        {"83 00 00 05", 5, false},             // not the shortest form
        {"85 00 00 00 00 05", 5, false},       // zeros before the four octets
        {"85 01 00 00 00 00", 0, true},        // beyond 32 bits
        {"FF 00 00 00 00 00", 0, true},        // announced octets missing
    };
    for (const Case& c : cases) {
        AXDR_Message message(hexBytes(c.octets));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(reader.readLength(), c.length) << c.octets;
        EXPECT_EQ(reader.hasError(), c.error) << c.octets;
        if (c.error) {
            EXPECT_EQ(reader.getErrorCode(), 19u) << c.octets;
        }
    }
}

TEST(AxdrMessageReader, ABoundedLengthMustFitTheOctetsLeft)
{
    struct Case {
        const char* octets;
        DWORD length;
        bool error;
    } const cases[] = {
        {"02 AA BB", 2, false},
        {"03 AA BB", 0, true},
        {"81 02 AA BB", 2, false},
        {"81 03 AA BB", 0, true},
        {"82 00 03 AA BB", 0, true},
        {"83 01 00 00 AA", 0, true},
        {"84 FF FF FF FF AA", 0, true},
        {"00", 0, false},
    };
    for (const Case& c : cases) {
        AXDR_Message message(hexBytes(c.octets));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(reader.readBoundedLength(), c.length) << c.octets;
        EXPECT_EQ(reader.hasError(), c.error) << c.octets;
    }
}

TEST(AxdrMessageReader, ShortReadGivesZeroKeepsCursorAndFirstError)
{
    AXDR_Message message(hexBytes("0A 0B 0C"));
    AXDR_MessageReader reader(message);
    EXPECT_EQ(reader.readUInt32(), 0u);
    EXPECT_TRUE(reader.hasError());
    EXPECT_EQ(reader.getErrorCode(), 19u);
    EXPECT_EQ(reader.getResultCode(), 19);
    EXPECT_EQ(reader.readByte(), 0x0A); // still unread
    EXPECT_EQ(reader.readUInt64(), 0u);
    EXPECT_EQ(reader.readFloat64(), 0.0);
    EXPECT_EQ(reader.readUInt16(), 0x0B0C);
    EXPECT_EQ(reader.readByte(), 0);
    EXPECT_EQ(reader.getPosition(), 3u);
    EXPECT_EQ(reader.getErrorCount(), 1);
}

TEST(AxdrMessageReader, AfterAnErrorTheLongFormIsNotFollowed)
{
    AXDR_Message message(hexBytes("82 01 00"));
    AXDR_MessageReader reader(message);
    reader.fail();
    EXPECT_EQ(reader.readLength(), 130u);
    EXPECT_EQ(reader.getPosition(), 1u);
}

TEST(AxdrMessageReader, OctetStringLongerThanTheRestIsRefused)
{
    {
        AXDR_Message message(hexBytes("05 01 02"));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(reader.readOctetString(), nullptr);
        EXPECT_EQ(reader.getErrorCode(), 19u);
        EXPECT_EQ(reader.getPosition(), 1u); // after the length
    }
    {
        // A forged four-octet length: refused before anything is allocated.
        AXDR_Message message(hexBytes("84 FF FF FF FF 00"));
        AXDR_MessageReader reader(message);
        ByteArray bytes = hexBytes("77");
        EXPECT_FALSE(reader.readOctetString(bytes));
        EXPECT_EQ(bytes, hexBytes("77"));
    }
    {
        AXDR_Message message(hexBytes("00"));
        AXDR_MessageReader reader(message);
        std::unique_ptr<ByteArray> bytes(reader.readOctetString());
        ASSERT_TRUE(bytes);
        EXPECT_TRUE(bytes->empty());
        EXPECT_FALSE(reader.hasError());
    }
}

TEST(AxdrMessageReader, BcdStrings)
{
    struct Case {
        const char* octets;
        const char* digits;
        bool error;
    } const cases[] = {
        {"03 12 30", "123", false},
        {"04 12 34", "1234", false},
        {"02 1A", "1:", false}, // nibbles above 9 are not checked
        {"00", "", false},
        {"05 12 34", "", true},            // cut: refused as a whole
        {"84 FF FF FF FF 12", "", true},   // forged count
    };
    for (const Case& c : cases) {
        AXDR_Message message(hexBytes(c.octets));
        AXDR_MessageReader reader(message);
        EXPECT_EQ(reader.readBcdString(), c.digits) << c.octets;
        EXPECT_EQ(reader.hasError(), c.error) << c.octets;
    }
}

TEST(AxdrMessageReader, CloneLooksAheadWithItsOwnErrorState)
{
    AXDR_Message message(hexBytes("01"));
    AXDR_MessageReader reader(message);
    std::unique_ptr<AXDR_MessageReader> ahead(reader.clone());
    EXPECT_EQ(ahead->readByte(), 1);
    EXPECT_EQ(ahead->readByte(), 0);
    EXPECT_TRUE(ahead->hasError());
    EXPECT_FALSE(reader.hasError());
    EXPECT_EQ(reader.peekByte(), 1);
    EXPECT_EQ(reader.readByte(), 1);
    EXPECT_EQ(reader.peekByte(), -1);
    EXPECT_FALSE(reader.hasError());
}

TEST(AxdrMessageReader, NestingIsLimited)
{
    AXDR_Message message;
    AXDR_MessageReader reader(message);
    for (int i = 0; i < AXDR_MessageReader::kMaxNesting; ++i)
        ASSERT_TRUE(reader.enterNesting());
    EXPECT_FALSE(reader.hasError());
    EXPECT_FALSE(reader.enterNesting());
    EXPECT_EQ(reader.getErrorCode(), 19u);
    reader.leaveNesting();
    EXPECT_EQ(reader.getNesting(), AXDR_MessageReader::kMaxNesting - 1);
}

TEST(AxdrMessageReader, ResetClearsTheFastErrorFlag)
{
    AXDR_Message message;
    AXDR_MessageReader reader(message);
    reader.readByte();
    EXPECT_TRUE(reader.failed());
    reader.resetError();
    EXPECT_FALSE(reader.failed());
    EXPECT_EQ(reader.getResultCode(), 0);
}

} // namespace
