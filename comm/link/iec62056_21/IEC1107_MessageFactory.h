#pragma once
// Recognises received octets as one message, and makes the message to send
// for a queued command item. The caller owns what comes back.
#include "comm/link/iec62056_21/IEC1107_Message.h"

class IEC1107_CommandItem;

class IEC1107_MessageFactory {
public:
    // The first valid message in the order OpenRequest, ID_Message, Password,
    // R1, W1, DataMessage, DataMessagePm, DataMessageProfile,
    // SelectionMessage, Break, ACK, NAK; null when none (or for no octets).
    static IEC1107_Message* createMessage(const ByteArray& received, Tracer* tracer = nullptr);
    // Null for no item and for the kinds without a message (9, 12).
    static IEC1107_Message* createCommand(const IEC1107_CommandItem* item, Tracer* tracer = nullptr);
};
