#include "dbstorecat/SqlitePersistenceFactory.h"

#include "dbstorecat/SqliteDataInterface.h"
#include "dbstorecat/SqliteDatabaseInterface.h"
#include "dbstorecat/SqliteDeviceDescHeaderInterface.h"
#include "dbstorecat/SqliteViewMaskHeaderInterface.h"

SqlitePersistenceFactory::SqlitePersistenceFactory(const std::string& path)
    : m_store(std::make_shared<SqliteStore>(path))
{
}

SqlitePersistenceFactory::~SqlitePersistenceFactory() = default;

PersistentDeviceDescHeaderInterface* SqlitePersistenceFactory::createDeviceDescHeaderInterface()
{
    return new SqliteDeviceDescHeaderInterface(m_store);
}

PersistentViewMaskHeaderInterface* SqlitePersistenceFactory::createViewMaskHeaderInterface()
{
    return new SqliteViewMaskHeaderInterface(m_store);
}

PersistentDeviceDescDataInterface* SqlitePersistenceFactory::createDeviceDescDataInterface(DBObjectMgmt* owner)
{
    return new SqliteDeviceDescDataInterface(m_store, owner);
}

PersistentViewMaskDataInterface* SqlitePersistenceFactory::createViewMaskDataInterface(DBObjectMgmt* owner)
{
    return new SqliteViewMaskDataInterface(m_store, owner);
}

bool SqlitePersistenceFactory::createDatabaseInterface()
{
    if (getDatabaseInterface() != nullptr)
        return false;
    installDatabaseInterface(new SqliteDatabaseInterface(m_store));
    return true;
}

void createSqlitePersistenceFactory()
{
    installPersistenceFactory(new SqlitePersistenceFactory);
}
