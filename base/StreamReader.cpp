/*
 * Cuts a byte stream into tokens. getToken notes where it starts, then calls readSegment until a
 * pass yields text or the input, the length limit or a closing quote stops it; readSegment takes
 * its characters from a buffer that fill loads in chunks. m_pos counts characters consumed, not
 * buffered, so stepping back means dropping the buffer and seeking the stream to a noted position.
 * The separator and quote strings are the source of two lookup tables, which have to be rebuilt
 * after a change to them.
 */
#include "base/StreamReader.h"

#include <algorithm>
#include <sstream>

namespace {

// The C library's white-space test for the characters of a byte stream.
bool isWhite(int c)
{
    // Takes an int so that the -1 which peek returns at the end of a stream counts as not white
    // and ends the destructor's loop.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

void removeChar(CString& text, char c)
{
    text.Remove(c);
}

} // namespace

StreamReader::StreamReader(std::istream& stream, bool defaults) : m_stream(&stream)
{
    // tellg gives -1 on a stream in a failed state, so the state is cleared first. Where the
    // position is still unknown, counting starts at 0.
    if (!stream.good())
        stream.clear();
    std::streamoff start = stream.tellg();
    if (start < 0) {
        stream.clear();
        start = 0;
    }
    m_pos = m_prevPos = m_tokenStart = start;
    // Stepping back over more requests than were made then lands at the start.
    for (auto& h : m_history)
        h.position = start;
    if (defaults)
        setDefaults();
    rebuildTables();
}

StreamReader::StreamReader(const CString& text, bool defaults)
    : m_ownStream(std::make_unique<std::istringstream>(text.str(), std::ios::in | std::ios::binary))
{
    // The position members keep their initial 0, which is the start of the own stream.
    m_stream = m_ownStream.get();
    if (text.IsEmpty())
        m_eof = true;
    if (defaults)
        setDefaults();
    rebuildTables();
}

StreamReader::~StreamReader()
{
    if (m_ownStream)
        return;
    // Hand the caller's stream back at the start of the next token.
    m_stream->clear();
    m_stream->seekg(m_pos);
    while (isWhite(m_stream->peek()))
        m_stream->get();
}

void StreamReader::setDefaults()
{
    m_separators = " \t\n\r";
    m_openQuotes = "\"";
    m_closeQuotes = "\"";
}

void StreamReader::rebuildTables()
{
    m_isSeparator.fill(false);
    for (int i = 0; i < m_separators.GetLength(); ++i)
        m_isSeparator[static_cast<unsigned char>(m_separators[i])] = true;
    // -1 marks a character that opens no quote. Any other value is its place in m_openQuotes, and
    // the character at the same place in m_closeQuotes closes it.
    m_quoteIndex.fill(-1);
    // The first of two equal opening characters decides.
    for (int i = m_openQuotes.GetLength() - 1; i >= 0; --i)
        m_quoteIndex[static_cast<unsigned char>(m_openQuotes[i])] = static_cast<short>(i);
}

bool StreamReader::addSeparator(char c)
{
    // Removed first, so that the string holds the character once however often it is added.
    removeChar(m_separators, c);
    m_separators += c;
    rebuildTables();
    return true;
}

bool StreamReader::removeSeparator(char c)
{
    removeChar(m_separators, c);
    rebuildTables();
    return true;
}

bool StreamReader::addQuotePair(char opening, char closing)
{
    removeChar(m_openQuotes, opening);
    m_openQuotes += opening;
    removeChar(m_closeQuotes, closing);
    m_closeQuotes += closing;
    rebuildTables();
    return true;
}

bool StreamReader::removeQuotePair(char opening, char closing)
{
    removeChar(m_openQuotes, opening);
    removeChar(m_closeQuotes, closing);
    rebuildTables();
    return true;
}

bool StreamReader::getTerminator(char& c) const
{
    // Written even when the result is false; only the result tells whether the character counts.
    c = static_cast<char>(m_terminator);
    return m_terminatorValid;
}

bool StreamReader::getPrecedingTerminator(char& c) const
{
    c = static_cast<char>(m_precedingTerminator);
    return m_precedingTerminatorValid;
}

bool StreamReader::fill()
{
    m_bufIndex = 0;
    m_bufCount = 0;
    if (!m_stream->good())
        return false;
    m_stream->read(m_buffer.data(), kBufferSize);
    // A short last chunk puts the stream in its end state, but gcount still reports its bytes and
    // they are delivered. The next call then stops at the good() test.
    m_bufCount = static_cast<int>(m_stream->gcount());
    return m_bufCount > 0;
}

void StreamReader::resetStreamTo(std::int64_t position)
{
    m_bufIndex = 0;
    m_bufCount = 0;
    // seekg does nothing on a failed stream, so the end state has to go first. Setting m_pos to
    // match is left to the callers.
    m_stream->clear();
    m_stream->seekg(position);
}

void StreamReader::skipCommentLine()
{
    for (;;) {
        // Scan the buffer directly: comments can be long.
        if (m_bufIndex >= m_bufCount && !fill())
            return;
        const char* begin = m_buffer.data() + m_bufIndex;
        const char* end = m_buffer.data() + m_bufCount;
        const char* lf = std::find(begin, end, '\n');
        if (lf == end) {
            m_pos += end - begin;
            m_bufIndex = m_bufCount;
            continue;
        }
        // The line feed is consumed with the comment and readSegment never sees it, so the line is
        // counted here.
        m_pos += lf - begin + 1;
        m_bufIndex += static_cast<int>(lf - begin + 1);
        if (m_countLines)
            ++m_line;
        return;
    }
}

// One pass of the token loop: collects characters until the token ends (at a
// separator, an opening or closing quote, the up-to text, the end of the input
// or the length limit).
void StreamReader::readSegment(std::string& token)
{
    for (;;) {
        int c = readChar();
        if (c == '\n') {
            if (m_countLines)
                ++m_line;
        } else if (c == kEnd) {
            m_eof = true;
            m_terminatorValid = false;
        }

        if (c == '/' && m_skipComments && m_depth == 0) {
            int next = readChar();
            if (next == '/') {
                skipCommentLine();
                continue;
            }
            // Giving back works across a chunk boundary too: the character was just read, so
            // m_bufIndex is at least 1. The end marker is ignored.
            giveBack(next);
        }

        // A literal quote skips the quote tests below, so a\"b reads as the one word a"b. With the
        // escape on, the second of two backslashes is not given back and so drops out.
        bool literalQuote = false;
        if (c == '\\') {
            int next = readChar();
            if (next == '"')
                literalQuote = true;
            else if (!(next == '\\' && m_backslashEscape))
                giveBack(next);
            if (literalQuote)
                c = '"';
        }

        // kEnd is -1 and must not be used as an index into the tables.
        if (!m_upTo && !literalQuote && c != kEnd) {
            if (!m_quoteOpen) {
                int q = m_quoteIndex[c];
                if (q >= 0) {
                    // The opening quote ends this pass. If nothing was collected before it,
                    // getToken makes another pass, which reads the quoted text.
                    m_quoteOpen = true;
                    m_openChar = c;
                    m_closeChar = q < m_closeQuotes.GetLength()
                                      ? static_cast<unsigned char>(m_closeQuotes[q])
                                      : c;
                    m_depth = 1;
                    m_terminator = c;
                    m_terminatorValid = true;
                    m_tokenStart = m_pos - 1;
                    m_tokenLine = m_line;
                    return;
                }
                if (m_isSeparator[c]) {
                    m_terminator = c;
                    m_terminatorValid = true;
                    return;
                }
            } else if (c == m_closeChar && (m_depth == 1 || m_openChar == m_closeChar)) {
                // Equal quote characters close at the next one. Different ones nest: with ( and ),
                // the input (a(b)c) takes m_depth through 1, 2, 1 and closes at the last
                // character, giving a(b)c.
                m_quoteClosed = true;
                m_depth = 0;
                // The terminator of a quoted token is the character after the closing quote. It is
                // looked at and given back, so the next request still reads it.
                int next = readChar();
                if (next == kEnd) {
                    m_eof = true;
                    m_terminator = 0xFF;
                    m_terminatorValid = false;
                } else {
                    giveBack(next);
                    m_terminator = next;
                    m_terminatorValid = true;
                }
                return;
            } else if (c == m_openChar) {
                ++m_depth;
            } else if (c == m_closeChar) {
                --m_depth;
            }
        }

        if (m_eof)
            return;
        if (token.empty() && !m_quoteOpen) {
            m_tokenStart = m_pos - 1;
            m_tokenLine = m_line;
        }
        token.push_back(static_cast<char>(c));
        if (token.size() >= kMaxTokenLength) {
            // The text so far is still returned. The flag stays set, and later requests read
            // nothing and return the empty text until resetTooLong is called.
            m_tooLong = true;
            return;
        }
        if (m_upTo && token.size() >= m_upToText.size()
            && token.compare(token.size() - m_upToText.size(), m_upToText.size(), m_upToText) == 0) {
            // The end of the token is compared after each character. Up to END, the input "
            // abENDc" collects " abEND", is cut to " ab", loses its blank in getToken, and reading
            // goes on at c.
            token.resize(token.size() - m_upToText.size());
            m_terminatorValid = false;
            return;
        }
    }
}

CString StreamReader::getToken()
{
    m_prevPos = m_pos;
    m_savedLine = m_line;
    // The ring keeps the start of the last ten requests, noted before anything is read.
    HistoryEntry& h = m_history[m_ring];
    h.position = m_pos;
    h.line = m_line;
    m_ring = (m_ring + 1) % kHistorySize;
    // A quote opened in the middle of the previous word does not carry over.
    m_quoteOpen = false;
    m_depth = 0;

    m_token.clear();
    // Passes that meet only separators yield nothing and are repeated. A closed quote ends the
    // loop even without text, so an empty quote pair gives an empty token before the end of the
    // input.
    while (!m_eof && !m_tooLong && !m_quoteClosed) {
        // Copied on each pass, so it ends up as the separator directly before the token: with
        // comma and blank as separators, the b of "a, b" is preceded by the blank.
        m_precedingTerminator = m_terminator;
        m_precedingTerminatorValid = m_terminatorValid;
        m_token.clear();
        readSegment(m_token);
        if (m_upTo) {
            std::size_t first = 0;
            while (first < m_token.size() && isWhite(static_cast<unsigned char>(m_token[first])))
                ++first;
            m_token.erase(0, first);
        }
        if (!m_token.empty())
            break;
    }
    // The up-to mode lasts for one request.
    m_upTo = false;
    m_quoteClosed = false;
    m_quoteOpen = false;
    m_depth = 0;
    return CString(m_token);
}

CString StreamReader::getTokenUpTo(const CString& terminator)
{
    m_upTo = true;
    m_upToText = terminator.str();
    return getToken();
}

bool StreamReader::checkToken(const CString& expected)
{
    // The token is consumed even when it differs; ungetToken brings it back.
    return getToken().CompareNoCase(expected) == 0;
}

void StreamReader::ungetToken()
{
    m_ring = (m_ring + kHistorySize - 1) % kHistorySize;
    // m_prevPos knows the last request only, so a second call in a row returns to the same place;
    // ungetTokens goes further back.
    m_pos = m_prevPos > 0 ? m_prevPos : 0;
    resetStreamTo(m_pos);
    m_line = m_savedLine;
    m_eof = false;
}

void StreamReader::ungetTokens(int count)
{
    count = std::clamp(count, 1, kHistorySize);
    // After three requests m_ring is 3; a count of 2 gives slot 1, the start of the second
    // request. Adding kHistorySize keeps the remainder from going negative.
    m_ring = (m_ring + kHistorySize - count) % kHistorySize;
    const HistoryEntry& h = m_history[m_ring];
    m_pos = h.position;
    m_line = h.line;
    resetStreamTo(m_pos);
    m_eof = false;
}

// A token belongs to the line on which it starts, so that a line's last
// token counts whether a blank follows it or not.
CString StreamReader::getLineTokens()
{
    int line = -1;
    CString result;
    for (;;) {
        CString token = getToken();
        if (token.IsEmpty() && (m_eof || m_tooLong))
            break;
        if (line < 0) {
            line = m_tokenLine;
        } else if (m_tokenLine != line) {
            // The token that starts a later line is put back for the next call: "a b", then c on
            // the next line, gives a$b and leaves c unread.
            ungetToken();
            break;
        }
        result += token;
        result += '$';
    }
    result.TrimRight('$');
    return result;
}

CString StreamReader::readLine()
{
    if (m_eof)
        return CString();
    std::string line;
    for (;;) {
        int c = readChar();
        if (c == kEnd || c == '\n')
            break;
        line.push_back(static_cast<char>(c));
        if (line.size() >= kMaxTokenLength) {
            m_tooLong = true;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    // Set even if more lines follow: later reads return the empty text until a step back clears
    // it.
    m_eof = true;
    return CString(std::move(line));
}

CString StreamReader::peekBuffered()
{
    // fill leaves m_pos alone, so the position stays right. The length varies with what is left in
    // the buffer, from 1 to kBufferSize.
    if (m_bufIndex >= m_bufCount && !fill())
        return CString();
    return CString(m_buffer.data() + m_bufIndex, m_bufCount - m_bufIndex);
}
