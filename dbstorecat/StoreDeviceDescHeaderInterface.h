#pragma once
// The stored device descriptions, restricted by modification time and by
// the view mask they use.
#include "dbstorecat/StoreHeaderInterface.h"

class StoreDeviceDescHeaderInterface
    : public StoreHeaderInterface<PersistentDeviceDescHeaderInterface, StoreDeviceDescDataInterface, DeviceDescription,
                                   DeviceDescTable> {
public:
    using StoreHeaderInterface::StoreHeaderInterface;

    // Modified at or before that time.
    bool setDateFilter(std::int64_t time) override;
    // Nothing of the local database uses them.
    bool setFilterOption1(int value) override;
    bool setFilterOption2(int value) override;
    bool setViewMaskFilter(const CString& viewMaskName) override;

protected:
    bool listIds(std::vector<int>& ids) override;

private:
    DeviceDescTable::Filter m_filter;
};
