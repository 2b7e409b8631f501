/*
 * Holds one queued command as plain values plus the data it owns, and copies such data by encoding
 * it to A-XDR and decoding the octets again.
 */
#include "dlms/client/DLMS_Command.h"

#include "dlms/types/AXDR_Message.h"
#include "dlms/types/AXDR_MessageReader.h"
#include "dlms/types/DLMS_Data.h"

DLMS_Command::DLMS_Command(WORD shortName, BYTE invokeId, int priority, const ByteArray& logicalName, WORD classId,
                           BYTE attributeId, BYTE selector, DLMS_Object* data, bool isRead, bool isService)
    : m_data(data), m_shortName(shortName), m_selector(selector), m_isRead(isRead), m_classId(classId),
      m_attributeId(attributeId), m_invokeId(invokeId), m_priority(priority), m_logicalName(logicalName),
      m_isService(isService)
{
}

// The data given to the constructor dies here, so a pointer got from getData lives no longer than
// the command.
DLMS_Command::~DLMS_Command() { delete m_data; }

DLMS_Command* DLMS_Command::shortNameCommand(WORD shortName, BYTE selector, DLMS_Object* data, bool isRead,
                                             bool isService)
{
    return new DLMS_Command(shortName, 0x40, 1, ByteArray(), 0, 0, selector, data, isRead, isService);
}

DLMS_Data* DLMS_Command::getDataValue() const { return dynamic_cast<DLMS_Data*>(m_data); }

DLMS_Data* DLMS_Command::copyData() const { return copyDlmsData(getDataValue()); }

DLMS_Data* copyDlmsData(const DLMS_Data* data)
{
    if (!data)
        return nullptr;
    // Going through the octets gives a copy that shares nothing with the source, whatever type the
    // value has.
    AXDR_Message message;
    data->appendAXDRMessage(message);
    auto* copy = new DLMS_Data;
    AXDR_MessageReader reader(message);
    copy->load(reader);
    return copy;
}
