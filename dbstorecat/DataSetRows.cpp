#include "dbstorecat/DataSetRows.h"

#include "dbinterfacecat/DBError.h"
#include "dbstorecat/SqlStore.h"

using Step = SqlStatement::Step;

bool DataSetRows::notFound(int id, StoreErrorState& error) const
{
    CString text;
    text.Format("%s %d not found", m_s.kind, id);
    return error.fail(static_cast<int>(DBError::kHeaderNotFound), text);
}

int DataSetRows::findId(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                        StoreErrorState& error) const
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? -1 : 0;
    auto s = store.prepare(sql);
    bind(*s);
    const Step rc = s->step();
    if (rc == Step::Row)
        return s->getInt(0);
    if (rc == Step::Done)
        return 0;
    s->fail(error);
    return -1;
}

bool DataSetRows::listIds(SqlStore& store, const char* sql, const std::function<void(SqlStatement&)>& bind,
                          std::vector<int>& ids, StoreErrorState& error)
{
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
}

bool DataSetRows::readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut,
                            StoreErrorState& error) const
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    auto s = store.prepare(m_s.state);
    s->bind(1, id);
    const Step rc = s->step();
    if (rc == Step::Row) {
        lockLevel = s->getInt(0);
        checkedOut = s->getInt(1) != 0;
        return true;
    }
    return rc == Step::Done ? notFound(id, error) : s->fail(error);
}

bool DataSetRows::update(SqlStore& store, const char* sql, int id, int value, StoreErrorState& error) const
{
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : notFound(id, error);
    auto s = store.prepare(sql);
    s->bind(1, value).bind(2, id);
    if (const Step rc = s->step(); rc != Step::Done)
        return s->fail(error);
    return s->changes() > 0 || notFound(id, error);
}

bool DataSetRows::setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error) const
{
    error.clear();
    if (!store.offersLockLevel(level)) {
        CString text;
        text.Format("Lock level %d is not offered by the database", static_cast<int>(level));
        return error.fail(static_cast<int>(DBError::kFunctionNotSupported), text);
    }
    return update(store, m_s.lock, id, level, error);
}

bool DataSetRows::setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error) const
{
    error.clear();
    return update(store, m_s.checkOut, id, checkedOut ? 1 : 0, error);
}

bool DataSetRows::remove(SqlStore& store, int id, StoreErrorState& error) const
{
    int lock = 0;
    bool checkedOut = false;
    if (!readState(store, id, lock, checkedOut, error))
        return false;
    if (checkedOut)
        return error.fail(m_s.openCode, CString(m_s.kind) + " is open");
    if (lock > 0)
        return error.fail(static_cast<int>(DBError::kDataSetLocked), CString(m_s.kind) + " is locked");
    auto s = store.prepare(m_s.remove);
    s->bind(1, id);
    if (const Step rc = s->step(); rc != Step::Done)
        return s->fail(error);
    return true;
}

bool DataSetRows::rowToWrite(SqlStore& store, int& id, StoreErrorState& error) const
{
    if (id <= 0) {
        id = 0;
        return true;
    }
    int lock = 0;
    bool checkedOut = false;
    if (readState(store, id, lock, checkedOut, error)) {
        if (lock > 0)
            return error.fail(static_cast<int>(DBError::kDataSetLocked), CString(m_s.kind) + " is locked");
    } else if (error.getCode() != static_cast<int>(DBError::kHeaderNotFound)) {
        return false;
    } else {
        id = 0; // gone meanwhile: stored anew
    }
    error.clear();
    return true;
}

bool DataSetRows::writeHeader(SqlStore& store, int& id, const char* update, const char* insert, int idParameter,
                              const std::function<void(SqlStatement&)>& bind, StoreErrorState& error)
{
    auto header = store.prepare(id > 0 ? update : insert);
    bind(*header);
    if (id > 0)
        header->bind(idParameter, id);
    // A new row answers with its id.
    if (header->step() != (id > 0 ? Step::Done : Step::Row))
        return header->fail(error);
    if (id <= 0)
        id = header->getInt(0);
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

std::unique_ptr<SqlStatement> DataSetRows::readRow(SqlStore& store, const char* sql, int id,
                                                   StoreErrorState& error) const
{
    error.clear();
    if (!store.open(false, error)) {
        if (error.getCode() <= 0)
            notFound(id, error);
        return nullptr;
    }
    auto s = store.prepare(sql);
    s->bind(1, id);
    const Step rc = s->step();
    if (rc == Step::Row)
        return s;
    if (rc == Step::Done)
        notFound(id, error);
    else
        s->fail(error);
    return nullptr;
}

MemoryRecordset* DataSetRows::select(const std::shared_ptr<SqlStore>& store, std::vector<MemoryRecordset::Field> fields,
                                     std::function<std::unique_ptr<SqlStatement>(SqlStore&)> prepare,
                                     std::function<MemoryRecordset::Row(SqlStatement&)> row, StoreErrorState& error)
{
    std::shared_ptr<SqlStore> source = store;
    auto failure = std::make_shared<StoreErrorState>();
    auto fill = [source, failure, prepare = std::move(prepare),
                 row = std::move(row)](std::vector<MemoryRecordset::Row>& rows) {
        if (!source->open(false, *failure))
            return failure->getCode() <= 0;
        auto s = prepare(*source);
        Step rc;
        while ((rc = s->step()) == Step::Row)
            rows.push_back(row(*s));
        return rc == Step::Done || s->fail(*failure);
    };
    auto recordset = std::make_unique<MemoryRecordset>(std::move(fields), fill);
    error.clear();
    if (!recordset->resync()) {
        error = *failure;
        return nullptr;
    }
    return recordset.release();
}
