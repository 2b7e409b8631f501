#include <gtest/gtest.h>

#include "base/GeneralFileInfo.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "base/Crc16.h"
#include "base/StreamReader.h"
#include "platform/DebugOutput.h"
#include "platform/tests/PipeGuard.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kFileFormat = "PLMN_Name_V_1_0";

std::string readFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& bytes)
{
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

WORD crcOf(const std::vector<std::string>& tokens)
{
    WORD crc = crc16::kStart;
    for (const auto& t : tokens)
        crc = crc16::update(crc, t);
    return crc;
}

std::string checkLine(WORD crc)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, " 0x%04X \r\n", static_cast<unsigned>(crc));
    return buf;
}

class GeneralFileInfoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        m_dir = fs::temp_directory_path() / ("quorla_gfi_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    CString path(const char* name) const { return CString((m_dir / name).string()); }

    // Writes one data set with a body of the given tokens.
    void writeDataSet(const CString& file, const CString& header, const std::vector<CString>& body,
                      bool append = false)
    {
        GeneralFileInfo f(file);
        f.setFormatName(kFileFormat);
        f.setHeaderText(header);
        f.setSourceName("src");
        ASSERT_TRUE(f.openForWritingChecked(append));
        for (const auto& t : body)
            f.writeToken(t);
        f.writeToken("\n");
    }

    fs::path m_dir;
};

TEST_F(GeneralFileInfoTest, WritesTheSixLineExampleWithItsCheckValue)
{
    const CString file = path("plmn.dat");
    {
        GeneralFileInfo f(file);
        f.setFormatName(kFileFormat);
        f.setSourceName("abc");
        ASSERT_TRUE(f.openForWritingChecked(false));
    }
    EXPECT_EQ(readFile(file.str()),
              "PLMN_Name_V_1_0 \r\n"
              "\"\" \r\n"
              "abc \r\n"
              "Begin_Additional_Declaration \r\n"
              "End_Additional_Declaration \r\n"
              "PLMN_Name_V_1_0_end 0xEF42 \r\n");

    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForReading(0)) << f.getErrorCode();
    EXPECT_EQ(f.getHeaderText(), "");
    EXPECT_EQ(f.getSourceName(), "abc");
    EXPECT_EQ(f.getHeaderOffset(), 0);
    EXPECT_EQ(f.readToken(), "PLMN_Name_V_1_0_end");
    EXPECT_TRUE(f.verifyCheckValue());
    EXPECT_FALSE(f.hasError());
}

TEST_F(GeneralFileInfoTest, SourceTitleDropsFoldersAndExtension)
{
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\Data\\Models\\meter.def", "meter"},
        {"/home/user/models/meter.def", "meter"},
        {"abc", "abc"},
        {"name.v1.def", "name.v1"},
        {"C:\\dir.x\\file", "file"},
        {"", ""},
    };
    for (const auto& [source, title] : cases)
        EXPECT_EQ(GeneralFileInfo::sourceTitle(source), title) << source;
}

TEST_F(GeneralFileInfoTest, WriteTokenQuotesOnlyWhatTheReadersWouldSplit)
{
    const CString file = path("tokens.dat");
    std::int64_t bodyStart = 0;
    {
        GeneralFileInfo f(file);
        f.setFormatName("F");
        ASSERT_TRUE(f.openForWritingChecked(false));
        bodyStart = f.getPositionAfterHeader();
        for (const char* t : {"plain", "", "two words", "\n", " ", "q\"uote", "tab\there", "x"})
            f.writeToken(t);
    }
    const std::string bytes = readFile(file.str());
    EXPECT_EQ(bytes.substr(bodyStart, bytes.find("F_end") - bodyStart),
              "plain \"\" \"two words\" \r\n q\"uote \"tab\there\" x ");
}

TEST_F(GeneralFileInfoTest, HeaderAndDeclarationsRoundTrip)
{
    const CString file = path("decl.dat");
    {
        GeneralFileInfo f(file);
        f.setFormatName(kFileFormat);
        f.setHeaderText("two words");
        f.setSourceName("C:\\data\\model.def");
        f.setValue("Version", "1.2");
        f.setValue("Author", "A B");
        f.setValue("Empty", "");
        f.setValue("zeta", "z");
        f.setValue("VERSION", "1.3"); // same key: replaced in place
        EXPECT_EQ(f.getDeclarationCount(), 4);
        ASSERT_TRUE(f.openForWritingChecked(false));
        f.writeToken("body");
        f.writeToken("\n");
    }

    // Declarations are written in the map's walk order.
    TByValueMap<StringKey, CString, 1> order;
    for (const char* k : {"Version", "Author", "Empty", "zeta"})
        order.setAt(StringKey(k), new CString(k));
    std::string expectedText;
    const std::map<std::string, std::string> values = {
        {"Version", "1.3"}, {"Author", "A B"}, {"Empty", ""}, {"zeta", "z"}};
    for (std::unique_ptr<TMapIterator<StringKey, CString>> i(order.createIterator()); i->hasMore();) {
        const std::string key = i->next()->str();
        expectedText += key + " " + values.at(key) + "|";
    }

    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForReading(0)) << f.getErrorCode();
    EXPECT_EQ(f.getHeaderText(), "two words");
    EXPECT_EQ(f.getSourceName(), "model");
    EXPECT_EQ(f.getDeclarationText(), expectedText.c_str());
    CString v;
    ASSERT_TRUE(f.getValue("version", v));
    EXPECT_EQ(v, "1.3");
    ASSERT_TRUE(f.getValue("AUTHOR", v));
    EXPECT_EQ(v, "A B");
    ASSERT_TRUE(f.getValue("empty", v));
    EXPECT_EQ(v, "");
    EXPECT_EQ(f.readToken(), "body");
    EXPECT_EQ(f.readToken(), f.getEndMarker());
    EXPECT_TRUE(f.verifyCheckValue());
    EXPECT_EQ(f.getLineNumber(), 9); // four header lines, four declarations, the end line
    EXPECT_FALSE(f.hasError());

    EXPECT_FALSE(f.getValue("missing", v));
    EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_KEY_NOT_FOUND);
    EXPECT_EQ(f.getCategory(), "CommonCat");
}

TEST_F(GeneralFileInfoTest, DuplicateDeclarationKeepsItsFirstValue)
{
    const CString file = path("dup.dat");
    writeFile(file.str(), "F \r\nh \r\ns \r\nBegin_Additional_Declaration \r\n"
                          " k one \r\n K two \r\n other x \r\nEnd_Additional_Declaration \r\nbody F_end 0x0000 \r\n");
    GeneralFileInfo f(file);
    f.setFormatName("F");
    ASSERT_TRUE(f.openForReading(0));
    CString v;
    ASSERT_TRUE(f.getValue("k", v));
    EXPECT_EQ(v, "one");
    EXPECT_EQ(f.getDeclarationCount(), 2);
    EXPECT_EQ(f.getDeclarationText(), "k one|other x|");
    EXPECT_EQ(f.readToken(), "body");
}

TEST_F(GeneralFileInfoTest, BodyStartsAtFourthTokenWithoutDeclarationBlock)
{
    const CString file = path("nodecl.dat");
    writeFile(file.str(), "F \r\nh \r\ns \r\nfirst second \r\nF_end 0x0000 \r\n");
    GeneralFileInfo f(file);
    f.setFormatName("F");
    ASSERT_TRUE(f.openForReading(0));
    EXPECT_EQ(f.getDeclarationCount(), 0);
    StreamReader body(*f.getInputStream());
    EXPECT_EQ(body.getToken(), "first");
    EXPECT_EQ(body.getToken(), "second");
}

TEST_F(GeneralFileInfoTest, SeveralDataSetsAreAppendedAndReadByIndex)
{
    const CString file = path("multi.dat");
    writeDataSet(file, "first", {"b1"});
    writeDataSet(file, "second", {"b2", "two words"}, true);

    const std::string bytes = readFile(file.str());
    const std::string first = std::string(kFileFormat) + " \r\nfirst \r\nsrc \r\nBegin_Additional_Declaration \r\n"
                              "End_Additional_Declaration \r\nb1 \r\nPLMN_Name_V_1_0_end";
    const WORD crc1 = crcOf({kFileFormat, "first", "src", "Begin_Additional_Declaration", "End_Additional_Declaration",
                             "b1", "PLMN_Name_V_1_0_end"});
    const WORD crc2 = crcOf({kFileFormat, "second", "src", "Begin_Additional_Declaration", "End_Additional_Declaration",
                             "b2", "two words", "PLMN_Name_V_1_0_end"});
    // The appended data set follows a line of one blank and has its own check value.
    const std::size_t firstEnd = first.size() + checkLine(crc1).size();
    EXPECT_EQ(bytes.substr(0, firstEnd), first + checkLine(crc1));
    EXPECT_EQ(bytes.substr(firstEnd, 3 + std::strlen(kFileFormat)), " \r\n" + std::string(kFileFormat));
    EXPECT_EQ(bytes.substr(bytes.size() - 10), checkLine(crc2));

    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForReading(0));
    EXPECT_EQ(f.getHeaderText(), "first");
    EXPECT_EQ(f.readToken(), "b1");
    EXPECT_TRUE(f.verifyCheckValue());

    ASSERT_TRUE(f.openForReading(1)) << f.getErrorCode();
    EXPECT_EQ(f.getHeaderText(), "second");
    EXPECT_EQ(f.getDataSetCount(), 1);
    EXPECT_EQ(f.readToken(), "b2");
    EXPECT_EQ(f.readToken(), "two words");
    EXPECT_TRUE(f.verifyCheckValue());
    EXPECT_EQ(f.readToken(), f.getEndMarker()); // verifying kept the position

    ASSERT_TRUE(f.openForReading(0)); // back to the start of the file
    EXPECT_EQ(f.getHeaderText(), "first");

    EXPECT_FALSE(f.openForReading(2));
    EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_SECTION_NOT_FOUND);
}

TEST_F(GeneralFileInfoTest, AWrittenFileReplacesTheOldOneOnlyWhenComplete)
{
    const CString file = path("description.dds");
    writeDataSet(file, "first", {"b1"});
    const std::string old = readFile(file.str());
    auto mode = [&] { return fs::status(file.str()).permissions() & fs::perms::all; };
    EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write);
    {
        GeneralFileInfo f(file);
        f.setFormatName(kFileFormat);
        f.setOwnerOnly(false);
        ASSERT_TRUE(f.openForWritingChecked(false));
        f.writeToken("secret");
        EXPECT_EQ(readFile(file.str()), old) << "a file half written is never seen";
        EXPECT_TRUE(f.close());
        EXPECT_FALSE(f.hasError());
    }
    EXPECT_NE(readFile(file.str()).find("secret"), std::string::npos);
    EXPECT_EQ(mode(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read)
        << "a file to share";
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file stays";

    GeneralFileInfo check(file);
    check.setFormatName(kFileFormat);
    ASSERT_TRUE(check.openForReading(0));
    EXPECT_EQ(check.readToken(), "secret");
    EXPECT_TRUE(check.verifyCheckValue());
}

TEST_F(GeneralFileInfoTest, AFileThatCannotTakeItsPlaceFailsAtClosing)
{
    const CString file = path("blocked.dds");
    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForWritingChecked(false));
    // A folder where none was when the file was opened.
    fs::create_directories(file.str());
    f.writeToken("value");
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_OPEN_FOR_WRITE);
    EXPECT_TRUE(fs::is_directory(file.str()));
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_dir))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file stays";
}

TEST_F(GeneralFileInfoTest, CopyDataSetWritesOneDataSetOnItsOwn)
{
    const CString file = path("multi.dat");
    const CString target = path("copy.dat");
    writeDataSet(file, "first", {"b1"});
    writeDataSet(file, "second", {"b2"}, true);

    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.copyDataSet(1, target, false));
    const std::string all = readFile(file.str());
    const std::string copy = readFile(target.str());
    EXPECT_EQ(copy, all.substr(all.rfind(kFileFormat + std::string(" \r\nsecond"))));

    GeneralFileInfo g(target);
    g.setFormatName(kFileFormat);
    ASSERT_TRUE(g.openForReading(0));
    EXPECT_EQ(g.getHeaderText(), "second");
    EXPECT_TRUE(g.verifyCheckValue());

    ASSERT_TRUE(f.copyDataSet(0, target, true)); // appended behind it
    GeneralFileInfo h(target);
    h.setFormatName(kFileFormat);
    ASSERT_TRUE(h.openForReading(1));
    EXPECT_EQ(h.getHeaderText(), "first");
}

// A data set is searched for from one data set to the next, as they stand
// in a file: one of another kind is passed over to its end marker, and a
// file that does not begin as a data set is refused at once, whatever
// follows.
TEST_F(GeneralFileInfoTest, ADataSetIsSearchedForFromDataSetToDataSet)
{
    const std::string ours = std::string(kFileFormat) + " \r\nh \r\nsrc \r\n";
    const std::string end = std::string(kFileFormat) + "_end 0x1234 \r\n";
    const std::string other = "Device_Model_Version_V_2_0 \r\nM \r\nsrc \r\nbody \r\nDevice_Model_Version_V_2_0_end 0x0000 \r\n";
    const struct {
        const char* what;
        std::string bytes;
        int dataSet;
        const char* header; // null: not found
    } cases[] = {
        {"the first of the file", " \r\n// a note\r\n" + ours + "b " + end, 0, "h"},
        {"after another kind's", other + " \r\n" + ours + "b " + end, 0, "h"},
        {"the second, another kind's between",
         ours + "b " + end + other + ours.substr(0, ours.find("h")) + "two \r\nsrc \r\nb " + end, 1, "two"},
        {"after one without its check value", ours + "b " + std::string(kFileFormat) + "_end \r\n" + ours + "b " + end, 1,
         "h"},
        {"after one cut short", ours + "b \r\n" + std::string(kFileFormat) + " \r\ncut \r\nsrc \r\nb " + end, 1, "cut"},
        {"after another kind's cut short", "Other_V_1_0 \r\nh \r\n" + ours + "b " + end, 0, "h"},
        {"after text that is no data set", "Some notes of mine\r\n" + ours + "b " + end, 0, nullptr},
        {"after a word too long for a token", std::string(200000, 'x') + " " + ours + "b " + end, 0, nullptr},
        {"after a data set's end, text that is none", ours + "b " + end + "notes " + ours, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CString file = path("sets.dat");
        writeFile(file.str(), c.bytes);
        GeneralFileInfo f(file);
        f.setFormatName(kFileFormat);
        EXPECT_EQ(f.openForReading(c.dataSet), c.header != nullptr);
        if (c.header) {
            EXPECT_EQ(f.getHeaderText(), c.header);
            EXPECT_EQ(f.getDataSetCount(), c.dataSet);
        } else {
            EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_SECTION_NOT_FOUND);
        }
    }
}

TEST_F(GeneralFileInfoTest, ReadingDoesNotCheckTheCheckValue)
{
    const CString file = path("changed.dat");
    writeDataSet(file, "h", {"value1"});
    std::string bytes = readFile(file.str());
    bytes.replace(bytes.find("value1"), 6, "value2");
    writeFile(file.str(), bytes);

    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForReading(0));
    EXPECT_EQ(f.readToken(), "value2");
    EXPECT_FALSE(f.verifyCheckValue());
    EXPECT_FALSE(f.hasError());
}

TEST_F(GeneralFileInfoTest, ByteFFIsTextNotTheEnd)
{
    const CString file = path("ff.dat");
    writeDataSet(file, "\xFF\xFE", {"a\xFF" "b", "\xFF"});
    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    ASSERT_TRUE(f.openForReading(0));
    EXPECT_EQ(f.getHeaderText(), "\xFF\xFE");
    EXPECT_EQ(f.readToken(), "a\xFF" "b");
    EXPECT_EQ(f.readToken(), "\xFF");
    EXPECT_EQ(f.readToken(), f.getEndMarker());
    EXPECT_TRUE(f.verifyCheckValue());
}

TEST_F(GeneralFileInfoTest, ParentMustMatchTheHeaderText)
{
    const CString file = path("child.dat");
    writeDataSet(file, "ParentSource", {"x"});
    GeneralFileInfo parent;
    parent.setSourceName("ParentSource");
    GeneralFileInfo good(file, &parent);
    good.setFormatName(kFileFormat);
    EXPECT_TRUE(good.openForReading(0));

    parent.setSourceName("parentsource"); // compared case-sensitively
    GeneralFileInfo bad(file, &parent);
    bad.setFormatName(kFileFormat);
    EXPECT_FALSE(bad.openForReading(0));
    EXPECT_EQ(bad.getErrorCode(), GeneralFileInfo::ERR_PARENT_MISMATCH);
}

TEST_F(GeneralFileInfoTest, MissingFileIsReportedAndTraced)
{
    std::string traced;
    platform::ScopedDebugOutputCapture capture([&](std::string_view t) { traced += t; });
    const CString file = path("absent.dat");
    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    EXPECT_FALSE(f.openForReading(0));
    EXPECT_EQ(f.getInputStream(), nullptr);
    EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_OPEN_FOR_READ);
    EXPECT_EQ(f.getDetailText(), file);
    EXPECT_THAT(traced, ::testing::EndsWith(" ms -- opening File [" + file.str() + "] for reading FAILED\n"));

    DWORD failure = 0;
    EXPECT_FALSE(f.checkStreams(failure));
    EXPECT_EQ(failure, 1u);
}

// A path picked or typed that names a named pipe or a folder is no file to
// read: refused at once, where the open of the pipe would wait for a writer,
// and the error says what stands there.
TEST_F(GeneralFileInfoTest, WhatIsNoOrdinaryFileIsRefusedAtOnceInWords)
{
    const CString pipe = path("pipe.dat");
    ASSERT_EQ(::mkfifo(pipe.GetString(), 0600), 0);
    const CString folder = path("folder.dat");
    fs::create_directory(folder.str());
    const struct {
        CString file;
        CString words;
    } cases[] = {
        {pipe, pipe + " cannot be read: it is a named pipe, not a file."},
        {folder, folder + " is a folder."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.GetString());
        PipeGuard guard(c.file.str());
        GeneralFileInfo f(c.file);
        f.setFormatName(kFileFormat);
        EXPECT_FALSE(f.openForReading(0));
        EXPECT_FALSE(guard.stop()) << "the open waited for the other end";
        EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_OPEN_FOR_READ);
        EXPECT_EQ(f.getDetailText(), c.words);
    }
}

TEST_F(GeneralFileInfoTest, UnwritableFileIsReported)
{
    GeneralFileInfo f(path("no/such/folder/x.dat"));
    f.setFormatName(kFileFormat);
    EXPECT_FALSE(f.openForWritingChecked(false));
    EXPECT_EQ(f.getErrorCode(), GeneralFileInfo::ERR_OPEN_FOR_WRITE);
    f.close();
}

// Damaged files: each ends in a reported error, never in a crash or an
// overrun.
struct BadFile {
    const char* name;
    std::string bytes;
    DWORD error;
};

void PrintTo(const BadFile& c, std::ostream* os)
{
    *os << c.name;
}

class GeneralFileInfoBadFiles : public GeneralFileInfoTest, public ::testing::WithParamInterface<BadFile> {};

std::string header() { return std::string(kFileFormat) + " \r\nh \r\nsrc \r\n"; }

TEST_P(GeneralFileInfoBadFiles, ReportsAnError)
{
    const CString file = path("bad.dat");
    writeFile(file.str(), GetParam().bytes);
    GeneralFileInfo f(file);
    f.setFormatName(kFileFormat);
    bool ok = f.openForReading(0);
    // A reader of the body goes on until the end marker or the end.
    for (int guard = 0; ok && guard < 100000; ++guard) {
        const CString t = f.readToken();
        if (t == f.getEndMarker())
            break;
        ok = f.isOk();
    }
    EXPECT_FALSE(ok);
    EXPECT_EQ(f.getErrorCode(), GetParam().error);
    EXPECT_FALSE(f.verifyCheckValue());
    EXPECT_FALSE(f.copyDataSet(0, path("copy.dat"), false));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GeneralFileInfoBadFiles,
    ::testing::Values(
        BadFile{"Empty", "", GeneralFileInfo::ERR_SECTION_NOT_FOUND},
        BadFile{"OtherFormat", "Other_V_1_0 \r\nh \r\ns \r\nOther_V_1_0_end 0x0000 \r\n",
                GeneralFileInfo::ERR_SECTION_NOT_FOUND},
        BadFile{"OnlyTheFormatName", kFileFormat, GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"CutInTheHeader", std::string(kFileFormat) + " \r\n\"\" \r\n", GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"CutInTheDeclarations", header() + "Begin_Additional_Declaration \r\n k v \r\n k2",
                GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"HeaderWithoutBody", header() + "Begin_Additional_Declaration \r\nEnd_Additional_Declaration \r\n",
                GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"NoEndMarker", header() + "Begin_Additional_Declaration \r\nEnd_Additional_Declaration \r\nb1 b2 \r\n",
                GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"UnclosedQuote", std::string(kFileFormat) + " \"never closed \r\n more",
                GeneralFileInfo::ERR_END_MARK_NOT_FOUND},
        BadFile{"HugeHeaderToken", std::string(kFileFormat) + " " + std::string(20000, 'x') + " \r\nsrc \r\nbody",
                GeneralFileInfo::ERR_TOKEN_TOO_LONG},
        BadFile{"HugeDeclaration",
                header() + "Begin_Additional_Declaration \r\n k " + std::string(StreamReader::kMaxTokenLength + 10, 'v'),
                GeneralFileInfo::ERR_TOKEN_TOO_LONG},
        BadFile{"HugeBodyToken",
                header() + "Begin_Additional_Declaration \r\nEnd_Additional_Declaration \r\n" +
                    std::string(kMaxFileTokenLength + 1, 'b') + " PLMN_Name_V_1_0_end 0x0000 \r\n",
                GeneralFileInfo::ERR_TOKEN_TOO_LONG},
        BadFile{"BinaryJunk", std::string("\x00\x01\xFF\xFE\"\x7F//\x80\r\x00\xFF", 13),
                GeneralFileInfo::ERR_SECTION_NOT_FOUND},
        BadFile{"ByteFFOnly", std::string(5000, '\xFF'), GeneralFileInfo::ERR_SECTION_NOT_FOUND}),
    [](const auto& info) { return std::string(info.param.name); });

// The plain token readers.
struct FileTokenCase {
    const char* name;
    std::string input;
    bool lineMode;
    std::vector<std::string> tokens;
};

void PrintTo(const FileTokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileTokens : public ::testing::TestWithParam<FileTokenCase> {};

TEST_P(FileTokens, ReadAsFilesExpect)
{
    std::istringstream in(GetParam().input);
    std::vector<std::string> tokens;
    for (int guard = 0; guard < 100 && in.peek() != std::char_traits<char>::eof(); ++guard)
        tokens.push_back((GetParam().lineMode ? readLineToken(in) : readFileToken(in)).str());
    EXPECT_THAT(tokens, ::testing::ElementsAreArray(GetParam().tokens));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileTokens,
    ::testing::Values(
        FileTokenCase{"CommentAfterToken", "tok // comment\r\nnext", false, {"tok", "next"}},
        FileTokenCase{"CommentGluedToToken", "a//b\nc", false, {"a", "c"}},
        FileTokenCase{"CommentLinesBefore", "// one\r\n// two\r\n  tok", false, {"tok"}},
        FileTokenCase{"Quoted", "\"quoted text\" x", false, {"quoted text", "x"}},
        FileTokenCase{"EmptyQuoted", "\"\" x", false, {"", "x"}},
        FileTokenCase{"SingleSlash", "/x a/b", false, {"/x", "a/b"}},
        FileTokenCase{"ByteFF", "\xFF\xFF x\xFF", false, {"\xFF\xFF", "x\xFF"}},
        FileTokenCase{"LineTokenTakesTheLine", "\"rest of line\r\n\"next", true, {"rest of line", "next"}},
        FileTokenCase{"LineTokenKeepsClosingQuote", "\"text\" \r\nx", true, {"text\" ", "x"}},
        FileTokenCase{"LineTokenPlainWord", "word \"x\r\n", true, {"word", "x"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileTokens, OverLongTokenIsCutAndFlagged)
{
    std::istringstream in(std::string(kMaxFileTokenLength + 100, 'a') + " next \"" +
                          std::string(kMaxFileTokenLength + 5, 'q') + "\" last");
    bool tooLong = false;
    EXPECT_EQ(static_cast<std::size_t>(readFileToken(in, &tooLong).GetLength()), kMaxFileTokenLength);
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(readFileToken(in, &tooLong), "next");
    EXPECT_FALSE(tooLong);
    EXPECT_EQ(static_cast<std::size_t>(readFileToken(in, &tooLong).GetLength()), kMaxFileTokenLength);
    EXPECT_TRUE(tooLong);
    EXPECT_EQ(readFileToken(in, &tooLong), "last");
}

TEST_F(GeneralFileInfoTest, SlashAtAFileBufferBoundary)
{
    // A single slash that starts a token must be put back wherever it falls.
    for (std::size_t at : {4095u, 4096u, 8191u, 8192u, 8193u}) {
        const fs::path p = m_dir / "slash.txt";
        writeFile(p, "a" + std::string(at - 1, ' ') + "/x y");
        std::ifstream in(p, std::ios::binary);
        EXPECT_EQ(readFileToken(in), "a");
        EXPECT_EQ(readFileToken(in), "/x") << at;
        EXPECT_EQ(readFileToken(in), "y");
    }
}

} // namespace
