/*
 * Parses the keyed text file of the communication unit into lists and answers lookups on them.
 * get() finds the file's path, reads it and hands the text to parse(), which accepts the file
 * whole or leaves the object empty. The result, including a failure, is kept in one static cache
 * until the path changes or forget() is called. The lookups are linear searches in file order, so
 * the first match wins.
 */
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"

#include <memory>
#include <string>

#include "base/FileString.h"
#include "base/Tracer.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ViewModelTracer.h"

namespace {

// Counted without the line end; a line of exactly 512 bytes still passes.
constexpr std::size_t kMaxLine = 512;
// A separate limit, because one quoted field could otherwise fill nearly a whole line.
constexpr int kMaxField = 128;

// The fields of a line: separated by blanks or tabs, a field in double
// quotes taken whole. False for an unterminated quote.
bool splitFields(const std::string& line, std::vector<CString>& fields)
{
    // A pair of quotes with nothing between them gives an empty field, so a row can leave a value
    // empty and keep its field count. A quote counts only at the start of a field: a"b c" gives
    // the two fields a"b and c".
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        std::string field;
        if (line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            if (end == std::string::npos)
                return false;
            field = line.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t')
                field += line[i++];
        }
        fields.emplace_back(field);
    }
    return true;
}

bool isOneOf(const CString& text, const char* list)
{
    // Whole entries are compared, so "CS" matches the entry CS and not the beginning of CS//RS485.
    for (const CString& entry : splitKeepingEmpty(list, '~'))
        if (entry == text)
            return true;
    return false;
}

// A whole number from 0 to the limit.
bool readNumber(const CString& text, int limit, int& value)
{
    // At most three digits keep the value at 999 or below, so the sum cannot overflow. Signs and
    // blanks are refused by the digit test. The value may already be changed when the answer is
    // false, so callers must not use it then.
    if (text.IsEmpty() || text.GetLength() > 3)
        return false;
    value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    return value <= limit;
}

// The read flag tells a file not tried yet from one that was tried and refused; the tables are
// null in both cases.
struct Cache {
    CString path;
    bool read = false;
    std::shared_ptr<const CommunicationUnitTables> tables;
};

Cache& cache()
{
    static Cache instance;
    return instance;
}

} // namespace

// Fills the object row by row and checks the totals at the end. Whatever the object held before is
// dropped first, and a refusal empties it again, so the caller sees either complete tables or
// none.
bool CommunicationUnitTables::parse(const std::string& text, CString& error)
{
    *this = CommunicationUnitTables();
    if (text.size() > kMaxFileSize) {
        error = "the file is too large";
        return false;
    }
    bool header = false;
    int lineNumber = 0;
    std::size_t start = 0;
    // Nothing half read stays behind a refusal.
    const auto fail = [this, &error, &lineNumber](const char* what) {
        // The line number is captured by reference, so the message names the line being read at
        // the moment of the call.
        error.Format("line %d: %s", lineNumber, what);
        *this = CommunicationUnitTables();
        return false;
    };
    while (start < text.size()) {
        // A last line without a line feed ends at the end of the text; start then lies beyond the
        // size and the loop stops.
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        ++lineNumber;
        // Removed before the comparisons, since a file with CR LF line ends would otherwise never
        // match the format name.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > kMaxLine)
            return fail("the line is too long");
        // Blank lines and comment lines are skipped after they were counted, so error messages
        // keep the line numbers an editor shows. A "//" later in a row is not a comment; it
        // becomes a field.
        const std::size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0)
            continue;
        if (!header) {
            // The rest of the line must equal the format name exactly; even a trailing blank is
            // refused.
            if (line.substr(first) != kFormatName)
                return fail("not a table file of the communication unit");
            header = true;
            continue;
        }
        std::vector<CString> f;
        if (!splitFields(line, f))
            return fail("a quote is not closed");
        for (const CString& field : f)
            if (field.GetLength() > kMaxField)
                return fail("a field is too long");
        // There is at least one field here, because lines without a visible character were skipped
        // above.
        const CString keyword = f[0];
        // The count leaves out the keyword. A known keyword with the wrong count matches no branch
        // and ends in the last one, as an unknown row.
        const auto fields = [&f](std::size_t count) { return f.size() == count + 1; };
        if (keyword == "product" && fields(1)) {
            m_product = f[1];
        } else if (keyword == "radio" && fields(2) && f[1].GetLength() == 1 && f[2].GetLength() == 1) {
            m_gsmLetter = f[1][0];
            m_gprsLetter = f[2][0];
        } else if (keyword == "alternative" && fields(1)) {
            m_alternativeSuffix = f[1];
        } else if (keyword == "hardware" && fields(1)) {
            // Four characters in all, such as "D." and two more. The order of these rows is the
            // index that hardwareIndexOf() returns, so moving a row changes the indexes.
            if (f[1].GetLength() != 4 || f[1].Left(2) != "D." || hardwareIndexOf(f[1]) >= 0)
                return fail("a hardware prefix is \"D.\" and a board code, each once");
            m_hardware.push_back(f[1]);
        } else if (keyword == "second" && fields(1)) {
            // Only rows already read are searched, so a hardware row must come before the
            // second-generation row that names it.
            if (hardwareIndexOf(f[1]) < 0)
                return fail("second-generation hardware names a listed prefix");
            m_secondGeneration.push_back(f[1]);
        } else if (keyword == "class" && fields(2)) {
            ConfigurationClass entry{f[1], 0};
            if (f[1].GetLength() != 3 || f[1][0] != 'D' || !readNumber(f[2], kConfigurationClasses - 1, entry.number))
                return fail("a class is a code \"D\" and two characters and a number from 0 to 12");
            m_classes.push_back(entry);
        } else if (keyword == "family" && fields(4)) {
            Family entry;
            entry.code = f[1];
            for (int table = 0; table < 3; ++table) {
                int group = 0;
                // Each column has its own range: the first takes 0 to 16, the second 0 to 10, the
                // third 0 to 9, and each also takes 255 for no group. A 17 in the first column
                // passes readNumber() and is refused by the second condition.
                if (!readNumber(f[static_cast<std::size_t>(table) + 2], kNoGroup, group) ||
                    (group >= kGroupCounts[table] && group != kNoGroup))
                    return fail("a family group is outside its option table");
                entry.groups[table] = group;
            }
            if (entry.code.IsEmpty() || findFamily(entry.code))
                return fail("a family is listed twice");
            m_families.push_back(entry);
        } else if (keyword == "board" && fields(6)) {
            // The fields are the code, both channel kinds, the pulse inputs, the device code and
            // the family. Any pulse text but "1" becomes false here; the test below then refuses
            // everything except "0" and "1".
            Board entry{f[1], f[2], f[3], f[4] == "1", f[5], f[6]};
            if (f[1].GetLength() != 2 || findBoard(f[1]))
                return fail("a board code has two characters and is listed once");
            if (!isOneOf(f[2], kChannel1Kinds) || !isOneOf(f[3], kChannel2Kinds) || (f[4] != "0" && f[4] != "1"))
                return fail("a board names a channel kind outside its option table");
            m_boards.push_back(entry);
        } else if (keyword == "describe" && fields(2)) {
            m_descriptions.push_back({f[1], f[2]});
        } else {
            return fail("an unknown row or a wrong number of fields");
        }
    }
    lineNumber = 0;
    if (!header)
        return fail("the file is empty");
    // The lengths must match exactly, so adding or removing a row in the file also means changing
    // the constant in the header.
    if (static_cast<int>(m_hardware.size()) != kHardwarePrefixes ||
        static_cast<int>(m_classes.size()) != kConfigurationClasses ||
        static_cast<int>(m_families.size()) != kBoardFamilies ||
        static_cast<int>(m_secondGeneration.size()) != kSecondGeneration)
        return fail("the lists do not have their lengths (44 prefixes, 13 classes, 23 families, 3 second-generation)");
    if (m_product.IsEmpty() || m_gsmLetter == 0 || m_boards.empty() || m_descriptions.empty())
        return fail("the product, the radio letters, boards or descriptions are missing");
    // Checked after the last row, so that board rows may stand before the family rows they refer
    // to.
    for (const Board& board : m_boards)
        if (!findFamily(board.family))
            return fail("a board names a family that is not listed");
    return true;
}

CString CommunicationUnitTables::filePath()
{
    return FileString(kFileName, CString(), CString(), CString(), kExtension, CString(), true,
                      DefaultFolderKind::ProgramFolder);
}

// Returns the cached tables while the path is the same. A failure is cached too, so a file that
// appears later under the same path is noticed only after forget().
std::shared_ptr<const CommunicationUnitTables> CommunicationUnitTables::get()
{
    Cache& c = cache();
    const CString path = filePath();
    if (c.read && c.path == path)
        return c.tables;
    c.path = path;
    c.read = true;
    // Releases the cache's own reference only; a model that holds the earlier tables keeps them
    // alive.
    c.tables.reset();
    // By the file system's name of the installed file, through the reader
    // of ordinary files.
    const std::string file = platform::toFileSystemPath(path);
    std::string text;
    const int refused = platform::readWholeFile(file, text, kMaxFileSize);
    auto tables = std::make_shared<CommunicationUnitTables>();
    CString error;
    if (refused == 0 && tables->parse(text, error)) {
        c.tables = std::move(tables);
    } else if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer()) {
        tracer->trace((refused != 0 ? platform::fromFileSystemPath(platform::describeReadFailure(file, refused))
                                    : "communication unit tables " + path + ": " + error)
                          .GetString());
    }
    return c.tables;
}

void CommunicationUnitTables::forget()
{
    // Clears the read flag along with the path, which makes the next get() read even an unchanged
    // path.
    cache() = Cache();
}

int CommunicationUnitTables::hardwareIndexOf(const CString& prefix) const
{
    for (std::size_t i = 0; i < m_hardware.size(); ++i)
        if (m_hardware[i] == prefix)
            return static_cast<int>(i);
    return -1;
}

CString CommunicationUnitTables::hardwarePrefixAt(std::int64_t index) const
{
    // The range is tested on the 64-bit index before the cast, so a negative or huge index gives
    // an empty text.
    return index >= 0 && index < static_cast<std::int64_t>(m_hardware.size()) ? m_hardware[static_cast<std::size_t>(index)]
                                                                              : CString();
}

int CommunicationUnitTables::classNumberOf(const CString& code) const
{
    for (const ConfigurationClass& entry : m_classes)
        if (entry.code == code)
            return entry.number;
    // 8 also lies in the range a listed class may have, so callers cannot tell from the number
    // whether the code was listed.
    return 8;
}

// The pointer leads into the list of this object: it is valid only while the tables live and are
// not parsed again. The same holds for findBoardFor() and findFamily().
const CommunicationUnitTables::Board* CommunicationUnitTables::findBoard(const CString& code) const
{
    for (const Board& board : m_boards)
        if (board.code == code)
            return &board;
    return nullptr;
}

const CommunicationUnitTables::Board* CommunicationUnitTables::findBoardFor(const CString& family,
                                                                           const CString& channel1,
                                                                           const CString& channel2,
                                                                           bool pulseInputs) const
{
    // All four properties must match. The device code is not compared, so boards that differ only
    // there resolve to the one listed first.
    for (const Board& board : m_boards)
        if (board.family == family && board.channel1 == channel1 && board.channel2 == channel2 &&
            board.pulseInputs == pulseInputs)
            return &board;
    return nullptr;
}

const CommunicationUnitTables::Family* CommunicationUnitTables::findFamily(const CString& code) const
{
    for (const Family& family : m_families)
        if (family.code == code)
            return &family;
    return nullptr;
}

CString CommunicationUnitTables::describe(const CString& boardCode) const
{
    for (const Description& entry : m_descriptions)
        if (entry.code == boardCode)
            return entry.text;
    return CString();
}

CString CommunicationUnitTables::toGprsBoard(const CString& code) const
{
    // Only the first character is exchanged: with the radio letters A and B, A4 becomes B4. An
    // empty code or one with another letter comes back unchanged.
    if (code.IsEmpty() || code[0] != m_gsmLetter)
        return code;
    return CString(m_gprsLetter) + code.Mid(1);
}

CString CommunicationUnitTables::classValues() const
{
    CString values;
    // parse() admits no empty class code, so the text is empty only before the first entry and the
    // separator stands only between entries.
    for (const ConfigurationClass& entry : m_classes)
        values += (values.IsEmpty() ? "" : "~") + entry.code;
    return values;
}

CString CommunicationUnitTables::familyValues() const
{
    CString values;
    for (const Family& family : m_families)
        values += (values.IsEmpty() ? "" : "~") + family.code;
    return values;
}
