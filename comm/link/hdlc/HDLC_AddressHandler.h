#pragma once
// The HDLC address field: 7 address bits per octet in bits 7-1, most
// significant group first; bit 0 marks the last octet.
#include "base/Conversion.h"
#include "comm/link/hdlc/HDLC_DataReader.h"
#include "platform/Types.h"

class HDLC_AddressHandler {
public:
    // Leaves the reader after the field. A field cut off by the end of the
    // data yields what was read so far (the frame's header check then fails).
    static DWORD readAddress(HDLC_DataReader& reader);
    // Appends 1, 2 or 4 octets, as many as the value needs.
    static void writeAddress(DWORD value, ByteArray& array);
};
