#pragma once
// The list of the device descriptions stored in the database.
#include <cstdint>
#include <vector>

#include "dbinterfacecat/DBFilters.h"

class PersistentDeviceDescHeaderInterface;

class DDFilters : public DBFilters {
public:
    // The header interface from the installed factory.
    DDFilters();

    PersistentDeviceDescHeaderInterface* getDeviceDescHeaderInterface() const;
    // Seconds since 1970: the descriptions modified at or before then.
    bool setDateFilter(std::int64_t time);
    bool setFilterOption1(int value);
    bool setFilterOption2(int value);
    // Whether a description uses the view mask.
    bool isViewMaskUsed(const CString& maskName);
    // The names of the descriptions that use the mask; false when the
    // filter fails or none does.
    bool listDescriptionsUsingMask(std::vector<CString>& names, const CString& maskName);
};
