/*
 * Ties the persistence factory to one SQLite store and installs it at start-up.
 */
#include "dbstorecat/SqlitePersistenceFactory.h"

#include "dbstorecat/SqliteStore.h"

SqlitePersistenceFactory::SqlitePersistenceFactory(const std::string& path)
    : SqlitePersistenceFactory(std::make_shared<SqliteStore>(path))
{
}

// The base copies the pointer before m_file takes it over, as bases are initialised first.
SqlitePersistenceFactory::SqlitePersistenceFactory(std::shared_ptr<SqliteStore> store)
    : StorePersistenceFactory(store), m_file(std::move(store))
{
}

void createSqlitePersistenceFactory()
{
    installPersistenceFactory(new SqlitePersistenceFactory);
}
