// Meter answers of any shape to the command batches: a logical-name GET
// whose answer may come in blocks, a short-name read of three names, and
// the writes whose values go in blocks (a method's long parameters by
// logical names, a long value by short names).
#include <cstddef>
#include <cstdint>

#include "dlms/client/DLMSMgmt.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/client/fuzz/FuzzStack.h"

namespace {

enum class Batch { Get, Read, LongParameters, LongWrite };

void runBatch(const uint8_t* data, size_t size, Batch batch)
{
    const bool shortNames = batch == Batch::Read || batch == Batch::LongWrite;
    DLMS_Interface layer(false, false, nullptr);
    layer.adoptComInterfaceHandler(new fuzzing::FuzzStack(&layer, data, size));
    DLMSMgmt& settings = layer.getDLMSMgmt();
    settings.setShortNameAddressing(shortNames);
    settings.setLoadSoftwareVersion(false);
    settings.setLLC(false);
    layer.initCommandHandler();
    layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
    layer.setNegotiatedPduSize(0x200);
    const ByteArray name{0, 0, 1, 0, 0, 0xFF};
    const ByteArray longValue(0x500, 0x5A);
    switch (batch) {
    case Batch::Get: layer.addCommand(0, 0x41, 1, name, 8, 2, 0, nullptr, true, false); break;
    case Batch::Read:
        for (WORD shortName : {0x1230, 0x1238, 0x1240})
            layer.addShortNameCommand(shortName, 0, nullptr, true, false);
        break;
    case Batch::LongParameters:
        layer.addCommand(0, 0x41, 1, name, 64, 2, 0, createOctetStringData(DLMS_OctetString(longValue)), false, true);
        break;
    case Batch::LongWrite:
        layer.addShortNameCommand(0x1230, 0, createOctetStringData(DLMS_OctetString(longValue)), false, false);
        break;
    }
    layer.executeCommands();
    for (int i = 0; i < layer.getResultCount(); ++i)
        (void)layer.getResult(i);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // The first octet picks the batch, so one corpus drives them all.
    runBatch(data + 1, size - 1, static_cast<Batch>(data[0] & 3));
    return 0;
}
