// Meter answers of any shape to the command batches: a logical-name GET
// whose answer may come in blocks, and a short-name read of three names.
#include <cstddef>
#include <cstdint>

#include "dlms/client/DLMSMgmt.h"
#include "dlms/client/fuzz/FuzzStack.h"

namespace {

void runBatch(const uint8_t* data, size_t size, bool shortNames)
{
    DLMS_Interface layer(false, false, nullptr);
    layer.adoptComInterfaceHandler(new fuzzing::FuzzStack(&layer, data, size));
    DLMSMgmt& settings = layer.getDLMSMgmt();
    settings.setShortNameAddressing(shortNames);
    settings.setLoadSoftwareVersion(false);
    settings.setLLC(false);
    layer.initCommandHandler();
    layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
    layer.setNegotiatedPduSize(0x200);
    if (shortNames) {
        for (WORD name : {0x1230, 0x1238, 0x1240})
            layer.addShortNameCommand(name, 0, nullptr, true, false);
    } else {
        layer.addCommand(0, 0x41, 1, ByteArray{0, 0, 1, 0, 0, 0xFF}, 8, 2, 0, nullptr, true, false);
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
    // The first octet picks the batch, so one corpus drives both.
    runBatch(data + 1, size - 1, (data[0] & 1) != 0);
    return 0;
}
