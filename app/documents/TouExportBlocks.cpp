#include "app/documents/TouExportBlocks.h"

#include <memory>

#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/client/LLC_ProtocolData.h"
#include "dlms/types/AXDR_Message.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS_PDU.h"
#include "dlms/types/DLMS_WriteRequest.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace {
constexpr BYTE kLsap = 0xE6;
constexpr BYTE kQuality = 0x00;
constexpr BYTE kWriteRequestTag = 6;
} // namespace

CString TouExportBlocks::commentLine(const MorivaObject& object, const MorivaMember& member)
{
    return "* " + object.getName() + "." + member.getName();
}

bool TouExportBlocks::isActiveCalendarLine(const CString& line)
{
    return line.Find("_active") >= 0;
}

ByteArray TouExportBlocks::writeRequestOctets(const MorivaMember& member)
{
    DLMS_PDU pdu(kWriteRequestTag);
    DLMS_WriteRequest* request = pdu.asWriteRequest();
    if (request == nullptr || !request->appendVariableAccess(static_cast<std::int16_t>(member.getShortName())))
        return {};
    std::unique_ptr<DLMS_Data> data(member.toDlmsData());
    if (data == nullptr || !request->addData(data.get()))
        return {};
    data.release(); // the request took it
    AXDR_Message message;
    LLC_ProtocolData(kLsap, kLsap, kQuality).appendAXDRMessage(message);
    pdu.appendAXDRMessage(message);
    return message.getBuffer();
}

bool TouExportBlocks::passHasWork(DeviceDescription& physical, int pass)
{
    physical.clearFlagged();
    for (int i = 0; i < physical.getObjectCount(); ++i) {
        MorivaObject* object = physical.getObject(i);
        if (object != nullptr && object->flagMembersOfPhase(static_cast<BYTE>(pass), false))
            return true;
    }
    return false;
}

void TouExportBlocks::collect(DeviceDescription& physical)
{
    m_blocks.clear();
    m_failed.clear();
    for (int pass = kFirstPass; pass <= kLastPass; ++pass) {
        if (!passHasWork(physical, pass))
            continue;
        for (int i = 0; i < physical.getObjectCount(); ++i) {
            const MorivaObject* object = physical.getObject(i);
            if (object == nullptr)
                continue;
            for (int j = 0; j < object->getMemberCount(); ++j) {
                MorivaMember* member = object->getMember(j);
                if (member == nullptr || !member->isTouched() || member->getPhase() != pass)
                    continue;
                CString line = commentLine(*object, *member);
                if (isActiveCalendarLine(line))
                    continue;
                ByteArray octets = writeRequestOctets(*member);
                if (octets.empty())
                    m_failed.push_back(line);
                else
                    m_blocks.push_back({line, std::move(octets)});
            }
        }
    }
}
