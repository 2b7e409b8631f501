#pragma once
// The one database file of the program under the user's data folder. It is
// opened, and made with its tables, on the first use that needs it; until
// then nothing is on disk. Every failure is mapped to a code of DBError
// with SQLite's text. GUI thread only.
#include <cstdint>
#include <string>

#include "dbstorecat/SqliteErrorState.h"
#include "platform/CString.h"

struct sqlite3;

class SqliteStore {
public:
    // The tables' version, kept in PRAGMA user_version. A file of an older
    // version is upgraded when it is opened for writing.
    static constexpr int kSchemaVersion = 2;
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr const char* kFileName = "datasets.db";

    // An empty path: the file under the user's data folder.
    explicit SqliteStore(std::string path = std::string());
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore();

    const std::string& getPath() const { return m_path; }
    // Opens the file when it is not open. create false leaves a missing
    // file missing (and answers false with no error).
    bool open(bool create, SqliteErrorState& error);
    bool openReadOnly(SqliteErrorState& error);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    bool isReadOnly() const;
    sqlite3* handle() const { return m_db; }

    // The schema's checks; each answers false with code 5 on a foreign one.
    bool createTables(SqliteErrorState& error);
    bool checkMissingTables(SqliteErrorState& error);
    int getUserVersion() const;

    // BEGIN IMMEDIATE; commit or roll back.
    bool begin(SqliteErrorState& error);
    bool commit(SqliteErrorState& error);
    void rollback();

    // The code of DBError for a SQLite result, and the text of the
    // connection; false.
    bool fail(int sqliteResult, SqliteErrorState& error) const;
    static int mapResult(int sqliteResult);

    // Renewed by resynchronize: the lists take their order afresh.
    unsigned getGeneration() const { return m_generation; }
    void renewGeneration() { ++m_generation; }

    static std::int64_t now();

private:
    bool openWith(int flags, SqliteErrorState& error);
    bool exec(const char* sql, SqliteErrorState& error);
    bool upgradeTables(SqliteErrorState& error);
    bool setUserVersion(int version, SqliteErrorState& error);

    std::string m_path;
    sqlite3* m_db = nullptr;
    unsigned m_generation = 0;
};
