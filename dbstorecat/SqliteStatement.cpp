#include "dbstorecat/SqliteStatement.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : m_db(db)
{
    if (db == nullptr || sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        m_statement = nullptr;
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    const int rc = m_statement ? sqlite3_bind_int64(m_statement, index, value) : SQLITE_MISUSE;
    if (rc != SQLITE_OK && m_bindError == 0)
        m_bindError = rc;
    return *this;
}

SqliteStatement& SqliteStatement::bind(int index, const CString& text)
{
    const int rc = m_statement
                       ? sqlite3_bind_text(m_statement, index, text.GetString(), text.GetLength(), SQLITE_TRANSIENT)
                       : SQLITE_MISUSE;
    if (rc != SQLITE_OK && m_bindError == 0)
        m_bindError = rc;
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    const int rc = m_statement ? sqlite3_bind_null(m_statement, index) : SQLITE_MISUSE;
    if (rc != SQLITE_OK && m_bindError == 0)
        m_bindError = rc;
    return *this;
}

int SqliteStatement::step()
{
    if (m_statement == nullptr)
        return m_db != nullptr ? sqlite3_errcode(m_db) : SQLITE_MISUSE;
    if (m_bindError != 0)
        return m_bindError;
    return sqlite3_step(m_statement);
}

void SqliteStatement::reset()
{
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    m_bindError = 0;
}

bool SqliteStatement::isNull(int column) const
{
    return m_statement == nullptr || sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

std::int64_t SqliteStatement::getInt64(int column) const
{
    return m_statement ? sqlite3_column_int64(m_statement, column) : 0;
}

CString SqliteStatement::getText(int column) const
{
    if (m_statement == nullptr)
        return CString();
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int length = sqlite3_column_bytes(m_statement, column);
    if (bytes == nullptr || length <= 0)
        return CString();
    return CString(bytes, length);
}
