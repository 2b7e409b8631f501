#pragma once
// The access entries of a meter's associations: 16 numbered entries and the
// user-defined one (index 16), in index order, each with its built-in
// default until the registry or an option says otherwise.
#include "base/TByValueList.h"
#include "dlms/client/DLMS_VAAAccessElement.h"
#include "platform/CString.h"

class DLMS_VAAAccess {
public:
    static constexpr int kEntryCount = 17;
    // Never exported: its address and password are the built-in ones.
    static constexpr int kHiddenEntry = 15;

    explicit DLMS_VAAAccess(bool registryBacked);
    virtual ~DLMS_VAAAccess() = default;
    DLMS_VAAAccess(const DLMS_VAAAccess&) = delete;
    DLMS_VAAAccess& operator=(const DLMS_VAAAccess&) = delete;

    void loadAll();
    void saveAll();
    // Null outside 0 .. count - 1.
    DLMS_VAAAccessElement* getEntry(int index) const;
    int getCount() const { return m_entries.getCount(); }
    void copyFrom(const DLMS_VAAAccess& other);

    // Entries with an association, each in registry form under
    // "[HKEY_CURRENT_USER|<section><n>]" ("<section>User" for the last);
    // in the plain form each option as "<section><n>.<option>=<value>".
    virtual CString exportText(const CString& section, bool registryForm, bool withPassword);
    // "VAA<n>.<option>" or "VAAUSER.<option>" (the entry part in any case).
    virtual bool setOption(const CString& name, const CString& value);

private:
    TByValueList<DLMS_VAAAccessElement> m_entries;
    bool m_registryBacked;
};
