/*
 * Passes the connection's calls on to the shared SqlStore and turns its answers into bools,
 * strings and codes. The store's failures land in m_error, which a call clears or overwrites so
 * that an old failure is not taken for its own. Work that can meet another program's lock, such as
 * opening, making or checking tables, is handed to the store as a lambda that it can run again.
 */
#include "dbstorecat/StoreDatabaseInterface.h"

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbinterfacecat/TableRequest.h"
#include "dbstorecat/DeviceDescTable.h"
#include "dbstorecat/ViewMaskTable.h"

StoreDatabaseInterface::StoreDatabaseInterface(std::shared_ptr<SqlStore> store)
    : StoreInterface(std::move(store))
{
}

bool StoreDatabaseInterface::connect(const CString& name, const CString& user, const CString&, bool openReadOnly,
                                     bool)
{
    m_error.clear();
    // The account goes to the store before either way of opening, so that the open already has it.
    m_store->useAccount(name, user);
    if (openReadOnly)
        return m_store->readWhileBusy(m_error, [&] { return m_store->openReadOnly(m_error); });
    // open does nothing on a file that is already open, so a connection left from before, perhaps
    // a read-only one, has to go first.
    m_store->close();
    return m_store->readWhileBusy(m_error, [&] { return m_store->open(true, m_error); });
}

bool StoreDatabaseInterface::disconnect()
{
    m_error.clear();
    m_store->close();
    return true;
}

bool StoreDatabaseInterface::textRequest(const CString&)
{
    return m_error.fail(static_cast<int>(DBError::kFunctionNotSupported), "Text requests are not run");
}

int StoreDatabaseInterface::getConnectionState()
{
    m_error.clear();
    return m_store->isOpen() ? 1 : 0;
}

CString StoreDatabaseInterface::getDatabaseName()
{
    m_error.clear();
    return m_store->getName();
}

bool StoreDatabaseInterface::createTables()
{
    m_error.clear();
    // Opening and making the tables form one unit: a try stops at the open when that fails, and a
    // repeat starts from the open again.
    return m_store->repeatWhileBusy(m_error, [&] { return m_store->open(true, m_error) && m_store->createTables(m_error); });
}

CString StoreDatabaseInterface::getDatabaseInfo()
{
    m_error.clear();
    return m_store->getInfo();
}

bool StoreDatabaseInterface::isReadOnly()
{
    m_error.clear();
    return m_store->isReadOnly();
}

CString StoreDatabaseInterface::getSupportInfo()
{
    m_error.clear();
    return m_store->getSupportInfo();
}

bool StoreDatabaseInterface::resynchronize(BYTE, BYTE)
{
    m_error.clear();
    // Header interfaces compare this generation with the one of their snapshot, so their next
    // access by row lists the ids again. Nothing is read here.
    m_store->renewGeneration();
    return true;
}

bool StoreDatabaseInterface::selectAll(RecordsetInterface** recordset, const TableRequest& request)
{
    m_error.clear();
    if (recordset == nullptr)
        return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "No recordset");
    // The request's dynamic type picks the table: a DeviceDescRequest lists device descriptions,
    // anything else view masks. On failure the caller's pointer is set to null.
    MemoryRecordset* rows = nullptr;
    if (const auto* descriptions = dynamic_cast<const DeviceDescRequest*>(&request))
        rows = DeviceDescTable::select(m_store, *descriptions, m_error);
    else
        rows = ViewMaskTable::select(m_store, m_error);
    *recordset = rows;
    return rows != nullptr;
}

bool StoreDatabaseInterface::updateDataFrom40To41()
{
    m_error.clear();
    return true;
}

bool StoreDatabaseInterface::checkVersion()
{
    return m_store->readWhileBusy(m_error, [&] {
        // Cleared inside the lambda because the test after open reads the code: one left by an
        // earlier try would turn a missing file into a failure. With create false a missing file
        // gives false and code 0, hence true here.
        m_error.clear();
        if (!m_store->open(false, m_error))
            return m_error.getCode() <= 0;
        return m_store->checkMissingTables(m_error);
    });
}

bool StoreDatabaseInterface::checkMissingTables()
{
    return checkVersion();
}

bool StoreDatabaseInterface::checkTablesExtension()
{
    return checkVersion();
}

bool StoreDatabaseInterface::extendTables()
{
    // No older table version exists to extend.
    return checkVersion();
}

bool StoreDatabaseInterface::identifyOracleConnection()
{
    m_error.clear();
    return false;
}

bool StoreDatabaseInterface::moveDamagedDatabaseAside()
{
    m_error.clear();
    return m_store->moveAside(m_error);
}
