/*
 * Answers the browser's questions about view masks by fetching the mask of a row or id through the
 * base list and reading its fields. Masks from fetchRowAs() are only borrowed, while those from
 * the fetchOwned calls are held in a unique_ptr until they are handed on or deleted. Before a
 * removal, DDFilters is asked whether a description still uses the mask.
 */
#include "dbstorecat/ViewMaskMainList.h"

#include <memory>

#include "base/Conversion.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"
#include "views/dialogs/MessageBoxA.h"

namespace {
ObjectInfo* ownedInfo(std::unique_ptr<ViewMask> mask)
{
    auto* info = new ViewMaskObjectInfo(true);
    // The name has to be read before release(), which leaves the pointer null.
    info->setName(mask->getName());
    info->setObject(mask.release());
    return info;
}
} // namespace

DBFilters* ViewMaskMainList::createFilters()
{
    return new ViewMaskFilters;
}

bool ViewMaskMainList::getStateImage(int column, int row, int& image)
{
    if (column != 0)
        return false;
    ViewMask* m = fetchRowAs<ViewMask>(row);
    if (m == nullptr)
        return false;
    // Checked out wins over locked: a mask that is both shows image 4, one only locked shows 1,
    // any other 0.
    image = m->getCheckOutState() != 0 ? 4 : m->isLocked() ? 1 : 0;
    return true;
}

bool ViewMaskMainList::getCellText(int column, int row, CString& text)
{
    ViewMask* m = fetchRowAs<ViewMask>(row);
    if (m == nullptr)
        return false;
    switch (column) {
    case 0: text.Empty(); break;
    case 1: text = m->getName(); break;
    case 2: text = m->getViewModelName(); break;
    case 3: text = int32ToString(m->getLockLevel()); break;
    case 4: text = int32ToString(m->getFileVersionNr()); break;
    // An unknown column leaves the text as the caller passed it and still answers true.
    default: break;
    }
    return true;
}

int ViewMaskMainList::removeRow(int row)
{
    const CString name = getRowName(row);
    DDFilters descriptions;
    if (descriptions.isViewMaskUsed(name)) {
        // A refusal is told to the user here and answers 0, so the caller sees no error code.
        MessageBoxA::showInfoMessageF(kMaskUsedText, {name});
        return 0;
    }
    if (!getFilters()->removeAtBrowserIndex(row))
        return static_cast<int>(getFilters()->getErrorCode());
    invalidateRow();
    return 0;
}

int ViewMaskMainList::setRowLockLevel(int row, BYTE level)
{
    return lockOrUnlockRow(row, level);
}

bool ViewMaskMainList::isRowLocked(int row)
{
    // The row is fetched anew, so that the answer does not rest on a mask read earlier.
    invalidateRow();
    ViewMask* m = fetchRowAs<ViewMask>(row);
    // A row that cannot be fetched counts as locked.
    return m == nullptr || m->isLocked();
}

CString ViewMaskMainList::getRowName(int row)
{
    ViewMask* m = fetchRowAs<ViewMask>(row);
    return m != nullptr ? m->getName() : CString();
}

int ViewMaskMainList::getColumnKind(int column)
{
    if (column == 0)
        return kStateColumn;
    if (column == 3 || column == 4)
        return kNumberColumn;
    return column <= 6 ? kTextColumn : kNoColumn;
}

DBObjectMgmt* ViewMaskMainList::openRow(int row, int)
{
    // The unique_ptr deletes the object should anything below throw; release() passes it to the
    // caller.
    std::unique_ptr<DBObjectMgmt> object(fetchOwnedRow(row));
    if (!object)
        return nullptr;
    object->setListIndex(row);
    object->open(false);
    return object.release();
}

void ViewMaskMainList::fillRelatedNames(std::vector<CString>& names, int row)
{
    names.clear();
    // This first entry is there even when the row cannot be fetched.
    names.push_back("Device Description");
    if (ViewMask* m = fetchRowAs<ViewMask>(row)) {
        DDFilters descriptions;
        descriptions.listDescriptionsUsingMask(names, m->getName());
    }
}

ObjectInfo* ViewMaskMainList::createObjectInfo(int row, int, bool)
{
    std::unique_ptr<DBObjectMgmt> object(fetchOwnedRow(row));
    // The object keeps its owner until the cast has succeeded, so one of another type is deleted
    // on the early return.
    auto* m = dynamic_cast<ViewMask*>(object.get());
    if (m == nullptr)
        return nullptr;
    m->setListIndex(row);
    object.release();
    // The information owns the mask: nothing else would delete it.
    return ownedInfo(std::unique_ptr<ViewMask>(m));
}

RecordsetInterface* ViewMaskMainList::fillRecordset()
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    // Null tells the caller that the selection failed; the recordset itself is the connection's.
    return connection->selectAllViewMasks() ? connection->getViewMaskRecordset() : nullptr;
}

ObjectInfo* ViewMaskMainList::createObjectInfoById(int id)
{
    std::unique_ptr<ViewMask> m = fetchOwnedByIdAs<ViewMask>(id);
    return m ? ownedInfo(std::move(m)) : nullptr;
}

int ViewMaskMainList::removeById(int id)
{
    std::unique_ptr<ViewMask> m = fetchOwnedByIdAs<ViewMask>(id);
    if (!m)
        return fetchFailureCode();
    DDFilters descriptions;
    if (descriptions.isViewMaskUsed(m->getName())) {
        MessageBoxA::showInfoMessageF(kMaskUsedText, {m->getName()});
        return 0;
    }
    // Works on the mask already loaded for the usage check, without a second fetch.
    return deleteFetched(*m);
}

int ViewMaskMainList::setLockLevelById(int id, BYTE level)
{
    return lockOrUnlockById(id, level);
}
