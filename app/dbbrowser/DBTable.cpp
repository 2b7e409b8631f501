/*
 * Carries out deletes, lock changes and the B21 test on data sets given by persistence id, against
 * whichever of the two lists is current. selectList makes that choice and the other methods follow
 * it, so it has to run before ids of the other list are passed in. Refusals are told one at a time
 * through tellRefusal, which takes its words from the store's pending error and then clears it.
 * Objects made from ids belong to whoever asked for them.
 */
#include "app/dbbrowser/DBTable.h"

#include "app/dbbrowser/DBLoadStoreHelpers.h"
#include "base/ResourceMgmt.h"
#include "dbinterfacecat/DBError.h"
#include "dbinterfacecat/DBFilters.h"
#include "dbstorecat/PersistenceList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/Services.h"
#include "views/dialogs/MessageBoxA.h"

namespace {
constexpr UINT kCannotLockText = 11052;

// The refusal in the store's words (its detail names who holds the data
// set), else the fallback.
void tellRefusal(DBFilters* filters, const CString& fallback)
{
    CString text = fallback;
    if (filters != nullptr && filters->hasError()) {
        text = filters->getErrorText();
        if (const CString detail = filters->getDetailText(); !detail.IsEmpty())
            text += "\n" + detail;
        // Cleared once told; otherwise the next refusal in a caller's loop could show this one's
        // text.
        filters->resetError();
    }
    MessageBoxA::showMessageBox(text, ui::MB_OK, ui::MB_ICONEXCLAMATION, 0);
}
} // namespace

DBTable::DBTable(PersistenceList& deviceDescriptions, PersistenceList& viewMasks)
    : m_lists{&deviceDescriptions, &viewMasks}
{
}

PersistenceList& DBTable::selectList(int kind)
{
    // Any kind other than 1 falls to 0, so m_listKind stays a valid index into the two-entry
    // m_lists.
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
            // setLockLevel builds the instance mask's name from this one, so it has to be the data
            // set's own.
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
    // The answers add up as bits over the whole selection: 0, -1 and kDataSetLocked for three ids
    // give 2 | 1 | 4 = 7. A failure does not stop the loop.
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
        tellRefusal(list.getFilters(), "Delete item failed. Database error cause unknown.");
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
    DBFilters* filters = list.getFilters();
    CString cannotLock;
    ResourceMgmt::loadString(cannotLock, kCannotLockText);
    std::vector<int> changed;
    for (int id : ids) {
        if (list.setLockLevelById(id, level) == 0)
            changed.push_back(id);
        else
            tellRefusal(filters, cannotLock);
    }
    // View masks have no companions to take along.
    if (m_listKind == 1)
        return 0;
    const bool lock = level != 0;
    // A companion mask that is missing, or a level the store does not
    // offer, is no failure of the command; one another program holds is.
    const auto lockMask = [&](const CString& name, BYTE maskLevel) {
        // The check after the request must see this request's error, not one left by an earlier
        // step.
        if (filters != nullptr)
            filters->resetError();
        dbHelpers::lockNamedViewMask(name, lock, maskLevel);
        if (filters != nullptr && filters->getErrorCode() == DBError::kViewMaskLockedByOther)
            tellRefusal(filters, cannotLock);
        if (filters != nullptr)
            filters->resetError();
    };
    // Only ids whose own lock changed come here; a refused description leaves its masks as they
    // were.
    for (const auto& info : makeInfoList(changed)) {
        lockMask(info->getName() + "_I", 1);
        auto* d = dynamic_cast<DeviceDescription*>(info->getObject());
        if (d != nullptr && d->isArticle())
            lockMask(d->getViewMaskNameAt(2), 4);
    }
    return 0;
}

bool DBTable::isB21Candidate(int id) const
{
    if (m_listKind != 0)
        return false;
    // d points into the data set that info holds, so info has to outlive the test.
    std::unique_ptr<ObjectInfo> info(getCurrentList().createObjectInfoById(id));
    auto* d = info ? dynamic_cast<DeviceDescription*>(info->getObject()) : nullptr;
    return d != nullptr && d->getLogicalModelId() == kB21Designation;
}
