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

namespace productionFile {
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
};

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
CString describeDescription(DeviceDescInfo& header, const CString& path)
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
    return DocumentSettings::text(kOtherDescription);
}

} // namespace

CString refusal(const CString& path)
{
    DeviceDescInfo header;
    header.setFileName(path);
    if (header.openSection(0)) {
        CString kind;
        if (header.getValue(DeviceDescription::kKindKey, kind) && kind == DeviceDescription::kKindPhysical) {
            header.close();
            return CString();
        }
        header.resetError();
        return text(kNoProductionDocument, {path, describeDescription(header, path)});
    }
    const CString failure = header.checkFailureText(GeneralFileInfo::DataSetCheck::Missing, 0);
    header.close();
    platform::InputFile in(platform::toFileSystemPath(path));
    if (!in.is_open())
        return text(kNotRead, {failure});
    const CString format = formatNameOf(in);
    // A description whose header is damaged is the loader's to refuse.
    if (format == DeviceDescInfo::kFormatName)
        return CString();
    CString what;
    if (format == DD_DefValueFileInfo_V_3_0::kFormatName || format == DD_DefValueFileInfo::kFormatName)
        what = DocumentSettings::text(kDefaultValueFile);
    else if (!format.IsEmpty())
        what = text(kOtherDataFile, {format});
    else
        what = DocumentSettings::text(kNoDataFile);
    return text(kNoProductionDocument, {path, what});
}

} // namespace productionFile
