#include "dbstorecat/DataSetRows.h"

#include <sqlite3.h>

#include "dbinterfacecat/DBError.h"
#include "dbstorecat/SqliteStatement.h"
#include "dbstorecat/SqliteStore.h"

bool DataSetRows::notFound(int id, SqliteErrorState& error) const
{
    CString text;
    text.Format("%s %d not found", m_s.kind, id);
    return error.fail(static_cast<int>(DBError::kHeaderNotFound), text);
}

int DataSetRows::findId(SqliteStore& store, const char* sql, const std::function<void(SqliteStatement&)>& bind,
                        SqliteErrorState& error) const
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? -1 : 0;
    SqliteStatement s(store.handle(), sql);
    bind(s);
    const int rc = s.step();
    if (rc == SQLITE_ROW)
        return s.getInt(0);
    if (rc == SQLITE_DONE)
        return 0;
    store.fail(rc, error);
    return -1;
}

bool DataSetRows::listIds(SqliteStore& store, const char* sql, const std::function<void(SqliteStatement&)>& bind,
                          std::vector<int>& ids, SqliteErrorState& error)
{
    error.clear();
    ids.clear();
    if (!store.open(false, error))
        return error.getCode() <= 0;
    SqliteStatement s(store.handle(), sql);
    bind(s);
    int rc;
    while ((rc = s.step()) == SQLITE_ROW)
        ids.push_back(s.getInt(0));
    return rc == SQLITE_DONE || store.fail(rc, error);
}

bool DataSetRows::readState(SqliteStore& store, int id, int& lockLevel, bool& checkedOut,
                            SqliteErrorState& error) const
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    SqliteStatement s(store.handle(), m_s.state);
    s.bind(1, id);
    const int rc = s.step();
    if (rc == SQLITE_ROW) {
        lockLevel = s.getInt(0);
        checkedOut = s.getInt(1) != 0;
        return true;
    }
    return rc == SQLITE_DONE ? notFound(id, error) : store.fail(rc, error);
}

bool DataSetRows::update(SqliteStore& store, const char* sql, int id, int value, SqliteErrorState& error) const
{
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    SqliteStatement s(store.handle(), sql);
    s.bind(1, value).bind(2, id);
    if (const int rc = s.step(); rc != SQLITE_DONE)
        return store.fail(rc, error);
    return sqlite3_changes(store.handle()) > 0 || notFound(id, error);
}

bool DataSetRows::setLockLevel(SqliteStore& store, int id, BYTE level, SqliteErrorState& error) const
{
    error.clear();
    if (level > 1) {
        CString text;
        text.Format("Lock level %d is not offered by the local database (only 0 and 1)", static_cast<int>(level));
        return error.fail(static_cast<int>(DBError::kFunctionNotSupported), text);
    }
    return update(store, m_s.lock, id, level, error);
}

bool DataSetRows::setCheckedOut(SqliteStore& store, int id, bool checkedOut, SqliteErrorState& error) const
{
    error.clear();
    return update(store, m_s.checkOut, id, checkedOut ? 1 : 0, error);
}

bool DataSetRows::remove(SqliteStore& store, int id, SqliteErrorState& error) const
{
    int lock = 0;
    bool checkedOut = false;
    if (!readState(store, id, lock, checkedOut, error))
        return false;
    if (checkedOut)
        return error.fail(m_s.openCode, CString(m_s.kind) + " is open");
    if (lock > 0)
        return error.fail(static_cast<int>(DBError::kDataSetLocked), CString(m_s.kind) + " is locked");
    SqliteStatement s(store.handle(), m_s.remove);
    s.bind(1, id);
    if (const int rc = s.step(); rc != SQLITE_DONE)
        return store.fail(rc, error);
    return true;
}

bool DataSetRows::rowToWrite(SqliteStore& store, int& id, SqliteErrorState& error) const
{
    if (id <= 0) {
        id = 0;
        return true;
    }
    int lock = 0;
    bool checkedOut = false;
    if (readState(store, id, lock, checkedOut, error)) {
        if (lock > 0)
            return error.fail(static_cast<int>(DBError::kDataSetLocked), CString(m_s.kind) + " is locked");
    } else if (error.getCode() != static_cast<int>(DBError::kHeaderNotFound)) {
        return false;
    } else {
        id = 0; // gone meanwhile: stored anew
    }
    error.clear();
    return true;
}

bool DataSetRows::writeBody(SqliteStore& store, int id, const std::string& text, SqliteErrorState& error) const
{
    SqliteStatement write(store.handle(), m_s.body);
    write.bind(1, CString(text.data(), static_cast<int>(text.size()))).bind(2, id);
    if (const int rc = write.step(); rc != SQLITE_DONE)
        return store.fail(rc, error);
    return true;
}

bool DataSetRows::inTransaction(SqliteStore& store, SqliteErrorState& error, const std::function<bool()>& write)
{
    error.clear();
    if (!store.open(true, error) || !store.begin(error))
        return false;
    if (!write() || !store.commit(error)) {
        store.rollback();
        return false;
    }
    return true;
}
