// The application's commands on the active document: the facts their
// rules ask for, the tariff, transfer and production exports, and the
// default-value file.
#include "app/devicedocs/DeviceDoc.h"
#include "app/devicedocs/ServiceDeviceDoc.h"
#include "app/documents/DocumentSettings.h"
#include "app/documents/ExportDDP.h"
#include "app/documents/ExportIecW4Visitor.h"
#include "app/documents/ExportLorneToPld.h"
#include "app/documents/ExportMessages.h"
#include "app/documents/ExportTOUdlmsVisitor.h"
#include "base/FileString.h"
#include "base/SafeFileName.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/dialogs/SaveCursor.h"

namespace {

// The section and key that productionPath hands to FileString; the key also files the folder the
// user chose last in DocumentSettings, so a change to it affects both.
constexpr const char* kExportSection = "ZuraViv";
constexpr const char* kExportKey = "ExportPRD";
// The production line's number of the meter (its name for the files).
constexpr const char* kLorneNamePart = "LRN01.String.0.37";

// The value of the visible-string part the reference names first; false
// when it names none.
bool readVisibleText(DeviceDescription& description, const char* reference, CString& value)
{
    // Part 0 is asked for only when the reference gave a part, and the cast turns a part of
    // another type into null; both cases leave value untouched and answer false.
    ModelInfo info(&description);
    info.setReferences(reference, false, false);
    auto* text = info.getPartCount() > 0 ? dynamic_cast<MorivaVisibleString*>(info.getPart(0)) : nullptr;
    if (!text)
        return false;
    value = text->getValue();
    return true;
}

// A name from the meter becomes part of a path only when it is safe.
CString safeName(const CString& name)
{
    // An unsafe name becomes empty, which exportProductionFile treats like a name the meter does
    // not have: it asks the user for a file.
    return isSafeFileNameText(name) ? name : CString();
}

// The name in the production files' folder, with the extension when it
// has none.
FileString productionPath(const CString& name, const char* extension)
{
    return FileString(name, kExportSection, kExportKey, CString(), extension, CString(), false,
                      DefaultFolderKind::PersonalFolder);
}

CString productionFailureReason(int result)
{
    switch (result) {
    case ExportDDP::kNoDescription:
        return DocumentSettings::text(kTextBadError);
    case ExportDDP::kNoConverterFile:
        return DocumentSettings::text(kTextConverterMissing);
    case ExportDDP::kConversionErrors:
        return DocumentSettings::text(kTextConverterErrors);
    case ExportDDP::kInconsistent:
        return DocumentSettings::text(kTextNotConsistent);
    default:
        return CString();
    }
}

} // namespace

// --- what the rules ask

bool DeviceDoc::hasTou() const
{
    // A document without a description, or a description without a helper, answers false, so the
    // rules can ask at any time.
    DeviceDescription* dd = getDeviceDescription();
    DD_Helper* helper = dd ? dd->getHelper() : nullptr;
    return helper && helper->hasTou();
}

CString DeviceDoc::getKnownFirmwareVersion() const
{
    DeviceDescription* dd = getDeviceDescription();
    return dd ? dd->getFirmwareVersion() : CString();
}

bool DeviceDoc::isVariantLetterT() const
{
    DeviceDescription* dd = getDeviceDescription();
    DD_Helper* helper = dd ? dd->getHelper() : nullptr;
    return helper && helper->designation().isVariantLetterT();
}

// --- the commands

void DeviceDoc::loadDefaultValueFile()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return;
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.defaultExtension = DD_DefValueFileInfo::kExtension;
    request.filter = "DefValue File (*.def)|*.def|All Files (*.*)|*.*||";
    request.parent = DocumentShell::get().getMainWindow();
    const ui::FileDialogResult chosen = ui::fileDialog(request);
    if (!chosen.ok || chosen.paths.empty())
        return;
    SaveCursor wait;
    // Errors left from earlier work are dropped first: hasError() below must speak of this file
    // alone to decide whether a report is shown.
    dd->resetError();
    DD_DefValueHandler handler(dd, ui::toCp1252(chosen.paths.front()), false);
    if (handler.apply())
        DocumentShell::get().refreshActiveDocument();
    // Refused before the user was asked about it: no file stands there, or
    // the file ends early in its header. (A damaged body the handler asks
    // about itself.)
    else if (!handler.wasDeclined() && dd->hasError())
        MessageBoxA::showErrorHandlerReport(dd, MessageBoxA::ButtonsOk, 0, CString(), false);
}

void ServiceDeviceDoc::exportTransferFile(const CString& caption)
{
    ExportDDPParamTree transfer(CString(), caption, true);
    // DeviceDoc's applyVisitor also takes over the description's modified state and updates the
    // title, which a direct call on the application object would leave out.
    applyVisitor(&transfer);
}

// A kind other than IecW4 takes the xml branch, so a new TouFile value would go to
// ExportTOUdlmsVisitor until it gets a branch here.
void ServiceDeviceDoc::exportTou(TouFile kind, const CString& caption)
{
    if (kind == TouFile::IecW4) {
        ExportIecW4Visitor commands(caption);
        applyVisitor(&commands);
    } else {
        ExportTOUdlmsVisitor xml(caption);
        applyVisitor(&xml);
    }
}

// Picks a file name, runs ExportDDP for the production files and, for family PQR, ExportLorneToPld
// for the parameter file, then reports what was written. A user who cancels the file dialog or
// declines ends it with no message from here; a failed step is reported and the later ones do not
// run.
void ServiceDeviceDoc::exportProductionFile()
{
    DeviceDescription* dd = getDeviceDescription();
    if (!dd)
        return;
    CString fileName = safeName(dd->getName());
    CString mapName;
    bool askForFile = true;
    bool pqr = false;
    if (DD_Helper* helper = dd->getHelper();
        helper && (helper->isFamilyPQR() || helper->isFamilyT() || helper->isFamilyM())) {
        pqr = helper->isFamilyPQR();
        const CString software = helper->getSoftwareVersion();
        // Software "R2.1" takes the name without asking; "2.1", a lone "R" or an empty version
        // asks. The length test comes first, so software[0] is not read from an empty string.
        askForFile = !(software.GetLength() >= 2 && software[0] == 'R');
        CString lorneName;
        if (readVisibleText(*dd, kLorneNamePart, lorneName))
            fileName = mapName = safeName(lorneName);
        if (!mapName.IsEmpty())
            mapName = productionPath(mapName, "map");
    }
    CString chosenPrd;
    // Without a name to write to, the user is asked for one.
    if (askForFile || fileName.IsEmpty()) {
        // Set again for the case of a missing name: the test before ExportDDP looks at askForFile,
        // and a file the user picked must get its production files, for family PQR too.
        askForFile = true;
        CString folder = exportFolderOrDocuments(DocumentSettings::lastFolder(kExportKey));
        CString proposal;
        if (!fileName.IsEmpty()) {
            // The meter's name decides the proposed folder as well, in place of the last one used;
            // the name 4711 gives the proposal 4711.prd.
            const FileString path = productionPath(fileName, "prd");
            folder = path.getDirectory();
            proposal = path.getFileTitle() + "." + path.getExtension();
        }
        CString chosen;
        if (!askSaveFile(folder, proposal, DocumentSettings::text(kTextPrdFilter), "prd", chosen))
            return;
        DocumentSettings::setLastFolder(kExportKey, chosen);
        fileName = chosenPrd = chosen;
    } else {
        fileName = productionPath(fileName, "prd");
    }
    // The production files, unless the meter's own number names only its
    // parameter file.
    if (askForFile || !pqr) {
        ExportDDP production(fileName, true, false);
        const int result = applyVisitor(&production);
        if (result == ExportDDP::kDeclined)
            return;
        if (result != ExportDDP::kDone) {
            showExportFailed(fileName, productionFailureReason(result));
            return;
        }
    }
    CString exported = fileName;
    if (pqr) {
        CString target = fileName;
        if (!mapName.IsEmpty()) {
            const FileString map(mapName);
            const FileString prd(fileName);
            // The map file follows the production file: with D:\out\a.prd chosen and a map named
            // 4711.map elsewhere, the target is D:\out\4711.map. The directory is joined without a
            // separator, so it has to end in one.
            target = map.getDirectory() == prd.getDirectory()
                         ? mapName
                         : prd.getDirectory() + map.getFileTitle() + "." + map.getExtension();
        }
        ExportLorneToPld parameters(target);
        applyVisitor(&parameters);
        // ExportLorneToPld keeps its own outcome, so isWritten() decides here and not the result
        // of applyVisitor.
        if (!parameters.isWritten()) {
            parameters.showResult();
            return;
        }
        exported = "\n" + chosenPrd + "\n" + parameters.getFilePath() + "\n";
    }
    showFileExported(exported);
}

// The name is chosen in steps: the production number of a PQR meter when it is not empty, else the
// description's name, else its logical model id. The fixed name serves only when there is no
// description.
void ServiceDeviceDoc::exportProductionLineParameters()
{
    CString name = "ProductionLineParametes";
    if (DeviceDescription* dd = getDeviceDescription()) {
        name = dd->getName();
        CString lorneName;
        if (DD_Helper* helper = dd->getHelper(); helper && helper->isFamilyPQR()
                                                 && readVisibleText(*dd, kLorneNamePart, lorneName)
                                                 && !lorneName.IsEmpty())
            name = lorneName;
        if (name.IsEmpty())
            name = dd->getLogicalModelId();
    }
    ExportLorneToPld parameters(name);
    applyVisitor(&parameters);
    parameters.showResult();
}
