#include "comm/link/iec62056_21/IEC1107_MessageFactory.h"

#include <memory>

#include "comm/link/iec62056_21/IEC1107_ACK.h"
#include "comm/link/iec62056_21/IEC1107_Break.h"
#include "comm/link/iec62056_21/IEC1107_CommandItem.h"
#include "comm/link/iec62056_21/IEC1107_DataMessage.h"
#include "comm/link/iec62056_21/IEC1107_E2_Command.h"
#include "comm/link/iec62056_21/IEC1107_ID_Message.h"
#include "comm/link/iec62056_21/IEC1107_NAK.h"
#include "comm/link/iec62056_21/IEC1107_OpenRequest.h"
#include "comm/link/iec62056_21/IEC1107_Password.h"
#include "comm/link/iec62056_21/IEC1107_R1_Command.h"
#include "comm/link/iec62056_21/IEC1107_R2_Command.h"
#include "comm/link/iec62056_21/IEC1107_R5_Command.h"
#include "comm/link/iec62056_21/IEC1107_R6_Command.h"
#include "comm/link/iec62056_21/IEC1107_SelectionMessage.h"
#include "comm/link/iec62056_21/IEC1107_W1_Command.h"
#include "comm/link/iec62056_21/IEC1107_W2_Command.h"
#include "comm/link/iec62056_21/IEC1107_W4_Command.h"
#include "comm/link/iec62056_21/IEC1107_W5_Command.h"

namespace {

template <class M>
IEC1107_Message* tryParse(const ByteArray& received, Tracer* tracer)
{
    std::unique_ptr<IEC1107_Message> message(new M(&received, tracer));
    return message->isValid() ? message.release() : nullptr;
}

} // namespace

IEC1107_Message* IEC1107_MessageFactory::createMessage(const ByteArray& received, Tracer* tracer)
{
    if (received.empty())
        return nullptr;
    using Parser = IEC1107_Message* (*)(const ByteArray&, Tracer*);
    // The order decides between shapes that several parsers accept.
    static const Parser parsers[] = {
        &tryParse<IEC1107_OpenRequest>,   &tryParse<IEC1107_ID_Message>,       &tryParse<IEC1107_Password>,
        &tryParse<IEC1107_R1_Command>,    &tryParse<IEC1107_W1_Command>,       &tryParse<IEC1107_DataMessage>,
        &tryParse<IEC1107_DataMessagePm>, &tryParse<IEC1107_DataMessageProfile>, &tryParse<IEC1107_SelectionMessage>,
        &tryParse<IEC1107_Break>,         &tryParse<IEC1107_ACK>,              &tryParse<IEC1107_NAK>,
    };
    for (Parser parse : parsers) {
        if (IEC1107_Message* message = parse(received, tracer))
            return message;
    }
    return nullptr;
}

IEC1107_Message* IEC1107_MessageFactory::createCommand(const IEC1107_CommandItem* item, Tracer* tracer)
{
    if (!item)
        return nullptr;
    const ByteArray& address = item->getAddress();
    const ByteArray& data = item->getData();
    switch (item->getKind()) {
    case IEC1107_CommandItem::R1:
        return new IEC1107_R1_Command(
            address, static_cast<unsigned long>(stringToUInt64(iec1107Octets::toText(data))), tracer);
    case IEC1107_CommandItem::W1:
        return new IEC1107_W1_Command(address, data, tracer);
    case IEC1107_CommandItem::R2:
        return new IEC1107_R2_Command(address, data, tracer);
    case IEC1107_CommandItem::W2:
        return new IEC1107_W2_Command(address, data, tracer);
    case IEC1107_CommandItem::R5:
        return new IEC1107_R5_Command(address, data, tracer);
    case IEC1107_CommandItem::W5:
        return new IEC1107_W5_Command(address, data, tracer);
    case IEC1107_CommandItem::R6:
        return new IEC1107_R6_Command(address, data, tracer);
    case IEC1107_CommandItem::DATA_READOUT:
        return new IEC1107_DataMessage(data);
    case IEC1107_CommandItem::BREAK:
        return new IEC1107_Break();
    case IEC1107_CommandItem::E2:
        return new IEC1107_E2_Command(address, data, tracer);
    case IEC1107_CommandItem::W4:
        return new IEC1107_W4_Command(address, data, !item->hasMoreBlocks(), tracer);
    default:
        return nullptr;
    }
}
