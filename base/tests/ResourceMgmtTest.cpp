/*
 * Covers string resources: loading string-table files, looking up texts by id, formatting them,
 * and replacing "text@id" items in separated lists. A module passed explicitly answers alone;
 * failing that, a loaded library answers alone; with neither, the current resource module is asked
 * and then the program's own table. The loaded library, the two modules and the linked instance
 * are shared by all tests in the process, so the fixture sets them up before each test and resets
 * them afterwards.
 */
#include <gtest/gtest.h>

#include "base/ResourceMgmt.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A temporary folder with string-table files, and a clean resource state
// around every test.
class ResourceMgmtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the fixture's address keep the folders of test processes running side
        // by side apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("resmgmt-" + std::to_string(::getpid()) + "-" +
                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder / "en");
        m_library = write("lib.str",
                          "101 \"One hundred one\"\r\n"
                          "200 \"%s=%d\"\r\n"
                          "300 \"count %n\"\r\n");
        m_other = write("other.str", "101 \"other 101\"\r\n");
        // The setters return the module in force until now, which TearDown puts back. m_own and
        // m_language are members of the fixture, so the shared pointers must not go on naming them
        // after it is gone.
        m_previousOwn = platform::setProgramModule(&m_own);
        m_previousCurrent = platform::setResourceModule(nullptr);
        ASSERT_TRUE(m_own.parse("20005 \"Norvane\"\r\n7 \"own seven\"\r\n8 \"own eight\"\r\n"));
        ASSERT_TRUE(m_language.parse("7 \"language seven\"\r\n"));
        // A library still loaded would answer before the modules and hide them.
        ResourceMgmt::loadResourceLibrary(nullptr);
    }

    void TearDown() override
    {
        ResourceMgmt::loadResourceLibrary(nullptr);
        // The instance keeps the first path it was given, so without this a later test would still
        // get the library of this one.
        LinkedResourceMgmt::getInstance()->deleteInstance();
        platform::setResourceModule(m_previousCurrent);
        platform::setProgramModule(m_previousOwn);
        std::filesystem::remove_all(m_folder);
    }

    std::string write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path p = m_folder / name;
        // Binary mode keeps the line ends as written. The temporary stream closes at the end of
        // the statement, so the content is in the file before the path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }

    std::filesystem::path m_folder;
    std::string m_library;
    std::string m_other;
    StringTable m_own;
    StringTable m_language;
    HMODULE m_previousOwn = nullptr;
    HMODULE m_previousCurrent = nullptr;
};

} // namespace

TEST_F(ResourceMgmtTest, LoadsOnlyFromTheNamedPath)
{
    EXPECT_EQ(ResourceMgmt::getResourceLibrary(), nullptr);
    EXPECT_FALSE(ResourceMgmt::loadResourceLibrary(nullptr));
    EXPECT_FALSE(ResourceMgmt::loadResourceLibrary(""));
    EXPECT_EQ(ResourceMgmt::getResourceLibrary(), nullptr);

    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_library.c_str()));
    CString text;
    EXPECT_TRUE(ResourceMgmt::loadString(text, 101));
    EXPECT_EQ(text, "One hundred one");

    // The next call replaces the library, or leaves none when its file is
    // missing or malformed.
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_other.c_str()));
    EXPECT_TRUE(ResourceMgmt::loadString(text, 101));
    EXPECT_EQ(text, "other 101");
    EXPECT_FALSE(ResourceMgmt::loadResourceLibrary((m_folder / "missing.str").c_str()));
    EXPECT_EQ(ResourceMgmt::getResourceLibrary(), nullptr);
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_library.c_str()));
    // The text lacks its quotes, which makes the whole file malformed.
    EXPECT_FALSE(ResourceMgmt::loadResourceLibrary(write("bad.str", "101 unquoted\r\n").c_str()));
    EXPECT_EQ(ResourceMgmt::getResourceLibrary(), nullptr);
}

TEST_F(ResourceMgmtTest, LoadStringLooksInModuleThenLibraryThenCurrentThenOwn)
{
    CString text = "before";
    // A module given: only that module; a miss empties the text.
    EXPECT_TRUE(ResourceMgmt::loadString(text, 7, &m_language));
    EXPECT_EQ(text, "language seven");
    EXPECT_FALSE(ResourceMgmt::loadString(text, 8, &m_language));
    EXPECT_EQ(text, "");

    // No module, no library: the current resource module, then the own table;
    // a miss leaves the text as it was.
    EXPECT_TRUE(ResourceMgmt::loadString(text, 7));
    EXPECT_EQ(text, "own seven");
    platform::setResourceModule(&m_language);
    EXPECT_TRUE(ResourceMgmt::loadString(text, 7));
    EXPECT_EQ(text, "language seven");
    // m_language has no entry 8, so the lookup goes on to the program's own table.
    EXPECT_TRUE(ResourceMgmt::loadString(text, 8));
    EXPECT_EQ(text, "own eight");
    text = "kept";
    EXPECT_FALSE(ResourceMgmt::loadString(text, 9));
    EXPECT_EQ(text, "kept");

    // A loaded library answers alone: no fall-back to the program's texts.
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_library.c_str()));
    EXPECT_FALSE(ResourceMgmt::loadString(text, 7));
    // A miss in a loaded library empties the text, as a miss in a given module does; the miss
    // before the library was loaded kept it.
    EXPECT_EQ(text, "");
    EXPECT_TRUE(ResourceMgmt::loadString(text, 101));
    EXPECT_EQ(text, "One hundred one");
}

TEST_F(ResourceMgmtTest, WithoutAnyTableNothingIsFound)
{
    platform::setProgramModule(nullptr);
    // The program module is taken away as well, so even 20005, which m_own holds, is not found.
    StringTable empty;
    platform::setResourceModule(&empty);
    CString text = "kept";
    EXPECT_FALSE(ResourceMgmt::loadString(text, 20005));
    EXPECT_EQ(text, "kept");
}

TEST_F(ResourceMgmtTest, LongTextsAreCutToTheBuffer)
{
    const std::string longText(12000, 'x');
    StringTable table;
    ASSERT_TRUE(table.parse("1 \"" + longText + "\""));
    CString text;
    EXPECT_TRUE(ResourceMgmt::loadString(text, 1, &table));
    // The text has 12000 characters; one place of the buffer goes to the terminating zero. Cutting
    // it is not a failure, and the call still returns true.
    EXPECT_EQ(text.GetLength(), ResourceMgmt::LOAD_BUFFER_SIZE - 1);
}

TEST_F(ResourceMgmtTest, FormatString)
{
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_library.c_str()));
    CString out = "unchanged";
    EXPECT_TRUE(ResourceMgmt::formatString(out, 200, {"count", 5}));
    EXPECT_EQ(out, "count=5");
    out = "unchanged";
    EXPECT_FALSE(ResourceMgmt::formatString(out, 999, {"count", 5}));
    EXPECT_EQ(out, "unchanged");
    // Placeholders that do not match the arguments are refused.
    EXPECT_FALSE(ResourceMgmt::formatString(out, 300, {}));
    // Swapped, %s would meet a number and %d a text; the next call brings one argument for two
    // placeholders. Each is refused before out is written.
    EXPECT_FALSE(ResourceMgmt::formatString(out, 200, {5, "count"}));
    EXPECT_FALSE(ResourceMgmt::formatString(out, 200, {"count"}));
    EXPECT_EQ(out, "unchanged");
}

TEST_F(ResourceMgmtTest, LoadLibraryIntoUsesTheCallersHandle)
{
    HMODULE handle = nullptr;
    ASSERT_TRUE(ResourceMgmt::loadLibraryInto(m_library.c_str(), handle));
    ASSERT_NE(handle, nullptr);
    // The library went into the caller's handle, and the shared one stays unset.
    EXPECT_EQ(ResourceMgmt::getResourceLibrary(), nullptr);
    CString text;
    EXPECT_TRUE(ResourceMgmt::loadString(text, 101, handle));
    // Replaced, then freed by a missing path.
    ASSERT_TRUE(ResourceMgmt::loadLibraryInto(m_other.c_str(), handle));
    EXPECT_TRUE(ResourceMgmt::loadString(text, 101, handle));
    EXPECT_EQ(text, "other 101");
    EXPECT_FALSE(ResourceMgmt::loadLibraryInto("", handle));
    // The handle is null again, so the caller has nothing left to free.
    EXPECT_EQ(handle, nullptr);
}

TEST_F(ResourceMgmtTest, ResolveTextIdsAgainstAModule)
{
    StringTable module;
    ASSERT_TRUE(module.parse("101 \"Hundred one\"\r\n"));
    const struct {
        // The id after "@" may be decimal or hexadecimal: "0101" is 101 despite its leading zero,
        // and "0x65" is 6 * 16 + 5 = 101. Items without "@" stay as they are, empty ones included.
        const char* text;
        const char* result;
        // False once an item with a single "@" has an id that is malformed or not found; its text
        // before the "@" is then used. An item with two, such as "a@1@2", becomes empty and does
        // not count as a miss.
        bool allFound;
    } cases[] = {
        {"a@101|b@102", "Hundred one|b", false},
        {"plain|text", "plain|text", true},
        {"a@xyz", "a", false},
        {"a@", "a", false},
        {"a@1@2|b", "|b", true},
        {"@101", "Hundred one", true},
        {"a@0101", "Hundred one", true},
        {"a@0x65", "Hundred one", true},
        {"a@-101", "a", false},
        {"a||b@101|", "a||Hundred one|", true},
        {"", "", true},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected value, so the check fails if the call does not
        // set it.
        bool allFound = !c.allFound;
        EXPECT_EQ(ResourceMgmt::resolveTextIds(c.text, allFound, &module), c.result) << c.text;
        EXPECT_EQ(allFound, c.allFound) << c.text;
    }
}

TEST_F(ResourceMgmtTest, ResolveTextIdsWithoutAModule)
{
    // Nothing to look in: every item is cut before its "@".
    bool allFound = false;
    // Here "c@1@2" gives "c", where a lookup in a module gave an empty text. As nothing was looked
    // up, nothing counts as missing.
    EXPECT_EQ(ResourceMgmt::resolveTextIds("a@101|b@102|c@1@2", allFound), "a|b|c");
    EXPECT_TRUE(allFound);
    // The library of loadResourceLibrary serves when no module is given.
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_library.c_str()));
    EXPECT_EQ(ResourceMgmt::resolveTextIds("a@101|b@102", allFound), "One hundred one|b");
    EXPECT_FALSE(allFound);
    EXPECT_EQ(ResourceMgmt::resolveTextIdsSimple("x@101"), "One hundred one");
}

TEST_F(ResourceMgmtTest, LinkedLibraryKeepsTheFirstPath)
{
    LinkedResourceMgmt* linked = LinkedResourceMgmt::getInstance(m_library.c_str());
    ASSERT_NE(linked->getLibrary(), nullptr);
    // The second path is ignored: the same object comes back and still holds the first library, as
    // the translations below show.
    EXPECT_EQ(LinkedResourceMgmt::getInstance(m_other.c_str()), linked);
    EXPECT_EQ(LinkedResourceMgmt::getInstance(), linked);

    CString text = "Title@101|x@102";
    EXPECT_FALSE(linked->translate(text));
    EXPECT_EQ(text, "One hundred one|x");
    text = "";
    EXPECT_TRUE(linked->translate(text));
    EXPECT_EQ(text, "");

    text = "a@101,b@102,,c";
    EXPECT_FALSE(linked->translateList(text, ","));
    // The empty item between the two commas is kept, and b, whose id is unknown, falls back to its
    // own text.
    EXPECT_EQ(text, "One hundred one,b,,c");
    text = ",a@101";
    EXPECT_TRUE(linked->translateList(text, ","));
    // An empty item at the front disappears together with its separator, unlike the one in the
    // middle above.
    EXPECT_EQ(text, "One hundred one");
}

TEST_F(ResourceMgmtTest, LinkedLibraryWithoutPathUsesTheLoadedLibrary)
{
    LinkedResourceMgmt* linked = LinkedResourceMgmt::getInstance("");
    EXPECT_EQ(linked->getLibrary(), nullptr);
    CString text = "a@101";
    EXPECT_TRUE(linked->translate(text));
    EXPECT_EQ(text, "a");

    // The linked instance holds no library of its own, so it uses whichever one is loaded at the
    // time of the call. Loading one changes its answers without a new instance.
    ASSERT_TRUE(ResourceMgmt::loadResourceLibrary(m_other.c_str()));
    text = "a@101";
    EXPECT_TRUE(linked->translate(text));
    EXPECT_EQ(text, "other 101");

    // Deleted and made anew with a path, it holds that library.
    linked->deleteInstance();
    // The old pointer must not be used after deleteInstance(), so linked is assigned again.
    linked = LinkedResourceMgmt::getInstance(m_library.c_str());
    text = "a@101";
    EXPECT_TRUE(linked->translate(text));
    EXPECT_EQ(text, "One hundred one");
}

TEST_F(ResourceMgmtTest, LibraryNamedByADataFileStaysInTheLanguageFolder)
{
    const CString folder = (m_folder / "en").c_str();
    const std::string tree = write(std::string("en/Tree") + STRING_LIBRARY_EXTENSION, "1 \"tree\"\r\n");
    write(std::string("outside") + STRING_LIBRARY_EXTENSION, "1 \"outside\"\r\n");

    EXPECT_EQ(ResourceMgmt::findLibraryInFolder(folder, "Tree"), tree.c_str());
    // A slash already at the end of the folder must not change the resulting path.
    EXPECT_EQ(ResourceMgmt::findLibraryInFolder(folder + "/", "Tree"), tree.c_str());
    // "./Tree" would lead to an existing file and "../outside" to the one written above, yet both
    // are refused for their form. "Missing" is a plain name with no file behind it.
    const char* const refused[] = {
        "", "..", "../outside", "..\\outside", "./Tree", "en/Tree", "/etc/hostname", "Missing",
    };
    for (const char* name : refused)
        EXPECT_EQ(ResourceMgmt::findLibraryInFolder(folder, name), "") << name;
    // A file that exists outside the folder is not reached by an absolute name either.
    const CString outside = (m_folder / "outside").c_str();
    EXPECT_EQ(ResourceMgmt::findLibraryInFolder(folder, outside), "");
}

TEST_F(ResourceMgmtTest, InstalledLibrariesBesideTheProgram)
{
    // Reads the string tables of the application folder itself, where the other tests write their
    // own.
    const CString app = QUORLA_APP_DIR;
    HMODULE own = LoadStringLibrary(app + "/Quorla" + STRING_LIBRARY_EXTENSION);
    ASSERT_NE(own, nullptr);
    CString text;
    EXPECT_TRUE(ResourceMgmt::loadString(text, 20005, own));
    EXPECT_EQ(text, "Norvane");
    // The handle belongs to the caller, so each successful load here is paired with a free.
    FreeStringLibrary(own);

    for (const char* name : {"Quorla", "Tree", "Frondel"}) {
        const CString path = ResourceMgmt::findLibraryInFolder(app + "/en", name);
        // Ends the test at the first name without a file, since there is no path to load.
        ASSERT_FALSE(path.IsEmpty()) << name;
        HMODULE library = LoadStringLibrary(path);
        EXPECT_NE(library, nullptr) << name;
        FreeStringLibrary(library);
    }
}
