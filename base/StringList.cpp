#include "base/StringList.h"

#include <cstring>
#include <string_view>
#include <vector>

#include "base/Conversion.h"

namespace {

bool isDelimiter(char c, const char* delimiters)
{
    return c != '\0' && delimiters && std::strchr(delimiters, c) != nullptr;
}

// Calls field(view) for every field of the text, in order.
template <class F>
void forEachField(const CString& text, const char* delimiters, bool tokenize, F&& field)
{
    const std::string_view s = text.str();
    if (s.empty())
        return;
    std::size_t begin = 0;
    for (std::size_t i = 0; i <= s.size(); ++i) {
        const bool end = i == s.size() || isDelimiter(s[i], delimiters);
        if (!end)
            continue;
        if (!tokenize || i > begin)
            field(s.substr(begin, i - begin));
        begin = i + 1;
    }
}

} // namespace

StringList::StringList(const CString& text, const char* delimiters, bool tokenize)
{
    split(text, delimiters, tokenize);
}

void StringList::split(const CString& text, const char* delimiters, bool tokenize)
{
    m_strings.removeAll();
    forEachField(text, delimiters, tokenize, [this](std::string_view f) { m_strings.add(new CString(f)); });
}

CString StringList::getAt(int index) const
{
    if (index < 0 || index >= m_strings.getCount())
        return CString();
    return *m_strings.getAt(index);
}

int StringList::getIntAt(int index) const
{
    return stringToInt(getAt(index));
}

int StringList::find(const CString& text) const
{
    for (int i = 0; i < m_strings.getCount(); ++i)
        if (*m_strings.getAt(i) == text)
            return i;
    return -1;
}

CString StringList::join(const CString& separator) const
{
    CString result;
    for (int i = 0; i < m_strings.getCount(); ++i) {
        if (i > 0)
            result += separator;
        result += *m_strings.getAt(i);
    }
    return result;
}

CString StringList::replaceAndJoin(int index, const CString& separator, const CString& text)
{
    if (index < 0)
        throwInvalidArgument("StringList::replaceAndJoin: negative index");
    if (index < m_strings.getCount()) {
        CString* old = m_strings.getAt(index);
        m_strings.removeAt(index);
        delete old;
        m_strings.insertAt(new CString(text), index);
    } else {
        while (m_strings.getCount() < index)
            m_strings.add(new CString());
        m_strings.add(new CString(text));
    }
    return join(separator);
}

bool StringList::containsField(const CString& text, const CString& item, const char* delimiters)
{
    bool found = false;
    const std::string_view wanted = item.str();
    forEachField(text, delimiters, true, [&](std::string_view f) { found = found || f == wanted; });
    return found;
}

int countFields(const CString& text, const char* delimiters, bool tokenize)
{
    int count = 0;
    forEachField(text, delimiters, tokenize, [&count](std::string_view) { ++count; });
    return count;
}

CString getField(const CString& text, const char* delimiters, int index, bool tokenize)
{
    if (index < 0)
        return tokenize ? CString() : text;
    std::string_view wanted;
    std::string_view last;
    int i = 0;
    bool found = false;
    forEachField(text, delimiters, tokenize, [&](std::string_view f) {
        if (i++ == index) {
            wanted = f;
            found = true;
        }
        last = f;
    });
    if (found)
        return CString(wanted);
    return tokenize ? CString() : CString(last);
}
