#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "comm/link/iec62056_21/IEC1107_ACK.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_DataMessage.h"
#include "comm/link/iec62056_21/IEC1107_ID_Message.h"
#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"
#include "comm/link/iec62056_21/IEC1107_NAK.h"
#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"
#include "comm/link/iec62056_21/IEC1107_Password.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"
#include "comm/link/iec62056_21/IEC1107_W1_Command.h"
#include "comm/link/iec62056_21/tests/Iec1107Octets.h"

namespace {

using iec1107test::bytes;
using iec1107test::EOT;
using iec1107test::ETX;
using iec1107test::SOH;
using iec1107test::STX;
using iec1107test::text;
using iec1107test::withBCC;

std::unique_ptr<IEC1107_Message> parseMessage(const ByteArray& octets)
{
    return std::unique_ptr<IEC1107_Message>(IEC1107_MessageFactory::createMessage(octets));
}

TEST(Iec1107Bcc, FollowsTheBlockRules)
{
    struct Case {
        ByteArray octets;
        BYTE bcc;
    };
    const Case cases[] = {
        {{0x01, 0x42, 0x30, 0x03}, 0x71},                   // the break
        {{0x01}, 0},                                         // too short
        {bytes("/?!\r\n"), 0},                               // neither SOH nor STX
        {{0x02, 0x10, 0x03, 0x55, 0x66}, 0x10 ^ 0x03},       // stops after the first ETX
        {{0x02, 0x10, 0x04, 0x03}, 0x10 ^ 0x04},             // ... or EOT
        {{0x7F, 0x02, 0x10, 0x20}, 0x10 ^ 0x20},             // from the first STX to the end
    };
    for (const Case& c : cases)
        EXPECT_EQ(IEC1107_Message::computeBCC(c.octets), c.bcc) << text(c.octets);
}

TEST(Iec1107Encode, GivesTheLineOctets)
{
    struct Case {
        const char* what;
        std::unique_ptr<IEC1107_Message> message;
        ByteArray octets;
    };
    std::vector<Case> cases;
    cases.push_back({"request", std::make_unique<IEC1107_OpenRequest>(""), bytes("/?!\r\n")});
    cases.push_back({"request 58", std::make_unique<IEC1107_OpenRequest>("58"), bytes("/?58!\r\n")});
    cases.push_back({"break", std::make_unique<IEC1107_Break>(), {0x01, 0x42, 0x30, 0x03, 0x71}});
    cases.push_back({"ack", std::make_unique<IEC1107_ACK>(), {0x06}});
    cases.push_back({"nak", std::make_unique<IEC1107_NAK>(), {0x15}});
    cases.push_back({"mode C", std::make_unique<IEC1107_SelectionMessage>(IEC1107_ProtocolMode::Mode_C, '5'),
                     bytes("\x06" "051\r\n")});
    cases.push_back({"mode E", std::make_unique<IEC1107_SelectionMessage>(IEC1107_ProtocolMode::Mode_E, '5'),
                     {0x06, 0x32, 0x35, 0x32, 0x0D, 0x0A}});
    cases.push_back({"readout", std::make_unique<IEC1107_SelectionMessage>(IEC1107_ProtocolMode::DataReadout, '0'),
                     bytes("\x06" "000\r\n")});
    cases.push_back({"mode A", std::make_unique<IEC1107_SelectionMessage>(IEC1107_ProtocolMode::Mode_A, '5'), {}});
    cases.push_back({"identification", std::make_unique<IEC1107_ID_Message>("GRX", "12345678", '5'),
                     bytes("/GRX512345678\r\n")});
    cases.push_back({"data readout", std::make_unique<IEC1107_DataMessage>(bytes("1.8.0(1)")),
                     withBCC(std::string(1, STX) + "1.8.0(1)!\r\n" + ETX)});
    cases.push_back({"answer", std::make_unique<IEC1107_DataMessagePm>(bytes("0001")),
                     withBCC(std::string(1, STX) + "(0001)" + ETX)});
    cases.push_back({"password type 0", std::make_unique<IEC1107_Password>("1", "1", 0, ""), {}});
    cases.push_back({"password type 1", std::make_unique<IEC1107_Password>("59172648", "", 1, ""),
                     withBCC(std::string(1, SOH) + "P1" + STX + "(59172648)" + ETX)});
    for (Case& c : cases) {
        EXPECT_EQ(c.message->encode(), c.octets) << c.what;
        EXPECT_TRUE(c.message->isValid()) << c.what;
    }
}

TEST(Iec1107Parse, OpenRequest)
{
    struct Case {
        std::string octets;
        bool valid;
        BYTE error;
        const char* address;
    };
    const Case cases[] = {
        {"/?!\r\n", true, 0, ""},
        {"/?58!\r\n", true, 0, "58"},
        {"xx/?58!\r\n", true, 0, "58"}, // "/?" may stand anywhere
        {"/?58!", true, 0, ""},          // without CR LF only two tokens
        {"/?!\r", false, 6, ""},                // four octets
        {"/ABC5XYZ\r\n", false, 16, ""},        // an identification
        {"/?1!2!\r\n", false, 0, ""},           // four tokens
    };
    for (const Case& c : cases) {
        const ByteArray octets = bytes(c.octets);
        IEC1107_OpenRequest request(&octets);
        EXPECT_EQ(request.isValid(), c.valid) << c.octets;
        EXPECT_EQ(request.getErrorCode(), c.error) << c.octets;
        if (c.valid) {
            EXPECT_EQ(request.getDeviceAddress(), c.address) << c.octets;
        }
    }
}

TEST(Iec1107Parse, IdentificationFromAMeter)
{
    const ByteArray octets = bytes("/GRX512345678\r\n");
    IEC1107_ID_Message id(&octets);
    ASSERT_TRUE(id.isValid());
    EXPECT_EQ(id.getManufacturer(), "GRX");
    EXPECT_EQ(id.getBaudChar(), '5');
    EXPECT_EQ(id.getBaudRate(), 9600);
    EXPECT_EQ(id.getIdentification(), "12345678");
    EXPECT_EQ(id.getIdentificationLine(), "/GRX512345678");

    // An identification line is recognised after the request parser turned it down.
    auto message = parseMessage(bytes("/ABC5XYZ\r\n"));
    ASSERT_NE(dynamic_cast<IEC1107_ID_Message*>(message.get()), nullptr);
    EXPECT_EQ(static_cast<IEC1107_ID_Message&>(*message).getIdentification(), "XYZ");
}

TEST(Iec1107Parse, IdentificationLengthAndBaudCharacter)
{
    struct Case {
        std::string octets;
        bool valid;
        BYTE error;
    };
    const Case cases[] = {
        {"/ABC5" + std::string(32, 'x') + "\r\n", true, 0},  // 39 octets
        {"/ABC5" + std::string(33, 'x') + "\r\n", false, 6}, // 40 octets
        {"/ABC5\r\n", true, 0},                              // 7 octets
        {"/ABC\r\n", false, 6},
        {"xABC5XYZ\r\n", false, 6},
        {"/ABCZXYZ\r\n", false, 0},
    };
    for (const Case& c : cases) {
        const ByteArray octets = bytes(c.octets);
        IEC1107_ID_Message id(&octets);
        EXPECT_EQ(id.isValid(), c.valid) << c.octets.size();
        EXPECT_EQ(id.getErrorCode(), c.error) << c.octets.size();
    }
}

TEST(Iec1107Parse, SelectionMessage)
{
    struct Case {
        std::string octets;
        bool valid;
        BYTE error;
        int mode;
        int baudRate;
    };
    const Case cases[] = {
        {"\x06" "051\r\n", true, 0, IEC1107_ProtocolMode::Mode_C, 9600},
        {"\x06" "252\r\n", true, 0, IEC1107_ProtocolMode::Mode_E, 9600},
        {"\x06" "000\r\n", true, 0, IEC1107_ProtocolMode::DataReadout, 300},
        {"\x06" "151\r\n", false, 37, 0, 0},
        {"\x06" "051\r", false, 6, 0, 0},
        {"\x06" "0X1\r\n", false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ByteArray octets = bytes(c.octets);
        IEC1107_SelectionMessage selection(&octets);
        EXPECT_EQ(selection.isValid(), c.valid) << c.octets;
        EXPECT_EQ(selection.getErrorCode(), c.error) << c.octets;
        if (c.valid) {
            EXPECT_EQ(selection.getMode(), c.mode) << c.octets;
            EXPECT_EQ(selection.getBaudRate(), c.baudRate) << c.octets;
        }
    }
}

TEST(Iec1107Parse, PasswordRequestOfTheMeter)
{
    const std::string p0 = std::string(1, SOH) + "P0" + STX + "(1234567A)" + ETX;
    const ByteArray octets = withBCC(p0);
    ASSERT_EQ(octets.size(), 16u);
    auto message = parseMessage(octets);
    auto* password = dynamic_cast<IEC1107_Password*>(message.get());
    ASSERT_NE(password, nullptr);
    EXPECT_EQ(password->getPasswordType(), 0);
    EXPECT_EQ(password->getOperand(), "1234567A");
    EXPECT_EQ(password->getAlgorithmChar(), 'A');

    // Only sixteen octets make a password message.
    for (const std::string& data : {std::string("(123456A)"), std::string("(12345678A)")}) {
        const ByteArray other = withBCC(std::string(1, SOH) + "P0" + STX + data + ETX);
        IEC1107_Password rejected(&other);
        EXPECT_FALSE(rejected.isValid()) << other.size();
    }
    const ByteArray p3 = withBCC(std::string(1, SOH) + "P3" + STX + "(1234567A)" + ETX);
    EXPECT_FALSE(IEC1107_Password(&p3).isValid());
}

TEST(Iec1107Parse, DataMessagesAreToldApartByTheirEnd)
{
    enum Kind { READOUT, ANSWER, PROFILE };
    struct Case {
        const char* what;
        ByteArray octets;
        Kind kind;
        std::string data;
        bool lastBlock;
    };
    const Case cases[] = {
        {"answer", withBCC(std::string(1, STX) + "(0001)" + ETX), ANSWER, "0001", true},
        {"empty answer", withBCC(std::string(1, STX) + "()" + ETX), ANSWER, "", true},
        {"profile block", withBCC(std::string(1, STX) + "1.8.0" + EOT), PROFILE, "1.8.0\r\n", false},
        {"last profile block", withBCC(std::string(1, STX) + "1.8.0" + ETX), PROFILE, "1.8.0", true},
        {"readout", withBCC(std::string(1, STX) + "1.8.0(1)\r\n!\r\n" + ETX), READOUT, "1.8.0(1)\r\n", true},
        {"readout without !", withBCC(std::string(1, STX) + "1.8.0(1)\r\n\r\n" + ETX), PROFILE, "1.8.0(1)\r\n\r\n",
         true},
    };
    for (const Case& c : cases) {
        auto message = parseMessage(c.octets);
        ASSERT_NE(message, nullptr) << c.what;
        switch (c.kind) {
        case READOUT: {
            auto* m = dynamic_cast<IEC1107_DataMessage*>(message.get());
            ASSERT_NE(m, nullptr) << c.what;
            EXPECT_EQ(text(m->getData()), c.data) << c.what;
            break;
        }
        case ANSWER: {
            auto* m = dynamic_cast<IEC1107_DataMessagePm*>(message.get());
            ASSERT_NE(m, nullptr) << c.what;
            EXPECT_EQ(text(m->getData()), c.data) << c.what;
            break;
        }
        case PROFILE: {
            auto* m = dynamic_cast<IEC1107_DataMessageProfile*>(message.get());
            ASSERT_NE(m, nullptr) << c.what;
            EXPECT_EQ(text(m->getData()), c.data) << c.what;
            EXPECT_EQ(m->isLastBlock(), c.lastBlock) << c.what;
            break;
        }
        }
    }
}

TEST(Iec1107Factory, EveryEncodedMessageComesBackAsItsClass)
{
    std::vector<std::unique_ptr<IEC1107_Message>> sent;
    sent.push_back(std::make_unique<IEC1107_OpenRequest>("123"));
    sent.push_back(std::make_unique<IEC1107_ID_Message>("ABC", "XYZ", '5'));
    sent.push_back(std::make_unique<IEC1107_Password>("12345678", "", 1, ""));
    sent.push_back(std::make_unique<IEC1107_R1_Command>(bytes("0100"), 8));
    sent.push_back(std::make_unique<IEC1107_W1_Command>(bytes("0100"), bytes("AABB")));
    sent.push_back(std::make_unique<IEC1107_DataMessage>(bytes("0.0.0(1)")));
    sent.push_back(std::make_unique<IEC1107_DataMessagePm>(bytes("42")));
    sent.push_back(std::make_unique<IEC1107_SelectionMessage>(IEC1107_ProtocolMode::Mode_E, '6'));
    sent.push_back(std::make_unique<IEC1107_Break>());
    sent.push_back(std::make_unique<IEC1107_ACK>());
    sent.push_back(std::make_unique<IEC1107_NAK>());
    for (const auto& message : sent) {
        const ByteArray octets = message->encode();
        auto received = parseMessage(octets);
        ASSERT_NE(received, nullptr) << typeid(*message).name();
        EXPECT_EQ(typeid(*received), typeid(*message));
    }
    EXPECT_EQ(parseMessage(ByteArray()), nullptr);
    EXPECT_EQ(parseMessage(bytes("hello")), nullptr);
}

TEST(Iec1107Factory, TruncatedMessagesAreReadWithinTheirOctets)
{
    // Under the sanitizer this shows any read past the received octets.
    const std::vector<ByteArray> messages = {
        bytes("/GRX512345678\r\n"),
        withBCC(std::string(1, SOH) + "P0" + STX + "(1234567A)" + ETX),
        withBCC(std::string(1, SOH) + "R1" + STX + "0100(0008)" + ETX),
        withBCC(std::string(1, STX) + "1.8.0(1)\r\n!\r\n" + ETX),
        withBCC(std::string(1, STX) + "(0001)" + ETX),
    };
    for (const ByteArray& full : messages) {
        for (size_t n = 0; n <= full.size(); ++n) {
            const ByteArray prefix(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n));
            auto message = parseMessage(prefix);
            if (message) {
                EXPECT_TRUE(message->isValid());
            }
        }
    }
}

TEST(Iec1107Password, CalculatedPasswordByAlgorithm)
{
    struct Case {
        char algorithm;
        const char* expected;
    };
    // Digits 1..7 against the operand digits 8, 9, A .. E.
    const Case cases[] = {
        {'1', "9BBFDFF1"}, // or
        {'2', "9B9F9B92"}, // xor
        {'3', "9BDF1F53"}, // add at even, or at odd places
        {'4', "9BDF1B54"}, // add at even, xor at odd places
        {'9', "9BDF1359"}, // add
    };
    for (const Case& c : cases) {
        IEC1107_Password password("", "1234567", 2, "");
        password.setAlgorithmChar(c.algorithm);
        password.setOperand(CString("89ABCDE") + c.algorithm);
        EXPECT_EQ(password.calculatePassword(), c.expected) << c.algorithm;
        EXPECT_EQ(password.encode(),
                  withBCC(std::string(1, SOH) + "P2" + STX + "(" + c.expected + ")" + ETX));
    }
    // Nothing to calculate from; a short password counts its missing digits as 0.
    IEC1107_Password none("", "", 2, "");
    EXPECT_EQ(none.calculatePassword(), "");
    IEC1107_Password shortDigits("", "12", 2, "");
    shortDigits.setAlgorithmChar('2');
    shortDigits.setOperand("89ABCDE2");
    EXPECT_EQ(shortDigits.calculatePassword(), "9BABCDE2");
}

TEST(Iec1107Password, BlockCipherMatchesThePublishedVectors)
{
    struct Case {
        std::uint32_t key[4];
        std::uint32_t plain[2];
        std::uint32_t cipher[2];
    };
    const Case cases[] = {
        {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}, {0x41424344, 0x45464748}, {0x497DF3D0, 0x72612CB5}},
        {{0, 0, 0, 0}, {0, 0}, {0xDEE9D4D8, 0xF7131ED9}},
    };
    for (const Case& c : cases) {
        std::uint32_t v0 = c.plain[0];
        std::uint32_t v1 = c.plain[1];
        IEC1107_Password::encipherBlock(v0, v1, c.key);
        EXPECT_EQ(v0, c.cipher[0]);
        EXPECT_EQ(v1, c.cipher[1]);
    }
}

TEST(Iec1107Password, EncipheredOperand)
{
    const char* key = "000102030405060708090A0B0C0D0E0F";
    IEC1107_Password password("", "", 3, key);
    password.setOperand("41424344");
    std::uint32_t y = 0x41424344;
    std::uint32_t z = 0x9E3779B9u - y;
    const std::uint32_t words[4] = {0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F};
    IEC1107_Password::encipherBlock(y, z, words);
    CString expected;
    expected.Format("%08X", static_cast<unsigned>(y));
    EXPECT_EQ(password.encipherOperand(), expected);
    EXPECT_EQ(password.encode(), withBCC(std::string(1, SOH) + "P2" + STX + "(" + expected.str() + ")" + ETX));

    // Wrong lengths give nothing to send.
    for (const char* operand : {"", "4142434", "414243444"}) {
        IEC1107_Password other("", "", 3, key);
        other.setOperand(operand);
        EXPECT_EQ(other.encipherOperand(), "") << operand;
    }
    IEC1107_Password shortKey("", "", 3, "0001");
    shortKey.setOperand("41424344");
    EXPECT_EQ(shortKey.encipherOperand(), "");
}

} // namespace
