#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/link/hdlc/HDLC_Frame.h"
#include "comm/link/hdlc/HDLC_FrameFactory.h"

// Feeds line octets to the frame factory the way the engine does: frames are
// taken from the front until none is left or one is not valid.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ByteArray buffer(data, data + size);
    while (!buffer.empty()) {
        const size_t before = buffer.size();
        std::unique_ptr<HDLC_Frame> frame(HDLC_FrameFactory::createFrame(&buffer, nullptr));
        if (!frame || !frame->isValid())
            break;
        // A valid frame always takes its octets from the buffer.
        if (buffer.size() >= before)
            __builtin_trap();
        std::unique_ptr<ByteArray> copy(frame->copyInfoField());
        std::unique_ptr<ByteArray> octets(frame->encode());
        std::unique_ptr<HDLC_Frame> again(HDLC_FrameFactory::createFrame(octets.get(), nullptr));
        if (!again)
            __builtin_trap();
    }
    return 0;
}
