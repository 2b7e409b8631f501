/*
 * Gives access to the stored data sets of one kind by row, id or name. Access by row turns the row
 * into an id through the snapshot in m_ids and then goes on as access by id. The derived class
 * supplies listIds, which fills the snapshot, while Table does the reading and writing. A snapshot
 * is taken again when the store's generation has moved on.
 */
#pragma once
// All stored data sets of one kind in browser order: the ids are taken as
// a snapshot by getCount and again after resynchronize, so that a row
// number means the same data set between the count and the fetch. Fetches
// by id and by name go to the table directly; a fetch refills a data set
// of the kind that the caller passes in.
#include <memory>
#include <vector>

#include "dbstorecat/StoreDataInterface.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"

// A fresh data set of the kind. A header only needs no settings of the
// meter interface (read from the registry otherwise).
inline DBObjectMgmt* makeDataSet(DeviceDescription*, bool onlyHeader)
{
    return onlyHeader ? new DeviceDescription(std::make_unique<MeterInterfaceMgmt>()) : new DeviceDescription();
}
// The pointer is only a tag that selects the overload by type; it is passed as null and must not
// be read.
inline DBObjectMgmt* makeDataSet(ViewMask*, bool)
{
    return new ViewMask();
}

// DataSet must derive from DBObjectMgmt, DataInterface must offer loadById, and Table is used
// through its static functions only.
template <class Interface, class DataInterface, class DataSet, class Table>
class StoreHeaderInterface : public StoreInterface<Interface> {
protected:
    using StoreInterface<Interface>::m_store;
    using StoreInterface<Interface>::m_error;

public:
    explicit StoreHeaderInterface(std::shared_ptr<SqlStore> store) : StoreInterface<Interface>(std::move(store)) {}

    // Lists afresh on each call, so rows a caller remembers from before may mean other data sets
    // afterwards.
    int getCount() override
    {
        takeSnapshot();
        return static_cast<int>(m_ids.size());
    }

    bool fetchAtBrowserIndex(DBObjectMgmt** target, int row, bool onlyHeader, bool open) override
    {
        const int id = idAt(row);
        return id > 0 && fetchById(target, id, onlyHeader, open);
    }

    bool fetchByName(DBObjectMgmt** target, const CString& name, bool onlyHeader, bool open) override
    {
        // findId answers below 0 for a failure, with the error already set, and 0 for an unknown
        // name, which becomes kHeaderNotFound here.
        const int id = Table::findId(*m_store, name, m_error);
        if (id < 0)
            return false;
        if (id == 0)
            return m_error.fail(static_cast<int>(DBError::kHeaderNotFound), name);
        return fetchById(target, id, onlyHeader, open);
    }

    bool fetchById(DBObjectMgmt** target, int id, bool onlyHeader, bool open) override
    {
        m_error.clear();
        if (target == nullptr)
            return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "No target");
        // Owns a newly made object until the load has succeeded. A failed fetch thus deletes it
        // and leaves the caller's null pointer as it was.
        std::unique_ptr<DBObjectMgmt> made;
        DBObjectMgmt* object = *target;
        if (object != nullptr && dynamic_cast<DataSet*>(object) == nullptr)
            return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "A data set of another kind");
        if (object == nullptr) {
            made.reset(makeDataSet(static_cast<DataSet*>(nullptr), onlyHeader));
            object = made.get();
        }
        // The object's own data interface does the load when it has one, because it keeps the id
        // it checked out and gives it back on close or at its end.
        auto* data = dynamic_cast<DataInterface*>(object->getDataInterface());
        const bool ok = data != nullptr ? data->loadById(id, onlyHeader, open)
                                        : Table::load(*m_store, *dynamic_cast<DataSet*>(object), id, onlyHeader, m_error);
        if (!ok) {
            // The data interface keeps its own error state, so its failure is copied to where this
            // interface's caller looks for it.
            if (data != nullptr)
                m_error.fail(data->getLastErrorCode(), data->getLastErrorText());
            return false;
        }
        // From here the caller owns the new object. An object that was passed in is refilled in
        // place and its pointer stays the same.
        if (made)
            *target = made.release();
        return true;
    }

    // A missing row is a plain no, so its error is cleared. Any other code stays, which lets the
    // caller tell a failed read from an absent row.
    bool existsById(int id) override
    {
        DataSetRows::RowState state;
        if (Table::readState(*m_store, id, state, m_error))
            return true;
        if (m_error.getCode() == static_cast<int>(DBError::kHeaderNotFound))
            m_error.clear();
        return false;
    }

    // Both an unknown name (0) and a failure (below 0) give false; only m_error tells them apart.
    bool existsByName(const CString& name) override { return Table::findId(*m_store, name, m_error) > 0; }

    bool lockAtBrowserIndex(int row, BYTE level) override
    {
        const int id = idAt(row);
        return id > 0 && lockById(id, level);
    }

    bool unlockAtBrowserPosition(int row) override
    {
        const int id = idAt(row);
        return id > 0 && unlockById(id);
    }

    bool storeDataSet(DBObjectMgmt* dataSet) override
    {
        auto* d = dynamic_cast<DataSet*>(dataSet);
        if (d == nullptr)
            return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "A data set of another kind");
        return Table::store(*m_store, *d, false, m_error);
    }

    bool closeDataSet(DBObjectMgmt* dataSet) override
    {
        m_error.clear();
        return dataSet != nullptr && dataSet->close();
    }

    bool removeAtBrowserIndex(int row) override
    {
        const int id = idAt(row);
        if (id <= 0 || !Table::remove(*m_store, id, m_error))
            return false;
        // Keeps the snapshot in step without listing again: with ids 7, 9, 12, removing row 1
        // leaves 7, 12, and row 1 now means 12. It happens only after the table has removed the
        // row.
        m_ids.erase(m_ids.begin() + row);
        return true;
    }

    bool lockById(int id, BYTE level) override { return Table::setLockLevel(*m_store, id, level, m_error); }
    bool unlockById(int id) override { return Table::setLockLevel(*m_store, id, 0, m_error); }

protected:
    virtual bool listIds(std::vector<int>& ids) = 0;

    void takeSnapshot()
    {
        // A failed listing leaves m_taken false, so the next access by row tries again.
        m_taken = listIds(m_ids);
        m_generation = m_store->getGeneration();
    }

    // The id of the row; 0 (error 21) outside the list.
    int idAt(int row)
    {
        m_error.clear();
        if (!m_taken || m_generation != m_store->getGeneration())
            takeSnapshot();
        // The error was cleared on entry, so a code here comes from the new listing. Callers test
        // the 0 and stop, leaving that error in place.
        if (m_error.getCode() > 0)
            return 0;
        // With two ids, rows 0 and 1 are valid; row 2 and row -1 end here.
        if (row < 0 || row >= static_cast<int>(m_ids.size())) {
            CString text;
            text.Format("No data set at row %d", row);
            m_error.fail(static_cast<int>(DBError::kHeaderNotFound), text);
            return 0;
        }
        return m_ids[static_cast<size_t>(row)];
    }

private:
    std::vector<int> m_ids;
    // The store's generation when m_ids was listed; it means something only while m_taken is true.
    unsigned m_generation = 0;
    bool m_taken = false;
};
