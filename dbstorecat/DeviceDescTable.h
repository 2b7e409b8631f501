#pragma once
// The statements of the device-description table: a description's row and
// mask names written and read, the ids of a filtered list in browser order,
// locks, check-outs and the browser's recordset. Every statement has its
// values bound; none is built from a text.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescRequest;
class DeviceDescription;
class MemoryRecordset;
class StoreErrorState;
class SqlStore;

class DeviceDescTable {
public:
    // What restricts a list; the defaults restrict nothing.
    struct Filter {
        bool byDate = false;
        std::int64_t modifiedAtOrBefore = 0;
        bool byMask = false;
        CString maskName;
    };
    static constexpr int kRecordsetFields = 30;

    // One transaction: a new row (its id goes to the description), or the
    // row of the description's id; on any failure the old row stays whole.
    static bool store(SqlStore& store, DeviceDescription& description, bool onlyHeader, StoreErrorState& error);
    // The row of the id into the description; with the body the objects too.
    static bool load(SqlStore& store, DeviceDescription& description, int id, bool onlyHeader,
                     StoreErrorState& error);
    // 0 when there is none, -1 on a failure.
    static int findId(SqlStore& store, const CString& name, StoreErrorState& error);
    static bool exists(SqlStore& store, int id, StoreErrorState& error);
    // The row's lock level and check-out, false when it is not found.
    static bool readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut, StoreErrorState& error);
    static bool listIds(SqlStore& store, const Filter& filter, std::vector<int>& ids, StoreErrorState& error);
    static bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error);
    static bool setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error);
    // Refused while the row is checked out (35) or locked (30).
    static bool remove(SqlStore& store, int id, StoreErrorState& error);
    // The browser's 30 fields a row, in browser order.
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, const DeviceDescRequest& request,
                                   StoreErrorState& error);
};
