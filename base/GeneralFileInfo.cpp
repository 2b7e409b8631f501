#include "base/GeneralFileInfo.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "base/Conversion.h"
#include "base/Crc16.h"
#include "base/StreamReader.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/DebugOutput.h"
#include "platform/FileMode.h"
#include "platform/TextFile.h"

namespace {

// The offset of an input stream, also when it stands at its end (where
// tellg alone would fail).
std::int64_t tellInput(std::istream& in)
{
    const std::ios::iostate state = in.rdstate();
    in.clear();
    std::streamoff pos = in.tellg();
    in.clear(state);
    return pos < 0 ? 0 : static_cast<std::int64_t>(pos);
}

void seekInput(std::istream& in, std::int64_t pos)
{
    in.clear();
    in.seekg(pos < 0 ? 0 : pos);
}

bool atStreamEnd(std::istream& in)
{
    return !in.good() || in.peek() == std::char_traits<char>::eof();
}

// The check value after an end marker, as close() writes it.
bool isCheckValue(const CString& token)
{
    const std::string& text = token.str();
    return text.size() > 2 && text.size() <= 6 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')
        && std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// A text the readers would split or drop must be written quoted.
bool needsQuotes(const CString& text)
{
    return text.IsEmpty() || text.FindOneOf(" \t\r\n") >= 0;
}

WORD continueCrc(WORD crc, const CString& token)
{
    // Over the token's text up to its terminating zero.
    return crc16::update(crc, token.GetString(), std::strlen(token.GetString()));
}

} // namespace

bool GeneralFileInfo::isFormatName(const CString& token)
{
    const std::string& text = token.str();
    if (text.empty() || text.size() > 128 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (const char c : text)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
            return false;
    // "_<major>_<minor>" at its end, after a name.
    size_t end = text.size();
    for (int part = 0; part < 2; ++part) {
        const size_t underscore = text.rfind('_', end - 1);
        if (underscore == std::string::npos || underscore == 0 || underscore + 1 == end)
            return false;
        for (size_t i = underscore + 1; i < end; ++i)
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return false;
        end = underscore;
    }
    return true;
}

GeneralFileInfo::GeneralFileInfo() : ErrorHandlerInterface(kCategory), m_declarations(kMapBucketCount) {}

GeneralFileInfo::GeneralFileInfo(const CString& fileName, GeneralFileInfo* parent)
    : ErrorHandlerInterface(kCategory), m_declarations(kMapBucketCount), m_fileName(fileName), m_parent(parent)
{
}

GeneralFileInfo::~GeneralFileInfo()
{
    close();
}

std::ostream* GeneralFileInfo::getOutputStream() const
{
    return m_out ? &m_out->stream() : nullptr;
}

void GeneralFileInfo::setFormatName(const CString& name)
{
    m_formatName = name;
}

CString GeneralFileInfo::getFormatName() const
{
    return m_formatName;
}

CString GeneralFileInfo::getEndMarker() const
{
    return m_formatName + kEndMarkerSuffix;
}

bool GeneralFileInfo::getValue(const CString& key, CString& value)
{
    CString* found = nullptr;
    if (!m_declarations.lookup(StringKey(key), found) || !found) {
        setError(ERR_KEY_NOT_FOUND, SEVERITY_ERROR);
        return false;
    }
    value = *found;
    return true;
}

void GeneralFileInfo::setValue(const CString& key, const CString& value)
{
    const StringKey k(key);
    CString* found = nullptr;
    if (m_declarations.lookup(k, found) && found)
        *found = value;
    else
        m_declarations.setAt(k, new CString(value));
}

CString GeneralFileInfo::sourceTitle(const CString& sourceName)
{
    CString title = sourceName;
    // Both folder separators: names come from either platform.
    const int slash = std::max(title.ReverseFind('\\'), title.ReverseFind('/'));
    if (slash >= 0)
        title = title.Mid(slash + 1);
    const int dot = title.ReverseFind('.');
    if (dot >= 0)
        title = title.Left(dot);
    return title;
}

// --- streams

bool GeneralFileInfo::openInput()
{
    // A named pipe or a device would hold the window in a stream's open.
    m_in = std::make_unique<platform::InputFile>(platform::toFileSystemPath(m_fileName));
    m_openError = m_in->error();
    if (!m_in->is_open()) {
        m_in.reset();
        return false;
    }
    return true;
}

bool GeneralFileInfo::isNoFile() const
{
    return m_openError == EISDIR || m_openError == EINVAL;
}

bool GeneralFileInfo::openOutput(bool append)
{
    // A new file takes the old one's place only when it is complete.
    m_out = std::make_unique<platform::TextFileWriter>();
    return m_out->open(m_fileName,
                       append ? platform::TextFileWriter::Mode::ReplaceAppending : platform::TextFileWriter::Mode::Replace,
                       m_ownerOnly ? platform::kOwnerOnlyFileMode : platform::kSharedFileMode);
}

// The writer always writes at the end of the file, so its offset is the
// file's size once flushed.
std::int64_t GeneralFileInfo::outputOffset()
{
    if (!m_out || !m_out->isOpen())
        return 0;
    m_out->stream().flush();
    return std::max<std::int64_t>(m_out->size(), 0);
}

bool GeneralFileInfo::checkStreams(DWORD& failure)
{
    failure = 0;
    if (m_in) {
        if (atStreamEnd(*m_in)) {
            addError(ERR_END_MARK_NOT_FOUND, SEVERITY_ERROR);
            addError(ERR_OPEN_FOR_READ, SEVERITY_ERROR);
        } else if (m_readFailed) {
            // Its error is recorded already; what follows would be misread.
        } else if (!m_parent || m_headerText == m_parent->getSourceName()) {
            return true;
        } else {
            addError(ERR_PARENT_MISMATCH, SEVERITY_ERROR);
            addError(ERR_OPEN_FOR_READ, SEVERITY_ERROR);
        }
    }
    if (m_out) {
        if (m_out->isOpen())
            return true;
        addError(ERR_OPEN_FOR_WRITE, SEVERITY_ERROR);
    }
    failure = 1;
    return false;
}

bool GeneralFileInfo::isOk()
{
    DWORD failure = 0;
    return checkStreams(failure);
}

// --- reading

void GeneralFileInfo::prepareInput(const CString& fileName, int dataSet)
{
    if (dataSet <= 0 || dataSet <= m_dataSetCount || (!fileName.IsEmpty() && fileName != m_fileName) || !m_in)
        close();
    else
        seekInput(*m_in, m_bodyOffset);
    m_declarations.deleteAll();
    m_readFailed = false;
    if (!fileName.IsEmpty())
        m_fileName = fileName;
    if (!m_in) {
        const bool opened = openInput();
        m_lineNumber = 0;
        platform::debugOutputFormat(opened ? "%7u ms -- opening File [%s] for reading\n"
                                           : "%7u ms -- opening File [%s] for reading FAILED\n",
                                    static_cast<unsigned>(GetTickCount()), m_fileName.GetString());
    }
}

std::istream* GeneralFileInfo::openForReading(const CString& fileName, int dataSet)
{
    if (!(fileName.IsEmpty() && dataSet == 0 && inFirstDataSet())) {
        prepareInput(fileName, dataSet);
        readHeader(dataSet);
    }
    return m_in.get();
}

bool GeneralFileInfo::openForReading(int dataSet)
{
    openForReading(CString(), dataSet);
    const bool ok = isOk();
    if (ok && m_in)
        m_positionAfterHeader = tellInput(*m_in);
    return ok;
}

bool GeneralFileInfo::openForReadingDefault()
{
    return openForReading(0);
}

// An open input that stands in the first data set is used as it is; one
// that went on to a later data set starts again.
bool GeneralFileInfo::inFirstDataSet() const
{
    return m_in && m_dataSetCount == 0;
}

void GeneralFileInfo::recordReadError(DWORD code, const CString& detail)
{
    m_readFailed = true;
    setError(code, SEVERITY_ERROR, detail);
}

void GeneralFileInfo::readHeader(int dataSet)
{
    if (!m_in) {
        // What stands there when it is no file at all; the name otherwise.
        recordReadError(ERR_OPEN_FOR_READ, isNoFile() ? platform::fromFileSystemPath(platform::describeReadFailure(
                                                            platform::toFileSystemPath(m_fileName), m_openError))
                                                      : m_fileName);
        return;
    }
    dataSet = std::max(dataSet, 0);
    m_declarationText.Empty();

    std::int64_t formatStart = tellInput(*m_in);
    {
        // The search steps from data set to data set: it stands at the start
        // of one (the file's start, or after a check value), in the body of
        // one, or after its end marker. What stands at a start and is no
        // data set ends the search, so a file of something else is refused
        // at once instead of being read to its end.
        enum class At { Start, Body, AfterEnd };
        At at = m_dataSetCount >= 0 ? At::Body : At::Start;
        CString endMarker = getEndMarker();
        StreamReader reader(*m_in, true);
        while (m_dataSetCount < dataSet) {
            const CString token = reader.getToken();
            const bool tooLong = reader.isTooLong();
            reader.resetTooLong();
            if (token.IsEmpty() && reader.isEof())
                break;
            if (at == At::AfterEnd) {
                at = At::Start;
                if (!tooLong && isCheckValue(token))
                    continue;
            }
            // The format name asked for begins a data set also where the one
            // before was cut short, as it always did.
            if (!tooLong && token == m_formatName) {
                ++m_dataSetCount;
                formatStart = reader.getTokenStart();
                endMarker = getEndMarker();
                at = At::Body;
            } else if (at == At::Body) {
                if (!tooLong && token == endMarker)
                    at = At::AfterEnd;
            } else if (!tooLong && isFormatName(token)) {
                // A data set of another kind: passed over to its end.
                endMarker = token + kEndMarkerSuffix;
                at = At::Body;
            } else {
                break;
            }
        }
        m_lineNumber = reader.getLineNumber();
    }
    m_bodyOffset = tellInput(*m_in);
    m_headerOffset = formatStart;
    if (m_dataSetCount < dataSet) {
        recordReadError(ERR_SECTION_NOT_FOUND);
        return;
    }

    m_headerText = readToken();
    ++m_lineNumber;
    m_sourceName = readToken();
    ++m_lineNumber;
    const bool endBeforeBegin = atStreamEnd(*m_in);
    const std::int64_t beforeBegin = tellInput(*m_in);
    const CString begin = readToken();
    ++m_lineNumber;
    if (begin != kBeginDeclarations) {
        // The body reader reads this token again. The stream stands at the
        // token's first character; a truncated file stays at its end.
        if (!endBeforeBegin)
            seekInput(*m_in, beforeBegin);
        return;
    }

    StreamReader reader(*m_in, true);
    for (;;) {
        const CString key = reader.getToken();
        if (key == kEndDeclarations)
            break;
        const CString value = reader.getToken();
        if (value == kEndDeclarations)
            break;
        if (reader.isTooLong()) {
            recordReadError(ERR_TOKEN_TOO_LONG, m_fileName);
            return;
        }
        if (reader.isEof() && (key.IsEmpty() || value.IsEmpty())) {
            // The file ends inside the declaration block.
            recordReadError(ERR_END_MARK_NOT_FOUND, m_fileName);
            return;
        }
        CString* present = nullptr;
        if (!m_declarations.lookup(StringKey(key), present)) {
            m_declarations.setAt(StringKey(key), new CString(value));
            m_declarationText += key + " " + value + "|";
            ++m_lineNumber;
        }
    }
    ++m_lineNumber;
}

CString GeneralFileInfo::readToken()
{
    if (!m_in)
        return CString();
    bool tooLong = false;
    CString token = ::readFileToken(*m_in, &tooLong);
    if (tooLong)
        recordReadError(ERR_TOKEN_TOO_LONG, m_fileName);
    return token;
}

CString GeneralFileInfo::readLineToken()
{
    if (!m_in)
        return CString();
    bool tooLong = false;
    CString token = ::readLineToken(*m_in, &tooLong);
    if (tooLong)
        recordReadError(ERR_TOKEN_TOO_LONG, m_fileName);
    return token;
}

// --- writing

std::ostream* GeneralFileInfo::openForWriting(const CString& fileName)
{
    if (m_out && fileName.IsEmpty())
        return &m_out->stream();
    close();
    if (!fileName.IsEmpty())
        m_fileName = fileName;
    openOutput(false);
    writeHeader();
    return &m_out->stream();
}

bool GeneralFileInfo::openForWritingChecked(bool append)
{
    if (append) {
        close();
        openOutput(true);
        writeToken(" ");
        writeToken("\n");
        writeHeader();
    } else if (!m_out) {
        close();
        openOutput(false);
        writeHeader();
    }
    const bool ok = isOk();
    if (ok && m_out)
        m_positionAfterHeader = outputOffset();
    return ok;
}

void GeneralFileInfo::writeHeader()
{
    m_headerOffset = outputOffset();
    writeToken(m_formatName);
    writeToken("\n");
    writeToken(m_headerText);
    writeToken("\n");
    writeToken(sourceTitle(m_sourceName));
    writeToken("\n");
    writeToken(kBeginDeclarations);
    writeToken("\n");
    const auto& map = m_declarations.getMap();
    for (MapPosition pos = map.getStartPosition(); pos;) {
        const StringKey* key = nullptr;
        CString* value = nullptr;
        map.nextAssoc(pos, key, value);
        writeToken(" ");
        writeToken(key->getString());
        writeToken(value ? *value : CString());
        writeToken("\n");
    }
    writeToken(kEndDeclarations);
    writeToken("\n");
}

void GeneralFileInfo::writeToken(const CString& text)
{
    if (!m_out || !m_out->isOpen())
        return;
    if (text == "\n" || text == " ")
        m_out->write(text.str());
    else if (needsQuotes(text))
        m_out->write("\"" + text.str() + "\" ");
    else
        m_out->write(text.str() + " ");
}

bool GeneralFileInfo::close()
{
    bool placed = true;
    if (m_in) {
        m_in->close();
        m_in.reset();
    }
    if (m_out) {
        if (m_out->isOpen()) {
            // The check value is taken from what was written, before the
            // file takes the old one's place.
            m_out->write(getEndMarker().str());
            m_out->stream().flush();
            m_in = std::make_unique<platform::InputFile>(m_out->writtenPath());
            if (!m_out->flush() || !m_in->is_open()) {
                m_out->discard();
                setError(ERR_OPEN_FOR_WRITE, SEVERITY_ERROR, m_fileName);
                placed = false;
            } else {
                seekInput(*m_in, m_headerOffset);
                bool atEnd = false;
                bool endFound = false;
                const WORD crc = computeCheckValue(atEnd, endFound);
                CString line;
                line.Format(" 0x%04X \n", static_cast<unsigned>(crc));
                m_out->write(line.str());
                if (!m_out->close()) {
                    setError(ERR_OPEN_FOR_WRITE, SEVERITY_ERROR, m_fileName);
                    placed = false;
                }
            }
            m_in.reset();
        }
        m_out.reset();
    }
    m_dataSetCount = -1;
    return placed;
}

// --- check value

WORD GeneralFileInfo::computeCheckValue(bool& atEnd, bool& endFound)
{
    WORD crc = crc16::kStart;
    atEnd = true;
    endFound = false;
    if (!m_in)
        return crc;
    const CString endMarker = getEndMarker();
    StreamReader reader(*m_in, true);
    while (!endFound && !reader.isEof() && !reader.isTooLong()) {
        const CString token = reader.getToken();
        endFound = token == endMarker;
        crc = continueCrc(crc, token);
    }
    atEnd = reader.isEof();
    return crc;
}

bool GeneralFileInfo::verifyCheckValue()
{
    if (!m_in)
        return false;
    const std::int64_t remembered = tellInput(*m_in);
    seekInput(*m_in, m_headerOffset);
    bool atEnd = false;
    bool endFound = false;
    const WORD crc = computeCheckValue(atEnd, endFound);
    bool equal = false;
    if (endFound && !atStreamEnd(*m_in)) {
        bool ok = false;
        bool tooLong = false;
        const WORD stored = convertToUInt16(::readFileToken(*m_in, &tooLong), ok);
        equal = ok && !tooLong && stored == crc;
    }
    seekInput(*m_in, remembered);
    return equal;
}

int GeneralFileInfo::cutShortAtLine()
{
    if (!m_in)
        return 0;
    const std::int64_t remembered = tellInput(*m_in);
    int line = 1;
    seekInput(*m_in, 0);
    for (std::int64_t at = 0; at < m_headerOffset && m_in->good(); ++at)
        line += m_in->get() == '\n' ? 1 : 0;
    seekInput(*m_in, m_headerOffset);
    int endLine = 0;
    {
        StreamReader reader(*m_in, true);
        reader.addToLineNumber(line - 1);
        const CString endMarker = getEndMarker();
        bool endFound = false;
        while (!endFound && !reader.isEof()) {
            endFound = reader.getToken() == endMarker;
            reader.resetTooLong();
        }
        const bool checkValueFound = endFound && !(reader.getToken().IsEmpty() && reader.isEof());
        if (!checkValueFound)
            endLine = reader.getLineNumber();
    }
    seekInput(*m_in, remembered);
    return endLine;
}

GeneralFileInfo::DataSetCheck GeneralFileInfo::checkDataSet(int n, int& cutLine)
{
    cutLine = 0;
    resetError();
    const bool opened = openSection(n);
    // A header cut short opens up to its end.
    if (!opened && getErrorCode() != ERR_END_MARK_NOT_FOUND)
        return DataSetCheck::Missing;
    if (opened && verifyCheckValue())
        return DataSetCheck::Whole;
    cutLine = cutShortAtLine();
    return cutLine > 0 ? DataSetCheck::CutShort : opened ? DataSetCheck::Changed : DataSetCheck::Missing;
}

CString GeneralFileInfo::checkFailureText(DataSetCheck check, int cutLine) const
{
    switch (check) {
    case DataSetCheck::Whole:
        return CString();
    case DataSetCheck::CutShort:
        return m_fileName + ": the file ends early, at line " + int32ToString(cutLine);
    case DataSetCheck::Changed:
        return m_fileName + ": check value does not match";
    case DataSetCheck::Missing:
        break;
    }
    if (m_openError != 0)
        return platform::fromFileSystemPath(platform::describeReadFailure(platform::toFileSystemPath(m_fileName), m_openError));
    return m_fileName + ": no " + m_formatName + " data in it";
}

CString GeneralFileInfo::checkFailureText()
{
    const int cutAt = cutShortAtLine();
    return checkFailureText(cutAt > 0 ? DataSetCheck::CutShort : DataSetCheck::Changed, cutAt);
}

bool GeneralFileInfo::copyDataSet(int dataSet, const CString& targetFileName, bool append)
{
    if (!(dataSet == 0 && inFirstDataSet())) {
        prepareInput(CString(), dataSet);
        readHeader(dataSet);
    }
    if (!isOk())
        return false;

    const CString endMarker = getEndMarker();
    bool found = false;
    while (!found && !atStreamEnd(*m_in))
        found = readToken() == endMarker;
    if (!found) {
        setError(ERR_END_MARK_NOT_FOUND, SEVERITY_ERROR, m_fileName);
        return false;
    }
    readToken(); // the check value
    const std::int64_t end = tellInput(*m_in);

    seekInput(*m_in, m_headerOffset);
    platform::AtomicFileWriter target;
    if (target.open(platform::toFileSystemPath(targetFileName), m_ownerOnly ? platform::kOwnerOnlyFileMode : platform::kSharedFileMode, append) != 0) {
        setError(ERR_OPEN_FOR_WRITE, SEVERITY_ERROR, targetFileName);
        return false;
    }
    std::vector<char> piece(kCopyPiece);
    bool written = true;
    for (std::int64_t left = end - m_headerOffset; left > 0 && written;) {
        const auto n = static_cast<std::streamsize>(std::min<std::int64_t>(left, kCopyPiece));
        m_in->read(piece.data(), n);
        const std::streamsize got = m_in->gcount();
        if (got <= 0)
            break;
        written = std::fwrite(piece.data(), 1, static_cast<std::size_t>(got), target.file()) == static_cast<std::size_t>(got);
        left -= got;
    }
    if (!written || target.commit() != 0) {
        setError(ERR_OPEN_FOR_WRITE, SEVERITY_ERROR, targetFileName);
        return false;
    }
    return true;
}

bool GeneralFileInfo::openSection(int n)
{
    close();
    return openForReading(std::max(n, 0));
}

bool GeneralFileInfo::copySectionToFile(const CString& targetFileName, bool append)
{
    return copyDataSet(std::max(m_dataSetCount, 0), targetFileName, append);
}
