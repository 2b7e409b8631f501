/*
 * Adds saving, loading and rebinding to the element watch window. The reference text in column 0
 * identifies a row beyond the life of its element: save writes these texts to a file, load
 * resolves them in the current description, and reconnect uses them to bind the existing rows to a
 * description anew. The document comes from m_finder on each call, by default the active device
 * document, so no document pointer is kept between calls.
 */
#include "app/devicedocs/ElementWatchSE.h"

#include <vector>

#include "app/devicedocs/DeviceDoc.h"
#include "app/documents/ElementWatchFileInfo.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "platform/AtomicFile.h"
#include "platform/TextFile.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

ElementWatchSE::ElementWatchSE(ui::Window* parent) : ElementWatch(parent), m_finder([] { return getActiveDeviceDoc(); })
{
}

bool ElementWatchSE::onInitDialog()
{
    ElementWatch::onInitDialog();
    showItem(kSaveId, true);
    showItem(kLoadId, true);
    return true;
}

CString ElementWatchSE::proposedFile()
{
    // Save and load take only the folder from this path; the name they propose is set separately
    // in each file request.
    return FileString(ElementWatchFileInfo::kDefaultFile, "ZuraViv", "ElementWatch", CString(), "NME", CString(), false,
                      DefaultFolderKind::ProgramFolder);
}

void ElementWatchSE::reconnect()
{
    DeviceDoc* doc = m_finder ? m_finder() : nullptr;
    DeviceDescription* dd = doc ? doc->getDeviceDescription() : nullptr;
    if (!dd)
        return;
    for (int row = 0; row < getRowCount(); ++row) {
        // A fresh object for each row, so that what an earlier reference found can't be taken for
        // this row's element.
        ModelInfo info(dd);
        if (!info.setReferences(ui::toCp1252(getCellText(row, 0)), false, false))
            continue;
        // One row shows one element, so only the first hit counts: an object is preferred to an
        // attribute, and an attribute to a part.
        DescriptionComponent* element = nullptr;
        if (info.getObjectCount() > 0)
            element = info.getObject(0);
        else if (info.getAttributeCount() > 0)
            element = info.getAttribute(0);
        else if (info.getPartCount() > 0)
            element = info.getPart(0);
        rebindRow(row, element, dd);
    }
}

void ElementWatchSE::save()
{
    const FileString proposal(proposedFile());
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.filter = kFilter;
    request.confirmOverwrite = true;
    request.folder = ui::toUtf8(proposal.getDirectory());
    request.fileName = "ElementWatch";
    request.parent = getParentWindow();
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return;
    SaveCursor wait;
    // Collected in row order, which is the order load adds them in again. Empty cells are passed
    // on as well; load skips empty entries.
    std::vector<CString> references;
    for (int row = 0; row < getRowCount(); ++row)
        references.push_back(ui::toCp1252(getCellText(row, 0)));
    // Cleared first, so that the reason shown after a failure belongs to this write and not to an
    // earlier one. If no reason was recorded, the message names the file instead.
    platform::clearLastWriteFailure();
    ElementWatchFileInfo file(ui::toCp1252(result.paths.front()));
    if (!file.saveList(references)) {
        const CString why = platform::lastWriteFailureText();
        MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(19703, "Can't open file for write") + "\n" +
                                        (why.IsEmpty() ? file.getFileName() : why),
                                    MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
    }
}

void ElementWatchSE::load()
{
    DeviceDoc* doc = m_finder ? m_finder() : nullptr;
    DeviceDescription* dd = doc ? doc->getDeviceDescription() : nullptr;
    // References can only be resolved against a description, so without one the user isn't even
    // asked for a file.
    if (!dd)
        return;
    const FileString proposal(proposedFile());
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.filter = kFilter;
    request.folder = ui::toUtf8(proposal.getDirectory());
    request.fileName = "ElementWatch";
    request.parent = getParentWindow();
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (!result.ok || result.paths.empty())
        return;
    // A list read whole replaces the rows; one that is not leaves them and
    // says why.
    ElementWatchFileInfo file(ui::toCp1252(result.paths.front()));
    std::vector<CString> references;
    if (!file.loadList(references)) {
        MessageBoxA::showMessageBox(ResourceMgmt::loadStringOr(19702, "Can't open file for read") + "\n" +
                                        file.getFailureText(),
                                    MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
        return;
    }
    removeAllWatches();
    for (const CString& reference : references) {
        // Entries are taken one by one: an empty one, or one this description can't resolve, is
        // left out and the rest still load. A list saved with another device thus brings in just
        // the elements both have.
        if (reference.IsEmpty())
            continue;
        ModelInfo info(dd);
        if (info.setReferences(reference, false, false))
            addElements(info);
    }
}
