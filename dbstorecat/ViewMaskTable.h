#pragma once
// The statements of the view-mask table, as DeviceDescTable for
// descriptions.
#include <memory>
#include <vector>

#include "dbstorecat/DataSetTable.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MemoryRecordset;
class StoreErrorState;
class SqlStore;
class ViewMask;

class ViewMaskTable : public DataSetTable<ViewMaskTable> {
public:
    static constexpr int kRecordsetFields = 6;

    static bool store(SqlStore& store, ViewMask& mask, bool onlyHeader, StoreErrorState& error);
    static bool load(SqlStore& store, ViewMask& mask, int id, bool onlyHeader, StoreErrorState& error);
    // 0 when there is none (of that view model when byModel), -1 on a
    // failure.
    static int findId(SqlStore& store, const CString& name, StoreErrorState& error)
    {
        return findId(store, name, false, CString(), error);
    }
    static int findId(SqlStore& store, const CString& name, bool byModel, const CString& viewModelName,
                      StoreErrorState& error);
    // Of one view model when the name is not empty.
    static bool listIds(SqlStore& store, bool byModel, const CString& viewModelName, std::vector<int>& ids,
                        StoreErrorState& error);
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, StoreErrorState& error);

    // The statements of the table; the open data set's error is 36.
    static const DataSetRows& rows();
};
