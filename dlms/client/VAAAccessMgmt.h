#pragma once
// The association access settings of one connection profile: the access
// entries, the number of the default entry, whether passwords are kept and
// exported, and the password of the W5 access (stored and exported only in
// protected form). Its registry section is "VAAAccess"; it has no category.
// Option names keep their sections: an entry's option is named after its key
// ("VAAAccess\VAA3.Address"), so nothing is stripped before setOption.
#include <cstdint>

#include "base/TOptionalByValue.h"
#include "comm/layer/BaseManagement.h"
#include "dlms/client/DLMS_VAAAccess.h"
#include "platform/CString.h"

class VAAAccessMgmt : public BaseManagement {
public:
    // loadNow: the entries load themselves at once and are saved with the
    // object. Load and save of the object's own values ("DefaultVAA", the W5
    // password) are enabled for every object.
    explicit VAAAccessMgmt(bool loadNow);
    // Default entry, save-passwords switch and entries; not the W5 password,
    // and the store switch is the copy's own.
    VAAAccessMgmt(const VAAAccessMgmt& other);
    VAAAccessMgmt& operator=(const VAAAccessMgmt& other);
    ~VAAAccessMgmt() override;

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    // "DefaultVAA" and "SavePasswords" (with or without section); a name
    // with a back-slash goes to the W5 password or to the entries. True for
    // an option taken.
    bool setOption(const CString& name, const CString& value) override;

    void copyValues(const VAAAccessMgmt& source);

    int getDefaultVAA() const { return m_defaultVAA; }
    void setDefaultVAA(int entry) { m_defaultVAA = entry; }
    bool getSavePasswords() const { return m_savePasswords; }
    void setSavePasswords(bool save) { m_savePasswords = save; }
    CString getW5Password() const { return m_w5Password; }
    void setW5Password(const CString& password) { m_w5Password = password; }
    bool isStoreEnabled() const { return m_storeEnabled; }
    void setStoreEnabled(bool enabled) { m_storeEnabled = enabled; }

    // Empty or 0 for an index without entry. The password as typed, in its
    // form; the secret is the octets the meter gets.
    CString getEntryPassword(int index) const;
    std::uint8_t getEntryPasswordForm(int index) const;
    CString getEntrySecret(int index) const;
    std::uint8_t getEntryPasswordType(int index) const;
    std::uint16_t getEntryAddress(int index) const;
    // Only for an entry that carries a key.
    CString getEntryTEAKey(int index) const;

    DLMS_VAAAccess* getAccessEntries() const { return m_accessEntries.get(); }

private:
    TOptionalByValue<DLMS_VAAAccess> m_accessEntries;
    bool m_storeEnabled = true;
    int m_defaultVAA = 0;
    bool m_savePasswords = true;
    CString m_w5Password;
};
