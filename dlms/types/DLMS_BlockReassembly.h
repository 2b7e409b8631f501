#pragma once
// Joins the raw octets of the blocks of a get or action transfer into the
// encoding of one value. The first block's number is taken as it comes;
// every following one must be its predecessor's number plus one.
#include <cstddef>

#include "base/Conversion.h"
#include "dlms/types/DLMS_Data.h"

class DLMS_GetResponseWithDataBlock;
class DLMS_ActionResponseWithPBlock;

enum class DLMS_BlockStatus {
    Accepted,       // the octets were appended
    Refused,        // the block carries a data-access result instead of octets
    NumberInvalid,  // not the number that was due
    AfterLastBlock, // the last block was received already
    NoRawData,      // neither octets nor a refusal (a block that did not decode)
};

class DLMS_BlockReassembly {
public:
    DLMS_BlockStatus addBlock(DWORD blockNumber, bool lastBlock, const ByteArray& rawData);
    // Takes number, flag and octets from the decoded block.
    DLMS_BlockStatus addBlock(const DLMS_GetResponseWithDataBlock& block);
    DLMS_BlockStatus addBlock(const DLMS_ActionResponseWithPBlock& block);

    bool hasBlocks() const { return m_blockSeen; }
    bool isComplete() const { return m_complete; }
    // The number of the block last accepted (0 before the first); the next
    // block request asks for this plus one.
    DWORD getBlockNumber() const { return m_blockNumber; }
    const ByteArray& getData() const { return m_data; }

    // Decodes the joined octets as one Data: 0, or the decoder's code (19
    // for octets that end inside the value, also while blocks are missing).
    // consumed, when given, receives the octets the value took; a meter may
    // send octets after it.
    DLMS_ResultCode decode(DLMS_Data& value, std::size_t* consumed = nullptr) const;

    void reset();

private:
    ByteArray m_data;
    DWORD m_blockNumber = 0;
    bool m_blockSeen = false;
    bool m_complete = false;
};
