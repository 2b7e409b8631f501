#include "dlms/types/DLMS_UnitTexts.h"

DLMS_UnitTexts::DLMS_UnitTexts(int first, int last, std::initializer_list<Spelling> own, const char* none)
    : m_first(first), m_last(last), m_none(none)
{
    m_texts.fill(none);
    for (int code = first; code <= last; ++code)
        if (const char* shared = symbol(code))
            m_texts[static_cast<size_t>(code)] = shared;
    for (const Spelling& spelling : own)
        if (spelling.code >= 0 && spelling.code < static_cast<int>(m_texts.size()))
            m_texts[static_cast<size_t>(spelling.code)] = spelling.text;
}

int DLMS_UnitTexts::find(const CString& text) const
{
    for (int code = m_first; code <= m_last; ++code)
        if (text == this->text(code))
            return code;
    return -1;
}
