#pragma once
// The local database as the program's back end: every persistence
// interface works on the one file under the user's data folder.
#include <memory>
#include <string>

#include "dbstorecat/StorePersistenceFactory.h"

class SqliteStore;

class SqlitePersistenceFactory : public StorePersistenceFactory {
public:
    // An empty path: the file under the user's data folder.
    explicit SqlitePersistenceFactory(const std::string& path = std::string());
    explicit SqlitePersistenceFactory(std::shared_ptr<SqliteStore> store);

    const std::shared_ptr<SqliteStore>& getStore() const { return m_file; }

private:
    std::shared_ptr<SqliteStore> m_file;
};

// Start-up: installs this factory, and through it the database interface.
void createSqlitePersistenceFactory();
