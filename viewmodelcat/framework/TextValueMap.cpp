#include "viewmodelcat/framework/TextValueMap.h"

CString TextValueMap::getText(std::uint16_t value) const
{
    if (m_texts.empty())
        return kNoTextAtAll;
    const auto found = m_texts.find(value);
    return found == m_texts.end() ? CString(kNoTextForValue) : found->second;
}

std::uint16_t TextValueMap::findValue(const CString& text) const
{
    for (const auto& [value, stored] : m_texts)
        if (stored == text)
            return value;
    return kValueNotFound;
}
