#include "dlms/client/DLMS_VAAAccessElement.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"
#include "base/SecretEntry.h"
#include "platform/DataProtection.h"

namespace k = keys::vaa::element;

DLMS_VAAAccessElement::DLMS_VAAAccessElement(std::uint8_t index, std::uint16_t address, std::uint8_t passwordType,
                                             const CString& password, bool registryBacked, bool hasTEAKey)
    : m_index(index), m_address(address), m_password(password), m_passwordType(passwordType),
      m_registryBacked(registryBacked), m_hasTEAKey(hasTEAKey)
{
    if (m_registryBacked)
        load();
}

CString DLMS_VAAAccessElement::getKeyName() const
{
    CString name = CString(k::kVAAAccess) + "\\" + k::kVAA;
    if (m_index > 15)
        return name + k::kUser;
    return name + uint8ToString(m_index);
}

void DLMS_VAAAccessElement::load()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString key = getKeyName();
    const auto address = static_cast<std::int32_t>(registry.readNumber(key, k::kAddress, 0xFFFFFFFFu));
    if (address < 0)
        return;
    // Client addresses are 16 bits wide.
    m_address = static_cast<std::uint16_t>(address & 0xFFFF);
    m_passwordType = static_cast<std::uint8_t>(registry.readNumber(key, k::kPasswordType, 0));
    m_passwordForm = static_cast<std::uint8_t>(secretEntry::formOf(registry.readNumber(key, k::kPasswordForm, 0)));
    CString plain;
    m_password = platform::openStoredSecret(registry.readString(key, k::kPassword, CString()), plain) ? plain : CString();
    if (m_hasTEAKey)
        m_teaKey = platform::openStoredSecret(registry.readString(key, k::kTEAKey, CString()), plain) ? plain : CString();
}

void DLMS_VAAAccessElement::save()
{
    if (!m_registryBacked)
        return;
    CAppRegistry registry;
    const CString key = getKeyName();
    registry.writeNumber(key, k::kAddress, m_address);
    registry.writeNumber(key, k::kPasswordType, m_passwordType);
    registry.writeNumber(key, k::kPasswordForm, m_passwordForm);
    // A secret that cannot be protected leaves the stored value as it was.
    CString stored;
    if (platform::sealSecret(m_password, stored))
        registry.writeString(key, k::kPassword, stored);
    if (m_hasTEAKey && platform::sealSecret(m_teaKey, stored))
        registry.writeString(key, k::kTEAKey, stored);
}

CString DLMS_VAAAccessElement::formatIntOption(const CString& name, int value, const CString& prefix,
                                               bool registryForm)
{
    CString line;
    if (registryForm)
        line.Format("\"%s\"=dword:%i\n", name.GetString(), value);
    else
        line.Format("%s=%i\n", (prefix + "." + name).GetString(), value);
    return line;
}

CString DLMS_VAAAccessElement::formatStringOption(const CString& name, const CString& value, const CString& prefix,
                                                  bool registryForm)
{
    CString line;
    if (registryForm)
        line.Format("\"%s\"=\"%s\"\n", name.GetString(), value.GetString());
    else
        line.Format("%s=%s\n", (prefix + "." + name).GetString(), value.GetString());
    return line;
}

CString DLMS_VAAAccessElement::exportText(const CString& prefix, bool registryForm, bool withPassword)
{
    if (m_address == 0)
        return CString();
    CString text = formatIntOption(k::kAddress, m_address, prefix, registryForm);
    text += formatIntOption(k::kPasswordType, m_passwordType, prefix, registryForm);
    if (withPassword) {
        CString stored;
        if (platform::sealSecret(m_password, stored)) {
            text += formatStringOption(k::kPassword, stored, prefix, registryForm);
            // After the password, which reads as the maker's digits without it
            // (as every earlier file has it).
            if (m_passwordForm != 0)
                text += formatIntOption(k::kPasswordForm, m_passwordForm, prefix, registryForm);
        }
        if (m_hasTEAKey && platform::sealSecret(m_teaKey, stored))
            text += formatStringOption(k::kTEAKey, stored, prefix, registryForm);
    }
    if (registryForm)
        text += "\n";
    return text;
}

bool DLMS_VAAAccessElement::setOption(const CString& name, const CString& value)
{
    if (name == k::kAddress) {
        m_address = static_cast<std::uint16_t>(stringToUInt16(value));
        return true;
    }
    if (name == k::kPasswordType) {
        m_passwordType = static_cast<std::uint8_t>(stringToUInt8(value));
        return true;
    }
    if (name == k::kPasswordForm) {
        m_passwordForm = static_cast<std::uint8_t>(secretEntry::formOf(stringToLong(value)));
        return true;
    }
    if (name == k::kPassword || name == k::kTEAKey) {
        CString plain;
        if (!platform::openStoredSecret(value, plain))
            return false;
        (name == k::kPassword ? m_password : m_teaKey) = plain;
        // A password with no form after it is the maker's digits.
        if (name == k::kPassword)
            m_passwordForm = 0;
        return true;
    }
    return false;
}

void DLMS_VAAAccessElement::copyFrom(const DLMS_VAAAccessElement& other)
{
    m_address = other.m_address;
    m_passwordType = other.m_passwordType;
    m_passwordForm = other.m_passwordForm;
    m_password = other.m_password;
}

CString DLMS_VAAAccessElement::getSecret() const
{
    // Only a low-level secret is a standard meter's; the coded password and
    // the key are the maker's digits whatever form is stored.
    if (m_passwordType != 1)
        return m_password;
    return secretEntry::octets(m_password, secretEntry::formOf(m_passwordForm));
}
