/*
 * Turns a stored device description into an article by folding the flags of its lower masks into
 * the article mask, emptying those layers and saving the result. The checks and questions come
 * first, on the browser's header, and change nothing. After them the lock is lifted and a
 * separately loaded copy is changed and stored, masks before the description itself. Every path
 * returns 1, so the result does not tell the caller whether a conversion took place.
 */
#include "app/documents/ConvertToArticleVisitor.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentMessages.h"
#include "base/TextFormat.h"
#include "dbinterfacecat/ViewMaskFilters.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "ui/Styles.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

// Mask positions of the tree: the user's mask first, then the layers.
constexpr int kRestrictionPosition = 1;
constexpr int kInstancePosition = 2;
constexpr int kArticlePosition = 3;

void tell(const char* format, const CString& name)
{
    // If formatting fails, the raw text is shown with its placeholder rather than no message at
    // all.
    CString text;
    if (!textFormat::format(text, format, {name}))
        text = format;
    documentMessages::show(text, ui::MB_OK | ui::MB_ICONINFORMATION);
}

} // namespace

int ConvertToArticleVisitor::visit()
{
    // A missing info or an object of another type ends the visit without a message.
    auto* header = m_info != nullptr ? dynamic_cast<DeviceDescription*>(m_info->getObject()) : nullptr;
    if (header == nullptr)
        return 1;
    const CString name = header->getName();
    if (header->isArticle()) {
        tell("The device description '%s' is already an article. \nIt cannot be converted to an article. \nIf "
             "necessary, the masks my be merged manually (from the Mask Picker dialogue).",
             name);
        return 1;
    }
    if (m_info->isObjectOpen()) {
        tell("The device description '%s' is open. Please close and try again", name);
        return 1;
    }
    // The article mask is later stored under the description's own name. A mask already called
    // that is acceptable only if it is this description's article mask; otherwise storing would
    // hit an unrelated one.
    if (name != header->getArticleViewMaskName() && ViewMaskFilters().existsByName(name)) {
        tell("Sorry, an article mask with the same name exist in DB but is not the article mask of this device "
             "description",
             name);
        return 1;
    }
    if (header->isLocked() &&
        documentMessages::show("Sorry, this device description is locked! Unlock and proceed?",
                               ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
        return 1;
    // Stays false for No as well: the restriction is then dropped without being merged, since it
    // is removed in either case. Only Cancel ends the visit.
    bool mergeRestriction = false;
    if (!header->getViewMaskNameAt(DeviceDescription::kRestrictionMaskLayer).IsEmpty()) {
        const int answer = documentMessages::show(
            "A restriction mask exists, do you like to merge this mask with the article mask? \nWarning: The "
            "restriction mask will be removed in the next step!",
            ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
        if (answer == ui::IDCANCEL)
            return 1;
        mergeRestriction = answer == ui::IDYES;
    }

    // Remembered before the level changes, because stop needs to know whether there is a lock to
    // put back.
    const bool wasLocked = header->isLocked();
    if (wasLocked && !header->setDataSetLockLevel(0))
        return 1;
    // Stopping before the masks change leaves the data set as it was.
    const auto stop = [&] {
        // This does not close the loaded copy, so the exits after a successful load call
        // dd.close() before it.
        if (wasLocked)
            header->setDataSetLockLevel(1);
        return 1;
    };

    // A header of its own, which the application object takes over: the
    // info keeps the browser's.
    auto* copy = new DeviceDescription;
    copy->setName(name);
    copy->setLogicalModelId(header->getLogicalModelId());
    copy->setPersistenceId(header->getPersistenceId());
    DDObjectInfo request(copy, false);
    request.setName(name);
    request.setKind(0);
    request.setState(ApplicationObject::kStorageEdit);
    ApplicationObject application;
    if (!application.loadFromObjectInfo(&request) || application.getDeviceDescription() == nullptr ||
        application.getRootViewModel() == nullptr)
        return stop();
    DeviceDescription& dd = *application.getDeviceDescription();
    RootViewModel& root = *application.getRootViewModel();
    ViewMask* article = root.getViewMask(kArticlePosition);
    // Both masks are used without further checks below, so their absence has to be caught before
    // anything is changed.
    if (article == nullptr || root.getViewMask(kInstancePosition) == nullptr) {
        dd.close();
        return stop();
    }
    // The lock matters only when the name matches, because only then would the store below
    // overwrite that mask.
    if (name == dd.getArticleViewMaskName() && article->isLocked()) {
        tell("The article mask is locked in DB. Please unlock first", name);
        dd.close();
        return stop();
    }
    // Both copies must come before the two source layers are emptied below, or their flags would
    // be lost.
    if (mergeRestriction)
        root.copyMaskFlags(kArticlePosition, kRestrictionPosition);
    root.copyMaskFlags(kArticlePosition, kInstancePosition);

    // An info with an empty name at the restriction's position leaves that layer of the tree
    // without a mask.
    ViewMaskObjectInfo noRestriction(CString(), 0);
    noRestriction.setNumber(kRestrictionPosition);
    application.loadFromObjectInfo(&noRestriction);
    // The instance mask keeps its name but is stored cleared, as its flags are now in the article
    // mask.
    root.clearMaskElementDeep(kInstancePosition);
    ViewMaskObjectInfo instance(root.getViewMask(kInstancePosition)->getName(), 0);
    instance.setNumber(kInstancePosition);
    application.storeToObjectInfo(&instance, false);
    // An article mask that was locked under another name passes the check above, so its level is
    // reset before it is stored under the new name.
    article->setLockLevel(0);
    ViewMaskObjectInfo articleMask(name, 0);
    articleMask.setNumber(kArticlePosition);
    application.storeToObjectInfo(&articleMask, false);

    // Set before the final store so that they are saved with the description; a later visit then
    // stops at the isArticle check.
    dd.setArticle(true);
    dd.setTemplate(true);
    DDObjectInfo whole(true, name, 0, true, false);
    whole.setStoreWhole(true);
    application.storeToObjectInfo(&whole, false);
    dd.close();
    return 1;
}
