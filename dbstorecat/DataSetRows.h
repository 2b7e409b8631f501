#pragma once
// What the two tables of data sets do alike, each with its own statements:
// finding a row, its lock and check-out, removing it, and the start and
// body of a store. Every value is bound.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbinterfacecat/MemoryRecordset.h"

#include "platform/CString.h"
#include "platform/Types.h"

class StoreErrorState;
class SqlStatement;
class SqlStore;

class DataSetRows {
public:
    // The statements of one table; ?1 is the value and ?2 the id where a
    // statement takes both.
    struct Statements {
        const char* kind;       // "Device description", "View mask"
        const char* state;      // SELECT LockLevel, CheckedOut ... WHERE id = ?1
        const char* lock;       // UPDATE ... SET LockLevel = ?1 WHERE id = ?2
        const char* checkOut;   // UPDATE ... SET CheckedOut = ?1 WHERE id = ?2
        const char* remove;     // DELETE ... WHERE id = ?1
        const char* body;       // UPDATE ... SET Body = ?1 WHERE id = ?2
        int openCode;           // the error of removing an open data set
    };

    explicit DataSetRows(const Statements& statements) : m_s(statements) {}

    // Error 21 for the id; false.
    bool notFound(int id, StoreErrorState& error) const;
    // The id the statement finds (its parameters bound by bind); 0 when
    // none, -1 on a failure.
    int findId(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
               StoreErrorState& error) const;
    // The ids the statement selects, in its order; none without a file.
    static bool listIds(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                        std::vector<int>& ids, StoreErrorState& error);
    bool readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut, StoreErrorState& error) const;
    // Only the levels the store offers (44 otherwise).
    bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error) const;
    bool setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error) const;
    // Refused while open or locked.
    bool remove(SqlStore& store, int id, StoreErrorState& error) const;
    // Inside a store's transaction: the row to update (0: a new one), or
    // false when it is locked or cannot be read.
    bool rowToWrite(SqlStore& store, int& id, StoreErrorState& error) const;
    // Inside a store's transaction: the header through update (id > 0, the
    // id bound as idParameter) or insert, which answers the new id; bind
    // binds the rest.
    static bool writeHeader(SqlStore& store, int& id, const char* update, const char* insert, int idParameter,
                            const std::function<void(SqlStatement&)>& bind, StoreErrorState& error);
    bool writeBody(SqlStore& store, int id, const std::string& text, StoreErrorState& error) const;
    // The statement standing on the row of the id (?1); null when there is
    // none (21) or on a failure, with the error set.
    std::unique_ptr<SqlStatement> readRow(SqlStore& store, const char* sql, int id, StoreErrorState& error) const;
    // The browser's recordset: prepare gives the statement whose rows row
    // turns into the recordset's; every resync reads them afresh. Null on a
    // failure, with the error set.
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, std::vector<MemoryRecordset::Field> fields,
                                   std::function<std::unique_ptr<SqlStatement>(SqlStore&)> prepare,
                                   std::function<MemoryRecordset::Row(SqlStatement&)> row, StoreErrorState& error);
    // A store of one transaction: write runs inside it; any failure rolls
    // back.
    static bool inTransaction(SqlStore& store, StoreErrorState& error, const std::function<bool()>& write);

private:
    bool update(SqlStore& store, const char* sql, int id, int value, StoreErrorState& error) const;

    Statements m_s;
};
