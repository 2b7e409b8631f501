#pragma once
// What the two tables of data sets do alike, each with its own statements:
// finding a row, its lock and check-out, removing it, the start and body of
// a store, and reads in one state of the tables. Every value is bound;
// every read, as every write, is tried again while the store is busy.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dbinterfacecat/MemoryRecordset.h"
#include "dbstorecat/SqlStore.h"

#include "platform/CString.h"
#include "platform/Types.h"

class DBObjectMgmt;
class StoreErrorState;
class SqlStatement;

class DataSetRows {
public:
    // The statements of one table; ?1 is the value and ?2 the id where a
    // statement takes both, ?3 and ?4 the user and machine it names.
    struct Statements {
        const char* kind;       // "Device description", "View mask"
        int table;              // the table's number among the check-outs
        // SELECT name, LockLevel, CheckedOut, CheckOutUser, CheckOutMachine,
        // LockUser, LockMachine, RowVersion ... WHERE id = ?1
        const char* state;
        const char* lock;       // UPDATE ... SET LockLevel = ?1, LockUser = ?3, LockMachine = ?4 WHERE id = ?2
        const char* checkOut;   // UPDATE ... SET CheckedOut = ?1, CheckOutUser = ?3, CheckOutMachine = ?4 WHERE id = ?2
        const char* remove;     // DELETE ... WHERE id = ?1
        const char* body;       // UPDATE ... SET Body = ?1 WHERE id = ?2
        int openCode;           // the error of removing an open data set
        int heldCode;           // the error of opening or saving one another program holds
        int noNameCode;         // the error of storing one without a name
    };

    // What a row says of itself and who holds it.
    struct RowState {
        CString name;
        int lockLevel = 0;
        CString lockUser;
        CString lockMachine;
        // The names the last check-out wrote; its hold decides.
        CString holderUser;
        CString holderMachine;
        SqlStore::Holder holder = SqlStore::Holder::None;
        int version = 0;
    };

    explicit DataSetRows(const Statements& statements) : m_s(statements) {}

    int getTable() const { return m_s.table; }
    // Error 21 for the id; false.
    bool notFound(int id, StoreErrorState& error) const;
    // The id the statement finds (its parameters bound by bind); 0 when
    // none, -1 on a failure.
    int findId(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
               StoreErrorState& error) const;
    // The ids the statement selects, in its order; none without a file.
    static bool listIds(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                        std::vector<int>& ids, StoreErrorState& error);
    bool readState(SqlStore& store, int id, RowState& state, StoreErrorState& error) const;
    // Only the levels the store offers (44 otherwise); refused (heldCode)
    // while another program holds the row checked out; a lock names this
    // program as its holder.
    bool setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error) const;
    // Opened for editing: this store holds the row until release; refused
    // (heldCode) while another program holds it, and (54) when version is
    // given and the row is no longer that version.
    bool checkOut(SqlStore& store, int id, int version, StoreErrorState& error) const;
    // After a new connection, with the row's hold taken again (held) or
    // not: kept when the row is free and still the version; Lost with the
    // words of who has it now in the error; NotNow when it cannot be told.
    enum class TakenBack { Yes, Lost, NotNow };
    TakenBack takeBack(SqlStore& store, int id, int version, bool held, StoreErrorState& error) const;
    // What this store holds of the row; nothing of another's.
    bool release(SqlStore& store, int id, StoreErrorState& error) const;
    // How a loaded data set shows the row: 0 nobody's, 1 another's, 2 mine.
    BYTE checkOutStateOf(SqlStore& store, int id, bool marked) const;
    // Refused while open or locked.
    bool remove(SqlStore& store, int id, StoreErrorState& error) const;
    // Inside a store's transaction: the row to update (0: a new one), or
    // false when another program holds it, it is locked, or it is no
    // longer the version read (version 0: none was read, and a row gone
    // meanwhile is stored anew).
    bool rowToWrite(SqlStore& store, int& id, int version, const CString& name, StoreErrorState& error) const;
    // Inside a store's transaction: the header through update (id > 0, the
    // id bound as idParameter, the version read as idParameter + 1, which
    // the update must find) or insert; both answer the id and the row's
    // new version. bind binds the rest.
    bool writeHeader(SqlStore& store, int& id, int& version, const char* update, const char* insert, int idParameter,
                     const std::function<void(SqlStatement&)>& bind, StoreErrorState& error) const;
    bool writeBody(SqlStore& store, int id, const std::string& text, StoreErrorState& error) const;
    // A store of the data set in one transaction (write), tried again while
    // busy; undo puts the data set back as it was before a failed try. A
    // data set without a name is refused: nothing could find, open or
    // list it by its name.
    bool storeRow(SqlStore& store, const DBObjectMgmt& dataSet, StoreErrorState& error,
                  const std::function<bool()>& write, const std::function<void()>& undo) const;
    // The statement standing on the row of the id (?1); null when there is
    // none (21) or on a failure, with the error set.
    std::unique_ptr<SqlStatement> readRow(SqlStore& store, const char* sql, int id, StoreErrorState& error) const;
    // The reads of read in one state of the tables (21 without a database).
    bool inOneState(SqlStore& store, int id, StoreErrorState& error, const std::function<bool()>& read) const;
    // The browser's recordset: prepare gives the statement whose rows row
    // turns into the recordset's; every resync reads them afresh. Null on a
    // failure, with the error set.
    static MemoryRecordset* select(const std::shared_ptr<SqlStore>& store, std::vector<MemoryRecordset::Field> fields,
                                   std::function<std::unique_ptr<SqlStatement>(SqlStore&)> prepare,
                                   std::function<MemoryRecordset::Row(SqlStore&, SqlStatement&)> row,
                                   StoreErrorState& error);

private:
    bool readStateOnce(SqlStore& store, int id, RowState& state, StoreErrorState& error) const;
    // A store of one transaction: write runs inside it; any failure rolls
    // back.
    static bool inTransaction(SqlStore& store, StoreErrorState& error, const std::function<bool()>& write);
    bool update(SqlStore& store, const char* sql, int id, int value, const CString& user, const CString& machine,
                StoreErrorState& error) const;
    bool refuseHeld(const RowState& row, int code, StoreErrorState& error) const;
    bool refuseLocked(const RowState& row, StoreErrorState& error) const;
    bool refuseChanged(const CString& name, const char* what, StoreErrorState& error) const;

    Statements m_s;
};
