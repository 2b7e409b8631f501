#include "dlms/types/DLMS_DataBlock_SA.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_description;
WORD s_lastBlockIndex;
WORD s_blockNumberIndex;
WORD s_rawDataIndex;
} // namespace

const DLMS_SequenceDescription* DLMS_DataBlock_SA::buildDescription()
{
    return s_description.get([](DLMS_SequenceDescription* d) {
        s_lastBlockIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Boolean::create, "Last-block"));
        s_blockNumberIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_Unsigned32::create, "Block-number"));
        s_rawDataIndex = d->addElement(false, 0, new DLMS_TypeDescription(DLMS_OctetString::create, "Raw-data"));
    });
}

void DLMS_DataBlock_SA::releaseDescription()
{
    s_description.release();
}

DLMS_DataBlock_SA::DLMS_DataBlock_SA() : DLMS_SequenceWrapper(buildDescription()) {}

DLMS_Object* DLMS_DataBlock_SA::create()
{
    return new DLMS_DataBlock_SA;
}

DLMS_Object* createDataBlockSA()
{
    return new DLMS_DataBlock_SA;
}

DLMS_Boolean* DLMS_DataBlock_SA::getLastBlock() const
{
    return component<DLMS_Boolean>(s_lastBlockIndex);
}

DLMS_Unsigned32* DLMS_DataBlock_SA::getBlockNumber() const
{
    return component<DLMS_Unsigned32>(s_blockNumberIndex);
}

DLMS_OctetString* DLMS_DataBlock_SA::getRawData() const
{
    return component<DLMS_OctetString>(s_rawDataIndex);
}

bool DLMS_DataBlock_SA::isLastBlock() const
{
    const DLMS_Boolean* last = getLastBlock();
    return last ? last->getValue() : true;
}

DWORD DLMS_DataBlock_SA::getBlockNumberValue() const
{
    const DLMS_Unsigned32* number = getBlockNumber();
    return number ? number->getValue() : 0;
}

void DLMS_DataBlock_SA::setLastBlock(bool last)
{
    if (DLMS_Boolean* value = touch<DLMS_Boolean>(s_lastBlockIndex))
        value->setValue(last);
}

void DLMS_DataBlock_SA::setBlockNumber(DWORD number)
{
    if (DLMS_Unsigned32* value = touch<DLMS_Unsigned32>(s_blockNumberIndex))
        value->setValue(number);
}

void DLMS_DataBlock_SA::setRawData(const DLMS_OctetString& rawData)
{
    setRawData(rawData.getBytes());
}

void DLMS_DataBlock_SA::setRawData(const ByteArray& rawData)
{
    if (DLMS_OctetString* value = touch<DLMS_OctetString>(s_rawDataIndex))
        value->setBytes(rawData);
}

DLMS_OctetString* DLMS_DataBlock_SA::editRawData()
{
    return touch<DLMS_OctetString>(s_rawDataIndex);
}
