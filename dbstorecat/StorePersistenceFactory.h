#pragma once
// A database of the store as the program's back end: every persistence
// interface works on the one store the factory was made with.
#include <memory>

#include "dbinterfacecat/PersistenceInterfaceFactory.h"

class SqlStore;

class StorePersistenceFactory : public PersistenceInterfaceFactory {
public:
    explicit StorePersistenceFactory(std::shared_ptr<SqlStore> store);
    ~StorePersistenceFactory() override;

    PersistentDeviceDescHeaderInterface* createDeviceDescHeaderInterface() override;
    PersistentViewMaskHeaderInterface* createViewMaskHeaderInterface() override;
    PersistentDeviceDescDataInterface* createDeviceDescDataInterface(DBObjectMgmt* owner) override;
    PersistentViewMaskDataInterface* createViewMaskDataInterface(DBObjectMgmt* owner) override;
    bool createDatabaseInterface() override;

    const std::shared_ptr<SqlStore>& getSqlStore() const { return m_store; }

private:
    std::shared_ptr<SqlStore> m_store;
};
