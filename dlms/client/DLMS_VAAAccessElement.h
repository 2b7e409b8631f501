#pragma once
// One access entry of a meter association: the client address, the
// authentication level, the password as typed with its form (the maker's
// digits, a standard meter's text or hex octets) and, for one entry, a TEA
// key. Kept under its own key ("VAAAccess\VAA<n>", the user entry
// "VAAAccess\VAAUser"); the password and the key are stored and exported
// only in the per-user protected form, and earlier values stored in clear,
// or with no form, still load.
#include <cstdint>

#include "platform/CString.h"

class DLMS_VAAAccessElement {
public:
    // Index of the user-defined entry.
    static constexpr std::uint8_t kUserIndex = 16;

    DLMS_VAAAccessElement(std::uint8_t index, std::uint16_t address, std::uint8_t passwordType,
                          const CString& password, bool registryBacked, bool hasTEAKey);
    virtual ~DLMS_VAAAccessElement() = default;
    DLMS_VAAAccessElement(const DLMS_VAAAccessElement&) = delete;
    DLMS_VAAAccessElement& operator=(const DLMS_VAAAccessElement&) = delete;

    // Both only when registry-backed. An entry without a stored "Address"
    // keeps its defaults.
    void load();
    void save();

    // Empty for an entry without association (address 0). The password with
    // its form, and the key, only when asked for, and only in protected form.
    virtual CString exportText(const CString& prefix, bool registryForm, bool withPassword);
    // "Address", "PasswordType", "Password", "PasswordForm", "TEAKey"; names
    // are exact. A password taken is the maker's digits until a form follows.
    // A
    // secret in protected form is taken back as its plain text.
    virtual bool setOption(const CString& name, const CString& value);
    virtual CString formatIntOption(const CString& name, int value, const CString& prefix, bool registryForm);
    virtual CString formatStringOption(const CString& name, const CString& value, const CString& prefix,
                                       bool registryForm);

    // Address, type, form and password; not the key.
    void copyFrom(const DLMS_VAAAccessElement& other);
    CString getKeyName() const;

    std::uint8_t getIndex() const { return m_index; }
    std::uint16_t getAddress() const { return m_address; }
    std::uint8_t getPasswordType() const { return m_passwordType; }
    // The password as typed, in its form.
    CString getPassword() const { return m_password; }
    std::uint8_t getPasswordForm() const { return m_passwordForm; }
    // The octets the meter gets: a low-level password in its form, any other
    // as it stands.
    CString getSecret() const;
    bool hasTEAKey() const { return m_hasTEAKey; }
    CString getTEAKey() const { return m_teaKey; }
    bool isRegistryBacked() const { return m_registryBacked; }

private:
    std::uint8_t m_index;
    std::uint16_t m_address;
    CString m_password;
    std::uint8_t m_passwordType;
    std::uint8_t m_passwordForm = 0;
    bool m_registryBacked;
    bool m_hasTEAKey;
    CString m_teaKey;
};
