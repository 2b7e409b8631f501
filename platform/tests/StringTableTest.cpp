/*
 * Checks the parser for string tables, in which each line holds a number and a quoted text, and
 * the functions that load, copy and look up such texts. Most tests parse a literal and compare
 * entries through textOf(), or compare the exact error message with its line number. File tests
 * write into a TempFolder that is removed afterwards. The last two tests exchange the program's
 * and the current resource module, which are shared by the whole process, and put the former ones
 * back.
 */
#include <gtest/gtest.h>

#include "platform/StringTable.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/tests/PipeGuard.h"

namespace {

// Gives a visible marker for an absent id, so a check fails with a readable text instead of going
// through a null pointer.
CString textOf(const StringTable& table, UINT id)
{
    const CString* t = table.find(id);
    return t ? *t : CString("<missing>");
}

// A folder of its own for one test, removed with all its content when the object goes. The name
// joins the process id and the object's address, so neither parallel runs nor two live objects
// share one.
class TempFolder {
public:
    TempFolder()
        : m_path(std::filesystem::temp_directory_path() / ("strtab-" + std::to_string(::getpid()) + "-" +
                                              std::to_string(reinterpret_cast<std::uintptr_t>(this))))
    {
        std::filesystem::create_directories(m_path);
    }
    ~TempFolder() { std::filesystem::remove_all(m_path); }
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::filesystem::path p = m_path / name;
        // Binary mode keeps "\r\n" as written. The stream is a temporary, so the file is flushed
        // and closed before its path is returned.
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }
    std::string path() const { return m_path.string(); }

private:
    std::filesystem::path m_path;
};

} // namespace

TEST(StringTable, ParsesEntriesCommentsAndBothLineEnds)
{
    StringTable table;
    CString error;
    // Covers a comment line, an empty line, blanks before the id, a tab between id and text, and a
    // last line without a line end. Only the 3 real entries count.
    ASSERT_TRUE(table.parse("// header\r\n"
                            "\r\n"
                            "20005 \"Norvane\"\r\n"
                            "   7 \t \"seven\"   // trailing comment\n"
                            "65535 \"last\"",
                            &error))
        << error.GetString();
    EXPECT_TRUE(error.IsEmpty());
    EXPECT_EQ(table.size(), 3u);
    EXPECT_EQ(textOf(table, 20005), "Norvane");
    EXPECT_EQ(textOf(table, 7), "seven");
    EXPECT_EQ(textOf(table, 65535), "last");
    EXPECT_EQ(table.find(8), nullptr);
}

TEST(StringTable, KeepsWindows1252BytesAndInnerBlanks)
{
    StringTable table;
    // 0xE4 and 0xB0 must come out as the same single bytes, not converted to UTF-8. The literal is
    // split after \xB0 because C is a hex digit and would be read as part of the escape.
    ASSERT_TRUE(table.parse("1 \"Z\xE4hler  \xB0""C \"\r\n"));
    EXPECT_EQ(textOf(table, 1), "Z\xE4hler  \xB0""C ");
}

TEST(StringTable, Escapes)
{
    // The raw literals show the source as it stands in a file. In "\\n" the first backslash
    // escapes the second, so the result is a backslash and an n, not a line feed. A tab may also
    // stand in the text unescaped.
    const struct {
        const char* source;
        const char* text;
    } cases[] = {
        {R"(1 "a\nb")", "a\nb"},
        {R"(1 "\ttab")", "\ttab"},
        {R"(1 "cr\r")", "cr\r"},
        {R"(1 "say \"hi\"")", "say \"hi\""},
        {R"(1 "back\\slash")", "back\\slash"},
        {R"(1 "\\n")", "\\n"},
        {"1 \"raw\ttab\"", "raw\ttab"},
    };
    for (const auto& c : cases) {
        StringTable table;
        CString error;
        ASSERT_TRUE(table.parse(c.source, &error)) << c.source << ": " << error.GetString();
        EXPECT_EQ(textOf(table, 1), c.text) << c.source;
    }
}

TEST(StringTable, MalformedInputNamesTheLineAndLeavesTheTableEmpty)
{
    // Ids run from 1 to 65535, so 0 and 65536 both fail. The 20-digit id exceeds 64 bits and must
    // still be out of range rather than wrap to some valid number. A minus sign or a byte order
    // mark is no digit, so no id is found there at all. A duplicate names both lines.
    const struct {
        const char* source;
        const char* error;
    } cases[] = {
        {"x \"a\"", "line 1: expected a string id"},
        {"1 \"a\"\n-1 \"a\"", "line 2: expected a string id"},
        {"0 \"zero\"", "line 1: string id out of range"},
        {"65536 \"a\"", "line 1: string id out of range"},
        {"99999999999999999999 \"a\"", "line 1: string id out of range"},
        {"12\"a\"", "line 1: expected a blank after the string id"},
        {"12", "line 1: expected a blank after the string id"},
        {"12 a", "line 1: expected a quoted text"},
        {"\n\n12 \"open", "line 3: text not closed"},
        {"12 \"ends in backslash\\", "line 1: text not closed"},
        {"12 \"a\\qb\"", "line 1: unknown escape"},
        {"12 \"\"", "line 1: empty text"},
        {"12 \"a\" b", "line 1: unexpected characters after the text"},
        {"12 \"a\"\"b\"", "line 1: unexpected characters after the text"},
        {"12 \"a\rb\"", "line 1: control character in text"},
        {"1 \"a\"\n2 \"b\"\n1 \"c\"", "line 3: duplicate string id 1 (first on line 1)"},
        {"\xEF\xBB\xBF" "1 \"bom\"", "line 1: expected a string id"},
    };
    for (const auto& c : cases) {
        StringTable table;
        // Fills the table first, so that the size of 0 below proves a failed parse also drops the
        // earlier entries.
        ASSERT_TRUE(table.parse("500 \"left over\""));
        CString error;
        EXPECT_FALSE(table.parse(c.source, &error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
        EXPECT_EQ(table.size(), 0u) << c.source;
    }
}

TEST(StringTable, EmbeddedZeroIsRejected)
{
    StringTable table;
    CString error;
    // The length of 8 is given because a view made from the bare literal would end at the zero
    // byte, and the parser would see an unclosed text instead.
    EXPECT_FALSE(table.parse(std::string_view("12 \"a\0b\"", 8), &error));
    EXPECT_EQ(error, "line 1: control character in text");
}

TEST(StringTable, LoadStringCopiesCutsAndReportsMissing)
{
    StringTable table;
    ASSERT_TRUE(table.parse("1 \"abcdef\""));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // A buffer of 4 takes 3 characters and the closing zero. The result counts the characters
    // copied, without that zero.
    EXPECT_EQ(LoadString(&table, 1, buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "abc");
    char big[16];
    EXPECT_EQ(LoadString(&table, 1, big, sizeof big), 6);
    EXPECT_STREQ(big, "abcdef");
    // A missing id returns 0 and also empties the buffer, so the text of the previous call does
    // not linger.
    EXPECT_EQ(LoadString(&table, 2, big, sizeof big), 0);
    EXPECT_STREQ(big, "");
    EXPECT_EQ(LoadString(nullptr, 1, big, sizeof big), 0);
    EXPECT_EQ(LoadString(&table, 1, big, 0), 0);
    EXPECT_EQ(LoadString(&table, 1, nullptr, 10), 0);
}

TEST(StringTable, LoadsLibraryFilesAndReportsWhyNot)
{
    TempFolder folder;
    CString error;
    // A module loaded this way belongs to the caller, who hands it back with FreeStringLibrary().
    HMODULE module = LoadStringLibrary(folder.write("good.str", "3 \"three\"\r\n").c_str(), &error);
    ASSERT_NE(module, nullptr) << error.GetString();
    EXPECT_EQ(textOf(*module, 3), "three");
    FreeStringLibrary(module);

    const std::string bad = folder.write("bad.str", "3 \"three\"\r\n4 three\r\n");
    // The parser's message gets the path in front, so the user learns the file as well as the
    // line.
    EXPECT_EQ(LoadStringLibrary(bad.c_str(), &error), nullptr);
    EXPECT_EQ(error, CString(bad) + ": line 2: expected a quoted text");

    const std::string missing = folder.path() + "/missing.str";
    EXPECT_EQ(LoadStringLibrary(missing.c_str(), &error), nullptr);
    EXPECT_EQ(error, CString(missing + " does not exist."));
    EXPECT_EQ(LoadStringLibrary("", &error), nullptr);
    // The error argument may be left out.
    EXPECT_EQ(LoadStringLibrary(nullptr), nullptr);
    // A folder or a named pipe is no library: refused at once.
    EXPECT_EQ(LoadStringLibrary(folder.path().c_str(), &error), nullptr);
    EXPECT_EQ(error, CString(folder.path() + " is a folder."));
    const std::string pipe = folder.path() + "/pipe.str";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe for reading normally blocks until a writer comes, so the guard is there
    // to show whether the load got stuck.
    PipeGuard guard(pipe);
    EXPECT_EQ(LoadStringLibrary(pipe.c_str(), &error), nullptr);
    EXPECT_FALSE(guard.stop()) << "the load waited for a writer";
    EXPECT_EQ(error, CString(pipe + " cannot be read: it is a named pipe, not a file."));
}

TEST(StringTable, ShippedSourcesParse)
{
    const char* const sources[] = {"quorla", "tree", "frondel"};
    for (const char* name : sources) {
        // Reads the files from the source tree through a path set by the build, so an edit that
        // breaks one of them fails here.
        const std::string path = std::string(QUORLA_SOURCE_DIR) + "/resources/" + name + "/strings.txt";
        StringTable table;
        CString error;
        EXPECT_TRUE(table.load(path.c_str(), &error)) << error.GetString();
    }
    StringTable program;
    ASSERT_TRUE(program.load((std::string(QUORLA_SOURCE_DIR) + "/resources/quorla/strings.txt").c_str()));
    EXPECT_EQ(textOf(program, 20005), "Norvane");
    EXPECT_EQ(textOf(program, 3701), "*Lower layer error");
    // Shows that escaped line feeds and a blank at the end survive in a real file.
    EXPECT_EQ(textOf(program, 10727), "Fatal error:\n\nClass description not found ");
}

TEST(StringTable, BareLibraryNames)
{
    // A bare name has no slash of either kind, no drive colon and no control character, and does
    // not end in a dot. A dot inside, as in "tree.res", is allowed.
    const struct {
        const char* name;
        bool bare;
    } cases[] = {
        {"Tree", true},
        {"Frondel", true},
        {"Tree_v2-1", true},
        {"tree.res", true},
        {"", false},
        {".", false},
        {"..", false},
        {"../Tree", false},
        {"..\\Tree", false},
        {"Tree..", false},
        {"en/Tree", false},
        {"en\\Tree", false},
        {"/etc/passwd", false},
        {"\\\\server\\share", false},
        {"C:Tree", false},
        {"Tr\x01" "ee", false},
        {"Tree\n", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isBareLibraryName(c.name), c.bare) << '"' << c.name << '"';
}

TEST(StringTable, LibraryPathInFolder)
{
    // The folder may end in a slash or not; the path gets exactly one. A name that is not bare
    // gives an empty path, so nothing outside the folder can be reached.
    EXPECT_EQ(libraryPathInFolder("/opt/q/en", "Tree"), CString("/opt/q/en/Tree") + STRING_LIBRARY_EXTENSION);
    EXPECT_EQ(libraryPathInFolder("/opt/q/en/", "Tree"), CString("/opt/q/en/Tree") + STRING_LIBRARY_EXTENSION);
    EXPECT_EQ(libraryPathInFolder("/opt/q/en", "../Tree"), "");
    EXPECT_EQ(libraryPathInFolder("/opt/q/en", ""), "");
}

TEST(StringTable, ResourceModuleFallsBackToTheProgramsOwn)
{
    StringTable own, language;
    ASSERT_TRUE(own.parse("1 \"own\""));
    ASSERT_TRUE(language.parse("1 \"language\""));

    HMODULE previousOwn = platform::setProgramModule(&own);
    HMODULE previousCurrent = platform::setResourceModule(nullptr);
    EXPECT_EQ(platform::programModule(), &own);
    EXPECT_EQ(platform::resourceModule(), &own);
    // Returns what was set before, which is null here, although resourceModule() was answering
    // with the program's own table.
    EXPECT_EQ(platform::setResourceModule(&language), nullptr);
    EXPECT_EQ(platform::resourceModule(), &language);
    EXPECT_EQ(platform::programModule(), &own);
    EXPECT_EQ(platform::setResourceModule(nullptr), &language);
    EXPECT_EQ(platform::resourceModule(), &own);

    // Both tables are locals of this test, so the process must not keep pointers to them.
    platform::setResourceModule(previousCurrent);
    platform::setProgramModule(previousOwn);
}

TEST(StringTable, NoProgramTableBesideTheTestProgram)
{
    // The tests do not run beside the program, so nothing is found there.
    HMODULE previous = platform::setProgramModule(nullptr);
    EXPECT_EQ(platform::programModule(), nullptr);
    platform::setProgramModule(previous);
}
