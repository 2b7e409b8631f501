/*
 * Makes persistence interfaces that are all given the same shared store the factory holds. The
 * four create calls for headers and data return a new object on each call, and the data ones also
 * pass on the object they serve. The database interface is instead installed in the base class, at
 * most once.
 */
#include "dbstorecat/StorePersistenceFactory.h"

#include "dbstorecat/StoreDataInterface.h"
#include "dbstorecat/StoreDatabaseInterface.h"
#include "dbstorecat/StoreDeviceDescHeaderInterface.h"
#include "dbstorecat/StoreViewMaskHeaderInterface.h"

StorePersistenceFactory::StorePersistenceFactory(std::shared_ptr<SqlStore> store) : m_store(std::move(store)) {}

StorePersistenceFactory::~StorePersistenceFactory() = default;

PersistentDeviceDescHeaderInterface* StorePersistenceFactory::createDeviceDescHeaderInterface()
{
    return new StoreDeviceDescHeaderInterface(m_store);
}

PersistentViewMaskHeaderInterface* StorePersistenceFactory::createViewMaskHeaderInterface()
{
    return new StoreViewMaskHeaderInterface(m_store);
}

PersistentDeviceDescDataInterface* StorePersistenceFactory::createDeviceDescDataInterface(DBObjectMgmt* owner)
{
    return new StoreDeviceDescDataInterface(m_store, owner);
}

PersistentViewMaskDataInterface* StorePersistenceFactory::createViewMaskDataInterface(DBObjectMgmt* owner)
{
    return new StoreViewMaskDataInterface(m_store, owner);
}

bool StorePersistenceFactory::createDatabaseInterface()
{
    // An interface already installed stays in place, and false tells the caller nothing was made.
    if (getDatabaseInterface() != nullptr)
        return false;
    installDatabaseInterface(new StoreDatabaseInterface(m_store));
    return true;
}
