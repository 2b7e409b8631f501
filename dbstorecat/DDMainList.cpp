#include "dbstorecat/DDMainList.h"

#include <memory>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DDFilters.h"
#include "dbinterfacecat/RecordsetValue.h"
#include "dbstorecat/DataSetOpening.h"
#include "dbstorecat/SqlStore.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"

namespace {
CString text(UINT id)
{
    CString out;
    ResourceMgmt::loadString(out, id);
    return out;
}

// Open in a window of this program, which would save it again over the
// removal or the lock: refused with who has it, as the store refuses
// another program's.
int refuseOpenHere(DBFilters& filters, const DeviceDescription& d)
{
    CString detail;
    detail.Format("Device description '%s' is open in a window of this program, by %s on %s",
                  d.getName().GetString(), SqlStore::getHolderUser().GetString(),
                  SqlStore::getHolderMachine().GetString());
    filters.resetError();
    filters.setError(DBError::kDeviceDescriptionOpen, SEVERITY_ERROR, detail);
    return static_cast<int>(DBError::kDeviceDescriptionOpen);
}
} // namespace

DBFilters* DDMainList::createFilters()
{
    return new DDFilters;
}

bool DDMainList::getStateImage(int column, int row, int& image)
{
    if (column != 0)
        return false;
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    if (d == nullptr)
        return false;
    if (d->getCheckOutState() != 0)
        image = 4;
    else
        image = (d->isLocked() ? 1 : 0) + (!d->isArticle() && !d->isConsistent() ? 2 : 0);
    return true;
}

bool DDMainList::getCellText(int column, int row, CString& out)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    if (d == nullptr)
        return false;
    switch (column) {
    case 0: out.Empty(); break;
    case 1: out = d->getName(); break;
    case 2: out = d->getLogicalModelId(); break;
    case 3: out = int32ToString(d->getPersistenceId()); break;
    // A time that cannot be converted gives an empty cell.
    case 4: out = RecordsetValue::ofDate(d->getModificationTime()).toText(); break;
    case 5: out = d->getModifierName(); break;
    case 6: out = getRowTypeText(row); break;
    case 7: {
        const WORD version = d->getUpdateVersion();
        out = version == 0 ? text(kNoUpdateText) : int32ToString(version);
        const CString key = d->getLogicalModelId();
        auto found = m_updateVersions.find(key);
        if (found == m_updateVersions.end())
            m_updateVersions.emplace(key, version);
        else if (version < found->second)
            found->second = version;
        break;
    }
    default: out.Empty(); break;
    }
    return true;
}

int DDMainList::removeRow(int row)
{
    invalidateRow();
    if (getFilters()->removeAtBrowserIndex(row))
        return 0;
    return static_cast<int>(getFilters()->getErrorCode());
}

int DDMainList::setRowLockLevel(int row, BYTE level)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    if (d == nullptr)
        return -1;
    DDObjectInfo info(d, false);
    if (!DataSetOpening::checkNotOpen(info, false))
        return -1;
    return lockOrUnlockRow(row, level);
}

bool DDMainList::isRowLocked(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    if (d == nullptr || d->getOpenState() == 2)
        return true;
    return d->isLocked();
}

CString DDMainList::getRowName(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    return d != nullptr ? d->getName() : CString();
}

int DDMainList::getColumnKind(int column)
{
    switch (column) {
    case 0: return kStateColumn;
    case 3: return kNumberColumn;
    case 4: return kDateColumn;
    default: return kTextColumn;
    }
}

CString DDMainList::getActionText(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    return d != nullptr && d->isTemplate() ? text(kNewText) : CString();
}

DBObjectMgmt* DDMainList::openRow(int row, int)
{
    std::unique_ptr<DBObjectMgmt> object(fetchOwnedRow(row));
    if (auto* d = dynamic_cast<DeviceDescription*>(object.get())) {
        d->setListIndex(row);
        DDObjectInfo info(d, false);
        DataSetOpening::open(info);
    }
    return nullptr;
}

void DDMainList::fillRelatedNames(std::vector<CString>& names, int row)
{
    names.clear();
    names.push_back(text(kViewMasksText));
    if (DeviceDescription* d = fetchRowAs<DeviceDescription>(row)) {
        for (int layer = 0; layer < d->getViewMaskCount(); ++layer) {
            const CString name = d->getViewMaskNameAt(layer);
            if (!name.IsEmpty())
                names.push_back(name);
        }
    }
}

ObjectInfo* DDMainList::createObjectInfo(int row, int, bool)
{
    std::unique_ptr<DBObjectMgmt> object(fetchOwnedRow(row));
    auto* d = dynamic_cast<DeviceDescription*>(object.get());
    if (d == nullptr)
        return nullptr;
    d->setListIndex(row);
    // The information always owns the description: nothing else would
    // delete it.
    object.release();
    return new DDObjectInfo(d, true);
}

RecordsetInterface* DDMainList::fillRecordset()
{
    DBConnectionMgmt* connection = DBConnectionMgmt::getInstance();
    return connection->selectAllDeviceDescriptions() ? connection->getDeviceDescriptionRecordset() : nullptr;
}

CString DDMainList::getRowTypeText(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    if (d == nullptr)
        return CString();
    if (!d->isTemplate())
        return text(kDataText);
    return text(d->isArticle() ? kArticleText : kOrderText);
}

CString DDMainList::getRowLogicalModelId(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    return d != nullptr ? d->getLogicalModelId() : CString();
}

int DDMainList::getPersistenceIdAt(int row)
{
    DeviceDescription* d = fetchRowAs<DeviceDescription>(row);
    return d != nullptr ? d->getPersistenceId() : -1;
}

bool DDMainList::firstUpdateEntry(CString& key, DWORD& value)
{
    m_updateIterator = m_updateVersions.begin();
    return nextUpdateEntry(key, value);
}

bool DDMainList::nextUpdateEntry(CString& key, DWORD& value)
{
    if (m_updateVersions.empty() || m_updateIterator == m_updateVersions.end())
        return false;
    key = m_updateIterator->first;
    value = m_updateIterator->second;
    ++m_updateIterator;
    return true;
}

ObjectInfo* DDMainList::createObjectInfoById(int id)
{
    std::unique_ptr<DeviceDescription> d = fetchOwnedByIdAs<DeviceDescription>(id);
    return d ? new DDObjectInfo(d.release(), true) : nullptr;
}

int DDMainList::removeById(int id)
{
    std::unique_ptr<DeviceDescription> d = fetchOwnedByIdAs<DeviceDescription>(id);
    if (!d)
        return fetchFailureCode();
    // A description open in a document stays (the document would store it
    // again under an id that is gone).
    DDObjectInfo info(d.get(), false);
    if (!DataSetOpening::checkNotOpen(info, false))
        return refuseOpenHere(*getFilters(), *d);
    return deleteFetched(*d);
}

int DDMainList::setLockLevelById(int id, BYTE level)
{
    std::unique_ptr<DeviceDescription> d = fetchOwnedByIdAs<DeviceDescription>(id);
    if (!d)
        return fetchFailureCode();
    DDObjectInfo info(d.get(), false);
    if (!DataSetOpening::checkNotOpen(info, false))
        return refuseOpenHere(*getFilters(), *d);
    return lockOrUnlockById(id, level);
}
