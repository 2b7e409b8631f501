#pragma once
// The tariff settings of a document as a file of IEC W4 command lines
// (default "IEC_TOU.dat"): after the header, one block per exported
// attribute, its comment line, the octets of its write request as hex in
// pieces of 32 characters, and "W4;END;". CR LF line ends.
#include "app/documents/TariffExportVisitor.h"

class ExportIecW4Visitor : public TariffExportVisitor {
public:
    static constexpr const char* kDefaultFile = "IEC_TOU.dat";
    static constexpr const char* kHeader = "/TGTYPE = /KVN   /LOAD_ATTRIBUTE = RHB";
    static constexpr int kPieceLength = 32;

    explicit ExportIecW4Visitor(const CString& caption);

    // 0 written (or nothing to do), 1 conversion errors, 2 the file could
    // not be written, 6 no converter definition.
    int visit(ApplicationObject* application, ApplicationInfo* info) override;
    // The blocks of the file, in write order.
    void writeBlocks(std::ostream& out, DeviceDescription& physical);

protected:
    void writeContent(std::ostream& out, DeviceDescription& physical) override;
};
