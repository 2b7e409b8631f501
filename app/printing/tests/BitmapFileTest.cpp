/*
 * Checks that the bitmap reader accepts well-formed pictures and refuses data that claims more
 * than it holds. The helpers assemble files byte by byte, so a case can falsify a single field.
 * The last test goes through real paths to show that loading does not hang on things that are not
 * ordinary files.
 */
#include <gtest/gtest.h>

#include "app/printing/BitmapFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/tests/PipeGuard.h"

using namespace printing;

namespace {

// Low byte first, the byte order of bitmap files; put32 builds on it and writes the low half
// first.
void put16(std::vector<std::uint8_t>& v, unsigned x)
{
    v.push_back(static_cast<std::uint8_t>(x));
    v.push_back(static_cast<std::uint8_t>(x >> 8));
}
void put32(std::vector<std::uint8_t>& v, std::uint32_t x)
{
    put16(v, x & 0xFFFF);
    put16(v, x >> 16);
}

// A core header of 3 x 2 pixels at 4 bits, a white entry 1, inside a file
// header.
std::vector<std::uint8_t> coreFile()
{
    std::vector<std::uint8_t> body;
    put32(body, 12);
    put16(body, 3);
    put16(body, 2);
    put16(body, 1);
    put16(body, 4);
    // Each core palette entry has three bytes. Entry 1 is white, the others are a grey equal to
    // their index.
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c)
            body.push_back(i == 1 ? 255 : static_cast<std::uint8_t>(i));
    // Taken before the pixels are appended, so it points at them: 14 + 12 header bytes + 48
    // palette bytes = 74.
    const std::size_t bitsAt = 14 + body.size();
    // Three pixels of 4 bits take 12 bits, padded to 4 bytes a row. The high half of a byte is the
    // left pixel, so 0x10 makes pixel 0 white and 0x01 makes pixel 1 white.
    for (std::uint8_t b : {0x10, 0x00, 0, 0, 0x01, 0x00, 0, 0})
        body.push_back(b);
    std::vector<std::uint8_t> file = {'B', 'M'};
    put32(file, static_cast<std::uint32_t>(14 + body.size()));
    put32(file, 0);
    put32(file, static_cast<std::uint32_t>(bitsAt));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A bare information header (no file header) of width x height at 24 bits.
std::vector<std::uint8_t> bareInfo(std::int32_t width, std::int32_t height, std::uint32_t colours, std::size_t bits)
{
    std::vector<std::uint8_t> v;
    put32(v, 40);
    put32(v, static_cast<std::uint32_t>(width));
    put32(v, static_cast<std::uint32_t>(height));
    put16(v, 1);
    put16(v, 24);
    // The fifth of these six fields is the number of colours used; the rest stay 0.
    for (std::uint32_t x : {0u, 0u, 0u, 0u, colours, 0u})
        put32(v, x);
    v.resize(v.size() + bits, 0x80);
    return v;
}

} // namespace

TEST(BitmapFile, CoreHeaderGetsSixteenWidenedEntries)
{
    const auto file = coreFile();
    BitmapBlock block;
    ASSERT_TRUE(parseBitmap(file.data(), file.size(), block));
    EXPECT_TRUE(block.header.core);
    EXPECT_EQ(block.paletteEntries(), 16);
    // 16 entries widened from three to four bytes each. Entry 1 starts at byte 4 and its added
    // byte is byte 7.
    ASSERT_EQ(block.palette.size(), 64u);
    EXPECT_EQ(block.palette[4], 255);
    EXPECT_EQ(block.palette[7], 0) << "the widened fourth byte";
    EXPECT_EQ(block.bits.size(), 8u);
    const ui::Image image = block.toImage();
    ASSERT_EQ(image.size(), (ui::Size{3, 2}));
    // Rows are stored bottom first: the white pixel of the last row is on top.
    EXPECT_EQ(image.pixel(1, 0), (ui::Color{255, 255, 255, 255}));
    EXPECT_EQ(image.pixel(0, 1), (ui::Color{255, 255, 255, 255}));
    EXPECT_EQ(image.pixel(0, 0), (ui::Color{0, 0, 0, 255}));
}

TEST(BitmapFile, RefusesWhatTheFileDoesNotHold)
{
    // Two pixels of 3 bytes are padded from 6 to 8 bytes a row, so two rows need exactly 16; the
    // first case below gives 15.
    const auto good = bareInfo(2, 2, 0, 16);
    BitmapBlock block;
    EXPECT_TRUE(parseBitmap(good.data(), good.size(), block)) << "no file header still loads";

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"bits beyond the file", bareInfo(2, 2, 0, 15)},
        {"a huge picture in a small file", bareInfo(30000, 30000, 0, 16)},
        {"negative width", bareInfo(-2, 2, 0, 16)},
        {"more than 256 colours", bareInfo(2, 2, 257, 16)},
        {"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)},
        {"empty", {}},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parseBitmap(c.bytes.data(), c.bytes.size(), block)) << c.what;
        // The block still held the good picture before the first case, so this also shows that a
        // refusal empties it.
        EXPECT_TRUE(block.bits.empty()) << c.what;
    }
    auto header64 = good;
    header64[0] = 64;
    EXPECT_FALSE(parseBitmap(header64.data(), header64.size(), block)) << "another header size";
    auto lying = coreFile();
    // Byte 10 is the low byte of the offset: 74 becomes 240, while the file has 82 bytes.
    lying[10] = 0xF0; // bits offset beyond the end
    EXPECT_FALSE(parseBitmap(lying.data(), lying.size(), block));
    EXPECT_FALSE(loadBitmapFile("/nonexistent/file.bmp", block));
}

// The file a picture is read from: read whole from an ordinary file, and
// refused at once when it is a named pipe, a folder or a device.
TEST(BitmapFile, IsReadFromAnOrdinaryFileOnly)
{
    // mkdtemp writes the final name into this array, so it cannot be a string literal.
    char folder[] = "/tmp/quorla-bitmap-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string dir = folder;
    const auto file = coreFile();
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // it is loaded.
    std::ofstream(dir + "/logo.bmp", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                            static_cast<std::streamsize>(file.size()));
    BitmapBlock block;
    ASSERT_TRUE(loadBitmapFile(dir + "/logo.bmp", block));
    EXPECT_EQ(block.bits.size(), 8u);

    ASSERT_EQ(::mkfifo((dir + "/pipe.bmp").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "/folder.bmp");
    for (const std::string& path : {dir + "/pipe.bmp", dir + "/folder.bmp", std::string("/dev/zero")}) {
        // Opening a pipe for reading normally waits for a writer, and /dev/zero never ends. The
        // guard is set before the load so that such a wait shows up as a failed check.
        PipeGuard guard(path);
        EXPECT_FALSE(loadBitmapFile(path, block)) << path;
        EXPECT_FALSE(guard.stop()) << path << " was waited for";
        EXPECT_TRUE(block.bits.empty()) << path;
    }
    std::filesystem::remove_all(dir);
}
