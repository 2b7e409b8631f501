#include "app/dbbrowser/DBTable.h"

#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBFilters.h"
#include "dbstorecat/PersistenceList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/Services.h"
#include "views/dialogs/MessageBoxA.h"

DBTable::DBTable(PersistenceList& deviceDescriptions, PersistenceList& viewMasks)
    : m_lists{&deviceDescriptions, &viewMasks}
{
}

PersistenceList& DBTable::selectList(int kind)
{
    m_listKind = kind == 1 ? 1 : 0;
    return getCurrentList();
}

std::vector<std::unique_ptr<ObjectInfo>> DBTable::makeInfoList(const std::vector<int>& ids) const
{
    std::vector<std::unique_ptr<ObjectInfo>> infos;
    for (int id : ids) {
        std::unique_ptr<ObjectInfo> info(getCurrentList().createObjectInfoById(id));
        // A data set gone since the grid was filled has no information.
        if (info) {
            if (DBObjectMgmt* object = info->getObject())
                info->setName(object->getDataSetName());
            infos.push_back(std::move(info));
        }
    }
    return infos;
}

int DBTable::deleteIds(const std::vector<int>& ids)
{
    int bits = 0;
    PersistenceList& list = getCurrentList();
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        const int code = list.removeById(*it);
        if (code == 0) {
            bits |= kDeleted;
            continue;
        }
        if (code < 0) {
            bits |= kDeleteFailed;
            continue;
        }
        DBFilters* filters = list.getFilters();
        CString text = "Delete item failed. Database error cause unknown.";
        if (filters != nullptr && filters->hasError()) {
            // The detail names who holds the lock or the check-out.
            text = filters->getErrorText();
            if (const CString detail = filters->getDetailText(); !detail.IsEmpty())
                text += "\n" + detail;
            filters->resetError();
        }
        MessageBoxA::showMessageBox(text, ui::MB_OK, ui::MB_ICONEXCLAMATION, 0);
        const bool refused = code == static_cast<int>(DBError::kDataSetLocked) ||
                             code == static_cast<int>(DBError::kDeviceDescriptionOpen) ||
                             code == static_cast<int>(DBError::kViewMaskOpen);
        bits |= refused ? kDeleteRefused : kDeleteFailed;
    }
    return bits;
}

int DBTable::setLockLevel(const std::vector<int>& ids, BYTE level)
{
    PersistenceList& list = getCurrentList();
    bool told = false;
    for (int id : ids) {
        const int answer = list.setLockLevelById(id, level);
        if (answer != 0 && !told) {
            told = true;
            MessageBoxA::showMessageBoxById(answer == -1 ? 11051 : 11052, ui::MB_OK, ui::MB_ICONINFORMATION, 0);
        }
    }
    if (m_listKind == 1)
        return 0;
    const bool lock = level != 0;
    for (const auto& info : makeInfoList(ids)) {
        dbHelpers::lockNamedViewMask(info->getName() + "_I", lock, 1);
        auto* d = dynamic_cast<DeviceDescription*>(info->getObject());
        if (d != nullptr && d->isArticle())
            dbHelpers::lockNamedViewMask(d->getViewMaskNameAt(2), lock, 4);
    }
    // A companion mask that is missing, or a level the store does not
    // offer, is no failure of the command.
    if (DBFilters* filters = list.getFilters())
        filters->resetError();
    return 0;
}

bool DBTable::isB21Candidate(int id) const
{
    if (m_listKind != 0)
        return false;
    std::unique_ptr<ObjectInfo> info(getCurrentList().createObjectInfoById(id));
    auto* d = info ? dynamic_cast<DeviceDescription*>(info->getObject()) : nullptr;
    return d != nullptr && d->getLogicalModelId() == kB21Designation;
}
