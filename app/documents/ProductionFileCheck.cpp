#include "app/documents/ProductionFileCheck.h"

#include "app/documents/DocumentSettings.h"
#include "app/documents/DocumentShell.h"
#include "base/FileTokenReader.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_DefValueHandler.h"
#include "devicedescriptioncat/DD_DefValueHandler_V_3_0.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "platform/OrdinaryFile.h"
#include "platform/TextFile.h"

namespace {

enum : UINT {
    kNoProductionDocument = 30700,
    kSavedTree = 30701,
    kExchangeFile = 30702,
    kDefaultValueFile = 30703,
    kOtherDescription = 30704,
    kOtherDataFile = 30705,
    kNoDataFile = 30706,
    kNotRead = 30707,
    kNoMigrationFile = 30762,
    kProductionDocument = 30763,
    kProgramDescription = 30764,
};

// The kind of file an import takes.
enum class Wanted { ProductionDocument, MigrationFile };

CString text(UINT id, std::initializer_list<textFormat::Arg> arguments)
{
    CString out;
    textFormat::format(out, DocumentSettings::text(id), arguments);
    return out;
}

// The first token, which names a typed data file's format; empty when the
// file does not begin with one.
CString formatNameOf(platform::InputFile& in)
{
    bool tooLong = false;
    const CString token = readFileToken(in, &tooLong);
    return !tooLong && GeneralFileInfo::isFormatName(token) ? token : CString();
}

// What a device description's file is when it is none of the maker's
// meter's physical descriptions.
CString describeDescription(DeviceDescInfo& header, const CString& path, Wanted wanted)
{
    CString tree;
    if (!header.getValue("ServiceTreeType", tree))
        tree.Empty();
    header.close();
    // An exchange file carries the models of its description along.
    LogicalFileInfo models;
    models.setFileName(path);
    const bool exchange = models.openSection(0);
    models.close();
    if (exchange)
        return DocumentSettings::text(kExchangeFile);
    const CString kind = DocumentShell::get().savedTreeKind(tree);
    if (!kind.IsEmpty())
        return text(kSavedTree, {kind});
    return DocumentSettings::text(wanted == Wanted::ProductionDocument ? kOtherDescription : kProgramDescription);
}

// Empty for a file of the kind wanted; otherwise the refusal that names the
// file and what it is.
CString refusalOf(const CString& path, Wanted wanted)
{
    const UINT refused = wanted == Wanted::ProductionDocument ? kNoProductionDocument : kNoMigrationFile;
    DeviceDescInfo header;
    header.setFileName(path);
    if (header.openSection(0)) {
        CString kind;
        if (header.getValue(DeviceDescription::kKindKey, kind) && kind == DeviceDescription::kKindPhysical) {
            header.close();
            if (wanted == Wanted::ProductionDocument)
                return CString();
            return text(refused, {path, DocumentSettings::text(kProductionDocument)});
        }
        header.resetError();
        return text(refused, {path, describeDescription(header, path, wanted)});
    }
    const CString failure = header.checkFailureText(GeneralFileInfo::DataSetCheck::Missing, 0);
    header.close();
    platform::InputFile in(platform::toFileSystemPath(path));
    if (!in.is_open())
        return text(kNotRead, {failure});
    const CString format = formatNameOf(in);
    // A file of the format wanted whose header is damaged is the loader's
    // to refuse.
    if (format == (wanted == Wanted::ProductionDocument ? DeviceDescInfo::kFormatName
                                                        : DD_DefValueFileInfo_V_3_0::kFormatName))
        return CString();
    CString what;
    if (wanted == Wanted::ProductionDocument &&
        (format == DD_DefValueFileInfo_V_3_0::kFormatName || format == DD_DefValueFileInfo::kFormatName))
        what = DocumentSettings::text(kDefaultValueFile);
    else if (format == DeviceDescInfo::kFormatName)
        what = DocumentSettings::text(kProgramDescription);
    else if (!format.IsEmpty())
        what = text(kOtherDataFile, {format});
    else
        what = DocumentSettings::text(kNoDataFile);
    return text(refused, {path, what});
}

} // namespace

namespace productionFile {

CString refusal(const CString& path)
{
    return refusalOf(path, Wanted::ProductionDocument);
}

} // namespace productionFile

namespace migrationFile {

CString refusal(const CString& path)
{
    return refusalOf(path, Wanted::MigrationFile);
}

} // namespace migrationFile
