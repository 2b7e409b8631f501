/*
 * Checks a wrapper that holds one registry key at a time: create or open obtains the key, and the
 * value calls then act on it. Each test runs with the platform's folder root moved to a new
 * temporary directory, which is removed afterwards. Much of what is tested is what a failed call
 * leaves unchanged: the held key, its path and the caller's number.
 */
#include <gtest/gtest.h>

#include "base/CRegistryEdit.h"

#include <filesystem>
#include <stdlib.h>
#include <string>

#include "platform/Folders.h"

namespace {

class RegistryEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-regedit-XXXXXX";
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable array
        // and not a string literal.
        ASSERT_NE(::mkdtemp(templ), nullptr);
        root_ = templ;
        platform::setFolderRootForTesting(root_);
    }
    void TearDown() override
    {
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(root_);
    }
    std::string root_;
};

TEST_F(RegistryEditTest, AFailedOpenKeepsTheKeyHeldSoFar)
{
    CRegistryEdit edit;
    DWORD disposition = 0;
    ASSERT_EQ(edit.create(HKEY_CURRENT_USER, "Software\\T\\A", nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(edit.getPath(), ""); // create leaves the path alone
    ASSERT_EQ(edit.writeDword("N", 7), ERROR_SUCCESS);

    ASSERT_EQ(edit.open(HKEY_CURRENT_USER, "Software\\T\\A", KEY_READ), ERROR_SUCCESS);
    EXPECT_EQ(edit.getPath(), "Software\\T\\A");
    EXPECT_EQ(edit.open(HKEY_CURRENT_USER, "Software\\T\\Missing", KEY_READ), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(edit.getPath(), "Software\\T\\A");
    DWORD n = 0;
    // Read through the key that was opened before the failed call.
    EXPECT_EQ(edit.readDword("N", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 7u);

    // The key exists since the first create, so this call opens it and disposition says so.
    ASSERT_EQ(edit.create(HKEY_CURRENT_USER, "Software\\T\\A", nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                          &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
}

TEST_F(RegistryEditTest, ValuesOfTheHeldKey)
{
    CRegistryEdit edit;
    ASSERT_EQ(edit.create(HKEY_CURRENT_USER, "Software\\T", nullptr, 0, KEY_ALL_ACCESS, nullptr, nullptr),
              ERROR_SUCCESS);

    // An empty text is stored with its terminating zero.
    ASSERT_EQ(edit.writeString("Empty", ""), ERROR_SUCCESS);
    BYTE buf[16];
    DWORD size = sizeof buf;
    ASSERT_EQ(edit.readString("Empty", buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(buf[0], 0);

    ASSERT_EQ(edit.writeString("Text", "abc"), ERROR_SUCCESS);
    // size is the room in the buffer on the way in and the length of the value on the way out, so
    // it must be set again before the next read.
    size = sizeof buf;
    ASSERT_EQ(edit.readString("Text", buf, &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(buf), "abc");
    // Room for 2 bytes where the value needs 4: the read fails, and size reports the length
    // required.
    size = 2;
    EXPECT_EQ(edit.readString("Text", buf, &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 4u);

    DWORD n = 0xDEADBEEF;
    EXPECT_EQ(edit.readDword("Missing", n), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(n, 0xDEADBEEFu);

    // Any value of at most 4 bytes is a number, whatever its type; a shorter
    // one is zero-extended, a longer one leaves the number alone.
    const BYTE two[] = {0x34, 0x12};
    ASSERT_EQ(RegSetValueEx(edit.getKey(), "Two", 0, REG_BINARY, two, sizeof two), ERROR_SUCCESS);
    EXPECT_EQ(edit.readDword("Two", n), ERROR_SUCCESS);
    // The low byte comes first, so the bytes 34 12 give 0x1234 with the upper half zero.
    EXPECT_EQ(n, 0x1234u);
    EXPECT_EQ(edit.readDword("Text", n), ERROR_SUCCESS); // "abc\0"
    EXPECT_EQ(n, 0x00636261u);
    ASSERT_EQ(edit.writeString("Long", "abcdefgh"), ERROR_SUCCESS);
    // The eight letters and their terminating zero make 9 bytes, too many for a number.
    n = 5;
    EXPECT_EQ(edit.readDword("Long", n), ERROR_MORE_DATA);
    EXPECT_EQ(n, 5u);
}

TEST_F(RegistryEditTest, WithoutAKeyEveryValueOperationFails)
{
    CRegistryEdit edit;
    DWORD n = 3;
    EXPECT_NE(edit.readDword("N", n), ERROR_SUCCESS);
    EXPECT_EQ(n, 3u);
    EXPECT_NE(edit.writeDword("N", 1), ERROR_SUCCESS);
    // Closing without a held key counts as success.
    EXPECT_EQ(edit.close(), ERROR_SUCCESS);
}

} // namespace
