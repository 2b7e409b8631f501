#pragma once
// The stored row of one data set (a device description or a view mask).
// Opening it for editing checks it out; close gives back what this
// interface checked out, and so does the interface's end (the data set
// deleted without a close, as at the program's end).
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "dbinterfacecat/PersistenceInterface.h"
#include "dbstorecat/DeviceDescTable.h"
#include "dbstorecat/StoreInterface.h"
#include "dbstorecat/ViewMaskTable.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "viewmodelcat/framework/ViewMask.h"

// How the two kinds of data set take what the database says of them.
inline void takeStoredId(DeviceDescription& d, int id)
{
    d.setPersistenceId(id);
}
inline void takeStoredId(ViewMask& m, int id)
{
    m.setDataSetHandle(id);
}
inline void takeStoredLock(DeviceDescription& d, BYTE level)
{
    d.setLocked(level > 0);
}
inline void takeStoredLock(ViewMask& m, BYTE level)
{
    m.setLockLevel(level);
}

template <class Interface, class DataSet, class Table>
class StoreDataInterface : public StoreInterface<Interface> {
    using StoreInterface<Interface>::m_store;
    using StoreInterface<Interface>::m_error;

public:
    StoreDataInterface(std::shared_ptr<SqlStore> store, DBObjectMgmt* owner)
        : StoreInterface<Interface>(std::move(store)), m_owner(owner)
    {
    }
    ~StoreDataInterface() override
    {
        if (m_checkedOutId > 0) {
            StoreErrorState ignored;
            Table::release(*m_store, m_checkedOutId, ignored);
        }
    }

    bool storeDataSet(bool onlyHeader, bool) override
    {
        DataSet* d = owner();
        return d != nullptr ? Table::store(*m_store, *d, onlyHeader, m_error) : noDataSet();
    }

    bool deleteDataSet(int) override
    {
        DataSet* d = owner();
        if (d == nullptr)
            return noDataSet();
        if (!Table::remove(*m_store, d->getPersistenceId(), m_error))
            return false;
        takeStoredId(*d, 0);
        return true;
    }

    bool close() override
    {
        m_error.clear();
        if (m_checkedOutId <= 0)
            return true;
        // The hold is given back even when the row's mark cannot be
        // cleared: a mark without its hold holds nothing.
        const bool released = Table::release(*m_store, m_checkedOutId, m_error);
        m_checkedOutId = 0;
        if (m_owner != nullptr)
            m_owner->setCheckOutState(0);
        return released;
    }

    bool loadDataSet(bool onlyHeader, bool open) override
    {
        DataSet* d = owner();
        if (d == nullptr)
            return noDataSet();
        int id = d->getPersistenceId();
        if (id <= 0) {
            id = Table::findId(*m_store, d->getName(), m_error);
            if (id < 0)
                return false;
            if (id == 0)
                return m_error.fail(static_cast<int>(DBError::kHeaderNotFound), d->getName());
        }
        return loadById(id, onlyHeader, open);
    }

    bool setLockLevel(BYTE level) override
    {
        DataSet* d = owner();
        if (d == nullptr)
            return noDataSet();
        if (!Table::setLockLevel(*m_store, d->getPersistenceId(), level, m_error))
            return false;
        takeStoredLock(*d, level);
        return true;
    }

    bool unlock() override { return setLockLevel(0); }

    // The row of that id into the owner; opened, it is checked out first,
    // so that what is read is what no other program can change until the
    // owner is closed.
    bool loadById(int id, bool onlyHeader, bool open)
    {
        DataSet* d = owner();
        if (d == nullptr)
            return noDataSet();
        const bool take = open && m_checkedOutId != id;
        if (take) {
            if (m_checkedOutId > 0 && !close())
                return false;
            // A header opened over a body of the owner's own (as after a
            // save under a new name): the row must still be what it is.
            const int version = onlyHeader && d->getPersistenceId() == id ? d->getRowVersion() : 0;
            if (!Table::checkOut(*m_store, id, version, m_error))
                return false;
            m_checkedOutId = id;
        }
        if (!Table::load(*m_store, *d, id, onlyHeader, m_error)) {
            if (take) {
                StoreErrorState ignored;
                Table::release(*m_store, id, ignored);
                m_checkedOutId = 0;
            }
            return false;
        }
        if (open) {
            m_store->noteCheckOutVersion(Table::rows().getTable(), id, d->getRowVersion());
            d->setCheckOutState(2);
            d->setOpenState(2);
        }
        return true;
    }

private:
    DataSet* owner() const { return dynamic_cast<DataSet*>(m_owner); }
    bool noDataSet() { return m_error.fail(static_cast<int>(DBError::kDataTypeUnknown), "No data set of this kind"); }

    DBObjectMgmt* m_owner;
    int m_checkedOutId = 0;
};

using StoreDeviceDescDataInterface =
    StoreDataInterface<PersistentDeviceDescDataInterface, DeviceDescription, DeviceDescTable>;
using StoreViewMaskDataInterface = StoreDataInterface<PersistentViewMaskDataInterface, ViewMask, ViewMaskTable>;
