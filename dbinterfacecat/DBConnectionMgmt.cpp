#include "dbinterfacecat/DBConnectionMgmt.h"

#include "dbinterfacecat/DBInterfaceMgmt.h"
#include "dbinterfacecat/DatabaseInterface.h"
#include "dbinterfacecat/PersistenceInterfaceFactory.h"

SingletonSlot<DBConnectionMgmt> DBConnectionMgmt::s_slot;

DBConnectionMgmt::DBConnectionMgmt() : ErrorHandlerInterface(DBInterfaceMgmt::kCategory)
{
    setDelegate(DBInterfaceMgmt::getInstance());
}

DBConnectionMgmt::~DBConnectionMgmt()
{
    m_viewMaskRecordset.reset();
    m_deviceDescriptionRecordset.reset();
}

DBConnectionMgmt* DBConnectionMgmt::getInstance()
{
    DBConnectionMgmt* instance = s_slot.getOrCreate([] { return new DBConnectionMgmt; });
    // The shared error state may have been made anew since.
    instance->setDelegate(DBInterfaceMgmt::getInstance());
    return instance;
}

DBConnectionMgmt* DBConnectionMgmt::peekInstance()
{
    return s_slot.get();
}

void DBConnectionMgmt::deleteInstance()
{
    s_slot.destroy();
}

template <class T>
T DBConnectionMgmt::checked(DatabaseInterface* database, T result)
{
    DBInterfaceMgmt::getInstance()->checkInterfaceError(database);
    return result;
}

bool DBConnectionMgmt::connect(const CString& name, const CString& user, const CString& group, bool openReadOnly,
                               bool skipTablesMaintenance)
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->connect(name, user, group, openReadOnly, skipTablesMaintenance));
}

bool DBConnectionMgmt::disconnect()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->disconnect());
}

bool DBConnectionMgmt::textRequest(const CString& text)
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->textRequest(text));
}

int DBConnectionMgmt::getSystemDatabaseList()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? checked(db, db->getSystemDatabaseList()) : 0;
}

bool DBConnectionMgmt::resynchronize(BYTE selection, BYTE mode)
{
    DatabaseInterface* db = getDatabaseInterface();
    if (db == nullptr || !checked(db, db->resynchronize(selection, mode)))
        return false;
    // The rows the lists show follow the database again.
    if ((selection == 1 || selection == 3) && m_deviceDescriptionRecordset)
        return selectAllDeviceDescriptions();
    if ((selection == 2 || selection == 4) && m_viewMaskRecordset)
        return selectAllViewMasks();
    return true;
}

int DBConnectionMgmt::getConnectionState()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? checked(db, db->getConnectionState()) : 0;
}

CString DBConnectionMgmt::getDatabaseName()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? checked(db, db->getDatabaseName()) : CString();
}

bool DBConnectionMgmt::createTables()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->createTables());
}

CString DBConnectionMgmt::getDatabaseInfo()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? checked(db, db->getDatabaseInfo()) : CString();
}

bool DBConnectionMgmt::isReadOnly()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->isReadOnly());
}

bool DBConnectionMgmt::offersLockLevel(BYTE level)
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && db->offersLockLevel(level);
}

CString DBConnectionMgmt::getSupportInfo()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? checked(db, db->getSupportInfo()) : CString();
}

bool DBConnectionMgmt::checkMissingTables()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->checkMissingTables());
}

bool DBConnectionMgmt::checkTablesExtension()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->checkTablesExtension());
}

bool DBConnectionMgmt::extendTables()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->extendTables());
}

bool DBConnectionMgmt::identifyOracleConnection()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->identifyOracleConnection());
}

bool DBConnectionMgmt::moveDamagedDatabaseAside()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->moveDamagedDatabaseAside());
}

void DBConnectionMgmt::setDeviceDescriptionPosition(int value)
{
    if (DatabaseInterface* db = getDatabaseInterface())
        db->setDeviceDescriptionPosition(value);
}

int DBConnectionMgmt::getDeviceDescriptionPosition()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? db->getDeviceDescriptionPosition() : -1;
}

void DBConnectionMgmt::setViewMaskPosition(int value)
{
    if (DatabaseInterface* db = getDatabaseInterface())
        db->setViewMaskPosition(value);
}

int DBConnectionMgmt::getViewMaskPosition()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr ? db->getViewMaskPosition() : -1;
}

bool DBConnectionMgmt::selectInto(std::unique_ptr<RecordsetInterface>& target, const TableRequest& request)
{
    DatabaseInterface* db = getDatabaseInterface();
    if (db == nullptr)
        return false;
    RecordsetInterface* recordset = nullptr;
    const bool ok = checked(db, db->selectAll(&recordset, request));
    if (ok && recordset != nullptr)
        target.reset(recordset);
    else
        delete recordset;
    return ok && recordset != nullptr;
}

bool DBConnectionMgmt::selectAllDeviceDescriptions()
{
    return selectInto(m_deviceDescriptionRecordset, m_deviceDescriptionRequest);
}

bool DBConnectionMgmt::selectAllViewMasks()
{
    return selectInto(m_viewMaskRecordset, m_viewMaskRequest);
}

bool DBConnectionMgmt::updateDataFrom40To41()
{
    DatabaseInterface* db = getDatabaseInterface();
    return db != nullptr && checked(db, db->updateDataFrom40To41());
}
