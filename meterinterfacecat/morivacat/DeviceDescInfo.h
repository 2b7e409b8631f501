#pragma once
// The header object of a device-description file: its format name, the
// header keys that describe the data set and the flag that tells whether a
// default-value file was applied to the description.
#include <cstdint>

#include "base/GeneralFileInfo.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "Device_Model_Version_V_2_0";
    static constexpr const char* kPersistenceIdKey = "PersitanceID";
    static constexpr const char* kLockedKey = "Locked";
    static constexpr const char* kUpdateVersionKey = "UpdateVersion";
    static constexpr const char* kTreeTypeKey = "TreeType";

    DeviceDescInfo();
    ~DeviceDescInfo() override;

    bool checkStreams(DWORD& failure) override { return GeneralFileInfo::checkStreams(failure); }
    bool isOk() override { return GeneralFileInfo::isOk(); }

    // The header keys from a description (getPersistenceId, isLocked,
    // getUpdateVersion, getTreeType); nothing for none. The description
    // class lives above this library, hence the template.
    template <class Description>
    void setHeaderValues(const Description* description)
    {
        if (description != nullptr)
            setHeaderValues(description->getPersistenceId(), description->isLocked(),
                            description->getUpdateVersion(), description->getTreeType());
    }
    // Update version 0 and an empty or "undefined" tree type write no key.
    void setHeaderValues(int persistenceId, bool locked, WORD updateVersion, const CString& treeType);
    // prefix_Day, _Month, _Year, _Hour, _Minute, _Second of the local time of
    // seconds since 1970; 0 and -1 when it has no local-time form.
    void setDateValues(const CString& prefix, std::int64_t time);

    bool getOpFlag() const { return m_defaultValuesApplied; }
    void setOpFlag(bool value) { m_defaultValuesApplied = value; }

private:
    CString m_version;
    bool m_defaultValuesApplied = false;
};
