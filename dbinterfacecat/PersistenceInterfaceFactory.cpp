/*
 * Holds the process's one factory and one database interface in two owning pointers. Installing a
 * factory deletes the previous one and lets the new one create the database interface. Installing
 * either object passes its ownership to this code, which deletes it on replacement or release.
 */
#include "dbinterfacecat/PersistenceInterfaceFactory.h"

#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBInterfaceMgmt.h"

namespace {
PersistenceInterfaceFactory* g_factory = nullptr;
DatabaseInterface* g_database = nullptr;
} // namespace

PersistentDeviceDescHeaderInterface* DummyPersistenceInterfaceFactory::createDeviceDescHeaderInterface()
{
    return new DummyDeviceDescHeaderInterface;
}

PersistentViewMaskHeaderInterface* DummyPersistenceInterfaceFactory::createViewMaskHeaderInterface()
{
    return new DummyViewMaskHeaderInterface;
}

PersistentDeviceDescDataInterface* DummyPersistenceInterfaceFactory::createDeviceDescDataInterface(DBObjectMgmt*)
{
    return new DummyDeviceDescDataInterface;
}

PersistentViewMaskDataInterface* DummyPersistenceInterfaceFactory::createViewMaskDataInterface(DBObjectMgmt*)
{
    return new DummyViewMaskDataInterface;
}

bool DummyPersistenceInterfaceFactory::createDatabaseInterface()
{
    // An interface that is already installed stays in use, even when the factory has just been
    // changed.
    if (getDatabaseInterface() != nullptr)
        return false;
    installDatabaseInterface(new DummyDatabaseInterface);
    return true;
}

void createPersistenceFactory()
{
    installPersistenceFactory(new DummyPersistenceInterfaceFactory);
}

void installPersistenceFactory(PersistenceInterfaceFactory* factory)
{
    // Installing the same factory again must not delete the object that is about to be kept.
    if (factory != g_factory)
        delete g_factory;
    // Stored before the call below, so getPersistenceFactory already returns the new factory while
    // the database interface is being created. Null is accepted and leaves no factory.
    g_factory = factory;
    if (g_factory != nullptr)
        g_factory->createDatabaseInterface();
}

PersistenceInterfaceFactory* getPersistenceFactory()
{
    return g_factory;
}

void installDatabaseInterface(DatabaseInterface* databaseInterface)
{
    if (databaseInterface != g_database)
        delete g_database;
    g_database = databaseInterface;
}

DatabaseInterface* getDatabaseInterface()
{
    return g_database;
}

void releasePersistence()
{
    // Only what exists: nothing of the database is made at exit.
    DatabaseInterface* database = g_database;
    // Cleared before the delete, so getDatabaseInterface returns null while the destructor runs.
    g_database = nullptr;
    delete database;
    if (DBConnectionMgmt* connection = DBConnectionMgmt::peekInstance())
        connection->deleteInstance();
    delete g_factory;
    g_factory = nullptr;
    // The manager goes last because the database interface's trace operations reach their tracer
    // through it.
    if (DBInterfaceMgmt* manager = DBInterfaceMgmt::peekInstance())
        manager->deleteInstance();
}
