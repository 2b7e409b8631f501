#pragma once
// The store on a database server that several programs share. The tables
// and their versions are those of the local file; they are made or
// upgraded in one transaction that other programs wait for. A write runs
// in one transaction that a concurrent write of the same rows cannot
// interleave with (the later one is refused as changed by another user,
// code 54). A connection lost inside a transaction fails it whole (code
// 45); the next operation connects again, and takes the store's check-outs
// again where the rows are free and unchanged (the user is told who has
// the others), or says why it cannot (codes 50-53 and 56, the setting
// named). A right the role lacks is code 55, but where the role's rights
// say it may only read (code 46). No wait for the server outlasts the
// settings' bounds: a server that stops answering is given up (code 52).
// A check-out is an advisory lock of the holder's connection, so the
// server ends it with that connection. GUI thread only.
#include <string>

#include "dbstorecat/SqlStore.h"
#include "pgstorecat/PgConnection.h"

class PgStore : public SqlStore {
public:
    // How long a statement waits for rows another program's write holds
    // before it is refused (code 7), as the local file waits for its lock.
    static constexpr int kLockTimeoutMs = 2000;

    explicit PgStore(PgSettings settings);
    ~PgStore() override;

    const PgSettings& getSettings() const { return m_settings; }
    void useAccount(const CString& name, const CString& user) override;
    bool open(bool create, StoreErrorState& error) override;
    bool openReadOnly(StoreErrorState& error) override;
    // A trial of the settings before they are written: connected, and the
    // version and the tables read where there are tables; nothing is made
    // or upgraded, and the connection is closed again.
    bool tryOut(StoreErrorState& error);
    void close() override;
    // A connection the server ended is found closed here, before a
    // statement fails on it.
    bool isOpen() const override { return m_connection.isAlive(); }
    bool isReadOnly() const override;
    std::unique_ptr<SqlStatement> prepare(const char* sql) override;

    bool begin(StoreErrorState& error) override;
    bool beginRead(StoreErrorState& error) override;
    bool commit(StoreErrorState& error) override;
    void rollback() override;

    bool createTables(StoreErrorState& error) override;
    bool checkMissingTables(StoreErrorState& error) override;
    int getSchemaVersion() const override;

    CString getName() const override;
    CString getInfo() const override;
    CString getSupportInfo() const override;

    // What the statements run on.
    PgConnection& connection() { return m_connection; }
    // A failed result as a code of DBError and the server's text; false.
    bool fail(const PgResult& result, StoreErrorState& error) const;
    // The code of DBError for an SQLSTATE, and for a connect's failure.
    static int mapState(const std::string& sqlState);
    static int mapFailure(PgConnection::Failure failure);

protected:
    bool hold(int table, int id, StoreErrorState& error) override;
    void unhold(int table, int id) override;
    bool isHeldElsewhere(int table, int id) override;

private:
    bool connectSession(StoreErrorState& error);
    bool run(const char* sql, StoreErrorState& error) const;
    bool beginWith(const char* sql, StoreErrorState& error);
    // The version in the tables; 0 without tables, -1 (error set) on a
    // failure.
    int readVersion(StoreErrorState& error) const;
    bool readTables(StoreErrorState& error) const;
    // Made or upgraded by one program at a time, as found under the lock.
    bool makeTables(StoreErrorState& error);
    bool readRights();

    PgSettings m_settings;
    PgConnection m_connection;
    bool m_sessionReadOnly = false;
    bool m_roleReadOnly = false;
    bool m_inTransaction = false;
};
