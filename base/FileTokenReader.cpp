#include "base/FileTokenReader.h"

#include <string>

namespace {

constexpr int kEnd = -1;

bool isWhite(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Character access on the stream's buffer; the end of the input is kEnd, so
// that a 0xFF byte stays an ordinary character. The stream's end flag is set
// when the end was met.
class Cursor {
public:
    explicit Cursor(std::istream& in) : m_in(in), m_buf(in.rdbuf()) {}
    ~Cursor()
    {
        if (m_atEnd)
            m_in.setstate(std::ios::eofbit);
    }

    int peek()
    {
        int c = m_buf->sgetc();
        if (c == std::char_traits<char>::eof()) {
            m_atEnd = true;
            return kEnd;
        }
        return static_cast<unsigned char>(c);
    }
    int get()
    {
        int c = m_buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            m_atEnd = true;
            return kEnd;
        }
        return static_cast<unsigned char>(c);
    }
    void putBack() { m_buf->sungetc(); }
    // Drops the rest of the line, its LF included.
    void skipLine()
    {
        for (int c = get(); c != kEnd && c != '\n'; c = get()) {
        }
    }

private:
    std::istream& m_in;
    std::streambuf* m_buf;
    bool m_atEnd = false;
};

// Skips white space and "//" comment lines, leaving the next token's first
// character unread.
void skipToToken(Cursor& cur)
{
    for (;;) {
        int c = cur.peek();
        if (isWhite(c)) {
            cur.get();
            continue;
        }
        if (c != '/')
            return;
        cur.get();
        if (cur.peek() != '/') {
            cur.putBack();
            return;
        }
        cur.skipLine();
    }
}

void append(std::string& token, int c, std::size_t limit, bool& tooLong)
{
    if (token.size() < limit)
        token.push_back(static_cast<char>(c));
    else
        tooLong = true;
}

// An unquoted token starting with first: up to the next white-space character
// (consumed) or a "//" comment (skipped with the rest of its line).
void readWord(Cursor& cur, int first, std::string& token, bool& tooLong)
{
    int c = first;
    for (;;) {
        append(token, c, kMaxFileTokenLength, tooLong);
        c = cur.get();
        if (c == kEnd || isWhite(c))
            return;
        if (c == '/' && cur.peek() == '/') {
            cur.skipLine();
            return;
        }
    }
}

CString readToken(std::istream& in, bool lineMode, bool* tooLongOut)
{
    bool tooLong = false;
    std::string token;
    std::istream::sentry ok(in, true);
    if (ok) {
        Cursor cur(in);
        skipToToken(cur);
        int c = cur.get();
        if (c == '"' && lineMode) {
            for (c = cur.get(); c != kEnd && c != '\n'; c = cur.get())
                append(token, c, kMaxLineTokenLength, tooLong);
            // Data files end their lines with CR LF; the CR is no part of the text.
            if (c == '\n' && !token.empty() && token.back() == '\r' && !tooLong)
                token.pop_back();
            if (cur.peek() == '"')
                cur.get();
        } else if (c == '"') {
            for (c = cur.get(); c != kEnd && c != '"'; c = cur.get())
                append(token, c, kMaxFileTokenLength, tooLong);
        } else if (c != kEnd) {
            readWord(cur, c, token, tooLong);
        }
        skipToToken(cur);
    }
    if (tooLongOut)
        *tooLongOut = tooLong;
    return CString(std::move(token));
}

} // namespace

CString readFileToken(std::istream& in, bool* tooLong)
{
    return readToken(in, false, tooLong);
}

CString readLineToken(std::istream& in, bool* tooLong)
{
    return readToken(in, true, tooLong);
}
