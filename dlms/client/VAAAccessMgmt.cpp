#include "dlms/client/VAAAccessMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/StringList.h"
#include "platform/DataProtection.h"

namespace k = keys::vaa;

namespace {

CString w5Key()
{
    return CString(k::kVAAAccess) + "\\" + k::kW5;
}

} // namespace

VAAAccessMgmt::VAAAccessMgmt(bool loadNow)
    : BaseManagement(CString()), m_accessEntries(new DLMS_VAAAccess(loadNow))
{
    setStripSectionPrefix(false);
}

VAAAccessMgmt::VAAAccessMgmt(const VAAAccessMgmt& other)
    : BaseManagement(CString()), m_accessEntries(new DLMS_VAAAccess(false)), m_defaultVAA(other.m_defaultVAA),
      m_savePasswords(other.m_savePasswords)
{
    setStripSectionPrefix(false);
    m_accessEntries.get()->copyFrom(*other.m_accessEntries.get());
}

VAAAccessMgmt& VAAAccessMgmt::operator=(const VAAAccessMgmt& other)
{
    if (this != &other) {
        m_defaultVAA = other.m_defaultVAA;
        m_savePasswords = other.m_savePasswords;
        m_accessEntries.get()->copyFrom(*other.m_accessEntries.get());
    }
    return *this;
}

VAAAccessMgmt::~VAAAccessMgmt() = default;

void VAAAccessMgmt::copyValues(const VAAAccessMgmt& source)
{
    m_defaultVAA = source.m_defaultVAA;
    m_savePasswords = source.m_savePasswords;
}

void VAAAccessMgmt::loadFromRegistry()
{
    if (!m_storeEnabled)
        return;
    m_accessEntries.get()->loadAll();
    CAppRegistry registry;
    m_defaultVAA = static_cast<int>(registry.readNumber(k::kVAAAccess, k::kDefaultVAA, 0));
    const CString stored = registry.readString(w5Key(), k::kPassword, CString());
    platform::openStoredSecret(stored, m_w5Password);
}

void VAAAccessMgmt::saveToRegistry()
{
    if (!m_storeEnabled)
        return;
    m_accessEntries.get()->saveAll();
    CAppRegistry().writeNumber(k::kVAAAccess, k::kDefaultVAA, static_cast<DWORD>(m_defaultVAA));
}

CString VAAAccessMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kVAAAccess;
    CString text;
    text += formatIntOption(k::kDefaultVAA, m_defaultVAA, filter, registryForm, section);
    text += formatIntOption(k::kSavePasswords, m_savePasswords ? 1 : 0, filter, registryForm, section);
    text += "\n";
    text += m_accessEntries.get()->exportText(section + "\\" + keys::vaa::element::kVAA, registryForm,
                                              m_savePasswords);
    if (m_savePasswords) {
        CString stored;
        const bool protectedOk = platform::sealSecret(m_w5Password, stored);
        CString header;
        header.Format("[HKEY_CURRENT_USER|%s\\%s]\n", k::kVAAAccess, k::kW5);
        text += header;
        // The plain form names the password so that setOption takes it back.
        if (protectedOk)
            text += formatStringOption(k::kPassword, stored, CString(), registryForm, w5Key());
    }
    if (registryForm)
        text = registryHeader(section) + text;
    text += "\n";
    return text;
}

bool VAAAccessMgmt::setOption(const CString& name, const CString& value)
{
    const StringList levels(name, "\\", true);
    if (levels.getCount() < 2) {
        const StringList dotted(name, ".", true);
        const CString option = dotted.getAt(dotted.getCount() - 1);
        if (option == k::kDefaultVAA)
            m_defaultVAA = stringToLong(value);
        else if (option == k::kSavePasswords)
            m_savePasswords = value == "1";
        else
            return false;
        return true;
    }
    if (name.Find(CString(k::kW5) + "." + k::kPassword) >= 0) {
        const StringList dotted(name, ".", true);
        CString plain;
        if (dotted.getCount() != 2 || dotted.getAt(1) != k::kPassword || !platform::openStoredSecret(value, plain))
            return false;
        m_w5Password = plain;
        return true;
    }
    return m_accessEntries.get()->setOption(levels.getAt(levels.getCount() - 1), value);
}

CString VAAAccessMgmt::getEntryPassword(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry ? entry->getPassword() : CString();
}

std::uint8_t VAAAccessMgmt::getEntryPasswordForm(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry ? entry->getPasswordForm() : 0;
}

CString VAAAccessMgmt::getEntrySecret(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry ? entry->getSecret() : CString();
}

std::uint8_t VAAAccessMgmt::getEntryPasswordType(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry ? entry->getPasswordType() : 0;
}

std::uint16_t VAAAccessMgmt::getEntryAddress(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry ? entry->getAddress() : 0;
}

CString VAAAccessMgmt::getEntryTEAKey(int index) const
{
    const DLMS_VAAAccessElement* entry = m_accessEntries.get()->getEntry(index);
    return entry && entry->hasTEAKey() ? entry->getTEAKey() : CString();
}
