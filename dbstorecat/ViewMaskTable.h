#pragma once
// The statements of the view-mask table, as DeviceDescTable for
// descriptions.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class MemoryRecordset;
class SqliteErrorState;
class SqliteStore;
class ViewMask;

class ViewMaskTable {
public:
    static constexpr int kRecordsetFields = 6;

    static bool store(SqliteStore& store, ViewMask& mask, bool onlyHeader, SqliteErrorState& error);
    static bool load(SqliteStore& store, ViewMask& mask, int id, bool onlyHeader, SqliteErrorState& error);
    // 0 when there is none (of that view model when byModel), -1 on a
    // failure.
    static int findId(SqliteStore& store, const CString& name, SqliteErrorState& error)
    {
        return findId(store, name, false, CString(), error);
    }
    static int findId(SqliteStore& store, const CString& name, bool byModel, const CString& viewModelName,
                      SqliteErrorState& error);
    static bool readState(SqliteStore& store, int id, int& lockLevel, bool& checkedOut, SqliteErrorState& error);
    // Of one view model when the name is not empty.
    static bool listIds(SqliteStore& store, bool byModel, const CString& viewModelName, std::vector<int>& ids,
                        SqliteErrorState& error);
    static bool setLockLevel(SqliteStore& store, int id, BYTE level, SqliteErrorState& error);
    static bool setCheckedOut(SqliteStore& store, int id, bool checkedOut, SqliteErrorState& error);
    // Refused while the row is checked out (36) or locked (30).
    static bool remove(SqliteStore& store, int id, SqliteErrorState& error);
    static MemoryRecordset* select(const std::shared_ptr<SqliteStore>& store, SqliteErrorState& error);
};
