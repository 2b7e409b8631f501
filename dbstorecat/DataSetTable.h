#pragma once
// What both tables answer alike through their statements (DataSetRows): a
// row's state, lock and check-out and its removal. A table names its
// statements as rows().
#include "dbstorecat/DataSetRows.h"
#include "platform/Types.h"

class SqlStore;
class StoreErrorState;

template <class Table>
class DataSetTable {
public:
    static bool readState(SqlStore& store, int id, DataSetRows::RowState& state, StoreErrorState& error)
    {
        return Table::rows().readState(store, id, state, error);
    }
    static bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error)
    {
        return Table::rows().setLockLevel(store, id, level, error);
    }
    // Refused while another program holds it, or (version given) when the
    // row is no longer that version.
    static bool checkOut(SqlStore& store, int id, int version, StoreErrorState& error)
    {
        return Table::rows().checkOut(store, id, version, error);
    }
    static bool release(SqlStore& store, int id, StoreErrorState& error)
    {
        return Table::rows().release(store, id, error);
    }
    // Refused while the row is checked out (the table's open error) or
    // locked (30).
    static bool remove(SqlStore& store, int id, StoreErrorState& error)
    {
        return Table::rows().remove(store, id, error);
    }
};
