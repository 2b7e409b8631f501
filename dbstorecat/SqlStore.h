#pragma once
// The database the tables are kept in, as the tables and persistence
// interfaces see it: opened on the first use that needs it, statements with
// bound parameters (written with ?1, ?2 ...), transactions and the error
// codes of DBError. The embedded file and a database server each implement
// it; nothing of either leaves its implementation. GUI thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "dbstorecat/StoreErrorState.h"
#include "platform/CString.h"
#include "platform/Types.h"

class SqlStatement {
public:
    enum class Step { Row, Done, Failed };

    virtual ~SqlStatement() = default;

    // Parameters count from 1. Texts are bound and read as the stored bytes
    // (Windows-1252); bytes go to a column of binary data.
    virtual SqlStatement& bind(int index, std::int64_t value) = 0;
    SqlStatement& bind(int index, int value) { return bind(index, static_cast<std::int64_t>(value)); }
    virtual SqlStatement& bind(int index, const CString& text) = 0;
    virtual SqlStatement& bindBytes(int index, const std::string& bytes) = 0;
    virtual Step step() = 0;
    // Ready to be bound and stepped again.
    virtual void reset() = 0;
    // Rows the last step changed.
    virtual int changes() const = 0;

    virtual bool isNull(int column) const = 0;
    virtual std::int64_t getInt64(int column) const = 0;
    int getInt(int column) const { return static_cast<int>(getInt64(column)); }
    virtual CString getText(int column) const = 0;

    // The failure of the last step (or of the preparation) into the error
    // state: a code of DBError and the database's text; false.
    virtual bool fail(StoreErrorState& error) const = 0;
};

class SqlStore {
public:
    // The tables' version; an older database is upgraded when it is opened
    // for writing.
    static constexpr int kSchemaVersion = 2;

    virtual ~SqlStore() = default;

    // Opens the database when it is not open (again, after a lost
    // connection). create false leaves a missing database missing (and
    // answers false with no error).
    // The name and user a connect gives (empty: the configured ones); the
    // embedded file has neither.
    virtual void useAccount(const CString& name, const CString& user)
    {
        (void)name;
        (void)user;
    }
    virtual bool open(bool create, StoreErrorState& error) = 0;
    virtual bool openReadOnly(StoreErrorState& error) = 0;
    // A damaged database set aside for a new, empty one; only a file can.
    virtual bool moveAside(StoreErrorState& error);
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual bool isReadOnly() const = 0;

    virtual std::unique_ptr<SqlStatement> prepare(const char* sql) = 0;

    // A transaction that another user's writes cannot interleave with.
    virtual bool begin(StoreErrorState& error) = 0;
    // Rolled back when the commit fails.
    virtual bool commit(StoreErrorState& error) = 0;
    virtual void rollback() = 0;

    // The schema's checks; each answers false with code 5 on a foreign one.
    virtual bool createTables(StoreErrorState& error) = 0;
    virtual bool checkMissingTables(StoreErrorState& error) = 0;
    virtual int getSchemaVersion() const = 0;

    // The lock levels the tables keep.
    virtual bool offersLockLevel(BYTE level) const = 0;

    // What the browser shows of the database: its name, a line of what it
    // is, and lines for support.
    virtual CString getName() const = 0;
    virtual CString getInfo() const = 0;
    virtual CString getSupportInfo() const = 0;

    // Renewed by resynchronize: the lists take their order afresh.
    unsigned getGeneration() const { return m_generation; }
    void renewGeneration() { ++m_generation; }

    static std::int64_t now();
    // The statements that make the tables of the current version, with the
    // back end's column types of a generated key, a 64-bit time and bytes.
    static std::string schema(const char* id, const char* time, const char* bytes);
    // The statement that takes tables of version n to n + 1 (1 <= n <
    // kSchemaVersion), the same on every back end.
    static const char* upgradeStep(int version);
    // The tables a database of the current version has.
    static constexpr const char* kTables[] = {"DeviceDescriptions", "DeviceDescriptionMasks", "ViewMasks"};

private:
    unsigned m_generation = 0;
};
