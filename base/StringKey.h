#pragma once
// A text key that ignores case: hashed by CRC-16 over the upper-cased text
// (Windows-1252 case mapping), compared without regard to case.
#include "base/MapKey.h"
#include "platform/CString.h"

class StringKey : public MapKey {
public:
    StringKey() = default;
    StringKey(const CString& text) : m_text(text) {}
    StringKey(const char* text) : m_text(text) {}
    StringKey(const StringKey&) = default;
    StringKey& operator=(const StringKey& other)
    {
        if (this != &other)
            m_text = other.m_text;
        return *this;
    }
    ~StringKey() override = default;

    const CString& getString() const { return m_text; }
    void setString(const CString& text) { m_text = text; }

    std::uint32_t hashKey() const override;
    virtual bool isEqual(const StringKey& other) const;
    virtual bool isNotEqual(const StringKey& other) const { return !isEqual(other); }
    friend bool operator==(const StringKey& a, const StringKey& b) { return a.isEqual(b); }

private:
    CString m_text;
};
