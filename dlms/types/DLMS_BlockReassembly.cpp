#include "dlms/types/DLMS_BlockReassembly.h"

#include "dlms/types/DLMS_ActionResponse.h"
#include "dlms/types/DLMS_GetResponse.h"

DLMS_BlockStatus DLMS_BlockReassembly::addBlock(DWORD blockNumber, bool lastBlock, const ByteArray& rawData)
{
    if (m_complete)
        return DLMS_BlockStatus::AfterLastBlock;
    if (m_blockSeen && blockNumber != m_blockNumber + 1)
        return DLMS_BlockStatus::NumberInvalid;
    m_data.insert(m_data.end(), rawData.begin(), rawData.end());
    m_blockNumber = blockNumber;
    m_blockSeen = true;
    m_complete = lastBlock;
    return DLMS_BlockStatus::Accepted;
}

DLMS_BlockStatus DLMS_BlockReassembly::addBlock(const DLMS_GetResponseWithDataBlock& block)
{
    if (m_complete)
        return DLMS_BlockStatus::AfterLastBlock;
    if (block.getDataAccessResultObject())
        return DLMS_BlockStatus::Refused;
    const DLMS_OctetString* raw = block.getRawData();
    if (!raw)
        return DLMS_BlockStatus::NoRawData;
    return addBlock(block.getBlockNumber(), block.isLastBlock(), raw->getBytes());
}

DLMS_BlockStatus DLMS_BlockReassembly::addBlock(const DLMS_ActionResponseWithPBlock& block)
{
    const DLMS_OctetString* raw = block.getRawData();
    if (!raw)
        return m_complete ? DLMS_BlockStatus::AfterLastBlock : DLMS_BlockStatus::NoRawData;
    return addBlock(block.getBlockNumber(), block.isLastBlock(), raw->getBytes());
}

DLMS_ResultCode DLMS_BlockReassembly::decode(DLMS_Data& value, std::size_t* consumed) const
{
    AXDR_Message message(m_data);
    AXDR_MessageReader reader(message);
    const DLMS_ResultCode result = value.load(reader);
    if (consumed)
        *consumed = reader.getPosition();
    if (result == DLMS_RESULT_NO_ERROR && !m_complete)
        return DLMS_RESULT_WRONG_ENCODING;
    return result;
}

void DLMS_BlockReassembly::reset()
{
    m_data.clear();
    m_blockNumber = 0;
    m_blockSeen = false;
    m_complete = false;
}
