#pragma once
// A list of owned strings that splits and joins delimited texts (view values
// travel as fields joined by "|").
//
// Split modes: tokenizing (true) yields the maximal runs of non-delimiter
// characters, never an empty field; plain (false) ends a field at every
// delimiter, so 'a||b' gives 'a', '' and 'b', and the empty text gives no
// field at all.
#include "base/TByValueList.h"
#include "platform/CString.h"

class StringList {
public:
    StringList() = default;
    StringList(const CString& text, const char* delimiters, bool tokenize);
    StringList(const StringList&) = delete;
    StringList& operator=(const StringList&) = delete;
    virtual ~StringList() = default;

    void split(const CString& text, const char* delimiters, bool tokenize);
    void add(const CString& text) { m_strings.add(new CString(text)); }
    void removeAll() { m_strings.removeAll(); }
    int getCount() const { return m_strings.getCount(); }
    // The empty text (getIntAt: 0) for an index outside the list.
    CString getAt(int index) const;
    int getIntAt(int index) const;
    // Case-sensitive; -1 when absent.
    int find(const CString& text) const;
    bool contains(const CString& text) const { return find(text) >= 0; }
    CString join(const CString& separator) const;
    // Puts the text at index (padding with empty strings when the list is
    // shorter) and returns the joined list. A negative index throws
    // std::invalid_argument.
    CString replaceAndJoin(int index, const CString& separator, const CString& text);

    // True when a field of the text (tokenizing split) equals the item.
    static bool containsField(const CString& text, const CString& item, const char* delimiters);

private:
    TByValueList<CString> m_strings;
};

// Number of fields split() would yield.
int countFields(const CString& text, const char* delimiters, bool tokenize);
// Tokenizing: the run with that index, or empty. Plain: the field with that
// index, the last field for a larger index, the whole text for a negative one.
CString getField(const CString& text, const char* delimiters, int index, bool tokenize);
