#include "dlms/client/DLMS_VAAAccess.h"

#include <cctype>

#include "base/ConfigKeys.h"
#include "base/DefaultSecrets.h"
#include "base/Conversion.h"
#include "base/StringList.h"

namespace {

struct DefaultEntry {
    std::uint16_t address;
    std::uint8_t passwordType;
    const char* password;
    bool hasTEAKey;
};

constexpr DefaultEntry kDefaults[DLMS_VAAAccess::kEntryCount] = {
    {16, 0, "", false},  {32, 1, "", false}, {48, 2, "", true},  {64, 0, "", false}, {80, 0, "", false},
    {17, 1, "", false},  {18, 1, "", false}, {19, 0, "", false}, {0, 0, "", false},  {0, 0, "", false},
    {22, 0, "", false},  {0, 0, "", false},  {96, 2, "", false}, {97, 2, "", false}, {100, 2, "", false},
    {104, 2, nullptr, false}, {16, 0, "", false},
};

bool isNumber(const CString& text)
{
    int i = 0;
    if (text.GetLength() > 0 && text[0] == '-')
        i = 1;
    if (i >= text.GetLength())
        return false;
    for (; i < text.GetLength(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

DLMS_VAAAccess::DLMS_VAAAccess(bool registryBacked) : m_registryBacked(registryBacked)
{
    for (int i = 0; i < kEntryCount; ++i) {
        const DefaultEntry& d = kDefaults[i];
        // The manufacturer's entry takes its password from the settings.
        const CString password = d.password ? CString(d.password) : defaultSecrets::manufacturerPassword();
        m_entries.add(new DLMS_VAAAccessElement(static_cast<std::uint8_t>(i), d.address, d.passwordType, password,
                                                m_registryBacked, d.hasTEAKey));
    }
}

void DLMS_VAAAccess::loadAll()
{
    for (int i = 0; i < m_entries.getCount(); ++i)
        m_entries.getAt(i)->load();
}

void DLMS_VAAAccess::saveAll()
{
    for (int i = 0; i < m_entries.getCount(); ++i)
        m_entries.getAt(i)->save();
}

DLMS_VAAAccessElement* DLMS_VAAAccess::getEntry(int index) const
{
    if (index < 0 || index >= m_entries.getCount())
        return nullptr;
    return m_entries.getAt(index);
}

void DLMS_VAAAccess::copyFrom(const DLMS_VAAAccess& other)
{
    for (int i = 0; i < other.getCount(); ++i)
        if (DLMS_VAAAccessElement* mine = getEntry(i))
            mine->copyFrom(*other.getEntry(i));
}

CString DLMS_VAAAccess::exportText(const CString& section, bool registryForm, bool withPassword)
{
    CString text;
    const int last = m_entries.getCount() - 1;
    for (int i = 0; i < m_entries.getCount(); ++i) {
        if (i == kHiddenEntry)
            continue;
        // The plain form names each entry by its key, so that it reads back.
        const CString key = i == last ? section + keys::vaa::element::kUser : section + int32ToString(i);
        const CString entry = m_entries.getAt(i)->exportText(registryForm ? CString() : key, registryForm, withPassword);
        if (entry.IsEmpty())
            continue;
        if (registryForm)
            text += "[HKEY_CURRENT_USER|" + key + "]\n";
        text += entry;
    }
    return text;
}

bool DLMS_VAAAccess::setOption(const CString& name, const CString& value)
{
    const StringList parts(name, ".", false);
    if (parts.getCount() != 2)
        return false;
    CString entryName = parts.getAt(0);
    entryName.MakeUpper();
    int index = -1;
    if (entryName == "VAAUSER") {
        index = m_entries.getCount() - 1;
    } else {
        entryName.Replace("VAA", "");
        // Only a number names an entry; anything else would land on entry 0.
        if (!isNumber(entryName))
            return false;
        index = stringToInt(entryName);
    }
    DLMS_VAAAccessElement* entry = getEntry(index);
    return entry && entry->setOption(parts.getAt(1), value);
}
