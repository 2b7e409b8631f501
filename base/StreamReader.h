#pragma once
// The token reader of the data files, model files and object texts. It reads
// a caller's stream (or its own copy of a text) in chunks, splits it at
// separator characters, honours quote pairs and "//" comments, counts lines
// and can step back over the last token requests.
//
// Every byte value is a character: a 0xFF byte in the input is read like any
// other, only the real end of the input ends it. Tokens are limited to
// kMaxTokenLength characters; a longer one sets the too-long flag.
#include <array>
#include <cstdint>
#include <istream>
#include <memory>
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"

class StreamReader {
public:
    static constexpr int kBufferSize = 1024;
    static constexpr std::size_t kMaxTokenLength = 99999;
    static constexpr int kHistorySize = 10;

    // Reads the caller's stream from its current position. With defaults the
    // separators are blank, tab, LF and CR and the double quote is the one
    // quote pair; without, there are neither.
    explicit StreamReader(std::istream& stream, bool defaults = true);
    // Reads an own copy of the text.
    explicit StreamReader(const CString& text, bool defaults = true);
    // A caller's stream is left at the first non-white-space character after
    // the last character consumed, so the caller can go on reading it.
    virtual ~StreamReader();

    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // The next token; the empty text at the end of the input.
    CString getToken();
    // The input up to the next occurrence of the terminator text, without it
    // and without leading white space; separators and quotes are ordinary
    // characters here, comments are still skipped.
    CString getTokenUpTo(const CString& terminator);
    // Reads the next token and compares it ignoring case.
    bool checkToken(const CString& expected);
    // Steps back to the start of the last token request.
    void ungetToken();
    // Steps back over count (1 to 10) token requests.
    void ungetTokens(int count);

    bool isEof() const { return m_eof; }
    bool isTooLong() const { return m_tooLong; }
    void resetTooLong() { m_tooLong = false; }

    bool addSeparator(char c);
    bool removeSeparator(char c);
    bool addQuotePair(char opening, char closing);
    bool removeQuotePair(char opening, char closing);
    void setSkipComments(bool skip) { m_skipComments = skip; }
    // While on, a doubled backslash reads as one backslash (a backslash
    // before a double quote always reads as a literal quote; before any
    // other character it stays). Off at construction.
    void setBackslashEscape(bool on) { m_backslashEscape = on; }
    bool isBackslashEscape() const { return m_backslashEscape; }
    void setCountLines(bool count) { m_countLines = count; }

    int getLineNumber() const { return m_line; }
    void addToLineNumber(int count) { m_line += count; }
    // The character that ended the current (preceding) token; false when it
    // ended at the end of the input.
    bool getTerminator(char& c) const;
    bool getPrecedingTerminator(char& c) const;
    // Stream offset of the next character to be consumed.
    std::int64_t getPosition() const { return m_pos; }
    // Stream offset at which the last token began (its opening quote when
    // it was quoted).
    std::int64_t getTokenStart() const { return m_tokenStart; }

    // The tokens of one line joined by '$': the next token and those that
    // start on the same line.
    CString getLineTokens();
    // The rest of the current line without its line end; the reader is at
    // its end afterwards.
    CString readLine();
    // The buffered, not yet consumed characters (reading the next chunk when
    // none are buffered); consumes nothing.
    CString peekBuffered();

private:
    static constexpr int kEnd = -1;

    struct HistoryEntry {
        std::int64_t position = 0;
        int line = 1;
    };

    void setDefaults();
    void rebuildTables();
    bool fill();
    int readChar()
    {
        if (m_bufIndex >= m_bufCount && !fill())
            return kEnd;
        ++m_pos;
        return static_cast<unsigned char>(m_buffer[m_bufIndex++]);
    }
    void giveBack(int c)
    {
        if (c != kEnd && m_bufIndex >= 1) {
            --m_bufIndex;
            --m_pos;
        }
    }
    void skipCommentLine();
    void readSegment(std::string& token);
    void resetStreamTo(std::int64_t position);

    std::unique_ptr<std::istream> m_ownStream;
    std::istream* m_stream = nullptr;

    std::array<char, kBufferSize> m_buffer{};
    int m_bufIndex = 0;
    int m_bufCount = 0;
    std::int64_t m_pos = 0;
    std::int64_t m_prevPos = 0;
    std::int64_t m_tokenStart = 0;
    int m_tokenLine = 1;

    bool m_eof = false;
    bool m_tooLong = false;
    bool m_skipComments = true;
    bool m_backslashEscape = false;
    bool m_countLines = true;
    int m_line = 1;
    int m_savedLine = 1;

    CString m_separators;
    CString m_openQuotes;
    CString m_closeQuotes;
    std::array<bool, 256> m_isSeparator{};
    std::array<short, 256> m_quoteIndex{};

    bool m_quoteOpen = false;
    int m_openChar = 0;
    int m_closeChar = 0;
    int m_depth = 0;
    bool m_quoteClosed = false;

    int m_terminator = 0;
    bool m_terminatorValid = false;
    int m_precedingTerminator = 0;
    bool m_precedingTerminatorValid = false;

    bool m_upTo = false;
    std::string m_upToText;

    std::array<HistoryEntry, kHistorySize> m_history{};
    int m_ring = 0;

    std::string m_token;
};
