/*
 * Checks what the running program can tell about itself: its path, its version block, and the
 * folders and temporary files it may use. The path is the starting point, as a version block is
 * loaded by path and is filled only if that path leads to the running program. Queries on a block
 * report failure by false and leave the caller's value alone, whereas a failed temporary file
 * clears it. The folder tests move every folder below a root of their own.
 */
#include <gtest/gtest.h>

#include "platform/Module.h"

#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <set>
#include <string>

#include "platform/Folders.h"
#include "platform/LastError.h"

namespace {

TEST(Module, PathFolderAndTitleOfTheRunningProgram)
{
    const CString path = platform::modulePath();
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path[0], '/');
    EXPECT_EQ(::access(path.GetString(), X_OK), 0);

    const CString folder = platform::moduleFolder();
    ASSERT_FALSE(folder.IsEmpty());
    EXPECT_EQ(folder.Right(1), "/");
    // Folder and title split the path without loss: /a/b/prog gives /a/b/ and prog, and joining
    // them gives the path again.
    EXPECT_EQ(path.Left(folder.GetLength()), folder);
    EXPECT_EQ(folder + platform::moduleTitle(), path); // the test program has no extension
    EXPECT_EQ(platform::moduleTitle().Find('/'), -1);
}

TEST(Module, ProgramVersionBlock)
{
    const platform::VersionBlock b = platform::VersionBlock::load(platform::modulePath());
    ASSERT_FALSE(b.isEmpty());

    const auto v = b.fileVersion();
    EXPECT_GE(v[0], 1u);
    // The program's version has three parts, so the fourth number of the block stays 0.
    EXPECT_EQ(v[3], 0u);
    EXPECT_EQ(b.productVersion(), v);
    const platform::ProgramVersion pv = platform::programVersion();
    EXPECT_EQ(pv.major, v[0]);
    EXPECT_EQ(pv.minor, v[1]);
    EXPECT_EQ(pv.patch, v[2]);

    CString expectedVersion;
    // The version texts must agree with the numbers: 1, 2, 3 and 0 read as 1.2.3.0.
    expectedVersion.Format("%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
    // The rows show how keys are matched. Either kind of slash and any letter case will do, but
    // the language block must be named and be the right one. An entry the block lacks, or an empty
    // key, is not found.
    struct Case {
        const char* key;
        const char* want; // null: absent
    } cases[] = {
        {"\\StringFileInfo\\040904b0\\CompanyName", "Norvane"},
        {"\\StringFileInfo\\040904b0\\ProductName", "Quorla"},
        {"\\StringFileInfo\\040904b0\\InternalName", "Quorla"},
        {"\\StringFileInfo\\040904b0\\FileVersion", expectedVersion.GetString()},
        {"\\StringFileInfo\\040904b0\\ProductVersion", expectedVersion.GetString()},
        {"/stringfileinfo/040904B0/productname", "Quorla"},
        {"\\StringFileInfo\\040904b0\\LegalCopyright", nullptr},
        {"\\StringFileInfo\\040704b0\\ProductName", nullptr},
        {"\\StringFileInfo\\ProductName", nullptr},
        {"\\VarFileInfo\\Translation", nullptr},
        {"", nullptr},
    };
    for (const auto& c : cases) {
        CString value("unchanged");
        EXPECT_EQ(b.queryString(c.key, value), c.want != nullptr) << c.key;
        // A key that is not found must leave the value as it was, so a caller can set a default
        // beforehand.
        EXPECT_EQ(value, c.want ? c.want : "unchanged") << c.key;
    }

    // The build's date, as the documents record it.
    CString built;
    ASSERT_TRUE(b.queryString("\\StringFileInfo\\040904b0\\SpecialBuild", built));
    // Two digits, two digits and four digits with dots between, such as 05.11.2024. Only the form
    // is checked, as the date changes with the build.
    EXPECT_TRUE(std::regex_match(built.str(), std::regex(R"(\d\d\.\d\d\.\d{4})"))) << built.str();

    WORD language = 0, codePage = 0;
    ASSERT_TRUE(b.queryTranslation(language, codePage));
    // The two numbers written one after the other as hex are the 040904b0 used in the keys above.
    EXPECT_EQ(language, 0x0409);
    EXPECT_EQ(codePage, 0x04B0);
}

TEST(Module, OnlyTheRunningProgramCarriesAVersionBlock)
{
    // A program that exists but is not this one, a missing file and an empty path all give an
    // empty block, not an error.
    EXPECT_TRUE(platform::VersionBlock::load("/bin/sh").isEmpty());
    EXPECT_TRUE(platform::VersionBlock::load("/no/such/file").isEmpty());
    EXPECT_TRUE(platform::VersionBlock::load("").isEmpty());

    // The same file under another name is still the program.
    char dir[] = "/tmp/module-test-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string link = std::string(dir) + "/alias";
    ASSERT_EQ(::symlink(platform::modulePath().GetString(), link.c_str()), 0);
    // The block is found through the link, so the file decides and not the text of its path.
    EXPECT_FALSE(platform::VersionBlock::load(CString(link)).isEmpty());
    ::unlink(link.c_str());
    ::rmdir(dir);

    // A block that was never loaded can still be queried: texts and translation fail, and the
    // version numbers are 0.
    platform::VersionBlock empty;
    CString value("unchanged");
    WORD l = 1, c = 2;
    EXPECT_FALSE(empty.queryString("\\StringFileInfo\\040904b0\\ProductName", value));
    EXPECT_FALSE(empty.queryTranslation(l, c));
    EXPECT_EQ(value, "unchanged");
    EXPECT_EQ(empty.fileVersion()[0], 0u);
}

// Gives each test a folder root of its own. The root is a setting of the whole process, so it is
// reset before the folder behind it is removed.
class ModuleFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        char tmpl[] = "/tmp/module-folders-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        platform::setFolderRootForTesting(m_root);
    }
    void TearDown() override
    {
        platform::setFolderRootForTesting("");
        std::string cmd = "rm -rf '" + m_root + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
    }
    std::string m_root;
};

TEST_F(ModuleFolders, SpecialFoldersEndWithASlash)
{
    using platform::SpecialFolder;
    // shellName is null where a folder has no shell name; that row skips the second look-up.
    struct Case {
        SpecialFolder folder;
        const char* shellName;
        const char* leaf;
    } cases[] = {
        {SpecialFolder::UserConfig, "AppData", "config"},
        {SpecialFolder::UserData, "Local AppData", "data"},
        {SpecialFolder::UserDocuments, "personal", "documents"},
        {SpecialFolder::MachineConfig, "Common AppData", "machine"},
        {SpecialFolder::Temp, nullptr, "tmp"},
    };
    for (const auto& c : cases) {
        const CString want = CString(m_root + "/" + c.leaf + "/");
        // Both ways of asking, by the enum and by the shell name, must give the same path with its
        // slash at the end.
        EXPECT_EQ(platform::specialFolderPath(c.folder), want) << c.leaf;
        if (c.shellName) {
            EXPECT_EQ(platform::shellFolderPath(c.shellName), want) << c.shellName;
        }
    }
    // An unknown or empty name gives an empty path, not a folder chosen in its place.
    EXPECT_EQ(platform::shellFolderPath("Favorites"), "");
    EXPECT_EQ(platform::shellFolderPath(""), "");
}

TEST_F(ModuleFolders, TempFilesAreNewPrivateAndUnguessable)
{
    std::set<std::string> names;
    for (int i = 0; i < 20; ++i) {
        CString path;
        // An empty folder argument means the temporary folder, here the one below the test root.
        ASSERT_TRUE(platform::createTempFile("", "~", path));
        // The 6 counts the characters of /tmp/~ after the root; what follows them differs from
        // call to call.
        EXPECT_EQ(path.Left(static_cast<int>(m_root.size()) + 6), CString(m_root + "/tmp/~"));
        EXPECT_EQ(path.Right(4), ".tmp");
        struct stat st {};
        ASSERT_EQ(::stat(path.GetString(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // The call creates the file as well as naming it, so it exists at once, empty and open to
        // its owner alone.
        EXPECT_EQ(st.st_size, 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        names.insert(path.str());
    }
    // A set drops duplicates, so 20 entries mean that no name came twice.
    EXPECT_EQ(names.size(), 20u);

    // A folder of the caller's choice; a slash in the prefix cannot leave it.
    CString path;
    const std::string own = m_root + "/own";
    ASSERT_EQ(::mkdir(own.c_str(), 0700), 0);
    ASSERT_TRUE(platform::createTempFile(CString(own), "../x", path));
    // The slash of ../x becomes an underscore, so the name starts with .._x and stays in the
    // folder. The 5 counts /.._x.
    EXPECT_EQ(path.Left(static_cast<int>(own.size()) + 5), CString(own + "/.._x"));

    // Filled beforehand to show that a failed call empties the path, so an old name cannot be
    // taken for a new file.
    path = "stale";
    EXPECT_FALSE(platform::createTempFile(CString(m_root + "/missing"), "~", path));
    EXPECT_EQ(path, "");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

} // namespace
