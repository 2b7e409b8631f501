/*
 * Declares the SQLite form of SqlStatement. The forward declarations keep sqlite3.h out of the
 * files that include this one.
 */
#pragma once
// One prepared statement of the local file; finalised with the object.
#include <cstdint>

#include "dbstorecat/SqlStore.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement : public SqlStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    // Two copies would finalise the same handle twice.
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement() override;

    using SqlStatement::bind;
    SqlStatement& bind(int index, std::int64_t value) override;
    SqlStatement& bind(int index, const CString& text) override;
    SqlStatement& bindBytes(int index, const std::string& bytes) override;
    Step step() override;
    void reset() override;
    int changes() const override;

    bool isNull(int column) const override;
    std::int64_t getInt64(int column) const override;
    CString getText(int column) const override;
    bool fail(StoreErrorState& error) const override;

private:
    void noteBind(int rc);

    // Borrowed from the store, not closed here.
    sqlite3* m_db;
    // Null when preparation failed; the methods check for it.
    sqlite3_stmt* m_statement = nullptr;
    // First bind failure since the last reset; it blocks step().
    int m_bindError = 0;
    // SQLite's code from the preparation or the last step, read by fail().
    int m_result = 0;
};
