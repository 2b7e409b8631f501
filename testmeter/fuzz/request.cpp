// A session of arbitrary client octets with a test meter: the first octet
// chooses the meter (names, what it grants, how it answers a list), then
// APDUs follow, each after its length octet. Whatever arrives, the meter
// answers without a fault and keeps its answers within what a reply can be.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "testmeter/TestMeter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    using namespace testmeter;
    const BYTE choice = data[0];
    TestMeterConfig config;
    config.referencing = (choice & 0x01) != 0 ? Referencing::ShortNames : Referencing::LogicalNames;
    config.multipleReferences = (choice & 0x02) == 0;
    config.blockTransfer = (choice & 0x04) == 0;
    config.selectiveAccess = (choice & 0x08) == 0;
    config.faultyList = static_cast<FaultyList>((choice >> 4) % 7);
    config.maxPduSize = (choice & 0x80) != 0 ? 64 : 1024;
    config.profileRows = 40;
    TestMeter meter(config);
    // Associated already, or by what comes.
    Association association = (choice & 0x40) != 0 ? meter.associationOf(17) : Association();
    association.client = 17;
    for (std::size_t at = 1; at < size;) {
        const std::size_t length = std::min<std::size_t>(data[at], size - at - 1);
        const ByteArray apdu(data + at + 1, data + at + 1 + length);
        at += 1 + length;
        const Reply reply = meter.answer(association, apdu);
        if (reply.kind != Reply::Kind::Send && !reply.apdu.empty())
            std::abort();
        // A block never goes beyond what was negotiated.
        if (reply.apdu.size() > 2 && (reply.apdu[0] == 0xC4 && reply.apdu[1] == 0x02) &&
            reply.apdu.size() > std::max<std::size_t>(association.sendLimit, 28))
            std::abort();
    }
    (void)meter.counts();
    return 0;
}
