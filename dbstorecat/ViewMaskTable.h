#pragma once
// The statements of the view-mask table, as DeviceDescTable for
// descriptions.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class MemoryRecordset;
class StoreErrorState;
class SqlStore;
class ViewMask;

class ViewMaskTable {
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
    static bool readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut, StoreErrorState& error);
    // Of one view model when the name is not empty.
    static bool listIds(SqlStore& store, bool byModel, const CString& viewModelName, std::vector<int>& ids,
                        StoreErrorState& error);
    static bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error);
    static bool setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error);
    // Refused while the row is checked out (36) or locked (30).
    static bool remove(SqlStore& store, int id, StoreErrorState& error);
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, StoreErrorState& error);
};
