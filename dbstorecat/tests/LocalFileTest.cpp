// The local database as a file: who may read it and its journals, and what
// a damaged one does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbstorecat/tests/StoreTestSupport.h"

namespace {

namespace fs = std::filesystem;

unsigned modeOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

std::string bytesOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LocalFileTest : public StoreTest {
protected:
    // The store closed and its file damaged behind its back: random bytes
    // of the same length, or the first half only.
    void damage(bool random)
    {
        store().close();
        const std::string whole = bytesOf(store_path());
        ASSERT_GT(whole.size(), 8192u);
        std::string bytes = whole.substr(0, whole.size() / 2);
        if (random) {
            std::mt19937 gen(7);
            bytes.assign(whole.size(), '\0');
            for (char& c : bytes)
                c = static_cast<char>(gen());
        }
        std::ofstream(store_path(), std::ios::binary | std::ios::trunc) << bytes;
    }
    void storeFixtures()
    {
        for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
            auto d = makeFixture(name);
            ASSERT_TRUE(d->store(false)) << d->getErrorText().GetString();
        }
    }
    // The names the file with this ending gets when set aside in the next
    // five seconds.
    std::vector<std::string> asideNames(const std::string& ending)
    {
        std::vector<std::string> names;
        const std::time_t now = std::time(nullptr);
        for (std::time_t t = now; t < now + 5; ++t) {
            char stamp[32] = "";
            std::tm local{};
            localtime_r(&t, &local);
            std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
            names.push_back(store_path() + ".damaged-" + stamp + ending);
        }
        return names;
    }
};

TEST_F(LocalFileTest, TheFileAndItsJournalAreOwnerOnlyWhateverTheUmask)
{
    const mode_t before = ::umask(0);
    storeFixtures();
    EXPECT_EQ(modeOf(store_path()), 0600u);
    StoreErrorState error;
    ASSERT_TRUE(store().begin(error));
    EXPECT_EQ(store().prepare("UPDATE DeviceDescriptions SET DeviceDescName = DeviceDescName")->step(),
              SqlStatement::Step::Done);
    EXPECT_EQ(modeOf(store_path() + "-journal"), 0600u);
    store().rollback();

    // A file an earlier version left readable to others is narrowed.
    store().close();
    ASSERT_EQ(::chmod(store_path().c_str(), 0664), 0);
    EXPECT_TRUE(DDFilters().existsByName("Alpha"));
    EXPECT_EQ(modeOf(store_path()), 0600u);
    ::umask(before);
}

TEST_F(LocalFileTest, ADamagedFileIsNamedLeftAsItIsAndCanBeSetAsideForANewOne)
{
    for (bool random : {true, false}) {
        SCOPED_TRACE(random ? "random bytes" : "cut in half");
        storeFixtures();
        damage(random);
        const std::string damaged = bytesOf(store_path());

        // A store says so first, and names the file, as the browser does.
        auto d = makeFixture("Delta");
        EXPECT_FALSE(d->store(false));
        EXPECT_EQ(d->getErrorText(), "The database file is damaged.");
        EXPECT_NE(d->getDetailText().Find(("The database file " + store_path() + " is damaged").c_str()), -1)
            << d->getDetailText().GetString();
        std::string report;
        for (WORD i = 0; i < d->getErrorCount(); ++i)
            report += std::string(d->getErrorTextAt(i)) + "\n" + std::string(d->getDetailTextAt(i)) + "\n";
        EXPECT_NE(report.find("The database file is damaged."), std::string::npos) << report;
        EXPECT_NE(report.find("The database file " + store_path() + " is damaged"), std::string::npos) << report;
        EXPECT_EQ(bytesOf(store_path()), damaged);
        EXPECT_FALSE(DDFilters().existsByName("Alpha"));
        EXPECT_EQ(bytesOf(store_path()), damaged);
        shared()->resetError();

        StoreErrorState error;
        ASSERT_TRUE(store().moveAside(error)) << error.getText().GetString();
        EXPECT_FALSE(DDFilters().existsByName("Alpha"));
        EXPECT_TRUE(d->store(false)) << d->getErrorText().GetString();
        int aside = 0;
        for (const auto& e : fs::directory_iterator(fs::path(store_path()).parent_path())) {
            const std::string name = e.path().filename().string();
            if (name.rfind(std::string(SqliteStore::kFileName) + ".damaged-", 0) == 0) {
                ++aside;
                EXPECT_EQ(bytesOf(e.path().string()), damaged);
                EXPECT_EQ(modeOf(e.path().string()), 0600u);
                fs::remove(e.path());
            }
        }
        EXPECT_EQ(aside, 1);
        store().close();
        fs::remove(store_path());
    }
}

// A journal that cannot be set aside keeps the database in its place, with
// its journal: a new file must not meet the old one's journal.
TEST_F(LocalFileTest, ADatabaseWhoseJournalCannotBeSetAsideStaysWithIt)
{
    storeFixtures();
    store().close();
    const std::string journal = store_path() + "-journal";
    { std::ofstream(journal, std::ios::binary) << "a journal"; }
    const std::string database = bytesOf(store_path());
    // The names the journal would get in the next seconds are taken.
    for (const std::string& name : asideNames("-journal"))
        fs::create_directories(name + "/full");
    StoreErrorState error;
    EXPECT_FALSE(store().moveAside(error));
    EXPECT_NE(std::string(error.getText().GetString()).find("-journal is there already"), std::string::npos)
        << error.getText().GetString();
    EXPECT_EQ(bytesOf(store_path()), database);
    EXPECT_EQ(bytesOf(journal), "a journal");
    for (const auto& e : fs::directory_iterator(fs::path(store_path()).parent_path()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos)
            fs::remove_all(e.path());
    fs::remove(journal);
}

// Files of somebody else at the names the journal or the database would
// get are never replaced: the move is refused before anything moves.
TEST_F(LocalFileTest, SettingTheDatabaseAsideReplacesNoFileAtItsNewNames)
{
    storeFixtures();
    store().close();
    const std::string journal = store_path() + "-journal";
    { std::ofstream(journal, std::ios::binary) << "a journal"; }
    const std::string database = bytesOf(store_path());
    for (const char* ending : {"-journal", "-wal"}) {
        SCOPED_TRACE(ending);
        const std::vector<std::string> theirs = asideNames(ending);
        for (const std::string& file : theirs)
            std::ofstream(file, std::ios::binary) << "not ours";
        StoreErrorState error;
        EXPECT_FALSE(store().moveAside(error));
        EXPECT_NE(std::string(error.getText().GetString()).find("is there already"), std::string::npos)
            << error.getText().GetString();
        EXPECT_EQ(bytesOf(store_path()), database);
        EXPECT_EQ(bytesOf(journal), "a journal");
        for (const std::string& file : theirs) {
            EXPECT_EQ(bytesOf(file), "not ours") << file;
            fs::remove(file);
        }
    }
    fs::remove(journal);
}

} // namespace
