#pragma once
// The display text of each value of an enumeration table.
#include <cstdint>
#include <map>

#include "platform/CString.h"

class TextValueMap {
public:
    static constexpr const char* kNoTextForValue = "Zero@@@//";
    static constexpr const char* kNoTextAtAll = "TheValueToTextMap undefied";
    // What findValue answers for a text no value has; callers treat 59999
    // and above as not found.
    static constexpr std::uint16_t kValueNotFound = 60000;

    TextValueMap() = default;
    virtual ~TextValueMap() = default;

    void setText(std::uint16_t value, const CString& text) { m_texts[value] = text; }
    CString getText(std::uint16_t value) const;
    // A value whose text is exactly the text (the lowest when several are).
    std::uint16_t findValue(const CString& text) const;
    int getCount() const { return static_cast<int>(m_texts.size()); }

private:
    std::map<std::uint16_t, CString> m_texts;
};
