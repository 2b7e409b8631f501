#include "platform/CString.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "platform/Cp1252.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

size_t clampIndex(int i, size_t size)
{
    if (i < 0)
        return 0;
    return std::min(static_cast<size_t>(i), size);
}

} // namespace

CString::CString(const wchar_t* s) : m_s(s ? cp1252::fromWide(s) : std::string()) {}

char CString::GetAt(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_s.size())
        throw std::out_of_range("CString::GetAt");
    return m_s[static_cast<size_t>(i)];
}

void CString::SetAt(int i, char c)
{
    if (i < 0 || static_cast<size_t>(i) >= m_s.size())
        throw std::out_of_range("CString::SetAt");
    m_s[static_cast<size_t>(i)] = c;
}

char* CString::GetBuffer(int minLength)
{
    if (minLength > 0 && static_cast<size_t>(minLength) > m_s.size())
        m_s.resize(static_cast<size_t>(minLength), '\0');
    return m_s.data();
}

char* CString::GetBufferSetLength(int length)
{
    m_s.resize(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int newLength)
{
    if (newLength < 0)
        m_s.resize(std::strlen(m_s.c_str()));
    else
        m_s.resize(std::min(static_cast<size_t>(newLength), m_s.size()));
}

int CString::Compare(const char* s) const
{
    const int r = std::strcmp(m_s.c_str(), s ? s : "");
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* s) const
{
    return cp1252::compareNoCase(m_s, s ? s : "");
}

void CString::Append(const char* s, int length)
{
    if (s && length > 0)
        m_s.append(s, static_cast<size_t>(length));
}

CString CString::Mid(int first) const
{
    return CString(m_s.substr(clampIndex(first, m_s.size())));
}

CString CString::Mid(int first, int count) const
{
    const size_t f = clampIndex(first, m_s.size());
    if (count <= 0)
        return CString();
    return CString(m_s.substr(f, static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return CString(m_s.substr(0, clampIndex(count, m_s.size())));
}

CString CString::Right(int count) const
{
    const size_t n = clampIndex(count, m_s.size());
    return CString(m_s.substr(m_s.size() - n));
}

CString CString::SpanIncluding(const char* set) const
{
    const size_t n = m_s.find_first_not_of(set ? set : "");
    return CString(m_s.substr(0, n == std::string::npos ? m_s.size() : n));
}

CString CString::SpanExcluding(const char* set) const
{
    const size_t n = m_s.find_first_of(set ? set : "");
    return CString(m_s.substr(0, n == std::string::npos ? m_s.size() : n));
}

int CString::Find(char c, int start) const
{
    if (start < 0 || static_cast<size_t>(start) >= m_s.size())
        return -1;
    const size_t p = m_s.find(c, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::Find(const char* sub, int start) const
{
    if (!sub || start < 0 || static_cast<size_t>(start) > m_s.size())
        return -1;
    const size_t p = m_s.find(sub, static_cast<size_t>(start));
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::ReverseFind(char c) const
{
    const size_t p = m_s.rfind(c);
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

int CString::FindOneOf(const char* set) const
{
    const size_t p = m_s.find_first_of(set ? set : "");
    return p == std::string::npos ? -1 : static_cast<int>(p);
}

CString& CString::MakeUpper()
{
    for (char& c : m_s)
        c = cp1252::toUpper(c);
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        c = cp1252::toLower(c);
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_s.begin(), m_s.end());
    return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char c) { return TrimRight(c).TrimLeft(c); }
CString& CString::Trim(const char* set) { return TrimRight(set).TrimLeft(set); }

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && isSpace(m_s[i]))
        ++i;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char c)
{
    const char set[2] = {c, '\0'};
    return c ? TrimLeft(set) : *this;
}

CString& CString::TrimLeft(const char* set)
{
    const size_t i = m_s.find_first_not_of(set ? set : "");
    m_s.erase(0, i == std::string::npos ? m_s.size() : i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && isSpace(m_s[n - 1]))
        --n;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(char c)
{
    const char set[2] = {c, '\0'};
    return c ? TrimRight(set) : *this;
}

CString& CString::TrimRight(const char* set)
{
    const size_t i = m_s.find_last_not_of(set ? set : "");
    m_s.resize(i == std::string::npos ? 0 : i + 1);
    return *this;
}

int CString::Replace(char oldChar, char newChar)
{
    int n = 0;
    for (char& c : m_s)
        if (c == oldChar) {
            c = newChar;
            ++n;
        }
    return n;
}

int CString::Replace(const char* oldText, const char* newText)
{
    if (!oldText || !*oldText)
        return 0;
    const std::string from(oldText);
    const std::string to(newText ? newText : "");
    int n = 0;
    size_t p = 0;
    while ((p = m_s.find(from, p)) != std::string::npos) {
        m_s.replace(p, from.size(), to);
        p += to.size();
        ++n;
    }
    return n;
}

int CString::Remove(char c)
{
    const size_t before = m_s.size();
    m_s.erase(std::remove(m_s.begin(), m_s.end(), c), m_s.end());
    return static_cast<int>(before - m_s.size());
}

int CString::Insert(int index, char c)
{
    m_s.insert(clampIndex(index, m_s.size()), 1, c);
    return GetLength();
}

int CString::Insert(int index, const char* s)
{
    if (s)
        m_s.insert(clampIndex(index, m_s.size()), s);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    const size_t i = clampIndex(index, m_s.size());
    if (count > 0)
        m_s.erase(i, static_cast<size_t>(count));
    return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    const std::string delims(delimiters ? delimiters : "");
    if (start < 0 || static_cast<size_t>(start) >= m_s.size()) {
        start = -1;
        return CString();
    }
    const size_t from = m_s.find_first_not_of(delims, static_cast<size_t>(start));
    if (from == std::string::npos) {
        start = -1;
        return CString();
    }
    size_t to = m_s.find_first_of(delims, from);
    if (to == std::string::npos)
        to = m_s.size();
    start = static_cast<int>(std::min(to + 1, m_s.size() + 1));
    return CString(m_s.substr(from, to - from));
}

void CString::FormatV(const char* format, va_list args)
{
    if (!format) {
        m_s.clear();
        return;
    }
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n < 0) {
        m_s.clear();
        return;
    }
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(n));
    m_s = std::move(out);
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_s += tail.m_s;
}

const CString& CStringArray::GetAt(int i) const
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("CStringArray::GetAt");
    return m_items[static_cast<size_t>(i)];
}

CString& CStringArray::ElementAt(int i)
{
    if (i < 0 || i >= GetSize())
        throw std::out_of_range("CStringArray::ElementAt");
    return m_items[static_cast<size_t>(i)];
}

void CStringArray::InsertAt(int i, const CString& s)
{
    m_items.insert(m_items.begin() + static_cast<long>(clampIndex(i, m_items.size())), s);
}

void CStringArray::SetAtGrow(int i, const CString& s)
{
    if (i < 0)
        throw std::out_of_range("CStringArray::SetAtGrow");
    if (static_cast<size_t>(i) >= m_items.size())
        m_items.resize(static_cast<size_t>(i) + 1);
    m_items[static_cast<size_t>(i)] = s;
}

int CStringArray::Append(const CStringArray& other)
{
    const int first = GetSize();
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    return first;
}

void CStringArray::RemoveAt(int i, int count)
{
    if (i < 0 || count < 0 || static_cast<long long>(i) + count > GetSize())
        throw std::out_of_range("CStringArray::RemoveAt");
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
}

namespace {

// One numbered insert of a message format.
struct MessageInsert {
    int index = 0;        // 1..99
    std::string spec;     // printf conversion without '%', e.g. "#08X"
    char kind = 's';      // 's' text, 'i' int, 'l' long, 'q' long long, 'p' pointer
};

// Checks a printf conversion of an insert and finds the argument's kind;
// anything else (%n, floating point, '*' widths) is refused.
bool parseInsertSpec(std::string& spec, char& kind)
{
    size_t i = 0;
    while (i < spec.size() && std::strchr("-+ #0", spec[i]))
        ++i;
    while (i < spec.size() && (std::isdigit(static_cast<unsigned char>(spec[i])) || spec[i] == '.'))
        ++i;
    int longs = 0;
    if (spec.compare(i, 3, "I64") == 0) {
        spec.replace(i, 3, "ll");
        longs = 2;
        i += 2;
    } else {
        while (i < spec.size() && (spec[i] == 'l' || spec[i] == 'h')) {
            if (spec[i] == 'l')
                ++longs;
            ++i;
        }
        if (longs > 2)
            return false;
    }
    if (i + 1 != spec.size())
        return false;
    const char conv = spec[i];
    if (conv == 's' || conv == 'S') {
        spec.back() = 's';
        spec.erase(std::remove(spec.begin(), spec.end(), 'l'), spec.end());
        spec.erase(std::remove(spec.begin(), spec.end(), 'h'), spec.end());
        kind = 's';
    } else if (conv == 'p') {
        kind = 'p';
    } else if (conv == 'c' && longs > 0) {
        return false;
    } else if (std::strchr("diouxXc", conv)) {
        kind = longs == 0 ? 'i' : (longs == 1 ? 'l' : 'q');
    } else {
        return false;
    }
    return true;
}

template <typename T>
std::string formatOne(const std::string& spec, T value)
{
    const std::string fmt = "%" + spec;
    char small[64];
    const int n = std::snprintf(small, sizeof small, fmt.c_str(), value);
    if (n < 0)
        return std::string();
    if (static_cast<size_t>(n) < sizeof small)
        return std::string(small, static_cast<size_t>(n));
    std::string out(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(out.data(), out.size(), fmt.c_str(), value);
    out.resize(static_cast<size_t>(n));
    return out;
}

} // namespace

void CString::FormatMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatMessageV(format, args);
    va_end(args);
}

void CString::FormatMessageV(const char* format, va_list args)
{
    // Pieces: literal text, or an insert (by its position in inserts).
    struct Piece {
        std::string text;
        int insert = -1;
    };
    std::vector<Piece> pieces;
    std::vector<MessageInsert> inserts;
    auto literal = [&pieces](std::string_view t) {
        if (pieces.empty() || pieces.back().insert >= 0)
            pieces.push_back(Piece{});
        pieces.back().text += t;
    };

    const std::string_view f(format ? format : "");
    size_t i = 0;
    bool stop = false;
    while (i < f.size() && !stop) {
        if (f[i] != '%' || i + 1 >= f.size()) {
            literal(f.substr(i, 1));
            ++i;
            continue;
        }
        const char c = f[i + 1];
        if (c >= '1' && c <= '9') {
            size_t j = i + 2;
            int index = c - '0';
            if (j < f.size() && std::isdigit(static_cast<unsigned char>(f[j])))
                index = index * 10 + (f[j++] - '0');
            MessageInsert ins;
            ins.index = index;
            ins.spec = "s";
            if (j < f.size() && f[j] == '!') {
                const size_t close = f.find('!', j + 1);
                if (close != std::string_view::npos) {
                    std::string spec(f.substr(j + 1, close - j - 1));
                    char kind = 's';
                    if (!parseInsertSpec(spec, kind)) {
                        // A conversion that cannot be done safely stays as it was written.
                        literal(f.substr(i, close + 1 - i));
                        i = close + 1;
                        continue;
                    }
                    ins.spec = spec;
                    ins.kind = kind;
                    j = close + 1;
                }
            }
            pieces.push_back(Piece{std::string(), static_cast<int>(inserts.size())});
            inserts.push_back(ins);
            i = j;
            continue;
        }
        switch (c) {
        case '0': stop = true; break;
        case 'n': literal("\r\n"); break;
        case 'r': literal("\r"); break;
        case 't': literal("\t"); break;
        default: literal(f.substr(i + 1, 1)); break; // %% %! %. %blank
        }
        i += 2;
    }

    // Arguments are read in numbered order; an index no insert names is
    // taken as one pointer-sized value.
    int maxIndex = 0;
    for (const auto& ins : inserts)
        maxIndex = std::max(maxIndex, ins.index);
    std::vector<char> kinds(static_cast<size_t>(maxIndex) + 1, 0);
    for (const auto& ins : inserts)
        if (!kinds[static_cast<size_t>(ins.index)])
            kinds[static_cast<size_t>(ins.index)] = ins.kind;
    struct Arg {
        long long number = 0;
        const char* text = nullptr;
        const void* pointer = nullptr;
    };
    std::vector<Arg> values(kinds.size());
    for (size_t k = 1; k < kinds.size(); ++k) {
        switch (kinds[k]) {
        case 's': values[k].text = va_arg(args, const char*); break;
        case 'i': values[k].number = va_arg(args, int); break;
        case 'l': values[k].number = va_arg(args, long); break;
        case 'q': values[k].number = va_arg(args, long long); break;
        default: values[k].pointer = va_arg(args, const void*); break;
        }
    }

    std::string out;
    for (const auto& piece : pieces) {
        if (piece.insert < 0) {
            out += piece.text;
            continue;
        }
        const MessageInsert& ins = inserts[static_cast<size_t>(piece.insert)];
        const Arg& a = values[static_cast<size_t>(ins.index)];
        // An index named twice with different conversions uses the first
        // one's reading of the argument.
        switch (kinds[static_cast<size_t>(ins.index)]) {
        case 's': out += formatOne(ins.kind == 's' ? ins.spec : std::string("s"), a.text ? a.text : "(null)"); break;
        case 'p': out += formatOne(ins.kind == 'p' ? ins.spec : std::string("p"), a.pointer); break;
        default:
            if (ins.kind == 's' || ins.kind == 'p')
                out += formatOne("lld", a.number);
            else if (ins.kind == 'i')
                out += formatOne(ins.spec, static_cast<int>(a.number));
            else if (ins.kind == 'l')
                out += formatOne(ins.spec, static_cast<long>(a.number));
            else
                out += formatOne(ins.spec, a.number);
            break;
        }
    }
    m_s = std::move(out);
}
