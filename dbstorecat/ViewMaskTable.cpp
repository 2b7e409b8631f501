#include "dbstorecat/ViewMaskTable.h"

#include <sstream>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbstorecat/DataSetRows.h"
#include "dbstorecat/SqlStore.h"
#include "viewmodelcat/framework/ViewMask.h"

namespace {
using Step = SqlStatement::Step;

const DataSetRows& rows()
{
    static const DataSetRows instance({"View mask", "SELECT LockLevel, CheckedOut FROM ViewMasks WHERE ViewMaskID = ?1",
                                       "UPDATE ViewMasks SET LockLevel = ?1 WHERE ViewMaskID = ?2",
                                       "UPDATE ViewMasks SET CheckedOut = ?1 WHERE ViewMaskID = ?2",
                                       "DELETE FROM ViewMasks WHERE ViewMaskID = ?1",
                                       "UPDATE ViewMasks SET Body = ?1 WHERE ViewMaskID = ?2",
                                       static_cast<int>(DBError::kViewMaskOpen)});
    return instance;
}

bool writeRow(SqlStore& store, ViewMask& mask, bool onlyHeader, StoreErrorState& error)
{
    int id = mask.getPersistenceId();
    if (!rows().rowToWrite(store, id, error))
        return false;
    auto header = store.prepare(id > 0 ? "UPDATE ViewMasks SET (ViewMaskName, Generation, RootViewModel) = (?1, ?2, ?3)"
                                    " WHERE ViewMaskID = ?4"
                                  : "INSERT INTO ViewMasks (ViewMaskName, Generation, RootViewModel) VALUES (?1, ?2, ?3)"
                                    " RETURNING ViewMaskID");
    header->bind(1, mask.getName()).bind(2, static_cast<int>(mask.getFileVersionNr())).bind(3, mask.getViewModelName());
    if (id > 0)
        header->bind(4, id);
    // A new row answers with its id.
    if (header->step() != (id > 0 ? Step::Done : Step::Row))
        return header->fail(error);
    if (id <= 0)
        id = header->getInt(0);
    if (!onlyHeader) {
        std::ostringstream body;
        mask.writeBody(body);
        if (!rows().writeBody(store, id, body.str(), error))
            return false;
    }
    mask.setDataSetHandle(id);
    return true;
}
} // namespace

bool ViewMaskTable::store(SqlStore& store, ViewMask& mask, bool onlyHeader, StoreErrorState& error)
{
    const int previousId = mask.getPersistenceId();
    if (DataSetRows::inTransaction(store, error, [&] { return writeRow(store, mask, onlyHeader, error); }))
        return true;
    mask.setDataSetHandle(previousId);
    return false;
}

bool ViewMaskTable::load(SqlStore& store, ViewMask& mask, int id, bool onlyHeader, StoreErrorState& error)
{
    error.clear();
    if (!store.open(false, error))
        return error.getCode() > 0 ? false : rows().notFound(id, error);
    auto s = store.prepare("SELECT ViewMaskName, Generation, LockLevel, RootViewModel, CheckedOut, Body"
                                      " FROM ViewMasks WHERE ViewMaskID = ?1");
    s->bind(1, id);
    const Step rc = s->step();
    if (rc == Step::Done)
        return rows().notFound(id, error);
    if (rc != Step::Row)
        return s->fail(error);
    if (!onlyHeader) {
        if (s->isNull(5))
            return error.fail(static_cast<int>(DBError::kDataEmpty), "Only the header of the view mask is stored");
        const CString body = s->getText(5);
        std::istringstream in(std::string(body.GetString(), static_cast<size_t>(body.GetLength())));
        mask.deleteElements();
        if (!mask.readBody(in))
            return error.fail(static_cast<int>(DBError::kViewMaskNotLoaded), mask.getName());
    }
    mask.setName(s->getText(0));
    mask.setFileVersionNr(static_cast<std::uint16_t>(s->getInt(1)));
    mask.setLockLevel(static_cast<std::uint8_t>(s->getInt(2)));
    mask.setViewModelName(s->getText(3));
    mask.setCheckOutState(s->getInt(4) != 0 ? 2 : 0);
    mask.setDataSetHandle(id);
    return true;
}

int ViewMaskTable::findId(SqlStore& store, const CString& name, bool byModel, const CString& viewModelName,
                          StoreErrorState& error)
{
    return rows().findId(store,
                         "SELECT ViewMaskID FROM ViewMasks WHERE ViewMaskName = ?1 AND (?2 = 0 OR RootViewModel = ?3)",
                         [&](SqlStatement& s) { s.bind(1, name).bind(2, byModel ? 1 : 0).bind(3, viewModelName); },
                         error);
}

bool ViewMaskTable::readState(SqlStore& store, int id, int& lockLevel, bool& checkedOut, StoreErrorState& error)
{
    return rows().readState(store, id, lockLevel, checkedOut, error);
}

bool ViewMaskTable::listIds(SqlStore& store, bool byModel, const CString& viewModelName, std::vector<int>& ids,
                            StoreErrorState& error)
{
    return DataSetRows::listIds(store,
                                "SELECT ViewMaskID FROM ViewMasks WHERE (?1 = 0 OR RootViewModel = ?2) ORDER BY ViewMaskID",
                                [&](SqlStatement& s) { s.bind(1, byModel ? 1 : 0).bind(2, viewModelName); }, ids,
                                error);
}

bool ViewMaskTable::setLockLevel(SqlStore& store, int id, BYTE level, StoreErrorState& error)
{
    return rows().setLockLevel(store, id, level, error);
}

bool ViewMaskTable::setCheckedOut(SqlStore& store, int id, bool checkedOut, StoreErrorState& error)
{
    return rows().setCheckedOut(store, id, checkedOut, error);
}

bool ViewMaskTable::remove(SqlStore& store, int id, StoreErrorState& error)
{
    return rows().remove(store, id, error);
}

MemoryRecordset* ViewMaskTable::select(const std::shared_ptr<SqlStore>& store, StoreErrorState& error)
{
    using F = RecordsetInterface;
    std::vector<MemoryRecordset::Field> fields = {{"ViewMaskID", F::FieldInteger},   {"ViewMaskName", F::FieldText},
                                                  {"Type", F::FieldInteger},         {"Generation", F::FieldInteger},
                                                  {"LockLevel", F::FieldInteger},    {"RootViewModel", F::FieldText}};
    std::shared_ptr<SqlStore> source = store;
    auto failure = std::make_shared<StoreErrorState>();
    auto fill = [source, failure](std::vector<MemoryRecordset::Row>& rows) {
        if (!source->open(false, *failure))
            return failure->getCode() <= 0;
        auto s = source->prepare("SELECT ViewMaskID, ViewMaskName, Type, Generation, LockLevel,"
                                            " RootViewModel, CheckedOut FROM ViewMasks ORDER BY ViewMaskID");
        Step rc;
        while ((rc = s->step()) == Step::Row) {
            MemoryRecordset::Row row(kRecordsetFields);
            row[0] = RecordsetValue::ofInt(s->getInt(0));
            row[1] = RecordsetValue::ofText(s->getText(1));
            row[2] = RecordsetValue::ofInt(s->getInt(2));
            row[3] = RecordsetValue::ofInt(s->getInt(3));
            row[4] = RecordsetValue::ofInt(s->getInt(4));
            // A checked-out row is marked for the grid.
            row[5] = RecordsetValue::ofText(s->getInt(6) != 0 ? "<*>" + s->getText(5) : s->getText(5));
            rows.push_back(std::move(row));
        }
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
