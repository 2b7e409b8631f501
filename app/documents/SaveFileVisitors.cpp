/*
 * Saves a document's description in three ways: to a path the user picks, back to its own file, or
 * into one file with the description it is compared with. Each visit settles a path, has
 * mayReplace() check that file, and then passes a DDObjectInfo request to storeToObjectInfo() or
 * writes through a default-value handler. A save under a chosen name renames the description
 * before the write, since the new title is to be stored with it, so the old name is kept aside and
 * put back on failure. A document not yet stored is passed from the plain save to the save-as
 * visitor. Writing the version header also changes the description in memory, not just the file.
 */
#include "app/documents/SaveFileVisitors.h"

#include <filesystem>
#include <system_error>

#include "app/documents/ApplicationObject.h"
#include "app/documents/DeviceDocError.h"
#include "app/documents/DocumentMessages.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/ErrorHandlerInterface.h"
#include "base/FileString.h"
#include "base/SafeFileName.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/AtomicFile.h"
#include "platform/CString.h"
#include "platform/TextFile.h"

namespace {

constexpr const char* kSoftwareVersionPart = "CFG01.DDESoftwareVersion.0";
constexpr UINT kValuesOnlyKindText = 30000;
constexpr const char* kValuesOnlyKindFallback =
    "%s cannot be written as %s: that kind keeps only the values of the objects of a logical model, and this "
    "document's objects are the meter's own. Nothing was written.\nChoose another kind, such as a device document "
    "(.ddu).";

// The first save fills the "Create" entry and later ones the "Modify" entry, so the creating
// program's value survives: "ToolVersion" goes to "ToolVersionCreate" once, then to
// "ToolVersionModify" on each further save.
void writeHeaderValue(DeviceDescInfo& header, const CString& name, const CString& value)
{
    CString existing;
    if (!header.getValue(name + "Create", existing))
        header.setValue(name + "Create", value);
    else
        header.setValue(name + "Modify", value);
    // A missing "Create" entry is the normal case of a first save, so the error state is cleared
    // and the lookup does not count as a failure of the header.
    header.resetError();
}

void stampPackage(DeviceDescription& description)
{
    // The cast also covers a description without this part or with one of another type: both give
    // null, and nothing is stamped.
    if (auto* part = dynamic_cast<MorivaVisibleString*>(description.findPart(kSoftwareVersionPart)))
        part->setValue(DocumentSettings::packageRelease());
}

// A name proposed to the user as a file name: no folder, no drive, no
// control characters and no leading dot, so that a name from a meter or a
// data file cannot point the dialog elsewhere.
bool isProposableName(const CString& name)
{
    // The empty test has to come first, as name[0] is read right after it.
    if (name.IsEmpty() || name[0] == '.')
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        // Where plain char is signed, bytes from 0x80 up would be negative and fall under 0x20;
        // the cast keeps names with non-ASCII letters proposable.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == 0x7F)
            return false;
    }
    return true;
}

// True when the folder has at least one entry, a subfolder included. An empty name, a missing
// folder and an unreadable one all give false; the error_code overload reports these without
// throwing.
bool folderHasFiles(const CString& folder)
{
    if (folder.IsEmpty())
        return false;
    std::error_code error;
    std::filesystem::directory_iterator it(folder.GetString(), error);
    return !error && it != std::filesystem::directory_iterator();
}

// A default-value kind (".ldd", ".def") keeps values only, which are read
// back into the objects of the document's logical model; a document without
// one (the meter's own objects) cannot be written as such. Refused in words
// before anything is written.
bool refuseValuesOnlyKind(const DeviceDescription& description, const CString& path, bool ldd)
{
    // False lets the save go on; true means the user has already been told, so the caller shows no
    // message of its own.
    if (!description.getLogicalModelId().IsEmpty())
        return false;
    CString pattern = DocumentSettings::text(kValuesOnlyKindText);
    // A text without a placeholder could not name the file or the kind, so the built-in wording
    // takes its place.
    if (pattern.Find("%s") < 0)
        pattern = kValuesOnlyKindFallback;
    const CString kind = ldd ? "Logical Device Data (.ldd)" : "a Default Value File (.def)";
    CString text;
    if (!textFormat::format(text, pattern, {path, kind}))
        text = pattern;
    documentMessages::show(text, ui::MB_OK | ui::MB_ICONEXCLAMATION);
    return true;
}

// Returns the button pressed; the callers test for ui::IDRETRY and treat any other answer as
// giving up.
int failedSaveAnswer()
{
    return documentMessages::show(documentMessages::saveFailureText(), ui::MB_RETRYCANCEL | ui::MB_ICONEXCLAMATION);
}

// Asked before a save replaces the document's own file that someone else
// changed on disk meanwhile; false when the user keeps that file. Clears
// the last write failure, so that a failure told afterwards is this save's.
bool mayReplace(const ApplicationObject& application, const CString& path)
{
    platform::clearLastWriteFailure();
    // The question is put only when the file changed on disk; otherwise the short-circuit lets the
    // save pass without a dialog.
    return !application.fileChangedOnDisk(path) || documentMessages::askReplaceChangedFile(path);
}

CString extensionOf(const CString& path)
{
    return FileString(path).getExtension();
}

// The path's folder, or the user's documents folder for a bare name: the
// program writes only to absolute paths.
CString absolutePath(const CString& path)
{
    const FileString file(path);
    if (!path.IsEmpty() && (path[0] == '/' || path[0] == '\\'))
        return path;
    // Title and extension are joined straight onto the documents folder, which therefore has to
    // end in a separator. A name without an extension gets no trailing dot.
    return DocumentSettings::documentsFolder() + file.getFileTitle() +
           (file.getExtension().IsEmpty() ? CString() : "." + file.getExtension());
}

// The fields between the separators, empty ones skipped.
std::vector<CString> splitFields(const CString& text, char separator)
{
    std::vector<CString> fields;
    int pos = 0;
    // Runs one step past the last character so that the final field is closed without a trailing
    // separator: "ddu.ldd" split at '.' gives "ddu" and "ldd".
    for (int i = 0; i <= text.GetLength(); ++i) {
        if (i == text.GetLength() || text[i] == separator) {
            if (i > pos)
                fields.push_back(text.Mid(pos, i - pos));
            pos = i + 1;
        }
    }
    return fields;
}

} // namespace

// Falls back to the header's "FirmwareVersion" entry when the description has no version, and
// stores the result in the description, so asking for a name can already change it. Returns an
// empty string when neither has one.
CString takeFirmwareVersion(DeviceDescription& description)
{
    CString firmware = description.getFirmwareVersion();
    if (firmware.IsEmpty()) {
        if (!description.getFileInfo().getValue("FirmwareVersion", firmware))
            firmware.Empty();
        // A header without the entry is no failure of the save, so the error of the lookup is
        // dropped.
        description.getFileInfo().resetError();
        description.setFirmwareVersion(firmware);
    }
    return firmware;
}

// --- SaveFileBaseVisitor

CString SaveFileBaseVisitor::formatToolVersion(const int numbers[4])
{
    // The second and third numbers are written without a separator: 3, 1, 4, 27 becomes "3.14
    // (27)".
    CString text;
    text.Format("%d.%d%d (%d)", numbers[0], numbers[1], numbers[2], numbers[3]);
    return text;
}

void SaveFileBaseVisitor::writeVersionHeader(DeviceDescription* description)
{
    if (description == nullptr)
        return;
    DeviceDescInfo& header = description->getFileInfo();
    // Keeps a pointer to the description's own header, not a copy, so it must not be used after
    // the description is gone.
    m_fileInfo = &header;
    const ToolVersionInfo version = DocumentSettings::programVersion();
    const CString package = DocumentSettings::packageRelease();
    writeHeaderValue(header, "ToolVersion", formatToolVersion(version.numbers));
    writeHeaderValue(header, "ToolBuildDate", version.specialBuild);
    writeHeaderValue(header, "ToolPackage", package);
    // The three tool entries are written in any case; the modifier's name and the package part
    // change only when the header's flag is set.
    if (header.getOpFlag()) {
        description->setModifierName(DocumentSettings::userName());
        stampPackage(*description);
    }
}

std::vector<CString> SaveFileBaseVisitor::splitExtensions(const CString& extensions)
{
    return splitFields(extensions, '.');
}

namespace {

CString saveFilterSource()
{
    // Both texts have to be lists of description and pattern pairs separated by "|", as
    // buildFilter() walks the joined text in steps of two.
    return DocumentSettings::text(48094) + "|" + DocumentSettings::text(15592);
}

} // namespace

// Keeps the pairs whose pattern ends in a wanted extension, plus the "*.*" pair. With "ddu.ldd",
// the patterns "*.ddu" and "*.*" stay and "*.def" goes.
CString SaveFileBaseVisitor::buildFilter(const CString& extensions)
{
    const std::vector<CString> fields = splitFields(saveFilterSource(), '|');
    const std::vector<CString> wanted = splitExtensions(extensions);
    CString filter;
    // Fields come in twos, description first. The bound i + 1 leaves out a last description
    // without a pattern. Since splitFields() drops empty fields, an empty description would shift
    // all pairs after it.
    for (std::size_t i = 0; i + 1 < fields.size(); i += 2) {
        const CString& pattern = fields[i + 1];
        // Three characters are compared, so an extension has to be exactly three long to match.
        const CString last = pattern.Right(3);
        bool keep = last == "*.*";
        for (const CString& extension : wanted)
            keep = keep || last.CompareNoCase(extension) == 0;
        if (!keep)
            continue;
        if (!filter.IsEmpty())
            filter += "|";
        filter += fields[i] + "|" + pattern;
    }
    // The double bar ends the list, also when no pair was kept.
    return filter + "||";
}

// The one-based position of the extension's pair, or 0 when the filter has none. Patterns sit at
// odd field positions, so field 1 gives (1 + 1) / 2 = 1 and field 3 gives 2. Unlike in
// buildFilter(), upper and lower case count here.
int SaveFileBaseVisitor::filterIndex(const CString& filter, const CString& extension)
{
    const std::vector<CString> fields = splitFields(filter, '|');
    const CString pattern = "*." + extension;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i] == pattern)
            return static_cast<int>((i + 1) / 2);
    return 0;
}

// --- SaveAsFileVisitor

SaveAsFileVisitor::SaveAsFileVisitor(const CString& category, const CString& extensions, DocumentAccess* document,
                                     bool clearTouched, bool convertedOption, bool keepIdentity)
    : SaveFileBaseVisitor(category, extensions, document, convertedOption),
      m_clearTouched(clearTouched),
      m_keepIdentity(keepIdentity)
{
}

// The ldd choice given here holds until the user picks a path; visit() then sets m_lddFlag again
// from that path's extension.
void SaveAsFileVisitor::setDefaultValueMode(bool mode, bool paramFlag, bool ldd)
{
    m_defaultValueMode = mode;
    m_paramFlag = paramFlag;
    m_lddFlag = ldd;
}

void SaveAsFileVisitor::setFirmwareRename(bool on, const CString& suffix)
{
    m_firmwareRename = on;
    m_renameSuffix = suffix;
}

CString SaveAsFileVisitor::proposeName(const CString& documentPath, DeviceDescription& description,
                                       const CString& firmware) const
{
    // A document with a path is proposed under that path unchanged. It skips the check at the end,
    // which would refuse its folder separators.
    if (!documentPath.IsEmpty() && !m_firmwareRename)
        return documentPath;
    CString name = description.getName();
    bool rebuilt = false;
    // Swaps the old version at the end of the name for the new one. With suffix "1.2" and firmware
    // "1.3", "Meter1.2" becomes "Meter1.3" and "Meter (1.2)" becomes "Meter (1.3)". The fixed
    // lengths 3 and 5 mean that only a suffix of three characters can match.
    if (m_firmwareRename && !m_renameSuffix.IsEmpty()) {
        const int length = name.GetLength();
        if (length >= 3 && name.Right(3) == m_renameSuffix) {
            name = name.Left(length - 3) + firmware;
            rebuilt = true;
        } else if (length >= 5 && name.Right(5) == "(" + m_renameSuffix + ")") {
            name = name.Left(length - 4) + firmware + ")";
            rebuilt = true;
        }
    }
    // A rebuilt name already carries the firmware; adding it again would show it twice.
    if (!firmware.IsEmpty() && !rebuilt)
        name += " (" + firmware + ")";
    return isProposableName(name) ? name : CString();
}

int SaveAsFileVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return kCancelled;
    DeviceDescription& dd = *application->getDeviceDescription();
    const CString documentPath = m_document != nullptr ? m_document->getPathName() : CString();
    // File name and name are kept before anything changes them; keepOldIdentity() puts back
    // exactly these two.
    m_savedFileName = dd.getFileInfo().getFileName();
    m_savedName = dd.getName();
    const CString firmware = takeFirmwareVersion(dd);
    const std::vector<CString> extensions = splitExtensions(m_extensions);
    const CString firstExtension = extensions.empty() ? CString() : extensions.front();

    const CString name = proposeName(documentPath, dd, firmware);
    const FileString completed(name, DocumentSettings::kSection, m_category, CString(), firstExtension, CString(),
                               false, DefaultFolderKind::PersonalFolder);
    FileString proposal = completed;
    // A copy is proposed with the first extension of the list, whatever extension the document's
    // own path has.
    if (m_keepIdentity)
        proposal = FileString(completed.getDirectory() + completed.getFileTitle() + "." + firstExtension);

    documentMessages::SaveRequest request;
    request.folder = proposal.getDirectory();
    request.fileName = name.IsEmpty() ? CString() : proposal.getDirectory() + proposal.getFileTitle();
    // A proposed folder that is missing or empty is swapped for the documents folder, and the file
    // name is rebuilt to match, so that folder and name agree in the dialog.
    if (!folderHasFiles(request.folder)) {
        request.folder = DocumentSettings::documentsFolder();
        request.fileName = name.IsEmpty() ? CString() : request.folder + proposal.getFileTitle();
    }
    request.defaultExtension = proposal.getExtension();
    request.filter = buildFilter(m_extensions);
    request.filterIndex = filterIndex(request.filter, firstExtension);

    // Keeps its value across a retry: when a write failed and the user then cancels the new path
    // dialog, the failed write's code is returned.
    int result = kCancelled;
    for (;;) {
        CString path;
        if (!documentMessages::askSavePath(request, path)) {
            m_cancelled = true;
            break;
        }
        // The extension the user chose decides the format: an ".ldd" path is written as default
        // values even when that mode was not set.
        m_lddFlag = extensionOf(path).CompareNoCase("ldd") == 0;
        if (path.IsEmpty())
            break;
        // Refusing the kind does not end the save; the path dialog comes up again so that another
        // kind can be chosen.
        if ((m_defaultValueMode || m_lddFlag) && refuseValuesOnlyKind(dd, path, m_lddFlag))
            continue;
        if (!mayReplace(*application, path)) {
            m_cancelled = true;
            result = kCancelled;
            break;
        }
        result = m_defaultValueMode || m_lddFlag ? writeDefaultValues(*application, path)
                                                 : writeDocument(*application, path);
        // A copy is not the document's own file, so its state on disk is noted only when the
        // document does not keep its identity.
        if (result == 0 && !m_keepIdentity)
            application->noteFileOnDisk(path);
        if (result == 0 || failedSaveAnswer() != ui::IDRETRY)
            break;
    }
    return result;
}

// Relies on visit() having filled both saved values before the write.
void SaveAsFileVisitor::keepOldIdentity(DeviceDescription& description) const
{
    description.getFileInfo().setFileName(m_savedFileName);
    description.setName(m_savedName);
}

// Called after a successful write, so that a failed save never reaches the recent files, the last
// folder or the document's path.
void SaveAsFileVisitor::takeNewIdentity(const CString& path, const CString& completed)
{
    if (m_document != nullptr)
        m_document->setPathName(path, true);
    DocumentShell::get().addToRecentFileList(path);
    DocumentSettings::setLastFolder(m_category, path);
    (void)completed;
}

int SaveAsFileVisitor::writeDocument(ApplicationObject& application, const CString& path)
{
    DeviceDescription& dd = *application.getDeviceDescription();
    DDObjectInfo request(false, path, 1, false, false);
    request.setInitAfterLoad(false);
    request.setWithConverters(m_convertedOption);
    if (m_clearTouched)
        dd.clearTouched();
    writeVersionHeader(&dd);
    const std::vector<CString> extensions = splitExtensions(m_extensions);
    const FileString completed(path, DocumentSettings::kSection, m_category, CString(),
                               extensions.empty() ? CString() : extensions.front(), CString(), false,
                               DefaultFolderKind::ProgramFolder);
    // The title has to be set before the store for the file to carry it; both a failure and a copy
    // put the old name back below.
    dd.setName(completed.getFileTitle());
    const int result = application.storeToObjectInfo(&request, false);
    if (result != 0) {
        keepOldIdentity(dd);
        return result;
    }
    if (m_keepIdentity) {
        keepOldIdentity(dd);
    } else {
        takeNewIdentity(path, completed);
        // The description takes the new file name only once the file exists under it.
        dd.getFileInfo().setFileName(completed.getNormalizedPath());
    }
    return 0;
}

int SaveAsFileVisitor::writeDefaultValues(ApplicationObject& application, const CString& path)
{
    DeviceDescription& dd = *application.getDeviceDescription();
    // This way does not pass through writeVersionHeader(), so modifier and package are set here,
    // regardless of the header's flag.
    dd.setModifierName(DocumentSettings::userName());
    dd.setModificationTime(DocumentSettings::now());
    dd.setName(FileString(path).getFileTitle());
    stampPackage(dd);
    bool written = false;
    if (m_lddFlag) {
        DD_DefValueHandler_V_3_0 writer(&dd, path, true);
        written = writer.save();
    } else {
        DD_DefValueHandler writer(&dd, path, m_paramFlag);
        written = writer.save();
    }
    // The writers report only success or failure, so every failure becomes 1, which makes visit()
    // offer a retry.
    if (!written) {
        keepOldIdentity(dd);
        return 1;
    }
    // Three outcomes: a copy restores name and file name; an LDD file becomes the document's own
    // file; any other default-value file is an export, after which the document keeps its path and
    // gets its name back.
    if (m_keepIdentity) {
        keepOldIdentity(dd);
    } else if (m_lddFlag) {
        takeNewIdentity(path, path);
        dd.getFileInfo().setFileName(path);
    } else {
        dd.setName(m_savedName);
    }
    return 0;
}

// --- SaveFileVisitor

SaveFileVisitor::SaveFileVisitor(const CString& category, const CString& extensions, DocumentAccess* document,
                                 bool convertedOption)
    : SaveFileBaseVisitor(category, extensions, document, convertedOption)
{
}

int SaveFileVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return kCancelled;
    // A document that was never stored has no file to write back to, so the user is asked for one.
    // The save runs through the document when there is one, else through the shell.
    if (application->getStorageKind() == ApplicationObject::kStorageNew) {
        SaveAsFileVisitor saveAs(m_category, m_extensions, m_document, true, m_convertedOption, false);
        return m_document != nullptr ? m_document->applyVisitor(&saveAs)
                                     : DocumentShell::get().accept(&saveAs, application);
    }
    DeviceDescription& dd = *application->getDeviceDescription();
    CString path = m_document != nullptr ? m_document->getPathName() : CString();
    bool converted = m_convertedOption;
    if (path.IsEmpty()) {
        // The name is about to become a file name without the user seeing a dialog, so an unsafe
        // one is refused with an error on the application and nothing is written.
        if (!isSafeFileNameText(dd.getName())) {
            application->setError(DeviceDocError::UnsafeFileName, SEVERITY_ERROR, dd.getName());
            return DeviceDocError::UnsafeFileName;
        }
        const std::vector<CString> extensions = splitExtensions(m_extensions);
        // With the name "Meter" and first extension "ddu" this gives "Meter.ddu" in the documents
        // folder.
        path = absolutePath(dd.getName() + "." + (extensions.empty() ? CString() : extensions.front()));
    } else {
        // A production-file kind stays one unless the file is an LDD file.
        converted = m_convertedOption && extensionOf(path).CompareNoCase("ldd") != 0;
    }
    if (!mayReplace(*application, path))
        return kCancelled;
    DDObjectInfo request(dd.isTemplate(), path, 1, true, false);
    request.setWithConverters(converted);
    writeVersionHeader(&dd);
    // Only an LDD file saved without conversion goes on to the value writer below; everything else
    // is stored as a whole document.
    if (converted || extensionOf(path).CompareNoCase("ldd") != 0) {
        const int result = application->storeToObjectInfo(&request, false);
        if (result == 0)
            application->noteFileOnDisk(path);
        // A write that failed is told; a conversion the user declined is not.
        else if (platform::lastWriteFailure().error != 0)
            documentMessages::show(documentMessages::saveFailureText(), ui::MB_OK | ui::MB_ICONEXCLAMATION);
        return result;
    }

    dd.setModificationTime(DocumentSettings::now());
    // Old errors are cleared so that the test after the save sees only those of this write.
    dd.resetError();
    DD_DefValueHandler_V_3_0 writer(&dd, path, true);
    const bool written = writer.save();
    // Tested before the writer's result: an error on the description is reported and returned even
    // when save() gave true.
    if (dd.hasError()) {
        const int code = static_cast<int>(dd.getErrorCode());
        if (m_document != nullptr)
            m_document->reportErrors(dd, true);
        return code;
    }
    if (written) {
        application->noteFileOnDisk(path);
        return 0;
    }
    // The writer failed without leaving an error on the description, so one is built here from the
    // text of the last write failure.
    ErrorHandlerInterface errors("GUIDeviceDocCat");
    // Code 62 of the category is string 18762.
    errors.setError(kLddWriteFailed - 18700, SEVERITY_ERROR, platform::lastWriteFailureText());
    if (m_document != nullptr)
        m_document->reportErrors(errors, true);
    return kLddWriteFailed;
}

// --- SaveAsCompareVisitor

SaveAsCompareVisitor::SaveAsCompareVisitor(const CString& category, const CString& extensions,
                                           DocumentAccess* document, bool convertedOption)
    : SaveFileBaseVisitor(category, extensions, document, convertedOption)
{
}

int SaveAsCompareVisitor::visit(ApplicationObject* application, ApplicationInfo*)
{
    if (application == nullptr || application->getDeviceDescription() == nullptr)
        return kCancelled;
    DeviceDescription& dd = *application->getDeviceDescription();
    const CString firmware = takeFirmwareVersion(dd);
    CString name = m_document != nullptr ? m_document->getPathName() : CString();
    if (name.IsEmpty()) {
        name = dd.getName();
        if (!firmware.IsEmpty())
            name += " (" + firmware + ")";
        if (!isProposableName(name))
            name.Empty();
    }
    // The extensions are used unsplit as the default extension, here and in the dialog, so this
    // visitor has to be given a single one.
    const FileString completed(name, DocumentSettings::kSection, m_category, CString(), m_extensions, CString(), false,
                               DefaultFolderKind::PersonalFolder);
    documentMessages::SaveRequest dialog;
    dialog.fileName = name.IsEmpty() ? CString() : completed.getNormalizedPath();
    dialog.filter = DocumentSettings::text(15599);
    dialog.defaultExtension = m_extensions;
    for (;;) {
        CString path;
        if (!documentMessages::askSavePath(dialog, path))
            return kCancelled;
        if (path.IsEmpty() || !mayReplace(*application, path))
            return kCancelled;
        // Built anew for each attempt, so a retry starts without the append setting.
        DDObjectInfo request(false, path, 1, false, false);
        request.setInitAfterLoad(false);
        request.setWithConverters(m_convertedOption);
        writeVersionHeader(&dd);
        const FileString chosen(path, DocumentSettings::kSection, m_category, CString(), m_extensions, CString(), false,
                                DefaultFolderKind::ProgramFolder);
        // Taken before the rename below. A failed attempt restores both values, so each retry
        // starts from the same name.
        const CString savedName = dd.getName();
        const CString savedFileName = dd.getFileInfo().getFileName();
        dd.setName(chosen.getFileTitle());
        const int result = application->storeToObjectInfo(&request, false);
        if (result != 0) {
            // A refused save leaves the document's name as it was.
            dd.setName(savedName);
            dd.getFileInfo().setFileName(savedFileName);
            // Retry asks for a path again, so the user can move to another place instead of
            // repeating the same failing write.
            if (failedSaveAnswer() == ui::IDRETRY)
                continue;
            return result;
        }
        if (m_document != nullptr)
            m_document->setPathName(path, true);
        DocumentShell::get().addToRecentFileList(path);
        DocumentSettings::setLastFolder(m_category, path);
        ApplicationObject* compared = m_document != nullptr ? m_document->getCompareApplicationObject() : nullptr;
        // Set only after the first store: the document starts the file, and the compared
        // description is added to it through the same request.
        request.setAppend(true);
        // Without a compared document the file holds this one alone and the save counts as
        // successful. A failed append is returned, but the document has already taken the new
        // path.
        const int appended = compared != nullptr ? compared->storeToObjectInfo(&request, false) : 0;
        // Noted after the append, since that changes the file once more; noted earlier, the
        // program's own addition would look like someone else's change at the next save.
        application->noteFileOnDisk(path);
        return appended;
    }
}
