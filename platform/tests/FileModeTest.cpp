// A file that a toolkit writes by its name is made the owner's before.
#include <gtest/gtest.h>

#include "platform/FileMode.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

class FileModeTest : public ::testing::Test {
protected:
    // mkdtemp overwrites the X's in place, so the name has to be a writable array. Each test gets
    // a folder of its own, which TearDown removes with all that is in it.
    void SetUp() override
    {
        char templ[] = "/tmp/quorla-filemode-XXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_dir = templ;
    }
    void TearDown() override { fs::remove_all(m_dir); }

    static unsigned modeOf(const std::string& path)
    {
        struct stat st {};
        // The mask keeps the permission, set-id and sticky bits and drops the file type: 0100600
        // gives 0600. A failed stat gives 0, which cannot pass for 0600.
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
    static std::string bytes(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::string m_dir;
};

TEST_F(FileModeTest, APreparedFileIsTheOwnersAloneWhereverItLies)
{
    const std::string fresh = m_dir + "/fresh.pdf";
    const std::string shared = m_dir + "/shared.pdf";
    const std::string target = m_dir + "/target.pdf";
    const std::string link = m_dir + "/link.pdf";
    const std::string dangling = m_dir + "/dangling.pdf";
    const std::string later = m_dir + "/later.pdf";
    std::ofstream(shared) << "old";
    fs::permissions(shared, fs::perms(0644));
    std::ofstream(target) << "old";
    fs::permissions(target, fs::perms(0664));
    fs::create_symlink(target, link);
    // Nothing stands at later yet, so the call has to make the file at the link's far end.
    fs::create_symlink(later, dangling);

    const struct {
        const char* name;
        std::string path;
        std::string file; // where the content lies
        const char* content;
    } cases[] = {
        {"a new file", fresh, fresh, ""},
        {"one open to others", shared, shared, "old"},
        {"a link's target", link, target, "old"},
        {"a dangling link's target", dangling, later, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::prepareOwnerOnlyFile(c.path), 0) << c.name;
        EXPECT_EQ(modeOf(c.file), 0600u) << c.name;
        // The old bytes must still be there, so preparing a file may tighten its mode but not
        // empty it.
        EXPECT_EQ(bytes(c.file), c.content) << c.name;
    }
    // is_symlink looks at the link itself, so one replaced by a plain file would fail here.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dangling));

    EXPECT_EQ(platform::prepareOwnerOnlyFile(m_dir + "/missing/x.pdf"), ENOENT);
    // The mode is read first because it belongs to the system; the call must report success and
    // leave it as it was.
    const unsigned device = modeOf("/dev/null");
    EXPECT_EQ(platform::prepareOwnerOnlyFile("/dev/null"), 0);
    EXPECT_EQ(modeOf("/dev/null"), device);
}

} // namespace
