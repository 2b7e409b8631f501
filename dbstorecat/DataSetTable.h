#pragma once
// What both tables answer alike through their statements (DataSetRows): a
// row's lock and check-out and its removal. A table names its statements
// as rows().
#include "dbstorecat/DataSetRows.h"
#include "platform/Types.h"

class SqlStore;
class StoreErrorState;

template <class Table>
class DataSetTable {
public:
    static bool readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut, StoreErrorState& error)
    {
        return Table::rows().readState(store, id, lockLevel, checkedOut, error);
    }
    static bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error)
    {
        return Table::rows().setLockLevel(store, id, level, error);
    }
    static bool setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error)
    {
        return Table::rows().setCheckedOut(store, id, checkedOut, error);
    }
    // Refused while the row is checked out (the table's open error) or
    // locked (30).
    static bool remove(SqlStore& store, int id, StoreErrorState& error)
    {
        return Table::rows().remove(store, id, error);
    }
};
