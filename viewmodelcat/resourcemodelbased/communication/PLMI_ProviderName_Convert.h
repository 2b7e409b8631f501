#pragma once
// The names of mobile network providers by their network code (country
// and network code as one number, e.g. 22801), read once from the typed
// data file the settings name (default "PLMN_Name.plm" in the data or
// program folder) and never written. A missing or unreadable file leaves
// the list empty. GUI thread.
#include <cstdint>
#include <unordered_map>

#include "base/Singleton.h"
#include "platform/CString.h"

class PLMI_ProviderName_Convert : public SingletonBase {
public:
    static constexpr const char* kFormatName = "PLMN_Name_V_1_0";
    static constexpr const char* kSection = "Settings";
    static constexpr const char* kFileKey = "FileNamePLMNList";
    static constexpr const char* kDefaultFileName = "PLMN_Name";

    static PLMI_ProviderName_Convert* getInstance();
    void deleteInstance() override;

    // Empty for a code not in the list.
    CString getProviderName(std::uint32_t code) const;
    int getCount() const { return static_cast<int>(m_names.size()); }
    // The file the settings name.
    static CString getFilePath();
    // The list of that file in place of the one held.
    void reload(const CString& path);

private:
    friend class SingletonSlot<PLMI_ProviderName_Convert>;
    PLMI_ProviderName_Convert();
    ~PLMI_ProviderName_Convert() override = default;
    void readFile(const CString& path);

    std::unordered_map<std::uint32_t, CString> m_names;
    static SingletonSlot<PLMI_ProviderName_Convert> s_slot;
};
