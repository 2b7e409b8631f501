#pragma once
// The narrow text type of the program: a byte string in the Windows-1252 code
// page, as data files, settings and meters carry it. Case operations follow
// that code page. Indices are byte positions; out-of-range arguments are
// clamped, as callers expect of this type (only GetAt and SetAt throw).
#include <compare>
#include <cstdarg>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

class CString {
public:
    CString() = default;
    CString(const char* s) : m_s(s ? s : "") {}
    CString(const unsigned char* s) : CString(reinterpret_cast<const char*>(s)) {}
    // Reads exactly length bytes (zero bytes included).
    CString(const char* s, int length) : m_s(s && length > 0 ? std::string(s, static_cast<size_t>(length)) : std::string()) {}
    // Explicit, so that a stray number never turns into a one-character text.
    explicit CString(char c, int repeat = 1) : m_s(repeat > 0 ? static_cast<size_t>(repeat) : 0, c) {}
    CString(std::string s) : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    // Wide texts are converted to the code page; characters it lacks become '?'.
    CString(const wchar_t* s);

    // Access
    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int i) const;
    void SetAt(int i, char c);
    char operator[](int i) const { return GetAt(i); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }
    void SetString(const char* s, int length) { *this = CString(s, length); }

    // Raw buffer access: GetBuffer gives at least minLength writable bytes
    // (plus a terminating zero) and keeps the text; ReleaseBuffer(-1) takes
    // the length up to the first zero byte, ReleaseBuffer(n) keeps n bytes.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // Comparison: by byte value (unsigned); NoCase upper-cases both sides
    // in the code page first. Results are -1, 0 or 1.
    int Compare(const char* s) const;
    int CompareNoCase(const char* s) const;
    friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_s <=> b.m_s; }
    friend std::strong_ordering operator<=>(const CString& a, const char* b) { return a.m_s <=> std::string_view(b ? b : ""); }

    // Concatenation
    CString& operator=(const char* s) { m_s = s ? s : ""; return *this; }
    CString& operator=(char c) { m_s.assign(1, c); return *this; }
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* s) { if (s) m_s += s; return *this; }
    CString& operator+=(char c) { m_s += c; return *this; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.m_s); }
    friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
    friend CString operator+(char a, const CString& b) { return CString(a + b.m_s); }
    void Append(const char* s, int length);
    void Append(const char* s) { if (s) m_s += s; }
    void AppendChar(char c) { m_s += c; }

    // Extraction
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;
    CString SpanIncluding(const char* set) const;
    CString SpanExcluding(const char* set) const;

    // Search (-1 when not found)
    int Find(char c, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char c) const;
    int FindOneOf(const char* set) const;

    // Changes
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    // White space: blank, tab, CR, LF, vertical tab, form feed.
    CString& Trim();
    CString& Trim(char c);
    CString& Trim(const char* set);
    CString& TrimLeft();
    CString& TrimLeft(char c);
    CString& TrimLeft(const char* set);
    CString& TrimRight();
    CString& TrimRight(char c);
    CString& TrimRight(const char* set);
    int Replace(char oldChar, char newChar);
    // Replaces every occurrence, left to right, without rescanning the
    // inserted text; an empty oldText replaces nothing.
    int Replace(const char* oldText, const char* newText);
    int Remove(char c);
    int Insert(int index, char c);
    int Insert(int index, const char* s);
    int Delete(int index, int count = 1);
    // Next token after position start (advanced past it), runs of delimiters
    // skipped; start becomes -1 and the result is empty at the end.
    CString Tokenize(const char* delimiters, int& start) const;

    // printf-style formatting (the C library's rules).
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // Message formatting with numbered inserts: %1 .. %99 take the arguments
    // in order, as texts unless a printf conversion follows in exclamation
    // marks ("%1!#08X!", "%2!d!", "%3!s!"); "%%" is a percent sign, "%n" a
    // line end, "%!" and "%." the character itself. Only integer and text
    // conversions are known; arguments are read in their numbered order.
    void FormatMessage(const char* format, ...);
    void FormatMessageV(const char* format, va_list args);

private:
    std::string m_s;
};

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// A growable array of texts, as the program's string lists expect.
class CStringArray {
public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    // Indices outside [0, size) throw std::out_of_range.
    const CString& GetAt(int i) const;
    CString& ElementAt(int i);
    void SetAt(int i, const CString& s) { ElementAt(i) = s; }
    // Grows the array (with empty texts) when i is past its end.
    void SetAtGrow(int i, const CString& s);
    const CString& operator[](int i) const { return GetAt(i); }
    CString& operator[](int i) { return ElementAt(i); }
    int Add(const CString& s) { m_items.push_back(s); return GetSize() - 1; }
    int Append(const CStringArray& other);
    void Copy(const CStringArray& other) { m_items = other.m_items; }
    void InsertAt(int i, const CString& s);
    void RemoveAt(int i, int count = 1);
    void RemoveAll() { m_items.clear(); }
    void SetSize(int n) { m_items.resize(n < 0 ? 0 : static_cast<size_t>(n)); }

    std::vector<CString>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CString>::const_iterator end() const { return m_items.end(); }
    std::vector<CString>::iterator begin() { return m_items.begin(); }
    std::vector<CString>::iterator end() { return m_items.end(); }

private:
    std::vector<CString> m_items;
};
