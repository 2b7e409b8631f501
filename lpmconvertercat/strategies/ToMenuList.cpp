#include "lpmconvertercat/strategies/ToMenuList.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kToMenuListSource = "lpmconvertercat\\tomenulist";
}

long double ToMenuList::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kToMenuListSource, __LINE__, ok);
}

CString ToMenuList::getString(bool& ok)
{
    return strategyTrace::refusedString(kToMenuListSource, __LINE__, ok);
}

bool ToMenuList::setString(const CString&)
{
    return strategyTrace::refused(kToMenuListSource, __LINE__);
}

void ToMenuList::traceList(const char* title, const Words& words)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        strategyTrace::info(kToMenuListSource, __LINE__, "MENU_LIST %s [%d]: 0x%04X", title, static_cast<int>(i), words[i]);
}

bool ToMenuList::parseMenuParameter()
{
    const StringList fields(m_menuParameter, "|", true);
    m_full.push_back(kStart);
    bool converted = true;
    if (fields.getCount() == 1) {
        CString field = fields.getAt(0);
        field.Trim(' ');
        m_full.push_back(convertToUInt16(field, converted));
    } else if (fields.getCount() >= 2) {
        for (int i = 0; i < fields.getCount() && converted; ++i) {
            CString field = fields.getAt(i);
            field.Trim(' ');
            m_full.push_back(convertToUInt16(field, converted));
        }
        m_full.push_back(kEnd);
    }
    m_full.push_back(kTerminator);
    if (!converted) {
        strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST set function: could't read the menu list parameter: %s",
                             m_menuParameter.GetString());
        return false;
    }
    traceList("full list", m_full);
    return true;
}

void ToMenuList::buildNewList()
{
    m_new = m_full;
    m_initial.push_back(kStart);
    m_initial.push_back(kEnd);
    m_initial.push_back(kTerminator);
    for (std::uint16_t& word : m_new)
        if (std::find(m_initial.begin(), m_initial.end(), word) == m_initial.end())
            word = 0;
    traceList("new list", m_new);
}

bool ToMenuList::editEntry(bool present)
{
    if (m_full.size() == 2) {
        strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST: empty list: no element may be added or removed");
        return false;
    }
    if (m_full.size() == 3) {
        if (m_entryIndex != 0) {
            strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST: list with one element: only index 0 allowed");
            return false;
        }
        m_new[1] = present ? m_full[1] : 0;
    } else {
        if (m_entryIndex > m_new.size() - 4) {
            strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST: index out of range");
            return false;
        }
        m_new[m_entryIndex + 1] = present ? m_full[m_entryIndex + 1] : 0;
    }
    traceList("edited list", m_new);
    return true;
}

void ToMenuList::removeLaterEndMarks()
{
    bool seen = false;
    Words kept;
    for (std::uint16_t word : m_new) {
        if (word == kEnd) {
            if (seen)
                continue;
            seen = true;
        }
        kept.push_back(word);
    }
    m_new = kept;
    traceList("list without later end marks", m_new);
}

void ToMenuList::writePhysicalList(MorivaOctetString* part) const
{
    ByteArray bytes;
    for (std::uint16_t word : m_new) {
        bytes.push_back(static_cast<BYTE>(word & 0xFF));
        bytes.push_back(static_cast<BYTE>(word >> 8));
    }
    part->setValue(bytes);
    strategyTrace::info(kToMenuListSource, __LINE__, "MENU_LIST set function: wrote %s", byteArrayToHexString(bytes).GetString());
}

bool ToMenuList::setNumber(double value)
{
    m_full.clear();
    m_new.clear();
    m_initial.clear();
    if (!parseMenuParameter())
        return false;
    auto* part = dynamic_cast<MorivaOctetString*>(firstPart());
    if (part == nullptr) {
        strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST set function: physical part isn't a moriva octet string");
        return false;
    }
    const ByteArray old = part->getValue();
    if (old.size() % 2 != 0) {
        strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST: initial physical part list must consisist of an even number of bytes");
        strategyTrace::error(kToMenuListSource, __LINE__,
                             "MENU_LIST set function: coulden't build a list out of the physical moriva octet string");
        return false;
    }
    for (std::size_t i = 0; i < old.size(); i += 2)
        m_initial.push_back(static_cast<std::uint16_t>(old[i] | (old[i + 1] << 8)));
    buildNewList();
    if (!editEntry(value != 0)) {
        strategyTrace::error(kToMenuListSource, __LINE__, "MENU_LIST set function: physical update faild");
        return false;
    }
    m_new.erase(std::remove(m_new.begin(), m_new.end(), 0), m_new.end());
    traceList("list without empty entries", m_new);
    removeLaterEndMarks();
    writePhysicalList(part);
    if (part->getValue() != old) {
        markChanged(part);
        strategyTrace::info(kToMenuListSource, __LINE__, "MENU_LIST set function: ASW_Defined flag set");
    }
    strategyTrace::info(kToMenuListSource, __LINE__, "MENU_LIST set function: physical update succeeded");
    return true;
}
