#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "comm/link/iec62056_21/IEC1107_CommandHandler.h"
#include "comm/link/iec62056_21/IEC1107_DataReader.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_W1_Command.h"
#include "comm/link/iec62056_21/IEC1107_W4_Command.h"
#include "comm/link/iec62056_21/tests/Iec1107Octets.h"

namespace {

using iec1107test::bytes;
using iec1107test::text;

// The messages of the queue, up to count of them.
template <class T>
std::vector<std::unique_ptr<T>> drain(IEC1107_CommandHandler& handler, size_t count = 100)
{
    std::vector<std::unique_ptr<T>> messages;
    while (messages.size() < count) {
        std::unique_ptr<IEC1107_Message> message(handler.nextCommand());
        if (!message)
            break;
        T* typed = dynamic_cast<T*>(message.get());
        EXPECT_NE(typed, nullptr);
        if (!typed)
            break;
        message.release();
        messages.emplace_back(typed);
        if (!handler.hasMore())
            break;
    }
    return messages;
}

TEST(Iec1107CommandHandler, LongReadIsCutIntoBlocks)
{
    IEC1107_CommandHandler handler;
    handler.addCommand(IEC1107_CommandItem::R1, CString("0100"), CString("40"), false);
    const auto blocks = drain<IEC1107_R1_Command>(handler);
    ASSERT_EQ(blocks.size(), 3u);
    const char* addresses[] = {"0100", "0110", "0120"};
    const unsigned long lengths[] = {16, 16, 8};
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(text(blocks[i]->getAddress()), addresses[i]);
        EXPECT_EQ(blocks[i]->getLength(), lengths[i]);
    }
    EXPECT_FALSE(handler.hasMore());
    EXPECT_EQ(handler.nextCommand(), nullptr);
}

TEST(Iec1107CommandHandler, LongWriteIsCutIntoBlocks)
{
    IEC1107_CommandHandler handler;
    const std::string data(40, 'A'); // 20 octets as hex text
    handler.addCommand(IEC1107_CommandItem::W1, CString("0100"), CString(data.c_str()), false);
    const auto blocks = drain<IEC1107_W1_Command>(handler);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(text(blocks[0]->getAddress()), "0100");
    EXPECT_EQ(blocks[0]->getValue().size(), 32u);
    EXPECT_EQ(text(blocks[1]->getAddress()), "0110");
    EXPECT_EQ(blocks[1]->getValue().size(), 8u);
}

TEST(Iec1107CommandHandler, TariffTableFromAFile)
{
    // Three table lines, a line of another command and the end mark.
    const CString file = "* tariff table\r\n"
                         "W4;0100;00112233445566778899AABBCCDDEEFF\r\n"
                         "W4;0200;FFEEDDCCBBAA99887766554433221100\r\n"
                         "W4;0300;0123\r\n"
                         "W4;END;\r\n"
                         "R2;1.8.0;\r\n";
    IEC1107_CommandHandler handler;
    handler.loadCommandText(file);
    ASSERT_EQ(handler.getCommandCount(), 2);
    const IEC1107_CommandItem* table = handler.getCommandAt(0);
    EXPECT_EQ(table->getKind(), IEC1107_CommandItem::W4);
    EXPECT_EQ(text(table->getAddress()), "0100");
    EXPECT_EQ(text(table->getData()),
              "00112233445566778899AABBCCDDEEFF" "FFEEDDCCBBAA99887766554433221100" "0123");
    EXPECT_EQ(handler.getCommandAt(1)->getKind(), IEC1107_CommandItem::R2);

    const auto blocks = drain<IEC1107_W4_Command>(handler, 3);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(text(blocks[0]->getAddress()), "0100");
    EXPECT_EQ(text(blocks[1]->getAddress()), "");
    EXPECT_EQ(text(blocks[2]->getAddress()), "");
    EXPECT_FALSE(blocks[0]->isLastBlock());
    EXPECT_FALSE(blocks[1]->isLastBlock());
    EXPECT_TRUE(blocks[2]->isLastBlock());
    EXPECT_EQ(text(blocks[2]->getValue()), "0123");
    EXPECT_TRUE(handler.hasMore());
    std::unique_ptr<IEC1107_Message> next(handler.nextCommand());
    EXPECT_EQ(handler.getCurrentItem()->getKind(), IEC1107_CommandItem::R2);
}

TEST(Iec1107CommandHandler, TariffTableFromACommandLineNeverEnds)
{
    IEC1107_CommandHandler handler;
    handler.loadCommandLine(CString("W4;0100;") + std::string(40, '1').c_str());
    ASSERT_EQ(handler.getCommandCount(), 1);
    const auto blocks = drain<IEC1107_W4_Command>(handler);
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_FALSE(blocks[0]->isLastBlock());
    EXPECT_FALSE(blocks[1]->isLastBlock());
}

TEST(Iec1107CommandHandler, FileLinesAndCommandNames)
{
    const CString file = "/ comment\n"
                         "*another\n"
                         "\n"
                         "R1 ; c001 ; 8 \n"
                         "XX;0100;1\n"
                         "Readout\n"
                         "W2;C001;(\"x y\")\n";
    IEC1107_CommandHandler handler;
    handler.loadCommandText(file);
    ASSERT_EQ(handler.getCommandCount(), 3);
    const IEC1107_CommandItem* read = handler.getCommandAt(0);
    EXPECT_EQ(read->getKind(), IEC1107_CommandItem::R1);
    EXPECT_EQ(text(read->getAddress()), "C001"); // trimmed and upper-cased
    EXPECT_EQ(text(read->getData()), "8");
    EXPECT_FALSE(read->hasMoreBlocks());
    EXPECT_EQ(handler.getCommandAt(1)->getKind(), IEC1107_CommandItem::DATA_READOUT);
    EXPECT_EQ(text(handler.getCommandAt(2)->getData()), "(\"x y\")"); // quotes and blanks stay

    IEC1107_CommandHandler missing;
    missing.loadCommandFile("/nonexistent/commands.txt");
    EXPECT_EQ(missing.getCommandCount(), 0);
    EXPECT_FALSE(missing.hasMore());
    EXPECT_EQ(missing.nextCommand(), nullptr);
}

TEST(Iec1107CommandHandler, CommandFileOnDisk)
{
    char path[] = "/tmp/quorla-iec-commands-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        std::ofstream out(path, std::ios::binary);
        out << "W4;0100;AABB\r\nW4;0102;CCDD\r\nW4;END;\r\nR5;C003;\r\n";
    }
    IEC1107_CommandHandler handler;
    handler.loadCommandFile(path);
    ::unlink(path);
    ASSERT_EQ(handler.getCommandCount(), 2);
    EXPECT_EQ(text(handler.getCommandAt(0)->getData()), "AABBCCDD");
    EXPECT_EQ(handler.getCommandAt(1)->getKind(), IEC1107_CommandItem::R5);
}

TEST(Iec1107CommandHandler, BlockSizeLimits)
{
    struct Case {
        int size;
        int expected;
    };
    const Case cases[] = {{0, 16}, {300, 16}, {256, 256}, {1, 1}, {-5, 16}};
    IEC1107_CommandHandler handler;
    for (const Case& c : cases) {
        handler.setBlockSize(c.size);
        EXPECT_EQ(handler.getBlockSize(), c.expected) << c.size;
    }
}

TEST(Iec1107CommandHandler, AddressesAdvanceByTheBlockSize)
{
    struct Case {
        const char* address;
        const char* advanced;
    };
    const Case cases[] = {
        {"0100", "0110"}, {"FF", "10F"}, {"0", "10"}, {"0FFF0", "10000"},
        {"00000000", "00000010"}, {"FFFFFFF0", "100000000"}, {"123456789", "123456789"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(IEC1107_CommandHandler::advanceAddress(bytes(c.address), 16)), c.advanced) << c.address;
}

TEST(Iec1107CommandHandler, ResultsByPositionAndByCommand)
{
    IEC1107_CommandHandler handler;
    handler.addCommand(IEC1107_CommandItem::R2, CString("1.8.0"), CString(""), false);
    handler.addCommand(IEC1107_CommandItem::R2, CString("2.8.0"), CString(""), false);
    handler.getCommandAt(1)->appendResult(bytes("(42)"));
    handler.getCommandAt(1)->appendResult(bytes("(43)"));
    EXPECT_EQ(handler.getCommandResult(1), "(42)(43)");
    EXPECT_EQ(handler.getCommandResult(0), "");
    EXPECT_EQ(handler.getCommandResult(2), "");
    EXPECT_EQ(handler.getCommandResult(-1), "");
    EXPECT_EQ(handler.findCommandResult(IEC1107_CommandItem::R2, CString("2.8.0"), CString("")), "(42)(43)");
    EXPECT_EQ(handler.findCommandResult(IEC1107_CommandItem::R5, CString("2.8.0"), CString("")), "");

    // Items added after a run go out with the next one.
    delete handler.nextCommand();
    delete handler.nextCommand();
    EXPECT_FALSE(handler.hasMore());
    handler.addCommand(IEC1107_CommandItem::R2, CString("3.8.0"), CString(""), false);
    EXPECT_TRUE(handler.hasMore());
    std::unique_ptr<IEC1107_Message> third(handler.nextCommand());
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(text(handler.getCurrentItem()->getAddress()), "3.8.0");

    handler.clearCommands();
    EXPECT_EQ(handler.getCommandCount(), 0);
    EXPECT_FALSE(handler.hasMore());
}

TEST(Iec1107DataReader, BlocksOfHexText)
{
    const ByteArray data = bytes("00112233445");
    IEC1107_DataReader reader(data);
    ByteArray out;
    reader.readNext(out, 2);
    EXPECT_EQ(text(out), "0011");
    out.clear();
    reader.readNext(out, 4);
    EXPECT_EQ(text(out), "2233445");
    EXPECT_FALSE(reader.hasMore());
    out.clear();
    reader.readAgain(out, 4);
    EXPECT_EQ(text(out), "2233445");
    out.clear();
    reader.setPosition(100);
    reader.readNext(out, 4);
    EXPECT_TRUE(out.empty());
}

} // namespace
