#include "platform/CString.h"

#include <algorithm>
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

void CStringArray::RemoveAt(int i, int count)
{
    if (i < 0 || count < 0 || i + count > GetSize())
        throw std::out_of_range("CStringArray::RemoveAt");
    m_items.erase(m_items.begin() + i, m_items.begin() + i + count);
}
