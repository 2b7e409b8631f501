#pragma once
// One block of a set or action transfer: the last-block flag, the block
// number and the raw octets of this part of the encoded value.
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_Integers.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_PduWrapper.h"

class DLMS_DataBlock_SA : public DLMS_SequenceWrapper {
public:
    DLMS_DataBlock_SA();
    DLMS_CLASS_NAME(DLMS_DataBlock_SA)
    static DLMS_Object* create();
    static const DLMS_SequenceDescription* buildDescription();
    static void releaseDescription();

    // The components, owned by the block; null when missing.
    DLMS_Boolean* getLastBlock() const;
    DLMS_Unsigned32* getBlockNumber() const;
    DLMS_OctetString* getRawData() const;
    // True when the flag is missing.
    bool isLastBlock() const;
    DWORD getBlockNumberValue() const;

    // The raw data for the caller to fill in place, marked present.
    DLMS_OctetString* editRawData();

    void setLastBlock(bool last);
    void setBlockNumber(DWORD number);
    // A copy of the octets.
    void setRawData(const DLMS_OctetString& rawData);
    void setRawData(const ByteArray& rawData);
};

DLMS_Object* createDataBlockSA();
