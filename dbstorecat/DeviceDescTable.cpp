/*
 * Keeps a device description as one row of DeviceDescriptions plus one row per mask layer,
 * supplying the SQL and column mapping while DataSetRows runs the shared sequences. A save goes
 * from store to writeRow: header columns, the body unless only the header is wanted, the masks,
 * and last the new id and version into the description. A load in readDescription takes the body
 * first, the header columns over it, then the masks. Columns are matched by number alone, so
 * kHeaderColumns, bindHeader and readDescription must stay in step.
 */
#include "dbstorecat/DeviceDescTable.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/MemoryRecordset.h"
#include "dbinterfacecat/TableRequest.h"
#include "dbstorecat/DataSetRows.h"
#include "dbstorecat/SqlStore.h"
#include "devicedescriptioncat/DeviceDescription.h"

// Built on the first call and kept until the program ends. SqlStore keeps a pointer to these rows
// with a check-out, so the address must stay good that long.
const DataSetRows& DeviceDescTable::rows()
{
    // The lock and check-out statements share their numbering: ?1 is the new value, ?2 the id, ?3
    // and ?4 the user and the machine. Lock level 2 sets LockLevel 2 and IsReadOnly 1; level 0
    // clears both. The DELETE leaves the mask rows to the schema's ON DELETE CASCADE.
    static const DataSetRows instance({"Device description", 0,
                                       "SELECT DeviceDescName, LockLevel, CheckedOut, CheckOutUser, CheckOutMachine,"
                                       " LockUser, LockMachine, RowVersion FROM DeviceDescriptions WHERE DeviceDescID = ?1",
                                       // Unlocking also lifts the description's own Locked flag.
                                       "UPDATE DeviceDescriptions SET LockLevel = ?1, IsReadOnly = CASE WHEN ?1 > 0 THEN 1 ELSE 0 END,"
                                       " LockUser = ?3, LockMachine = ?4 WHERE DeviceDescID = ?2",
                                       "UPDATE DeviceDescriptions SET CheckedOut = ?1, CheckOutUser = ?3, CheckOutMachine = ?4"
                                       " WHERE DeviceDescID = ?2",
                                       "DELETE FROM DeviceDescriptions WHERE DeviceDescID = ?1",
                                       "UPDATE DeviceDescriptions SET Body = ?1 WHERE DeviceDescID = ?2",
                                       static_cast<int>(DBError::kDeviceDescriptionOpen),
                                       static_cast<int>(DBError::kDeviceDescriptionLockedByOther),
                                       static_cast<int>(DBError::kDeviceDescriptionNameEmpty)});
    return instance;
}

namespace {
using Step = SqlStatement::Step;

// The header columns in the order the statements below bind and read them.
const char* const kHeaderColumns =
    "DeviceDescName, Type, LogicalModelID, UpdateVersion, CreationTime, CreatorName, ModificationTime,"
    " ModificatorName, IsConsistent, IsArticle, IsTemplate, TreeType, OrderFlag, SoftwareVersion, MeterType,"
    " Firmware, CuType, CuFirmware, Country, SecondaryVoltage, SecondaryCurrent, OwnerMarkLabel, DeviceSeries,"
    " IsReadOnly";

// An article counts as 1 even when it is a template too; 2 is left for templates that are no
// articles, and OrderFlag is set for those alone.
int catalogueType(const DeviceDescription& d)
{
    return d.isArticle() ? 1 : d.isTemplate() ? 2 : 0;
}

// Binds ?1 to ?24 for the UPDATE and the INSERT alike. The position decides where a value lands,
// not the getter's name: getFirmwareVersion goes to SoftwareVersion (14), getSoftwareText to
// Firmware (16). One more column shifts writeRow's ?25 and ?26 and, in readDescription, the
// numbers from 24 on.
void bindHeader(SqlStatement& s, const DeviceDescription& d)
{
    s.bind(1, d.getName())
        .bind(2, catalogueType(d))
        .bind(3, d.getLogicalModelId())
        .bind(4, static_cast<int>(d.getUpdateVersion()))
        .bind(5, d.getCreationTime())
        .bind(6, d.getCreatorName())
        .bind(7, d.getModificationTime())
        .bind(8, d.getModifierName())
        .bind(9, d.isConsistent() ? 1 : 0)
        .bind(10, d.isArticle() ? 1 : 0)
        .bind(11, d.isTemplate() ? 1 : 0)
        .bind(12, d.getTreeType())
        .bind(13, catalogueType(d) == 2 ? 1 : 0)
        .bind(14, d.getFirmwareVersion())
        .bind(15, d.getMeterTypeText())
        .bind(16, d.getSoftwareText())
        .bind(17, d.getFacePlateText())
        .bind(18, d.getCuSoftwareText())
        .bind(19, d.getCountryCode())
        .bind(20, d.getVoltageText())
        .bind(21, d.getCurrentText())
        .bind(22, d.getLabelText())
        .bind(23, d.getFamilyIndex())
        .bind(24, d.isLocked() ? 1 : 0);
}

// Replaces the whole set. Without the DELETE, layers the description no longer has would stay, and
// the others would break the primary key of id and layer. A failure after it relies on store's
// transaction to bring the old rows back.
bool writeMasks(SqlStore& store, const DeviceDescription& d, int id, StoreErrorState& error)
{
    auto clear = store.prepare("DELETE FROM DeviceDescriptionMasks WHERE DeviceDescID = ?1");
    clear->bind(1, id);
    if (const Step rc = clear->step(); rc != Step::Done)
        return clear->fail(error);
    auto insert = store.prepare("INSERT INTO DeviceDescriptionMasks (DeviceDescID, Layer, MaskName) VALUES (?1, ?2, ?3)");
    for (int layer = 0; layer < d.getViewMaskCount(); ++layer) {
        insert->reset();
        insert->bind(1, id).bind(2, layer).bind(3, d.getViewMaskNameAt(layer));
        if (const Step rc = insert->step(); rc != Step::Done)
            return insert->fail(error);
    }
    return true;
}

// The lists show a header's mask names: they are read with every load.
bool readMasks(SqlStore& store, DeviceDescription& d, int id, StoreErrorState& error)
{
    auto s = store.prepare("SELECT Layer, MaskName FROM DeviceDescriptionMasks WHERE DeviceDescID = ?1 ORDER BY Layer");
    s->bind(1, id);
    std::vector<CString> names;
    Step rc;
    while ((rc = s->step()) == Step::Row) {
        const int layer = s->getInt(0);
        // Checked before the number becomes an index: a negative layer would turn into a huge
        // size_t, and the upper limit keeps names at 256 entries or fewer. Such a row is skipped
        // without an error.
        if (layer < 0 || layer > 255)
            continue;
        // Gaps become empty names: rows for layers 0 and 3 alone give four entries, with 1 and 2
        // empty.
        if (static_cast<int>(names.size()) <= layer)
            names.resize(static_cast<size_t>(layer) + 1);
        names[static_cast<size_t>(layer)] = s->getText(1);
    }
    if (rc != Step::Done)
        return s->fail(error);
    // Layers the description has beyond the stored ones are emptied, so no older name is left in
    // them. With 4 names read and a count of 6, layers 4 and 5 are emptied.
    const int layers = std::max(static_cast<int>(names.size()), d.getViewMaskCount());
    for (int layer = 0; layer < layers; ++layer)
        d.setViewMaskName(layer < static_cast<int>(names.size()) ? names[static_cast<size_t>(layer)] : CString(),
                          layer);
    return true;
}

bool writeRow(SqlStore& store, DeviceDescription& d, bool onlyHeader, StoreErrorState& error)
{
    int id = d.getPersistenceId();
    int version = d.getRowVersion();
    const DataSetRows& rows = DeviceDescTable::rows();
    if (!rows.rowToWrite(store, id, version, d.getName(), error))
        return false;

    const std::string columns = "(" + std::string(kHeaderColumns) + ")";
    const std::string values = "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18,"
                               " ?19, ?20, ?21, ?22, ?23, ?24)";
    // ?26 = 0: no version was read, the row is overwritten.
    const std::string update = "UPDATE DeviceDescriptions SET " + columns + " = " + values +
                               ", RowVersion = RowVersion + 1 WHERE DeviceDescID = ?25 AND (?26 = 0 OR RowVersion = ?26)"
                               " RETURNING DeviceDescID, RowVersion";
    // Names only the header columns, so by the schema LockLevel and CheckedOut start at 0,
    // RowVersion at 1 and Body at null. A new row saved with onlyHeader cannot be loaded in full
    // until a full save has written its body.
    const std::string insert =
        "INSERT INTO DeviceDescriptions " + columns + " VALUES " + values + " RETURNING DeviceDescID, RowVersion";
    // 25 is the first number after the header's own: the id, followed by the version. If version 4
    // was read and another program has saved since, the row is at 5 and the UPDATE finds nothing;
    // otherwise it returns version 5.
    if (!rows.writeHeader(store, id, version, update.c_str(), insert.c_str(), 25,
                          [&](SqlStatement& s) { bindHeader(s, d); }, error))
        return false;

    if (!onlyHeader) {
        std::ostringstream body;
        d.writeToStream(body);
        if (!DeviceDescTable::rows().writeBody(store, id, body.str(), error))
            return false;
    }
    if (!writeMasks(store, d, id, error))
        return false;
    // Set only once everything is written. The next save from this object must ask for the new
    // version; with the old one its UPDATE would find no row.
    d.setPersistenceId(id);
    d.setRowVersion(version);
    return true;
}
// Column numbers count from 0 here, one less than in bindHeader. After the 24 header columns come
// LockLevel (24), CheckedOut (25), Body (26) and RowVersion (27). Type (1) and OrderFlag (12) are
// not read back, since catalogueType derives them from the article and template flags.
bool readDescription(SqlStore& store, DeviceDescription& d, int id, bool onlyHeader, StoreErrorState& error)
{
    const std::string sql = "SELECT " + std::string(kHeaderColumns) +
                            ", LockLevel, CheckedOut, Body, RowVersion FROM DeviceDescriptions WHERE DeviceDescID = ?1";
    const DataSetRows& rows = DeviceDescTable::rows();
    auto s = rows.readRow(store, sql.c_str(), id, error);
    if (!s)
        return false;

    if (!onlyHeader) {
        if (s->isNull(26))
            return error.fail(static_cast<int>(DBError::kDataEmpty), "Only the header of the description is stored");
        const CString modelId = s->getText(2);
        if (!modelId.IsEmpty() && !d.createFromLogicalModel(modelId, false))
            return error.fail(static_cast<int>(DBError::kDataModelNotCreated), modelId);
        const CString body = s->getText(26);
        std::istringstream in(std::string(body.GetString(), static_cast<size_t>(body.GetLength())));
        d.readFromStream(in, true);
        if (d.hasError())
            return error.fail(static_cast<int>(DBError::kDataTypeUnknown), d.getErrorText());
    }
    // Set after the body, so the columns win over what the stream put there. A header-only save
    // changes them without rewriting the body, which can therefore be older.
    d.setName(s->getText(0));
    d.setLogicalModelId(s->getText(2));
    d.setUpdateVersion(static_cast<WORD>(s->getInt(3)));
    d.setCreationTime(s->getInt64(4));
    d.setCreatorName(s->getText(5));
    d.setModificationTime(s->getInt64(6));
    d.setModifierName(s->getText(7));
    d.setConsistent(s->getInt(8) != 0);
    d.setArticle(s->getInt(9) != 0);
    d.setTemplate(s->getInt(10) != 0);
    d.setTreeType(s->getText(11));
    d.setFirmwareVersion(s->getText(13));
    // Locked by its own flag or by the row's lock level. A description loaded at LockLevel 1 is
    // therefore saved with IsReadOnly 1, which is why unlocking has to clear both columns.
    d.setLocked(s->getInt(23) != 0 || s->getInt(24) > 0);
    d.setCheckOutState(rows.checkOutStateOf(store, id, s->getInt(25) != 0));
    d.setPersistenceId(id);
    d.setRowVersion(s->getInt(27));
    // Lets go of the row's statement before readMasks prepares its own; nothing may read s after
    // this.
    s.reset();
    return readMasks(store, d, id, error);
}
} // namespace

bool DeviceDescTable::store(SqlStore& store, DeviceDescription& d, bool onlyHeader, StoreErrorState& error)
{
    // Taken before the callbacks run, as the first one changes all three: the time at once, the id
    // and version at the end of writeRow. The second one puts them back; otherwise the description
    // could carry the id of a new row that was not kept.
    const int previousId = d.getPersistenceId();
    const int previousVersion = d.getRowVersion();
    const std::int64_t previousTime = d.getModificationTime();
    return rows().storeRow(
        store, d, error,
        [&] {
            d.setModificationTime(SqlStore::now());
            return writeRow(store, d, onlyHeader, error);
        },
        [&] {
            d.setPersistenceId(previousId);
            d.setRowVersion(previousVersion);
            d.setModificationTime(previousTime);
        });
}

bool DeviceDescTable::load(SqlStore& store, DeviceDescription& d, int id, bool onlyHeader,
                           StoreErrorState& error)
{
    // The row and its masks as one program's commit left them.
    return rows().inOneState(store, id, error, [&] { return readDescription(store, d, id, onlyHeader, error); });
}

// DeviceDescName is UNIQUE in the schema, so at most one row can match.
int DeviceDescTable::findId(SqlStore& store, const CString& name, StoreErrorState& error)
{
    return rows().findId(store, "SELECT DeviceDescID FROM DeviceDescriptions WHERE DeviceDescName = ?1",
                         [&](SqlStatement& s) { s.bind(1, name); }, error);
}

bool DeviceDescTable::exists(SqlStore& store, int id, StoreErrorState& error)
{
    DataSetRows::RowState state;
    return readState(store, id, state, error);
}

// A switch bound as 0 makes its condition hold whatever value stands beside it. EXISTS lists a
// description once even when the mask is on several of its layers, where a join would repeat the
// id.
bool DeviceDescTable::listIds(SqlStore& store, const Filter& filter, std::vector<int>& ids,
                              StoreErrorState& error)
{
    // ?1/?2 switch the date filter, ?3/?4 the mask filter.
    return DataSetRows::listIds(store,
                                "SELECT d.DeviceDescID FROM DeviceDescriptions d"
                                " WHERE (?1 = 0 OR d.ModificationTime <= ?2)"
                                " AND (?3 = 0 OR EXISTS (SELECT 1 FROM DeviceDescriptionMasks m"
                                "  WHERE m.DeviceDescID = d.DeviceDescID AND m.MaskName = ?4))"
                                " ORDER BY d.DeviceDescID",
                                [&](SqlStatement& s) {
                                    s.bind(1, filter.byDate ? 1 : 0).bind(2, filter.modifiedAtOrBefore)
                                        .bind(3, filter.byMask ? 1 : 0).bind(4, filter.maskName);
                                },
                                ids, error);
}

// Hands DataSetRows two callbacks: one prepares the filtered query, the other turns a result row
// into a recordset row. Fields and result columns have the same number up to 15. The reserved
// fields 16 to 20 are not selected, so later columns lie five lower: MeterType is field 21 but
// column 16.
MemoryRecordset* DeviceDescTable::select(const std::shared_ptr<SqlStore>& store,
                                         const DeviceDescRequest& request, StoreErrorState& error)
{
    using F = RecordsetInterface;
    static const char* const names[kRecordsetFields] = {
        "DeviceDescID", "DeviceDescName", "Type", "LogicalModelID", "UpdateVersion", "CreationTime",
        "CreatorName", "ModificationTime", "ModificatorName", "IsReadOnly", "IsConsistent", "IsArticle",
        "IsTemplate", "TreeType", "Order", "SoftwareVersion", "Reserved16", "Reserved17", "Reserved18",
        "Reserved19", "Reserved20", "MeterType", "Firmware", "CuType", "CuFirmware", "Country",
        "SecondaryVoltage", "SecondaryCurrent", "OwnerMarkLabel", "DeviceSeries"};
    static const F::FieldKind kinds[kRecordsetFields] = {
        F::FieldInteger, F::FieldText, F::FieldInteger, F::FieldText, F::FieldInteger, F::FieldDate,
        F::FieldText, F::FieldDate, F::FieldText, F::FieldInteger, F::FieldInteger, F::FieldInteger,
        F::FieldInteger, F::FieldText, F::FieldInteger, F::FieldText, F::FieldText, F::FieldText,
        F::FieldText, F::FieldText, F::FieldText, F::FieldText, F::FieldText, F::FieldText,
        F::FieldText, F::FieldInteger, F::FieldText, F::FieldText, F::FieldText, F::FieldInteger};
    std::vector<MemoryRecordset::Field> fields;
    for (int i = 0; i < kRecordsetFields; ++i)
        fields.push_back({names[i], kinds[i]});

    // The callback carries its own copy, so it does not depend on the caller's request still
    // existing when it runs.
    const DeviceDescRequest selection = request;
    auto prepare = [selection](SqlStore& source) {
        // The date filter counts only when the end lies after the start; two equal dates switch it
        // off. When on, both ends are included: 100 to 200 takes rows of 100 and of 200.
        const bool byDate = selection.modificationDateTo > selection.modificationDateFrom;
        auto s = source.prepare("SELECT DeviceDescID, DeviceDescName, Type, LogicalModelID, UpdateVersion, CreationTime,"
                          " CreatorName, ModificationTime, ModificatorName, CASE WHEN LockLevel > IsReadOnly THEN LockLevel ELSE IsReadOnly END, IsConsistent, IsArticle,"
                          " IsTemplate, TreeType, OrderFlag, SoftwareVersion, MeterType, Firmware, CuType,"
                          " CuFirmware, Country, SecondaryVoltage, SecondaryCurrent, OwnerMarkLabel, DeviceSeries,"
                          " CheckedOut FROM DeviceDescriptions"
                          " WHERE (?1 = '' OR DeviceDescName = ?1)"
                          " AND (?2 < 0 OR DeviceDescID >= ?2) AND (?3 < 0 OR DeviceDescID <= ?3)"
                          " AND (?4 < 0 OR Type = ?4) AND (?5 = '' OR MeterType = ?5)"
                          " AND (?6 = '' OR Firmware = ?6) AND (?7 = '' OR CuType = ?7)"
                          " AND (?8 = '' OR CuFirmware = ?8) AND (?9 < 0 OR Country = ?9)"
                          " AND (?10 = '' OR ModificatorName = ?10)"
                          " AND (?11 = 0 OR ModificationTime BETWEEN ?12 AND ?13)"
                          " AND (?14 < 0 OR DeviceSeries = ?14)"
                          " ORDER BY DeviceDescID");
        // Negative means no restriction; 1 and 2 pass through, and another value, such as 5, asks
        // for 0. These are the numbers catalogueType writes.
        const int type = selection.filterType < 0 ? -1 : selection.filterType == 1 ? 1 : selection.filterType == 2 ? 2 : 0;
        s->bind(1, selection.name).bind(2, selection.idFrom).bind(3, selection.idTo).bind(4, type)
            .bind(5, selection.meterTypeBase).bind(6, selection.firmwareBase).bind(7, selection.meterTypeModul)
            .bind(8, selection.firmwareModul).bind(9, selection.country).bind(10, selection.modifiedBy)
            .bind(11, byDate ? 1 : 0).bind(12, selection.modificationDateFrom).bind(13, selection.modificationDateTo)
            .bind(14, selection.meterFamily);
        return s;
    };
    auto row = [](SqlStore& source, SqlStatement& s) {
        MemoryRecordset::Row row(kRecordsetFields);
        row[0] = RecordsetValue::ofInt(s.getInt(0));
        row[1] = RecordsetValue::ofText(s.getText(1));
        row[2] = RecordsetValue::ofInt(s.getInt(2));
        row[3] = RecordsetValue::ofText(s.getText(3));
        row[4] = RecordsetValue::ofInt(s.getInt(4));
        row[5] = RecordsetValue::ofDate(s.getInt64(5));
        row[6] = RecordsetValue::ofText(s.getText(6));
        row[7] = RecordsetValue::ofDate(s.getInt64(7));
        // A row that a program holds checked out is marked for the grid.
        const bool held = rows().checkOutStateOf(source, s.getInt(0), s.getInt(25) != 0) != 0;
        row[8] = RecordsetValue::ofText(held ? "<*>" + s.getText(8) : s.getText(8));
        // The query gives the larger of LockLevel and IsReadOnly, and the grid is told only
        // whether there is a lock: level 3 with the flag at 0 gives 3 and is shown as 1.
        row[9] = RecordsetValue::ofInt(s.getInt(9) > 0 ? 1 : 0);
        for (int f = 10; f <= 12; ++f)
            row[static_cast<size_t>(f)] = RecordsetValue::ofInt(s.getInt(f));
        row[13] = RecordsetValue::ofText(s.getText(13));
        row[14] = RecordsetValue::ofInt(s.getInt(14));
        row[15] = RecordsetValue::ofText(s.getText(15));
        for (int f = 21; f <= 24; ++f)
            row[static_cast<size_t>(f)] = RecordsetValue::ofText(s.getText(f - 5));
        row[25] = RecordsetValue::ofInt(s.getInt(20));
        for (int f = 26; f <= 28; ++f)
            row[static_cast<size_t>(f)] = RecordsetValue::ofText(s.getText(f - 5));
        row[29] = RecordsetValue::ofInt(s.getInt(24));
        return row;
    };
    return DataSetRows::select(store, std::move(fields), prepare, row, error);
}
