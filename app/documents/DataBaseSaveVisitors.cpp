/*
 * Stores a document's device description, with its view masks, in the database or in a file the
 * user picks. Each visitor receives the application object and mostly works through its
 * storeToObjectInfo, handing over a request that names the target. The plain save settles a
 * changed mask, runs the LorneUpdateVisitor and then writes the description; a new document is
 * passed on to the save-as. The save-as asks for a name, detaches the description from its old row
 * and writes it in two sections with the instance mask between them. A non-zero result from one
 * store keeps the later ones from running.
 */
#include "app/documents/DataBaseSaveVisitors.h"

#include "app/documents/ApplicationObject.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/StopSubject.h"
#include "dbinterfacecat/DBConnectionMgmt.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "platform/AtomicFile.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/framework/ViewMask.h"
#include "viewmodelcat/framework/ViewMaskObjectInfo.h"

namespace {

// Both offsets are added to the root view model's user mask count: with 4 user masks the instance
// mask gets number 5 and the article mask number 6. Without a root view model the base is 0, which
// gives 1 and 2.
constexpr int kArticleMaskOffset = 2;
constexpr int kInstanceMaskOffset = 1;
constexpr UINT kRemoveArticleMaskText = 15702;
constexpr UINT kPanicFilterText = 15700;

// Runs one visitor from inside another by way of the shell, so an installed shell can choose the
// document it runs on; the application object passed here is what the default shell uses.
int nested(AppVisitor& visitor, ApplicationObject* application)
{
    return DocumentShell::get().accept(&visitor, application);
}

// A call can fail without its holder having recorded a code. Passing that 0 on would read as
// success, so it becomes 1.
int errorCodeOf(const ErrorHandlerInterface& holder)
{
    return holder.getErrorCode() != 0 ? static_cast<int>(holder.getErrorCode()) : 1;
}

} // namespace

int SaveVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return 1;
    preVisit(application);
    if (application->getStorageKind() == ApplicationObject::kStorageNew) {
        SaveAsVisitor saveAs;
        return application->accept(&saveAs);
    }
    // With true the question comes for a modified mask at any position. A cancel or a failed mask
    // store ends the save here, before the description is written.
    SaveMasksVisitor masks(true);
    if (const int result = nested(masks, application))
        return result;
    LorneUpdateVisitor lorne(1, CString());
    if (const int result = nested(lorne, application))
        return result;
    DeviceDescription& dd = *application->getDeviceDescription();
    // Built only after the nested visitors have run, so the request carries the name and template
    // flag as they left them.
    DDObjectInfo request(dd.isTemplate(), dd.getName(), 0, true, false);
    const int result = application->storeToObjectInfo(&request, false);
    DocumentShell::get().notifyDataSetWritten(dd);
    return result;
}

int SaveAsVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return 1;
    // The visit stores several data sets: an open browser lists them anew
    // once, when it is over.
    StopSubject heldNotifications(DBConnectionMgmt::peekInstance(), true);
    // With false, a changed mask found at position 2 or 3 is passed over without a question.
    SaveMasksVisitor masks(false);
    if (const int result = nested(masks, application))
        return result;
    preVisit(application);
    DeviceDescription& dd = *application->getDeviceDescription();
    RootViewModel* root = application->getRootViewModel();
    const CString treePath = root != nullptr ? root->getFilePath() : CString();
    // The dialog edits these local copies. The description takes them over only after OK, so a
    // cancelled dialog leaves its name and flags alone.
    CString name = dd.getName();
    bool isTemplate = dd.isTemplate();
    bool isArticle = dd.isArticle();
    // A cancelled name dialog stores nothing, which is no success.
    if (!DocumentShell::get().askDataSetName(name, treePath, isTemplate, isArticle))
        return kCancelled;
    if (application->getStorageKind() != ApplicationObject::kStorageNew) {
        // The stored one is released (its check-out given back), not
        // unlocked: it keeps its lock.
        if (!dd.close())
            return errorCodeOf(dd);
        // The description must drop the old row's identity before the store below, which is meant
        // to create a row under the new name. A new document has none to drop and skips this
        // block.
        dd.setPersistenceId(0);
        dd.setRowVersion(0);
    }
    dd.setName(name);
    const int maskBase = root != nullptr ? root->getUserMaskCount() : 0;
    // The article mask is stored under the data set's own name, and the flags change only once
    // that has worked. An article is marked as a template too, whatever the dialog returned in
    // isTemplate.
    if (isArticle) {
        ViewMaskObjectInfo article(name, 0);
        article.setNumber(maskBase + kArticleMaskOffset);
        if (const int result = application->storeToObjectInfo(&article, false))
            return result;
        dd.setArticle(true);
        dd.setTemplate(true);
    } else {
        // Asked only when the template flag changes. Yes loads a request with an empty name into
        // the article mask's number, No leaves that mask alone, and both then take over the new
        // flag.
        if (isTemplate != dd.isTemplate()) {
            const int answer = documentMessages::showById(kRemoveArticleMaskText,
                                                          ui::MB_YESNOCANCEL | ui::MB_ICONQUESTION);
            if (answer == ui::IDCANCEL)
                return 1;
            if (answer == ui::IDYES) {
                ViewMaskObjectInfo empty(CString(), 0);
                empty.setNumber(maskBase + kArticleMaskOffset);
                application->loadFromObjectInfo(&empty);
            }
            dd.setTemplate(isTemplate);
        }
        dd.setArticle(false);
    }
    // The same request serves twice: section 0 now, section 1 at the very end.
    DDObjectInfo request(dd.isTemplate(), name, 0, true, false);
    request.setSection(0);
    int result = application->storeToObjectInfo(&request, false);
    if (result != 0)
        return result;
    // The document edits the new row from now on: it holds it checked out,
    // as it held the one it opened.
    if (!dd.open(true))
        return errorCodeOf(dd);
    LorneUpdateVisitor lorne(0, CString());
    result = nested(lorne, application);
    if (result == 0) {
        // For a data set named "Meter" the instance mask is called "Meter_I". Section 1 follows
        // only when both the update and this mask succeeded.
        ViewMaskObjectInfo instance(name + "_I", 0);
        instance.setNumber(maskBase + kInstanceMaskOffset);
        result = application->storeToObjectInfo(&instance, false);
        if (result == 0) {
            request.setSection(1);
            result = application->storeToObjectInfo(&request, false);
            DocumentShell::get().refreshActiveTree();
        }
    }
    // Section 0 is in the database by now, so browsers are told even if one of the later steps
    // failed; the result still reports that failure.
    DocumentShell::get().notifyDataSetWritten(dd);
    return result;
}

// Deals with one modified mask, the first by position. 0 lets the calling save go on, anything
// else stops it; no root view model or no change counts as settled.
int SaveMasksVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    RootViewModel* root = application != nullptr ? application->getRootViewModel() : nullptr;
    if (root == nullptr || !root->hasModifiedViewMask())
        return 0;
    int position = -1;
    ViewMask* mask = nullptr;
    for (int i = 0; i < root->getViewMaskCount(); ++i) {
        ViewMask* candidate = root->getViewMask(i);
        if (candidate != nullptr && candidate->isModified()) {
            position = i;
            mask = candidate;
            break;
        }
    }
    if (mask == nullptr)
        return 0;
    if (!m_alwaysAsk && (position == 2 || position == 3))
        return 0;
    switch (DocumentShell::get().askSaveReloadCancel(root->maskKindName(position))) {
    case DocumentShell::MaskCancel:
        return 1;
    case DocumentShell::MaskSave: {
        // A locked or unnamed mask is not written back in place: the user gives a name, and the
        // mask at this position is stored under it through the application object.
        if (mask->isLocked() || mask->getName().IsEmpty()) {
            CString name = mask->getName();
            if (!DocumentShell::get().askViewMaskName(name))
                return 1;
            ViewMaskObjectInfo request(name, 0);
            request.setNumber(position);
            return application->storeToObjectInfo(&request, false);
        }
        return mask->store(false) ? 0 : errorCodeOf(*mask);
    }
    // Reads the mask of that name back into the same position in place of the edited one, and lets
    // the save go on.
    case DocumentShell::MaskReload: {
        ViewMaskObjectInfo request(mask->getName(), 0);
        request.setNumber(position);
        application->loadFromObjectInfo(&request);
        return 0;
    }
    }
    // Reached only by an answer outside the three enumerators, which then counts as a cancel.
    return 1;
}

// Writes the description first and then adds the masks to the same file. The first failure ends
// the loop and is reported in one message box.
int PanicSaveVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return kCancelled;
    DeviceDescription& dd = *application->getDeviceDescription();
    documentMessages::SaveRequest dialog;
    dialog.defaultExtension = "ddx";
    dialog.fileName = dd.getName();
    dialog.filter = DocumentSettings::text(kPanicFilterText);
    CString path;
    if (!documentMessages::askSavePath(dialog, path) || path.IsEmpty())
        return kCancelled;
    // The path stands where the database saves pass a data set name, and the third argument is 1
    // instead of their 0.
    DDObjectInfo request(dd.isTemplate(), path, 1, true, false);
    // The failure text shown at the end is taken from the last recorded write failure; without
    // this clear it could name one from an earlier save.
    platform::clearLastWriteFailure();
    bool failed = application->storeToObjectInfo(&request, false) != 0;
    RootViewModel* root = application->getRootViewModel();
    // Position 0 is left out: with 4 masks, positions 1 to 3 are tried. Masks without a name, or
    // called "createEmptyViewMask", are skipped and do not count as failures.
    for (int i = 1; !failed && root != nullptr && i < root->getViewMaskCount(); ++i) {
        ViewMask* mask = root->getViewMask(i);
        const CString name = mask != nullptr ? mask->getName() : CString();
        if (name.IsEmpty() || name == "createEmptyViewMask")
            continue;
        ViewMaskObjectInfo maskRequest(path, 1);
        maskRequest.setNumber(i);
        // The description is already in this file, so each mask has to be added to it instead of
        // starting the file anew.
        maskRequest.setAppend(true);
        maskRequest.setOutsideMaskFolderAllowed(true);
        // Header only: the masks keep their names in the copy.
        failed = application->storeToObjectInfo(&maskRequest, true) != 0;
    }
    if (!failed)
        return 0;
    documentMessages::show(documentMessages::saveFailureText(), ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return kFailed;
}
