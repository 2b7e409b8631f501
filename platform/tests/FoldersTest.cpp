/*
 * Checks where the platform places its config, data, documents, temporary and machine folders, and
 * which of them it creates. Every test starts from an empty home with the deciding variables
 * unset, then adds variables, folders or a user-dirs file step by step and asks again. Since each
 * answer follows the new state without any reset between the calls, the look-ups may not keep an
 * earlier result. Environment and folder root are shared by the whole process, so the fixture has
 * to restore both.
 */
#include <gtest/gtest.h>

#include "platform/Folders.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/tests/PipeGuard.h"

namespace {

namespace fs = std::filesystem;

// Gives the permission bits without the file type, or 0 if stat fails, so a folder that was not
// made cannot match 0700.
unsigned modeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0;
}

// Runs each test with a home folder of its own and the XDG variables unset,
// and puts the caller's environment back afterwards.
class FoldersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-folders-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        dir_ = templ;
        home_ = dir_ + "/home";
        fs::create_directory(home_);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "TMPDIR"}) {
            const char* v = std::getenv(name);
            // nullopt keeps an unset variable apart from one set to an empty text. The value is
            // copied because the pointer from getenv may not outlive the unsetenv that follows.
            saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
            ::unsetenv(name);
        }
        ::setenv("HOME", home_.c_str(), 1);
        // An empty root turns the override off, so that the variables and the home folder decide.
        platform::setFolderRootForTesting("");
    }
    void TearDown() override
    {
        // A variable that was unset before is unset again, not set to an empty text.
        for (const auto& [name, v] : saved_) {
            if (v)
                ::setenv(name.c_str(), v->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        platform::setFolderRootForTesting("");
        fs::remove_all(dir_);
    }
    std::string dir_;
    std::string home_;
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(FoldersTest, UserFoldersFollowTheXdgVariablesAndAreMadePrivate)
{
    EXPECT_EQ(platform::userConfigFolder(), home_ + "/.config/quorla");
    EXPECT_EQ(platform::userDataFolder(), home_ + "/.local/share/quorla");
    EXPECT_EQ(modeOf(home_ + "/.config/quorla"), 0700u);
    // The level above the data folder was missing too, and is made with the same private mode.
    EXPECT_EQ(modeOf(home_ + "/.local/share"), 0700u);

    ::setenv("XDG_CONFIG_HOME", (dir_ + "/cfg/").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (dir_ + "/share").c_str(), 1);
    // The slash at the end of the variable's value must not be doubled in the result.
    EXPECT_EQ(platform::userConfigFolder(), dir_ + "/cfg/quorla");
    EXPECT_EQ(platform::userDataFolder(), dir_ + "/share/quorla");
    EXPECT_EQ(modeOf(dir_ + "/share/quorla"), 0700u);

    // Relative values are ignored, as the conventions ask.
    ::setenv("XDG_CONFIG_HOME", "relative/cfg", 1);
    EXPECT_EQ(platform::userConfigFolder(), home_ + "/.config/quorla");
}

TEST_F(FoldersTest, DocumentsComeFromUserDirsThenTheDocumentsFolderThenHome)
{
    // Neither a user-dirs file nor a Documents folder exists yet, so the home folder itself is the
    // answer.
    EXPECT_EQ(platform::userDocumentsFolder(), home_);
    fs::create_directory(home_ + "/Documents");
    EXPECT_EQ(platform::userDocumentsFolder(), home_ + "/Documents");

    fs::create_directories(home_ + "/.config");
    {
        std::ofstream out(home_ + "/.config/user-dirs.dirs");
        // The reader has to pass over the comment and the desktop entry, then put the home folder
        // in for $HOME.
        out << "# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    }
    EXPECT_EQ(platform::userDocumentsFolder(), home_ + "/Papers");
    // Nobody made Papers beforehand: the look-up did.
    EXPECT_TRUE(fs::is_directory(home_ + "/Papers"));

    {
        std::ofstream out(home_ + "/.config/user-dirs.dirs");
        out << "XDG_DOCUMENTS_DIR=\"" << dir_ << "/elsewhere\"\n";
    }
    EXPECT_EQ(platform::userDocumentsFolder(), dir_ + "/elsewhere");

    // A named pipe or a device in its place is passed over at once.
    fs::remove(home_ + "/.config/user-dirs.dirs");
    ASSERT_EQ(::mkfifo((home_ + "/.config/user-dirs.dirs").c_str(), 0600), 0);
    {
        PipeGuard guard(home_ + "/.config/user-dirs.dirs");
        // With no readable entry the answer falls back to the Documents folder made above.
        EXPECT_EQ(platform::userDocumentsFolder(), home_ + "/Documents");
        EXPECT_FALSE(guard.stop()) << "the folder's look-up waited for a writer";
    }
    fs::remove(home_ + "/.config/user-dirs.dirs");
    // A device without an end: reading it to the last byte would never return.
    fs::create_symlink("/dev/zero", home_ + "/.config/user-dirs.dirs");
    EXPECT_EQ(platform::userDocumentsFolder(), home_ + "/Documents");
}

TEST_F(FoldersTest, TemporaryFolderIsTmpdirOrTmp)
{
    EXPECT_EQ(platform::tempFolder(), "/tmp");
    ::setenv("TMPDIR", (dir_ + "/t").c_str(), 1);
    EXPECT_EQ(platform::tempFolder(), dir_ + "/t");
    // The folder named by TMPDIR did not exist; asking for it made it.
    EXPECT_TRUE(fs::is_directory(dir_ + "/t"));
    EXPECT_EQ(platform::machineConfigFolder(), "/etc/xdg/quorla");
}

TEST_F(FoldersTest, TheTestRootTakesEveryFolderAndTheMachineFolderIsNotMade)
{
    const std::string root = dir_ + "/root";
    platform::setFolderRootForTesting(root);
    EXPECT_EQ(platform::userConfigFolder(), root + "/config");
    EXPECT_EQ(platform::userDataFolder(), root + "/data");
    EXPECT_EQ(platform::userDocumentsFolder(), root + "/documents");
    EXPECT_EQ(platform::tempFolder(), root + "/tmp");
    EXPECT_EQ(platform::machineConfigFolder(), root + "/machine");
    EXPECT_EQ(modeOf(root + "/config"), 0700u);
    EXPECT_FALSE(fs::exists(root + "/machine"));
    // With a root set, nothing may be created in the home folder.
    EXPECT_FALSE(fs::exists(home_ + "/.config"));
}

TEST_F(FoldersTest, AFileInTheWayMeansNoFolder)
{
    fs::create_directories(home_ + "/.config");
    std::ofstream(home_ + "/.config/quorla") << "not a folder";
    // An empty path is how a folder that cannot be made is reported.
    EXPECT_EQ(platform::userConfigFolder(), "");
    EXPECT_FALSE(platform::makeFolders(home_ + "/.config/quorla/below"));
}

} // namespace
