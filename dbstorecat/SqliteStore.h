#pragma once
// The one database file of the program under the user's data folder. It is
// opened, and made with its tables, on the first use that needs it; until
// then nothing is on disk. The file and its journals are the owner's alone.
// Every failure is mapped to a code of DBError with SQLite's text; a file
// found damaged when it is opened for writing is left as it is
// (kDatabaseDamaged). A check-out is a lock on one byte of a file beside it
// (kCheckOutSuffix), owned by this store's open file and so dropped with
// the process that holds it. GUI thread only.
#include <cstdint>
#include <string>

#include "dbstorecat/SqlStore.h"

struct sqlite3;

class SqliteStore : public SqlStore {
public:
    // The tables' version is kept in PRAGMA user_version.
    static constexpr int kBusyTimeoutMs = 2000;
    static constexpr const char* kFileName = "datasets.db";
    static constexpr const char* kCheckOutSuffix = "-checkouts";

    // An empty path: the file under the user's data folder.
    explicit SqliteStore(std::string path = std::string());
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    const std::string& getPath() const { return m_path; }
    // The file's own wait for another program's lock, from the next open;
    // none on a thread that may not block (the window's), where the tries
    // again of repeatWhileBusy wait with the window live.
    void setBusyTimeoutMs(int ms) { m_busyTimeoutMs = ms; }
    // Opens the file when it is not open. create false leaves a missing
    // file missing (and answers false with no error).
    bool open(bool create, StoreErrorState& error) override;
    // Reads what can be read, damaged or not.
    bool openReadOnly(StoreErrorState& error) override;
    // Renames the file (and its journals) to <file>.damaged-<time> and
    // starts an empty one in its place.
    bool moveAside(StoreErrorState& error) override;
    void close() override;
    bool isOpen() const override { return m_db != nullptr; }
    bool isReadOnly() const override;
    sqlite3* handle() const { return m_db; }
    std::unique_ptr<SqlStatement> prepare(const char* sql) override;

    bool createTables(StoreErrorState& error) override;
    bool checkMissingTables(StoreErrorState& error) override;
    int getSchemaVersion() const override { return getUserVersion(); }
    int getUserVersion() const;

    // BEGIN IMMEDIATE: the file's one writer.
    bool begin(StoreErrorState& error) override;
    bool beginRead(StoreErrorState& error) override;
    bool commit(StoreErrorState& error) override;
    void rollback() override;

    CString getName() const override { return CString(m_path.c_str()); }
    CString getInfo() const override;
    CString getSupportInfo() const override;

    // The code of DBError for a SQLite result, and the text of the
    // connection; false.
    bool fail(int sqliteResult, StoreErrorState& error) const;
    static int mapResult(int sqliteResult);

protected:
    bool hold(int table, int id, StoreErrorState& error) override;
    void unhold(int table, int id) override;
    bool isHeldElsewhere(int table, int id) override;

private:
    bool openWith(int flags, StoreErrorState& error);
    bool checkIntact(StoreErrorState& error);
    bool damaged(const CString& why, StoreErrorState& error) const;
    bool exec(const char* sql, StoreErrorState& error);
    // Under the file's write lock: made or upgraded as found there.
    bool makeTables(StoreErrorState& error);
    bool setUserVersion(int version, StoreErrorState& error);
    bool openCheckOutFile(bool create);

    std::string m_path;
    sqlite3* m_db = nullptr;
    // Open while the store lives: closing it would drop its holds.
    int m_checkOutFile = -1;
    int m_busyTimeoutMs = kBusyTimeoutMs;

    static int onBusy(void* store, int count);
};
