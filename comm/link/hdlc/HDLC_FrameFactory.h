#pragma once
// Looks at the control octet of the frame at the front of a receive buffer
// and creates the parsed frame of that class (valid or not), or null.
#include "base/Conversion.h"

class HDLC_Frame;
class Tracer;

class HDLC_FrameFactory {
public:
    // The caller owns the frame. Null for a buffer too short to hold a
    // control octet and for frames of a class not handled here (REJ, SABM, ...).
    static HDLC_Frame* createFrame(ByteArray* buffer, Tracer* tracer);
};
