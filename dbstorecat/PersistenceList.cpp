/*
 * Gives a browser list its filter set, one cached data set and the shared ways to fetch, lock and
 * delete. fetchRow lends out the cached object, while the owned fetches give the caller an object
 * of its own. A successful lock or unlock and an attempted deletion drop the cached row number, so
 * the next fetchRow reads afresh.
 */
#include "dbstorecat/PersistenceList.h"

#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBFilters.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"

PersistenceList::PersistenceList() = default;

// Defined here because the unique_ptr members need the complete DBFilters and DBObjectMgmt, which
// the header only declares.
PersistenceList::~PersistenceList() = default;

int PersistenceList::getRowCount()
{
    return getFilters()->getCount();
}

DBFilters* PersistenceList::getFilters()
{
    // Created on first use: createFilters is virtual and could not reach the derived list from
    // this constructor.
    if (!m_filters)
        m_filters.reset(createFilters());
    return m_filters.get();
}

DBObjectMgmt* PersistenceList::openRow(int, int)
{
    return nullptr;
}

void PersistenceList::fillRelatedNames(std::vector<CString>&, int) {}

ObjectInfo* PersistenceList::createObjectInfo(int, int, bool)
{
    return nullptr;
}

bool PersistenceList::findRowByName(const CString& name, int& row)
{
    // Fetches row by row until the name fits, so a miss costs a pass over the whole list and
    // leaves row at the count.
    const int count = getRowCount();
    for (row = 0; row < count; ++row) {
        if (fetchRow(row) != nullptr && getRowName(row) == name)
            return true;
    }
    row = count;
    return false;
}

DBObjectMgmt* PersistenceList::fetchRow(int row)
{
    if (row == m_cachedRow && m_cachedObject)
        return m_cachedObject.get();
    // The old object is passed on for refilling, or deleted on failure. A pointer from an earlier
    // fetchRow must not be used after asking for another row.
    DBObjectMgmt* target = m_cachedObject.release();
    if (getFilters()->getAtBrowserIndex(row, &target, true) && target != nullptr && target->close()) {
        m_cachedObject.reset(target);
        m_cachedRow = row;
        return target;
    }
    delete target;
    m_cachedRow = -1;
    return nullptr;
}

DBObjectMgmt* PersistenceList::fetchOwnedRow(int row)
{
    DBObjectMgmt* target = nullptr;
    if (!getFilters()->getAtBrowserIndex(row, &target, true)) {
        delete target;
        return nullptr;
    }
    return target;
}

ObjectInfo* PersistenceList::createObjectInfoById(int)
{
    return nullptr;
}

int PersistenceList::removeById(int)
{
    return -1;
}

int PersistenceList::setLockLevelById(int, BYTE)
{
    return -1;
}

DBObjectMgmt* PersistenceList::fetchOwnedById(int id)
{
    DBObjectMgmt* target = nullptr;
    if (!getFilters()->getById(id, &target, true)) {
        delete target;
        return nullptr;
    }
    return target;
}

int PersistenceList::deleteFetched(DBObjectMgmt& dataSet)
{
    // Drops only the row number, not the object, so dataSet may be the cached one.
    invalidateRow();
    if (dataSet.deleteDataSet(0))
        return 0;
    const int code = static_cast<int>(getFilters()->getErrorCode());
    return code > 0 ? code : 1;
}

int PersistenceList::lockOrUnlockById(int id, BYTE level)
{
    if (!(level == 0 ? getFilters()->unlockById(id) : getFilters()->lockById(id, level))) {
        const int code = static_cast<int>(getFilters()->getErrorCode());
        return code > 0 ? code : 1;
    }
    invalidateRow();
    return 0;
}

int PersistenceList::lockOrUnlockRow(int row, BYTE level)
{
    return lockAnswer(level == 0 ? getFilters()->unlockAtBrowserPosition(row)
                                 : getFilters()->lockAtBrowserIndex(row, level));
}

int PersistenceList::lockAnswer(bool locked)
{
    if (!locked) {
        getFilters()->resetError();
        return -1;
    }
    invalidateRow();
    return 0;
}

int PersistenceList::fetchFailureCode()
{
    const int code = static_cast<int>(getFilters()->getErrorCode());
    return code > 0 ? code : static_cast<int>(DBError::kHeaderNotFound);
}
