/*
 * Serves the program's database-level requests from the SqliteStore it shares: opening and
 * closing, version checks, descriptive texts and reads of whole tables. An operation clears
 * m_error first or overwrites it with its own failure, so a caller must read the error before its
 * next call; even a plain query such as isReadOnly wipes it. Because the store is shared,
 * connecting or disconnecting here changes the connection for whatever else holds the same store.
 */
#include "dbstorecat/SqliteDatabaseInterface.h"

#include <sqlite3.h>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbinterfacecat/TableRequest.h"
#include "dbstorecat/DeviceDescTable.h"
#include "dbstorecat/ViewMaskTable.h"

SqliteDatabaseInterface::SqliteDatabaseInterface(std::shared_ptr<SqliteStore> store)
    : SqliteInterface(std::move(store))
{
}

// The three texts and the last flag are ignored, since a local file has no server, user or
// password. The store is closed before a writable open because open() answers true at once on a
// live connection, which would leave a read-only one in place; openReadOnly closes by itself.
bool SqliteDatabaseInterface::connect(const CString&, const CString&, const CString&, bool openReadOnly, bool)
{
    m_error.clear();
    if (openReadOnly)
        return m_store->openReadOnly(m_error);
    m_store->close();
    return m_store->open(true, m_error);
}

// Ends only the SQLite connection. The store's check-out file stays open, so data sets held for
// editing remain held.
bool SqliteDatabaseInterface::disconnect()
{
    m_error.clear();
    m_store->close();
    return true;
}

bool SqliteDatabaseInterface::textRequest(const CString&)
{
    return m_error.fail(static_cast<int>(DBError::kFunctionNotSupported), "Text requests are not run");
}

int SqliteDatabaseInterface::getConnectionState()
{
    m_error.clear();
    return m_store->isOpen() ? 1 : 0;
}

CString SqliteDatabaseInterface::getDatabaseName()
{
    m_error.clear();
    return CString(m_store->getPath().c_str());
}

bool SqliteDatabaseInterface::createTables()
{
    m_error.clear();
    return m_store->open(true, m_error) && m_store->createTables(m_error);
}

// The version reads as 0 while the store is closed.
CString SqliteDatabaseInterface::getDatabaseInfo()
{
    m_error.clear();
    CString text;
    text.Format("SQLite %s, tables version %d", sqlite3_libversion(), m_store->getUserVersion());
    return text;
}

bool SqliteDatabaseInterface::isReadOnly()
{
    m_error.clear();
    return m_store->isReadOnly();
}

CString SqliteDatabaseInterface::getSupportInfo()
{
    m_error.clear();
    CString text;
    text.Format("Database file: %s\nSQLite library: %s\nTables version: %d\nOpen: %s\nRead-only: %s",
                m_store->getPath().c_str(), sqlite3_libversion(), m_store->getUserVersion(),
                m_store->isOpen() ? "yes" : "no", m_store->isReadOnly() ? "yes" : "no");
    return text;
}

bool SqliteDatabaseInterface::resynchronize(BYTE, BYTE)
{
    m_error.clear();
    m_store->renewGeneration();
    return true;
}

bool SqliteDatabaseInterface::selectAll(RecordsetInterface** recordset, const TableRequest& request)
{
    m_error.clear();
    if (recordset == nullptr)
        return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "No recordset");
    MemoryRecordset* rows = nullptr;
    // The request's type picks the table: whatever is not a DeviceDescRequest reads the view
    // masks. After a failed select *recordset is null.
    if (const auto* descriptions = dynamic_cast<const DeviceDescRequest*>(&request))
        rows = DeviceDescTable::select(m_store, *descriptions, m_error);
    else
        rows = ViewMaskTable::select(m_store, m_error);
    *recordset = rows;
    return rows != nullptr;
}

bool SqliteDatabaseInterface::updateDataFrom40To41()
{
    m_error.clear();
    return true;
}

// A false from open without an error code means the file does not exist yet, which passes the
// check; a code above 0 is a real failure. Opening can also upgrade older tables, so this check
// may write to the file.
bool SqliteDatabaseInterface::checkVersion()
{
    m_error.clear();
    if (!m_store->open(false, m_error))
        return m_error.getCode() <= 0;
    return m_store->checkMissingTables(m_error);
}

bool SqliteDatabaseInterface::checkMissingTables()
{
    return checkVersion();
}

bool SqliteDatabaseInterface::checkTablesExtension()
{
    return checkVersion();
}

bool SqliteDatabaseInterface::extendTables()
{
    // No older table version exists to extend.
    return checkVersion();
}

bool SqliteDatabaseInterface::identifyOracleConnection()
{
    m_error.clear();
    return false;
}
