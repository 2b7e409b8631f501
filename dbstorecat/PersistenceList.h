#pragma once
// The rows of one browser list (device descriptions or view masks): the
// filter set it owns, the data set of the row last asked for, and what the
// browser asks per row and column. A list also fills the recordset its
// grid shows. GUI thread.
#include <functional>
#include <memory>
#include <vector>

#include "base/AdvSubject.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DBFilters;
class DBObjectMgmt;
class ObjectInfo;
class RecordsetInterface;

class PersistenceList : public AdvSubject {
public:
    // Column kinds.
    enum : int { kNoColumn = 0, kNumberColumn = 1, kTextColumn = 2, kDateColumn = 3, kStateColumn = 5 };

    PersistenceList();
    ~PersistenceList() override;

    virtual int getRowCount();
    virtual int getColumnCount() = 0;
    virtual bool getStateImage(int column, int row, int& image) = 0;
    virtual bool getCellText(int column, int row, CString& text) = 0;
    // 0 on success, else the shared error code (0 when none was recorded).
    virtual int removeRow(int row) = 0;
    virtual DWORD getRowExtra(int row) = 0;
    // 0 on success, -1 on a failure (whose error is dropped).
    virtual int setRowLockLevel(int row, BYTE level) = 0;
    virtual bool isRowLocked(int row) = 0;
    virtual DBFilters* getFilters();
    virtual CString getRowName(int row) = 0;
    virtual int getColumnKind(int column) = 0;
    // The bitmap of the state images (the browser's grid loads it).
    virtual UINT getStateImagesId() = 0;
    virtual CString getActionText(int row) = 0;
    // The view masks' list hands the mask over; null otherwise.
    virtual DBObjectMgmt* openRow(int row, int ignored);
    virtual int getListOption() { return 1; }
    virtual void fillRelatedNames(std::vector<CString>& names, int row);
    // The caller owns the answer.
    virtual ObjectInfo* createObjectInfo(int row, int ignored, bool value);
    virtual bool findRowByName(const CString& name, int& row);
    // The same by persistence id, for a caller that knows its rows by their
    // record (the browser's grid reorders rows).
    virtual ObjectInfo* createObjectInfoById(int id);
    // 0 on success, else the shared error code (1 when none was recorded),
    // its error kept: a refusal's detail names who holds the data set.
    // -1: the list has no such operation.
    virtual int removeById(int id);
    virtual int setLockLevelById(int id, BYTE level);
    // The rows the grid shows, filled afresh; the connection manager keeps it.
    virtual RecordsetInterface* fillRecordset() = 0;

    void resetCache() { m_cachedRow = -1; }

protected:
    virtual DBFilters* createFilters() = 0;
    // The data set of the row, header only; the list keeps it.
    DBObjectMgmt* fetchRow(int row);
    // The same when it is of that kind; null otherwise.
    template <class DataSet>
    DataSet* fetchRowAs(int row)
    {
        return dynamic_cast<DataSet*>(fetchRow(row));
    }
    // A fresh fetch that the caller owns; null when it fails.
    DBObjectMgmt* fetchOwnedRow(int row);
    DBObjectMgmt* fetchOwnedById(int id);
    // Of that kind: an object of another kind is deleted.
    template <class DataSet>
    std::unique_ptr<DataSet> fetchOwnedByIdAs(int id)
    {
        std::unique_ptr<DBObjectMgmt> object(fetchOwnedById(id));
        auto* dataSet = dynamic_cast<DataSet*>(object.get());
        if (dataSet != nullptr)
            object.release();
        return std::unique_ptr<DataSet>(dataSet);
    }
    // The shared error code of a fetch that failed, 21 (not found) when
    // none was recorded.
    int fetchFailureCode();
    // Deletes the data set (0) or answers the shared error code (1 when
    // none was recorded).
    int deleteFetched(DBObjectMgmt& dataSet);
    // lockById or unlockById; 0, or the shared error code (1 when none was
    // recorded), its error kept.
    int lockOrUnlockById(int id, BYTE level);
    // The same by browser row, but -1 with the error dropped.
    int lockOrUnlockRow(int row, BYTE level);
    void invalidateRow() { m_cachedRow = -1; }

private:
    int lockAnswer(bool locked);

    std::unique_ptr<DBObjectMgmt> m_cachedObject;
    int m_cachedRow = -1;
    std::unique_ptr<DBFilters> m_filters;
};
