/*
 * Hands one PgStore to the base factory and keeps a second shared pointer under the store's own
 * type.
 */
#include "pgstorecat/PgPersistenceFactory.h"

#include "pgstorecat/PgStore.h"

PgPersistenceFactory::PgPersistenceFactory(PgSettings settings)
    : PgPersistenceFactory(std::make_shared<PgStore>(std::move(settings)))
{
}

PgPersistenceFactory::PgPersistenceFactory(std::shared_ptr<PgStore> store)
    : StorePersistenceFactory(store), m_server(std::move(store))
{
}
