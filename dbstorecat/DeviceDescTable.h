#pragma once
// The statements of the device-description table: a description's row and
// mask names written and read, the ids of a filtered list in browser order,
// locks, check-outs and the browser's recordset. Every statement has its
// values bound; none is built from a text.
#include <cstdint>
#include <memory>
#include <vector>

#include "dbstorecat/DataSetTable.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescRequest;
class DeviceDescription;
class MemoryRecordset;
class StoreErrorState;
class SqlStore;

class DeviceDescTable : public DataSetTable<DeviceDescTable> {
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
    static bool listIds(SqlStore& store, const Filter& filter, std::vector<int>& ids, StoreErrorState& error);
    // The browser's 30 fields a row, in browser order.
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, const DeviceDescRequest& request,
                                   StoreErrorState& error);

    // The statements of the table; the open data set's error is 35.
    static const DataSetRows& rows();
};
