#pragma once
// One prepared statement with bound parameters; finalised with the object.
// Texts are bound and read as the stored bytes (Windows-1252).
#include <cstdint>

#include "platform/CString.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const char* sql);
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    ~SqliteStatement();

    bool isValid() const { return m_statement != nullptr; }
    // Parameters count from 1.
    SqliteStatement& bind(int index, std::int64_t value);
    SqliteStatement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    SqliteStatement& bind(int index, const CString& text);
    SqliteStatement& bindNull(int index);
    // SQLITE_ROW, SQLITE_DONE or the error; the first failed bind's error
    // when one failed.
    int step();
    void reset();

    bool isNull(int column) const;
    std::int64_t getInt64(int column) const;
    int getInt(int column) const { return static_cast<int>(getInt64(column)); }
    CString getText(int column) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_bindError = 0;
};
