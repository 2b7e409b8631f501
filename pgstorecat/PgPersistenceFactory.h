#pragma once
// The shared database server as the program's back end.
#include <memory>

#include "dbstorecat/StorePersistenceFactory.h"
#include "pgstorecat/PgConnection.h"

class PgStore;

class PgPersistenceFactory : public StorePersistenceFactory {
public:
    explicit PgPersistenceFactory(PgSettings settings);
    explicit PgPersistenceFactory(std::shared_ptr<PgStore> store);

    const std::shared_ptr<PgStore>& getStore() const { return m_server; }

private:
    std::shared_ptr<PgStore> m_server;
};
