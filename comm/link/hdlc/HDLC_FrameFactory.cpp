/*
 * Finds the control octet behind the optional flag, the two format octets and two address fields
 * of variable length, then picks the class by its bits; the chosen constructor parses the buffer
 * itself.
 */
#include "comm/link/hdlc/HDLC_FrameFactory.h"

#include "comm/link/hdlc/HDLC_Frame.h"

HDLC_Frame* HDLC_FrameFactory::createFrame(ByteArray* buffer, Tracer* tracer)
{
    if (!buffer || buffer->size() < 8)
        return nullptr;
    const ByteArray& octets = *buffer;
    const size_t size = octets.size();
    size_t i = (octets[0] == HDLC_Frame::kFlag ? 1 : 0) + 2;
    for (int field = 0; field < 2; ++field) {
        // An address field ends at the octet whose lowest bit is 1.
        while ((octets[i] & 0x01) == 0) {
            if (++i >= size - 1)
                return nullptr;
        }
        if (++i >= size)
            return nullptr;
    }

    // The poll bit is masked out, so 0x93 matches 0x83.
    const BYTE control = octets[i] & 0xEF;
    if ((control & 0x01) == 0)
        return new HDLC_I_Frame(buffer, tracer);
    if ((control & 0x0F) == 0x01)
        return new HDLC_RR_Frame(buffer, tracer);
    switch (control) {
    case 0x83: return new HDLC_SNRM_Frame(buffer, tracer);
    case 0x63: return new HDLC_UA_Frame(buffer, tracer);
    case 0x43: return new HDLC_DISC_Frame(buffer, tracer);
    case 0x87: return new HDLC_FRMR_Frame(buffer, tracer);
    case 0x0F: return new HDLC_DM_Frame(buffer, tracer);
    default: break;
    }
    if ((control & 0x0F) == 0x05)
        return new HDLC_RNR_Frame(buffer, tracer);
    // Has to follow the switch: SNRM, UA and DISC also end in 3.
    if ((control & 0x0F) == 0x03)
        return new HDLC_UI_Frame(buffer, tracer);
    return nullptr;
}
