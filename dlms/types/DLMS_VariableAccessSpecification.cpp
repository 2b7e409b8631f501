#include "dlms/types/DLMS_VariableAccessSpecification.h"

#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_variableAccess;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_parametrizedAccess;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_blockNumberAccess;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_dataBlockResult;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_dataBlockAccess;

WORD s_paVariableName = 0;
WORD s_paSelector = 1;
WORD s_paDetailedAccess = 2;
WORD s_bnaBlockNumber = 0;
WORD s_dbrLastBlock = 0;
WORD s_dbrBlockNumber = 1;
WORD s_dbrRawData = 2;
WORD s_dbaLastBlock = 0;
WORD s_dbaBlockNumber = 1;

const DLMS_ChoiceDescription* variableAccessDescription()
{
    return s_variableAccess.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(DLMS_VariableAccessTag::kVariableName,
                          new DLMS_TypeDescription(DLMS_ObjectName::create, "variable-name"));
        d->addAlternative(DLMS_VariableAccessTag::kParametrizedAccess,
                          new DLMS_TypeDescription(createParametrizedAccess, "parametrized-access"));
        d->addAlternative(DLMS_VariableAccessTag::kBlockNumberAccess,
                          new DLMS_TypeDescription(createBlockNumberAccess, "block-number-access"));
        d->addAlternative(DLMS_VariableAccessTag::kDataBlockResult,
                          new DLMS_TypeDescription(createDataBlockResult, "data-block-access"));
        d->addAlternative(DLMS_VariableAccessTag::kDataBlockAccess,
                          new DLMS_TypeDescription(createDataBlockAccess, "data-block-access"));
    });
}

WORD plainElement(DLMS_SequenceDescription* d, DLMS_ObjectFactory factory, const char* name)
{
    return d->addElement(false, 0, new DLMS_TypeDescription(factory, name));
}

const DLMS_SequenceDescription* parametrizedAccessDescription()
{
    return s_parametrizedAccess.get([](DLMS_SequenceDescription* d) {
        s_paVariableName = plainElement(d, DLMS_ObjectName::create, "variable-name");
        s_paSelector = plainElement(d, DLMS_Integer8::create, "selector");
        s_paDetailedAccess = plainElement(d, createEmptyData, "detailed-access");
    });
}

const DLMS_SequenceDescription* blockNumberAccessDescription()
{
    return s_blockNumberAccess.get([](DLMS_SequenceDescription* d) {
        s_bnaBlockNumber = plainElement(d, DLMS_Unsigned16::create, "block-number");
    });
}

const DLMS_SequenceDescription* dataBlockResultDescription()
{
    return s_dataBlockResult.get([](DLMS_SequenceDescription* d) {
        s_dbrLastBlock = plainElement(d, DLMS_Boolean::create, "last-block");
        s_dbrBlockNumber = plainElement(d, DLMS_Unsigned16::create, "block-number");
        s_dbrRawData = plainElement(d, DLMS_OctetString::create, "raw-data");
    });
}

const DLMS_SequenceDescription* dataBlockAccessDescription()
{
    return s_dataBlockAccess.get([](DLMS_SequenceDescription* d) {
        s_dbaLastBlock = plainElement(d, DLMS_Boolean::create, "last-block");
        s_dbaBlockNumber = plainElement(d, DLMS_Unsigned16::create, "block-number");
    });
}

// A program-built entry shows its components in the trace like a decoded one.
void markAllPresent(DLMS_Sequence* sequence)
{
    if (!sequence)
        return;
    for (int i = 0; i < sequence->getElementCount(); ++i)
        sequence->getElement(static_cast<WORD>(i))->setPresent(true);
}
} // namespace

DLMS_Object* createVariableAccessSpecification()
{
    return new DLMS_VariableAccessSpecification;
}

DLMS_Object* createParametrizedAccess()
{
    return new DLMS_VariableAccessSpecification_ParametrizedAccess;
}

DLMS_Object* createBlockNumberAccess()
{
    return new DLMS_Block_Number_Access;
}

DLMS_Object* createDataBlockResult()
{
    return new DLMS_Data_Block_Result;
}

DLMS_Object* createDataBlockAccess()
{
    return new DLMS_Data_Block_Access;
}

void releaseVariableAccessDescriptions()
{
    releaseDataDescriptions();
    s_parametrizedAccess.release();
    s_blockNumberAccess.release();
    s_dataBlockResult.release();
    s_dataBlockAccess.release();
    s_variableAccess.release();
}

// ---------------------------------------------------------------------------

DLMS_VariableAccessSpecification::DLMS_VariableAccessSpecification()
    : DLMS_ChoiceWrapper<DLMS_Object>(variableAccessDescription())
{
}

DLMS_VariableAccessSpecification::DLMS_VariableAccessSpecification(BYTE tag) : DLMS_VariableAccessSpecification()
{
    select(tag);
}

DLMS_ResultCode DLMS_VariableAccessSpecification::select(BYTE tag)
{
    return DLMS_ChoiceWrapper<DLMS_Object>::select(tag);
}

DLMS_ObjectName* DLMS_VariableAccessSpecification::asVariableName() const
{
    return kindAs<DLMS_ObjectName>();
}

DLMS_VariableAccessSpecification_ParametrizedAccess* DLMS_VariableAccessSpecification::asParametrizedAccess() const
{
    return kindAs<DLMS_VariableAccessSpecification_ParametrizedAccess>();
}

DLMS_Block_Number_Access* DLMS_VariableAccessSpecification::asBlockNumberAccess() const
{
    return kindAs<DLMS_Block_Number_Access>();
}

DLMS_Data_Block_Result* DLMS_VariableAccessSpecification::asDataBlockResult() const
{
    return kindAs<DLMS_Data_Block_Result>();
}

DLMS_Data_Block_Access* DLMS_VariableAccessSpecification::asDataBlockAccess() const
{
    return kindAs<DLMS_Data_Block_Access>();
}

bool DLMS_VariableAccessSpecification::setAccess(std::int16_t shortName, std::int8_t selector,
                                                 DLMS_Object* parameter)
{
    if (DLMS_ObjectName* variableName = asVariableName()) {
        variableName->setValue(shortName);
        return false;
    }
    DLMS_VariableAccessSpecification_ParametrizedAccess* access = asParametrizedAccess();
    if (!access || !parameter)
        return false;
    access->setVariableName(shortName);
    access->setSelector(selector);
    access->setDetailedAccess(parameter);
    return true;
}

CString DLMS_VariableAccessSpecification::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                       bool withPositions, int position)
{
    return dlmsTaggedChoiceTrace(*this, getChoice(), prefix, level, name, withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_VariableAccessSpecification_ParametrizedAccess::DLMS_VariableAccessSpecification_ParametrizedAccess()
    : DLMS_SequenceWrapper(parametrizedAccessDescription())
{
    markAllPresent(getSequence());
}

DLMS_ObjectName* DLMS_VariableAccessSpecification_ParametrizedAccess::getVariableName() const
{
    return component<DLMS_ObjectName>(s_paVariableName);
}

DLMS_Integer8* DLMS_VariableAccessSpecification_ParametrizedAccess::getSelector() const
{
    return component<DLMS_Integer8>(s_paSelector);
}

DLMS_Object* DLMS_VariableAccessSpecification_ParametrizedAccess::getDetailedAccess() const
{
    DLMS_SequenceElement* e = element(s_paDetailedAccess);
    return e ? e->getValue() : nullptr;
}

DLMS_SequenceElement* DLMS_VariableAccessSpecification_ParametrizedAccess::getDetailedAccessElement() const
{
    return element(s_paDetailedAccess);
}

void DLMS_VariableAccessSpecification_ParametrizedAccess::setVariableName(std::int16_t shortName)
{
    if (DLMS_ObjectName* name = getVariableName())
        name->setValue(shortName);
}

void DLMS_VariableAccessSpecification_ParametrizedAccess::setSelector(std::int8_t selector)
{
    if (DLMS_Integer8* value = getSelector())
        value->setValue(selector);
}

void DLMS_VariableAccessSpecification_ParametrizedAccess::setDetailedAccess(DLMS_Object* parameter)
{
    DLMS_SequenceElement* e = element(s_paDetailedAccess);
    if (!e) {
        delete parameter;
        return;
    }
    if (e->getValue() == parameter)
        return;
    delete e->takeValue();
    e->setValue(parameter);
    e->setPresent(true);
}

// ---------------------------------------------------------------------------

DLMS_Block_Number_Access::DLMS_Block_Number_Access() : DLMS_SequenceWrapper(blockNumberAccessDescription())
{
    markAllPresent(getSequence());
}

WORD DLMS_Block_Number_Access::getBlockNumber() const
{
    const DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_bnaBlockNumber);
    return number ? number->getValue() : 0;
}

void DLMS_Block_Number_Access::setBlockNumber(WORD blockNumber)
{
    if (DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_bnaBlockNumber))
        number->setValue(blockNumber);
}

// ---------------------------------------------------------------------------

DLMS_Data_Block_Result::DLMS_Data_Block_Result() : DLMS_SequenceWrapper(dataBlockResultDescription())
{
    markAllPresent(getSequence());
}

bool DLMS_Data_Block_Result::getLastBlock() const
{
    const DLMS_Boolean* last = component<DLMS_Boolean>(s_dbrLastBlock);
    return last && last->getValue();
}

WORD DLMS_Data_Block_Result::getBlockNumber() const
{
    const DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_dbrBlockNumber);
    return number ? number->getValue() : 0;
}

ByteArray* DLMS_Data_Block_Result::getRawData() const
{
    DLMS_OctetString* raw = getRawDataObject();
    return raw ? &raw->getBytes() : nullptr;
}

DLMS_OctetString* DLMS_Data_Block_Result::getRawDataObject() const
{
    return component<DLMS_OctetString>(s_dbrRawData);
}

void DLMS_Data_Block_Result::setLastBlock(bool lastBlock)
{
    if (DLMS_Boolean* last = component<DLMS_Boolean>(s_dbrLastBlock))
        last->setValue(lastBlock);
}

void DLMS_Data_Block_Result::setBlockNumber(WORD blockNumber)
{
    if (DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_dbrBlockNumber))
        number->setValue(blockNumber);
}

void DLMS_Data_Block_Result::setRawData(const ByteArray& rawData)
{
    if (DLMS_OctetString* raw = getRawDataObject())
        raw->setBytes(rawData);
}

// ---------------------------------------------------------------------------

DLMS_Data_Block_Access::DLMS_Data_Block_Access() : DLMS_SequenceWrapper(dataBlockAccessDescription())
{
    markAllPresent(getSequence());
}

bool DLMS_Data_Block_Access::getLastBlock() const
{
    const DLMS_Boolean* last = component<DLMS_Boolean>(s_dbaLastBlock);
    return last && last->getValue();
}

WORD DLMS_Data_Block_Access::getBlockNumber() const
{
    const DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_dbaBlockNumber);
    return number ? number->getValue() : 0;
}

void DLMS_Data_Block_Access::setLastBlock(bool lastBlock)
{
    if (DLMS_Boolean* last = component<DLMS_Boolean>(s_dbaLastBlock))
        last->setValue(lastBlock);
}

void DLMS_Data_Block_Access::setBlockNumber(WORD blockNumber)
{
    if (DLMS_Unsigned16* number = component<DLMS_Unsigned16>(s_dbaBlockNumber))
        number->setValue(blockNumber);
}

// ---------------------------------------------------------------------------

DWORD DLMS_ShortNameBlockAssembler::addBlock(const DLMS_Data_Block_Result& block)
{
    const WORD number = block.getBlockNumber();
    // A 16-bit block number does not wrap: a transfer that long is forged.
    if (m_complete || (m_blocks > 0 && (m_lastNumber == 0xFFFF || number != m_lastNumber + 1)))
        return kInvalidBlockNumber;
    if (const ByteArray* raw = block.getRawData())
        m_octets.insert(m_octets.end(), raw->begin(), raw->end());
    ++m_blocks;
    m_lastNumber = number;
    m_complete = block.getLastBlock();
    return 0;
}

ByteArray DLMS_ShortNameBlockAssembler::takeOctets()
{
    ByteArray octets;
    octets.swap(m_octets);
    reset();
    return octets;
}

void DLMS_ShortNameBlockAssembler::reset()
{
    m_octets.clear();
    m_blocks = 0;
    m_lastNumber = 0;
    m_complete = false;
}
