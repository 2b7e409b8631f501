#pragma once
// The database the tables are kept in, as the tables and persistence
// interfaces see it: opened on the first use that needs it, statements with
// bound parameters (written with ?1, ?2 ...), transactions and the error
// codes of DBError. The embedded file and a database server each implement
// it; nothing of either leaves its implementation. GUI thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "dbstorecat/StoreErrorState.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DataSetRows;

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
    static constexpr int kSchemaVersion = 3;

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
    // A transaction that reads the tables as they were at one moment: no
    // other program's commit lands between its statements. Ended by commit.
    virtual bool beginRead(StoreErrorState& error) = 0;
    // Rolled back when the commit fails.
    virtual bool commit(StoreErrorState& error) = 0;
    virtual void rollback() = 0;

    // The schema's checks; each answers false with code 5 on a foreign one.
    virtual bool createTables(StoreErrorState& error) = 0;
    virtual bool checkMissingTables(StoreErrorState& error) = 0;
    virtual int getSchemaVersion() const = 0;

    // The lock levels the tables keep: 0 (none), 1, 3 (GC), 4 (HQ) and 6
    // (developer), as given.
    static bool offersLockLevel(BYTE level) { return level <= 1 || level == 3 || level == 4 || level == 6; }

    // A read or a write refused as busy (another program's write held the
    // tables or the rows past the back end's own wait) is tried again until
    // this long after its first try; a save is version-checked, so a second
    // try is safe. On a thread that may not block (the window's) the back
    // end does not wait, and the tries again wait with the window live, as
    // long as the user lets them (platform/OtherProgramWait.h).
    static constexpr int kBusyRetryMs = 10000;
    void setBusyRetryMs(int ms) { m_busyRetryMs = ms; }
    // write, tried again while it fails as busy (code 7, its tries rolled
    // back) within the bound; still busy, the error says the store is. An
    // operation inside another one's tries is tried once: the outer one
    // tries again.
    bool repeatWhileBusy(StoreErrorState& error, const std::function<bool()>& write);
    // The same for a read.
    bool readWhileBusy(StoreErrorState& error, const std::function<bool()>& read);

    // A data set opened for editing is held by the store that checked it
    // out until it gives it back, or until its holder ends: the server
    // drops the hold with the holder's connection, the file with its
    // process. Taken again by the same store, it counts up. The rows'
    // table tells the two tables apart.
    enum class Holder { None, Me, Other };
    // False when another holds it (no error set) or on a failure.
    bool takeCheckOut(const DataSetRows& rows, int id, StoreErrorState& error);
    void giveBackCheckOut(int table, int id);
    // How many times this store took it and did not give it back.
    int getCheckOutCount(int table, int id) const;
    Holder getCheckOutHolder(int table, int id);
    // The row's version as this store last read or wrote it while holding
    // it: the check-out is taken again after a lost connection only while
    // the row is still that version.
    void noteCheckOutVersion(int table, int id, int version);
    // Who this program is, as its check-outs and locks name it.
    static CString getHolderUser();
    static CString getHolderMachine();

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

protected:
    // The back end's hold of one data set: hold answers false (no error
    // set) when another holds it.
    virtual bool hold(int table, int id, StoreErrorState& error) = 0;
    virtual void unhold(int table, int id) = 0;
    virtual bool isHeldElsewhere(int table, int id) = 0;
    // After a new connection: the holds of this store are taken again where
    // the row is free and as this store left it; the others are lost, and
    // the user is told who has them now.
    void holdAgain();
    // Between two tries of a busy write: a short wait of its own, so that
    // two programs do not meet again in step.
    virtual void pauseBeforeRetry();

private:
    struct CheckOut {
        int count = 0;
        int version = 0;
        const DataSetRows* rows = nullptr;
    };

    bool whileBusy(StoreErrorState& error, const std::function<bool()>& operation, bool writes);

    unsigned m_generation = 0;
    int m_busyRetryMs = kBusyRetryMs;
    int m_triesUnderWay = 0;
    std::map<std::pair<int, int>, CheckOut> m_checkOuts;
};
