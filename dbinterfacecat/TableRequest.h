#pragma once
// The selections a database list is read with: all view masks, or the device
// descriptions that a filter text of tag=value pieces describes.
#include <cstdint>
#include <optional>

#include "platform/CString.h"

class TableRequest {
public:
    TableRequest() = default;
    TableRequest(const TableRequest&) = default;
    TableRequest& operator=(const TableRequest&) = default;
    virtual ~TableRequest() = default;

    // Back to the request's defaults.
    virtual void reset() = 0;
};

class ViewMaskRequest : public TableRequest {
public:
    void reset() override {}
    friend bool operator==(const ViewMaskRequest&, const ViewMaskRequest&) { return true; }
};

// The tags of the request text.
class DBRequestTags {
public:
    virtual ~DBRequestTags() = default;

    static constexpr const char* kName = "DDName";
    static constexpr const char* kIdFrom = "IDFrom";
    static constexpr const char* kIdTo = "IDTo";
    static constexpr const char* kFilterType = "FilterType";
    static constexpr const char* kMeterTypeBase = "MeterTypeBase";
    static constexpr const char* kFirmwareBase = "FirmwareBase";
    static constexpr const char* kMeterTypeModul = "MeterTypeModul";
    static constexpr const char* kFirmwareModul = "FirmwareModul";
    static constexpr const char* kCountry = "Country";
    static constexpr const char* kModifiedBy = "ModifiedBy";
    static constexpr const char* kModificationDateFrom = "ModificationDateFrom";
    static constexpr const char* kModificationDateTo = "ModificationDateTo";
    static constexpr const char* kMeterFamily = "MeterFamily";
};

class DeviceDescRequest : public TableRequest {
public:
    // The family code of a family designation: 0 to 9 for the maker's meter
    // families, 10 for "Communication Unit", -1 for anything else. The
    // family table belongs to the meter queries above this library, which
    // install it; without one only "Communication Unit" is known.
    using FamilyCodeLookup = int (*)(const CString& designation);
    static void setFamilyCodeLookup(FamilyCodeLookup lookup);
    static bool isFamilyCodeLookupInstalled();
    static int findFamilyCode(const CString& designation);

    DeviceDescRequest();
    void reset() override;

    // Pieces "tag=value" separated by "|"; absent tags keep their fields,
    // unknown tags are ignored. False when a date did not form a local
    // time: that field keeps its value, the other pieces are still taken.
    bool parse(const CString& text);
    // "DD.MM.YYYY hh:mm:ss" as local time; missing parts count as 0. None
    // for a part out of range or a time the platform cannot represent.
    static std::optional<std::int64_t> parseDateTime(const CString& text);

    friend bool operator==(const DeviceDescRequest& a, const DeviceDescRequest& b);

    CString name;
    int idFrom = -1;
    int idTo = -1;
    // -1 any, 0 data, 1 article, 2 order.
    int filterType = -1;
    CString meterTypeBase;
    CString firmwareBase;
    CString meterTypeModul;
    CString firmwareModul;
    int country = -1;
    CString modifiedBy;
    std::int64_t modificationDateFrom = 0;
    std::int64_t modificationDateTo = 0;
    int meterFamily = -1;
};
