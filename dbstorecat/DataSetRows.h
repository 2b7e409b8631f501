#pragma once
// What the two tables of data sets do alike, each with its own statements:
// finding a row, its lock and check-out, removing it, and the start and
// body of a store. Every value is bound.
#include <functional>
#include <string>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class SqliteErrorState;
class SqliteStatement;
class SqliteStore;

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
    bool notFound(int id, SqliteErrorState& error) const;
    // The id the statement finds (its parameters bound by bind); 0 when
    // none, -1 on a failure.
    int findId(SqliteStore& store, const char* sql, const std::function<void(SqliteStatement&)>& bind,
               SqliteErrorState& error) const;
    // The ids the statement selects, in its order; none without a file.
    static bool listIds(SqliteStore& store, const char* sql, const std::function<void(SqliteStatement&)>& bind,
                        std::vector<int>& ids, SqliteErrorState& error);
    bool readState(SqliteStore& store, int id, int& lockLevel, bool& checkedOut, SqliteErrorState& error) const;
    // Only 0 and 1 are offered (44 otherwise).
    bool setLockLevel(SqliteStore& store, int id, BYTE level, SqliteErrorState& error) const;
    bool setCheckedOut(SqliteStore& store, int id, bool checkedOut, SqliteErrorState& error) const;
    // Refused while open or locked.
    bool remove(SqliteStore& store, int id, SqliteErrorState& error) const;
    // Inside a store's transaction: the row to update (0: a new one), or
    // false when it is locked or cannot be read.
    bool rowToWrite(SqliteStore& store, int& id, SqliteErrorState& error) const;
    bool writeBody(SqliteStore& store, int id, const std::string& text, SqliteErrorState& error) const;
    // A store of one transaction: write runs inside it; any failure rolls
    // back.
    static bool inTransaction(SqliteStore& store, SqliteErrorState& error, const std::function<bool()>& write);

private:
    bool update(SqliteStore& store, const char* sql, int id, int value, SqliteErrorState& error) const;

    Statements m_s;
};
