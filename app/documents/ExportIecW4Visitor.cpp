#include "app/documents/ExportIecW4Visitor.h"

#include <ostream>

#include "app/documents/ApplicationObject.h"
#include "app/documents/TouExportBlocks.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"

namespace {
constexpr const char* kFirstPrefix = "W4;FF04;";
constexpr const char* kNextPrefix = "W4;    ;";
constexpr const char* kEndLine = "W4;END;";
} // namespace

ExportIecW4Visitor::ExportIecW4Visitor(const CString& caption)
    : TariffExportVisitor(caption, kDefaultFile, "IECExport", "dat", "DAT (*.dat)|*.dat|All Files (*.*)|*.*||")
{
}

int ExportIecW4Visitor::visit(ApplicationObject* application, ApplicationInfo* info)
{
    if (application == nullptr || info == nullptr || info->getDeviceDescription() == nullptr)
        return kDone;
    if (!chooseFile(info->getDeviceDescription()->getName()))
        return kDone;
    const int result = convertAndWrite(*application);
    reportResult();
    return result;
}

void ExportIecW4Visitor::writeContent(std::ostream& out, DeviceDescription& physical)
{
    out << kHeader << "\n\n";
    writeBlocks(out, physical);
}

void ExportIecW4Visitor::writeBlocks(std::ostream& out, DeviceDescription& physical)
{
    TouExportBlocks blocks;
    blocks.collect(physical);
    for (const TouExportBlock& block : blocks.getBlocks()) {
        out << block.line.str() << "\n";
        const std::string hex = byteArrayToHexString(block.octets).str();
        for (std::size_t at = 0; at < hex.size(); at += kPieceLength)
            out << (at == 0 ? kFirstPrefix : kNextPrefix) << hex.substr(at, kPieceLength) << "\n";
        out << kEndLine << "\n\n";
    }
    reportUnencoded(blocks);
}
