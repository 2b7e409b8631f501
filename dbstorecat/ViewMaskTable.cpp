/*
 * Moves view masks between objects and the ViewMasks table by giving DataSetRows the SQL and the
 * lambdas that bind its values. A store writes the header columns, then the body unless only the
 * header is wanted, and last puts the row's id and version on the mask. That version guards the
 * next store against a row changed in between. Lookup and listing share an optional filter by view
 * model.
 */
#include "dbstorecat/ViewMaskTable.h"

#include <sstream>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbstorecat/DataSetRows.h"
#include "dbstorecat/SqlStore.h"
#include "viewmodelcat/framework/ViewMask.h"

const DataSetRows& ViewMaskTable::rows()
{
    // Built once, at the first call. The entries are taken by position, so their order matters, as
    // do the parameter numbers: both updates of the lock and check-out columns expect the id as
    // ?2.
    static const DataSetRows instance({"View mask", 1,
                                       "SELECT ViewMaskName, LockLevel, CheckedOut, CheckOutUser, CheckOutMachine,"
                                       " LockUser, LockMachine, RowVersion FROM ViewMasks WHERE ViewMaskID = ?1",
                                       "UPDATE ViewMasks SET LockLevel = ?1, LockUser = ?3, LockMachine = ?4"
                                       " WHERE ViewMaskID = ?2",
                                       "UPDATE ViewMasks SET CheckedOut = ?1, CheckOutUser = ?3, CheckOutMachine = ?4"
                                       " WHERE ViewMaskID = ?2",
                                       "DELETE FROM ViewMasks WHERE ViewMaskID = ?1",
                                       "UPDATE ViewMasks SET Body = ?1 WHERE ViewMaskID = ?2",
                                       static_cast<int>(DBError::kViewMaskOpen),
                                       static_cast<int>(DBError::kViewMaskLockedByOther),
                                       static_cast<int>(DBError::kViewMaskNameEmpty)});
    return instance;
}

namespace {
// Writes one row and changes the mask only at the end, once header and body are written. Example:
// a mask read at version 3 updates its row only while that is still at 3, and gets 4 back through
// RETURNING. If another program has stored it meanwhile, the row is at 4, the WHERE matches
// nothing and no row comes back.
bool writeRow(SqlStore& store, ViewMask& mask, bool onlyHeader, StoreErrorState& error)
{
    int id = mask.getPersistenceId();
    int version = mask.getRowVersion();
    const DataSetRows& rows = ViewMaskTable::rows();
    if (!rows.rowToWrite(store, id, version, mask.getName(), error))
        return false;
    // Shared by both statements, so ?1 to ?3 must mean the same columns in each. The UPDATE alone
    // has ?4 and ?5, the id and the version.
    const auto bind = [&](SqlStatement& s) {
        s.bind(1, mask.getName()).bind(2, static_cast<int>(mask.getFileVersionNr())).bind(3, mask.getViewModelName());
    };
    // ?5 = 0: no version was read, the row is overwritten.
    if (!rows.writeHeader(store, id, version,
                          "UPDATE ViewMasks SET (ViewMaskName, Generation, RootViewModel) = (?1, ?2, ?3),"
                          " RowVersion = RowVersion + 1 WHERE ViewMaskID = ?4 AND (?5 = 0 OR RowVersion = ?5)"
                          " RETURNING ViewMaskID, RowVersion",
                          "INSERT INTO ViewMasks (ViewMaskName, Generation, RootViewModel) VALUES (?1, ?2, ?3)"
                          " RETURNING ViewMaskID, RowVersion",
                          4, bind, error))
        return false;
    // A header-only store leaves the Body column as it is.
    if (!onlyHeader) {
        std::ostringstream body;
        mask.writeBody(body);
        if (!rows.writeBody(store, id, body.str(), error))
            return false;
    }
    mask.setDataSetHandle(id);
    mask.setRowVersion(version);
    return true;
}
} // namespace

bool ViewMaskTable::store(SqlStore& store, ViewMask& mask, bool onlyHeader, StoreErrorState& error)
{
    // Noted before writeRow() can replace them. The last lambda puts them back, so that a store
    // undone after writeRow() succeeded does not leave the mask with an id or version the table
    // does not have.
    const int previousId = mask.getPersistenceId();
    const int previousVersion = mask.getRowVersion();
    return rows().storeRow(store, mask, error, [&] { return writeRow(store, mask, onlyHeader, error); },
                           [&] {
                               mask.setDataSetHandle(previousId);
                               mask.setRowVersion(previousVersion);
                           });
}

bool ViewMaskTable::load(SqlStore& store, ViewMask& mask, int id, bool onlyHeader, StoreErrorState& error)
{
    // One statement: one state of the row.
    auto s = rows().readRow(store,
                            "SELECT ViewMaskName, Generation, LockLevel, RootViewModel, CheckedOut, Body, RowVersion"
                            " FROM ViewMasks WHERE ViewMaskID = ?1",
                            id, error);
    if (!s)
        return false;
    if (!onlyHeader) {
        // A null body is told apart from an empty one, which goes on to readBody().
        if (s->isNull(5))
            return error.fail(static_cast<int>(DBError::kDataEmpty), "Only the header of the view mask is stored");
        const CString body = s->getText(5);
        // The length is passed explicitly, so a zero byte in the body does not cut it short.
        std::istringstream in(std::string(body.GetString(), static_cast<size_t>(body.GetLength())));
        // Old elements go first, or the body read would be added to them. The header fields are
        // set only after the body was read, so a failure here leaves name, id and version
        // unchanged.
        mask.deleteElements();
        if (!mask.readBody(in))
            return error.fail(static_cast<int>(DBError::kViewMaskNotLoaded), mask.getName());
    }
    mask.setName(s->getText(0));
    mask.setFileVersionNr(static_cast<std::uint16_t>(s->getInt(1)));
    mask.setLockLevel(static_cast<std::uint8_t>(s->getInt(2)));
    mask.setViewModelName(s->getText(3));
    // The stored flag alone does not decide; checkOutStateOf() works out the state from it and the
    // row's id.
    mask.setCheckOutState(rows().checkOutStateOf(store, id, s->getInt(4) != 0));
    // With id and version set, a later store updates this row and notices a change made since this
    // load.
    mask.setDataSetHandle(id);
    mask.setRowVersion(s->getInt(6));
    return true;
}

int ViewMaskTable::findId(SqlStore& store, const CString& name, bool byModel, const CString& viewModelName,
                          StoreErrorState& error)
{
    // With byModel false, ?2 is 0, the bracket is true for every row and the model name has no
    // effect.
    return rows().findId(store,
                         "SELECT ViewMaskID FROM ViewMasks WHERE ViewMaskName = ?1 AND (?2 = 0 OR RootViewModel = ?3)",
                         [&](SqlStatement& s) { s.bind(1, name).bind(2, byModel ? 1 : 0).bind(3, viewModelName); },
                         error);
}

// The flag decides, not the name: byModel with an empty name lists just the masks whose
// RootViewModel is empty.
bool ViewMaskTable::listIds(SqlStore& store, bool byModel, const CString& viewModelName, std::vector<int>& ids,
                            StoreErrorState& error)
{
    return DataSetRows::listIds(store,
                                "SELECT ViewMaskID FROM ViewMasks WHERE (?1 = 0 OR RootViewModel = ?2) ORDER BY ViewMaskID",
                                [&](SqlStatement& s) { s.bind(1, byModel ? 1 : 0).bind(2, viewModelName); }, ids,
                                error);
}

MemoryRecordset* ViewMaskTable::select(const std::shared_ptr<SqlStore>& store, StoreErrorState& error)
{
    using F = RecordsetInterface;
    // These fields, kRecordsetFields and the row indexes below must agree. The query reads a
    // seventh column, CheckedOut, which gets no field and serves only the mark.
    std::vector<MemoryRecordset::Field> fields = {{"ViewMaskID", F::FieldInteger},   {"ViewMaskName", F::FieldText},
                                                  {"Type", F::FieldInteger},         {"Generation", F::FieldInteger},
                                                  {"LockLevel", F::FieldInteger},    {"RootViewModel", F::FieldText}};
    auto prepare = [](SqlStore& source) {
        return source.prepare("SELECT ViewMaskID, ViewMaskName, Type, Generation, LockLevel,"
                              " RootViewModel, CheckedOut FROM ViewMasks ORDER BY ViewMaskID");
    };
    auto row = [](SqlStore& source, SqlStatement& s) {
        MemoryRecordset::Row row(kRecordsetFields);
        row[0] = RecordsetValue::ofInt(s.getInt(0));
        row[1] = RecordsetValue::ofText(s.getText(1));
        row[2] = RecordsetValue::ofInt(s.getInt(2));
        row[3] = RecordsetValue::ofInt(s.getInt(3));
        row[4] = RecordsetValue::ofInt(s.getInt(4));
        // A row that a program holds checked out is marked for the grid.
        const bool held = rows().checkOutStateOf(source, s.getInt(0), s.getInt(6) != 0) != 0;
        // The mark goes in front of the view model name: "Mini" becomes "<*>Mini" while the mask
        // is held.
        row[5] = RecordsetValue::ofText(held ? "<*>" + s.getText(5) : s.getText(5));
        return row;
    };
    return DataSetRows::select(store, std::move(fields), prepare, row, error);
}
