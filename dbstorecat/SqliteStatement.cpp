/*
 * Wraps one SQLite statement from preparation to finalisation. Failures in preparing or binding
 * are remembered instead of reported at once, so calls can be chained and the caller checks only
 * step(), then asks fail() for the reason. To run the statement again, call reset() and bind every
 * parameter anew.
 */
#include "dbstorecat/SqliteStatement.h"

#include <sqlite3.h>

#include "dbstorecat/SqliteStore.h"

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) : m_db(db)
{
    // A closed store passes null here; the object is still usable, but its step() fails.
    if (db == nullptr) {
        m_result = SQLITE_MISUSE;
    } else if (const int rc = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); rc != SQLITE_OK) {
        m_statement = nullptr;
        m_result = rc;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::noteBind(int rc)
{
    // Keeps the first failure, since later ones in a chain would hide the cause.
    if (rc != SQLITE_OK && m_bindError == 0)
        m_bindError = rc;
}

SqlStatement& SqliteStatement::bind(int index, std::int64_t value)
{
    noteBind(m_statement ? sqlite3_bind_int64(m_statement, index, value) : SQLITE_MISUSE);
    return *this;
}

SqlStatement& SqliteStatement::bind(int index, const CString& text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary may be bound. The same holds
    // for bindBytes.
    noteBind(m_statement ? sqlite3_bind_text(m_statement, index, text.GetString(), text.GetLength(), SQLITE_TRANSIENT)
                         : SQLITE_MISUSE);
    return *this;
}

SqlStatement& SqliteStatement::bindBytes(int index, const std::string& bytes)
{
    noteBind(m_statement ? sqlite3_bind_blob64(m_statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT)
                         : SQLITE_MISUSE);
    return *this;
}

SqlStatement::Step SqliteStatement::step()
{
    if (m_statement == nullptr)
        return Step::Failed;
    // Running with a parameter that was not bound would treat it as NULL, so the statement is not
    // run at all.
    if (m_bindError != 0) {
        m_result = m_bindError;
        return Step::Failed;
    }
    m_result = sqlite3_step(m_statement);
    return m_result == SQLITE_ROW ? Step::Row : m_result == SQLITE_DONE ? Step::Done : Step::Failed;
}

void SqliteStatement::reset()
{
    if (m_statement != nullptr) {
        sqlite3_reset(m_statement);
        // sqlite3_reset alone keeps the old values; cleared, a parameter left unbound is NULL
        // rather than a leftover of the previous run.
        sqlite3_clear_bindings(m_statement);
    }
    m_bindError = 0;
}

int SqliteStatement::changes() const
{
    // SQLite counts per connection, not per statement: read this before another statement changes
    // rows.
    return m_db != nullptr ? sqlite3_changes(m_db) : 0;
}

bool SqliteStatement::fail(StoreErrorState& error) const
{
    // A result that is no failure becomes SQLITE_ERROR, so an error is set in any case: 101
    // (SQLITE_DONE) turns into 1.
    const int rc = m_result != 0 && m_result != SQLITE_ROW && m_result != SQLITE_DONE ? m_result : SQLITE_ERROR;
    CString text = m_db != nullptr ? CString(sqlite3_errmsg(m_db)) : CString();
    // After a failed bind the connection's message may belong to another call, so the text is
    // taken from the code itself.
    if (text.IsEmpty() || m_bindError != 0)
        text = sqlite3_errstr(rc);
    return error.fail(SqliteStore::mapResult(rc), text);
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
    // Read as a blob, the text comes back byte for byte. The length is asked after the pointer,
    // because fetching the value may convert it.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement, column));
    const int length = sqlite3_column_bytes(m_statement, column);
    if (bytes == nullptr || length <= 0)
        return CString();
    return CString(bytes, length);
}
