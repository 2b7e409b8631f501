#pragma once
// The local database as the program's back end: every persistence
// interface works on the one file under the user's data folder.
#include <memory>
#include <string>

#include "dbinterfacecat/PersistenceInterfaceFactory.h"

class SqliteStore;

class SqlitePersistenceFactory : public PersistenceInterfaceFactory {
public:
    // An empty path: the file under the user's data folder.
    explicit SqlitePersistenceFactory(const std::string& path = std::string());
    ~SqlitePersistenceFactory() override;

    PersistentDeviceDescHeaderInterface* createDeviceDescHeaderInterface() override;
    PersistentViewMaskHeaderInterface* createViewMaskHeaderInterface() override;
    PersistentDeviceDescDataInterface* createDeviceDescDataInterface(DBObjectMgmt* owner) override;
    PersistentViewMaskDataInterface* createViewMaskDataInterface(DBObjectMgmt* owner) override;
    bool createDatabaseInterface() override;

    const std::shared_ptr<SqliteStore>& getStore() const { return m_store; }

private:
    std::shared_ptr<SqliteStore> m_store;
};

// Start-up: installs this factory, and through it the database interface.
void createSqlitePersistenceFactory();
