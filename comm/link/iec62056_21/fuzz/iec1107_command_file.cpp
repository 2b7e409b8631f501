#include <cstddef>
#include <cstdint>
#include <memory>

#include "comm/link/iec62056_21/IEC1107_CommandHandler.h"
#include "comm/link/iec62056_21/IEC1107_Message.h"

// A command file as a user may hand it over: every queued item is cut into
// the messages that would go out.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    IEC1107_CommandHandler handler;
    handler.loadCommandText(CString(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    // A bound on the messages, as a long W4 block legitimately makes many.
    for (int sent = 0; sent < 2000; ++sent) {
        std::unique_ptr<IEC1107_Message> message(handler.nextCommand());
        if (!message)
            break;
        (void)message->encode();
    }
    return 0;
}
