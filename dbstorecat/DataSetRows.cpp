#include "dbstorecat/DataSetRows.h"

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBObjectMgmt.h"

using Step = SqlStatement::Step;

namespace {
int code(DWORD value)
{
    return static_cast<int>(value);
}
} // namespace

bool DataSetRows::notFound(int id, StoreErrorState& error) const
{
    CString text;
    text.Format("%s %d not found", m_s.kind, id);
    return error.fail(code(DBError::kHeaderNotFound), text);
}

int DataSetRows::findId(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                        StoreErrorState& error) const
{
    int found = -1;
    store.readWhileBusy(error, [&] {
        error.clear();
        found = -1;
        if (!store.open(false, error)) {
            found = error.getCode() > 0 ? -1 : 0;
            return found == 0;
        }
        auto s = store.prepare(sql);
        bind(*s);
        const Step rc = s->step();
        if (rc == Step::Row)
            found = s->getInt(0);
        else if (rc == Step::Done)
            found = 0;
        else
            s->fail(error);
        return found >= 0;
    });
    return found;
}

bool DataSetRows::listIds(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                          std::vector<int>& ids, StoreErrorState& error)
{
    return store.readWhileBusy(error, [&] {
        error.clear();
        ids.clear();
        if (!store.open(false, error))
            return error.getCode() <= 0;
        auto s = store.prepare(sql);
        bind(*s);
        Step rc;
        while ((rc = s->step()) == Step::Row)
            ids.push_back(s->getInt(0));
        return rc == Step::Done || s->fail(error);
    });
}

bool DataSetRows::readState(SqlStore& store, int id, RowState& state, StoreErrorState& error) const
{
    return store.readWhileBusy(error, [&] { return readStateOnce(store, id, state, error); });
}

bool DataSetRows::readStateOnce(SqlStore& store, int id, RowState& state, StoreErrorState& error) const
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    auto s = store.prepare(m_s.state);
    s->bind(1, id);
    const Step rc = s->step();
    if (rc != Step::Row)
        return rc == Step::Done ? notFound(id, error) : s->fail(error);
    state.name = s->getText(0);
    state.lockLevel = s->getInt(1);
    state.holderUser = s->getText(3);
    state.holderMachine = s->getText(4);
    state.lockUser = s->getText(5);
    state.lockMachine = s->getText(6);
    state.version = s->getInt(7);
    // The row's mark outlives a holder that died; the hold does not.
    state.holder = store.getCheckOutHolder(m_s.table, id);
    return true;
}

bool DataSetRows::update(SqlStore& store, const char* sql, int id, int value, const CString& user,
                         const CString& machine, StoreErrorState& error) const
{
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    auto s = store.prepare(sql);
    s->bind(1, value).bind(2, id).bind(3, user).bind(4, machine);
    if (const Step rc = s->step(); rc != Step::Done)
        return s->fail(error);
    return s->changes() > 0 || notFound(id, error);
}

bool DataSetRows::setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error) const
{
    error.clear();
    if (!SqlStore::offersLockLevel(level)) {
        CString text;
        text.Format("Lock level %d is not offered by the database", static_cast<int>(level));
        return error.fail(code(DBError::kFunctionNotSupported), text);
    }
    const bool locked = level > 0;
    return store.repeatWhileBusy(error, [&] {
        RowState row;
        if (!readState(store, id, row, error))
            return false;
        // The program editing it would save over a lock it never saw.
        if (row.holder == SqlStore::Holder::Other)
            return refuseHeld(row, m_s.heldCode, error);
        return update(store, m_s.lock, id, level, locked ? SqlStore::getHolderUser() : CString(),
                      locked ? SqlStore::getHolderMachine() : CString(), error);
    });
}

bool DataSetRows::checkOut(SqlStore& store, int id, int version, StoreErrorState& error) const
{
    return store.repeatWhileBusy(error, [&] {
        error.clear();
        if (!store.open(false, error))
            return error.getCode() > 0 ? false : notFound(id, error);
        if (store.isReadOnly())
            return error.fail(code(DBError::kConnectionReadOnly),
                              "The database is open read-only: nothing is opened for editing");
        if (!store.takeCheckOut(*this, id, error)) {
            if (error.getCode() > 0)
                return false;
            RowState row;
            return readState(store, id, row, error) && refuseHeld(row, m_s.heldCode, error);
        }
        RowState row;
        const bool ok = (version <= 0 || (readState(store, id, row, error) &&
                                          (row.version == version || refuseChanged(row.name, "changed", error)))) &&
                        update(store, m_s.checkOut, id, 1, SqlStore::getHolderUser(), SqlStore::getHolderMachine(),
                               error);
        if (!ok)
            store.giveBackCheckOut(m_s.table, id);
        return ok;
    });
}

DataSetRows::TakenBack DataSetRows::takeBack(SqlStore& store, int id, int version, bool held,
                                             StoreErrorState& error) const
{
    RowState row;
    if (!readState(store, id, row, error)) {
        if (error.getCode() != code(DBError::kHeaderNotFound))
            return TakenBack::NotNow;
        refuseChanged(CString(), "removed", error);
        return TakenBack::Lost;
    }
    if (!held) {
        refuseHeld(row, m_s.heldCode, error);
        return TakenBack::Lost;
    }
    if (version > 0 && row.version != version) {
        refuseChanged(row.name, "changed", error);
        return TakenBack::Lost;
    }
    // Another holder meanwhile left no names on the row.
    if (!store.isReadOnly() &&
        !update(store, m_s.checkOut, id, 1, SqlStore::getHolderUser(), SqlStore::getHolderMachine(), error))
        return TakenBack::NotNow;
    return TakenBack::Yes;
}

bool DataSetRows::release(SqlStore& store, int id, StoreErrorState& error) const
{
    error.clear();
    // Without a connection the server has ended the hold already (and a
    // closed file leaves only its mark, which holds nothing): nothing is
    // connected again for it, at the program's end least of all.
    if (!store.isOpen()) {
        store.giveBackCheckOut(m_s.table, id);
        return true;
    }
    const int count = store.getCheckOutCount(m_s.table, id);
    if (count == 0)
        return true;
    // The mark goes while the hold still keeps others away.
    bool ok = true;
    if (count == 1)
        ok = store.repeatWhileBusy(error,
                                   [&] { return update(store, m_s.checkOut, id, 0, CString(), CString(), error); }) ||
             error.getCode() == code(DBError::kHeaderNotFound);
    store.giveBackCheckOut(m_s.table, id);
    if (ok)
        error.clear();
    return ok;
}

BYTE DataSetRows::checkOutStateOf(SqlStore& store, int id, bool marked) const
{
    if (!marked && store.getCheckOutCount(m_s.table, id) == 0)
        return 0;
    switch (store.getCheckOutHolder(m_s.table, id)) {
    case SqlStore::Holder::Me: return 2;
    case SqlStore::Holder::Other: return 1;
    default: return 0;
    }
}

bool DataSetRows::remove(SqlStore& store, int id, StoreErrorState& error) const
{
    return store.repeatWhileBusy(error, [&] {
        RowState row;
        if (!readState(store, id, row, error))
            return false;
        if (row.holder != SqlStore::Holder::None)
            return refuseHeld(row, m_s.openCode, error);
        if (row.lockLevel > 0)
            return refuseLocked(row, error);
        auto s = store.prepare(m_s.remove);
        s->bind(1, id);
        if (const Step rc = s->step(); rc != Step::Done)
            return s->fail(error);
        return true;
    });
}

bool DataSetRows::rowToWrite(SqlStore& store, int& id, int version, const CString& name,
                             StoreErrorState& error) const
{
    if (id <= 0) {
        id = 0;
        return true;
    }
    RowState row;
    if (!readState(store, id, row, error)) {
        if (error.getCode() != code(DBError::kHeaderNotFound))
            return false;
        if (version > 0)
            return refuseChanged(name, "removed", error);
        id = 0; // gone meanwhile: stored anew
        error.clear();
        return true;
    }
    if (row.holder == SqlStore::Holder::Other)
        return refuseHeld(row, m_s.heldCode, error);
    if (row.lockLevel > 0)
        return refuseLocked(row, error);
    if (version > 0 && row.version != version)
        return refuseChanged(row.name, "changed", error);
    error.clear();
    return true;
}

bool DataSetRows::writeHeader(SqlStore& store, int& id, int& version, const char* update, const char* insert,
                              int idParameter, const std::function<void(SqlStatement&)>& bind,
                              StoreErrorState& error) const
{
    const bool existing = id > 0;
    auto header = store.prepare(existing ? update : insert);
    bind(*header);
    if (existing)
        header->bind(idParameter, id).bind(idParameter + 1, version);
    const Step rc = header->step();
    if (rc == Step::Done && existing)
        return refuseChanged(CString(), "changed", error);
    if (rc != Step::Row)
        return header->fail(error);
    id = header->getInt(0);
    version = header->getInt(1);
    return true;
}

bool DataSetRows::writeBody(SqlStore& store, int id, const std::string& text, StoreErrorState& error) const
{
    auto write = store.prepare(m_s.body);
    write->bindBytes(1, text).bind(2, id);
    if (const Step rc = write->step(); rc != Step::Done)
        return write->fail(error);
    return true;
}

bool DataSetRows::storeRow(SqlStore& store, const DBObjectMgmt& dataSet, StoreErrorState& error,
                           const std::function<bool()>& write, const std::function<void()>& undo) const
{
    if (dataSet.getDataSetName().IsEmpty())
        return error.fail(m_s.noNameCode, CString(m_s.kind) + " without a name");
    return store.repeatWhileBusy(error, [&] {
        if (!inTransaction(store, error, write)) {
            undo();
            return false;
        }
        store.noteCheckOutVersion(m_s.table, dataSet.getPersistenceId(), dataSet.getRowVersion());
        return true;
    });
}

bool DataSetRows::inTransaction(SqlStore& store, StoreErrorState& error, const std::function<bool()>& write)
{
    error.clear();
    if (!store.open(true, error) || !store.begin(error))
        return false;
    if (!write() || !store.commit(error)) {
        store.rollback();
        return false;
    }
    return true;
}

bool DataSetRows::inOneState(SqlStore& store, int id, StoreErrorState& error, const std::function<bool()>& read) const
{
    return store.readWhileBusy(error, [&] {
        error.clear();
        if (!store.open(false, error))
            return error.getCode() > 0 ? false : notFound(id, error);
        if (!store.beginRead(error))
            return false;
        if (!read()) {
            store.rollback();
            return false;
        }
        return store.commit(error);
    });
}

std::unique_ptr<SqlStatement> DataSetRows::readRow(SqlStore& store, const char* sql, int id,
                                                   StoreErrorState& error) const
{
    std::unique_ptr<SqlStatement> found;
    store.readWhileBusy(error, [&] {
        error.clear();
        if (!store.open(false, error)) {
            if (error.getCode() <= 0)
                notFound(id, error);
            return false;
        }
        auto s = store.prepare(sql);
        s->bind(1, id);
        const Step rc = s->step();
        if (rc == Step::Row)
            found = std::move(s);
        else if (rc == Step::Done)
            notFound(id, error);
        else
            s->fail(error);
        return found != nullptr;
    });
    return found;
}

bool DataSetRows::refuseHeld(const RowState& row, int errorCode, StoreErrorState& error) const
{
    CString text;
    if (row.holderUser.IsEmpty() && row.holderMachine.IsEmpty())
        text.Format("%s '%s' is open for editing in another program", m_s.kind, row.name.GetString());
    else
        text.Format("%s '%s' is open for editing by %s on %s", m_s.kind, row.name.GetString(),
                    row.holderUser.GetString(), row.holderMachine.GetString());
    return error.fail(errorCode, text);
}

bool DataSetRows::refuseLocked(const RowState& row, StoreErrorState& error) const
{
    CString text;
    if (row.lockUser.IsEmpty() && row.lockMachine.IsEmpty())
        text.Format("%s '%s' is locked (level %d)", m_s.kind, row.name.GetString(), row.lockLevel);
    else
        text.Format("%s '%s' is locked (level %d) by %s on %s", m_s.kind, row.name.GetString(), row.lockLevel,
                    row.lockUser.GetString(), row.lockMachine.GetString());
    return error.fail(code(DBError::kDataSetLocked), text);
}

bool DataSetRows::refuseChanged(const CString& name, const char* what, StoreErrorState& error) const
{
    CString text;
    if (name.IsEmpty())
        text.Format("The %s was %s by another user since it was read", CString(m_s.kind).MakeLower().GetString(),
                    what);
    else
        text.Format("%s '%s' was %s by another user since it was read", m_s.kind, name.GetString(), what);
    return error.fail(code(DBError::kChangedByAnotherUser), text);
}

MemoryRecordset* DataSetRows::select(const std::shared_ptr<SqlStore>& store, std::vector<MemoryRecordset::Field> fields,
                                     std::function<std::unique_ptr<SqlStatement>(SqlStore&)> prepare,
                                     std::function<MemoryRecordset::Row(SqlStore&, SqlStatement&)> row,
                                     StoreErrorState& error)
{
    std::shared_ptr<SqlStore> source = store;
    auto failure = std::make_shared<StoreErrorState>();
    auto fill = [source, failure, prepare = std::move(prepare),
                 row = std::move(row)](std::vector<MemoryRecordset::Row>& rows) {
        const size_t kept = rows.size();
        return source->readWhileBusy(*failure, [&] {
            failure->clear();
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(kept), rows.end());
            if (!source->open(false, *failure))
                return failure->getCode() <= 0;
            auto s = prepare(*source);
            Step rc;
            while ((rc = s->step()) == Step::Row)
                rows.push_back(row(*source, *s));
            return rc == Step::Done || s->fail(*failure);
        });
    };
    auto recordset = std::make_unique<MemoryRecordset>(std::move(fields), fill);
    error.clear();
    if (!recordset->resync()) {
        error = *failure;
        return nullptr;
    }
    return recordset.release();
}
