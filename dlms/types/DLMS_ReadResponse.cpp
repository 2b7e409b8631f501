#include "dlms/types/DLMS_ReadResponse.h"

#include "dlms/types/DLMS_Data_CompactArray.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_element;
DLMS_DescriptionHolder<DLMS_SequenceOfDescription> s_readResponse;

const DLMS_ChoiceDescription* elementDescription()
{
    return s_element.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(DLMS_ReadResponseTag::kData, new DLMS_TypeDescription(createEmptyData, "data"));
        d->addAlternative(DLMS_ReadResponseTag::kDataAccessError,
                          new DLMS_TypeDescription(createDataAccessError, "data-access-error"));
        d->addAlternative(DLMS_ReadResponseTag::kDataBlockResult,
                          new DLMS_TypeDescription(createDataBlockResult, "data-block-result"));
        d->addAlternative(DLMS_ReadResponseTag::kBlockNumber,
                          new DLMS_TypeDescription(DLMS_Unsigned16::create, "block-number"));
    });
}

const DLMS_SequenceOfDescription* listDescription()
{
    return s_readResponse.get(
        [] {
            return new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createReadResponseElement),
                                                  "ReadResponseElement");
        },
        [](DLMS_SequenceOfDescription*) {});
}
} // namespace

DLMS_Object* createReadResponse()
{
    return new DLMS_ReadResponse;
}

DLMS_Object* createReadResponseElement()
{
    return new DLMS_ReadResponseElement;
}

void releaseReadResponseElementDescription()
{
    releaseDataDescriptions();
    s_element.release();
}

void releaseReadResponseDescriptions()
{
    releaseReadResponseElementDescription();
    s_readResponse.release();
}

// ---------------------------------------------------------------------------

DLMS_ReadResponseElement::DLMS_ReadResponseElement() : DLMS_ChoiceWrapper<DLMS_Object>(elementDescription()) {}

DLMS_ReadResponseElement::DLMS_ReadResponseElement(BYTE tag) : DLMS_ReadResponseElement()
{
    select(tag);
}

DLMS_ResultCode DLMS_ReadResponseElement::select(BYTE tag, DLMS_Object* value)
{
    DLMS_Choice* choice = getChoice();
    return choice ? choice->select(tag, value) : DLMS_RESULT_MISSING_DESCRIPTION;
}

DLMS_Object* DLMS_ReadResponseElement::takeValue()
{
    DLMS_Choice* choice = getChoice();
    return choice ? choice->takeValue() : nullptr;
}

DLMS_Data* DLMS_ReadResponseElement::asData() const
{
    return getTag() == DLMS_ReadResponseTag::kData ? kindAs<DLMS_Data>() : nullptr;
}

DLMS_DataAccessError* DLMS_ReadResponseElement::asAccessError() const
{
    return kindAs<DLMS_DataAccessError>();
}

DLMS_Data_Block_Result* DLMS_ReadResponseElement::asDataBlockResult() const
{
    return kindAs<DLMS_Data_Block_Result>();
}

DLMS_Unsigned16* DLMS_ReadResponseElement::asBlockNumber() const
{
    return kindAs<DLMS_Unsigned16>();
}

CString DLMS_ReadResponseElement::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                               bool withPositions, int position)
{
    return dlmsTaggedChoiceTrace(*this, getChoice(), prefix, level, name, withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_ReadResponse::DLMS_ReadResponse(DWORD sizeLimit)
    : DLMS_ShortNameResponse<DLMS_ReadResponseElement>(listDescription(), sizeLimit)
{
}

DLMS_ResultCode DLMS_ReadResponse::appendData(DLMS_Object* data)
{
    return appendAdopting(DLMS_ReadResponseTag::kData, data);
}

DLMS_ResultCode DLMS_ReadResponse::appendAccessError(DLMS_Object* error)
{
    return appendAdopting(DLMS_ReadResponseTag::kDataAccessError, error);
}

void DLMS_ReadResponse::takeElementsFrom(DLMS_ReadResponse& other)
{
    if (&other == this)
        return;
    while (other.getElementCount() > 0) {
        DLMS_ReadResponseElement* element = other.removeElement(0);
        if (!appendElement(element))
            delete element;
    }
    other.m_limit.setEncodedSize(other.getSize());
}

DLMS_ReadResponseElement* DLMS_ReadResponse::removeElement(int index)
{
    DLMS_Object* removed = m_list.removeElement(index);
    if (removed)
        m_limit.setEncodedSize(getSize());
    return static_cast<DLMS_ReadResponseElement*>(removed);
}

DLMS_Data* DLMS_ReadResponse::getData(int index) const
{
    const DLMS_ReadResponseElement* element = getElement(index);
    return element ? element->asData() : nullptr;
}

void DLMS_ReadResponse::setExampleValues()
{
    auto* array = new DLMS_Data(DLMS_DataTag::kArray);
    array->asArray()->addElement(createBcdData(15));
    array->asArray()->addElement(createUnsigned16Data(213));
    // A compact array without an element type could not be read back.
    auto* compact = new DLMS_Data(DLMS_DataTag::kCompactArray);
    if (DLMS_Data_CompactArray* contents = compact->asCompactArray())
        contents->getContentsDescription()->select(DLMS_DataTag::kUnsigned);
    array->asArray()->addElement(compact);
    if (appendData(array) == DLMS_RESULT_INVALID_CHOICE)
        delete array;
    auto* error = new DLMS_DataAccessError;
    error->setValue(DAE_SCOPE_OF_ACCESS_VIOLATED);
    if (appendAccessError(error) == DLMS_RESULT_INVALID_CHOICE)
        delete error;
}

CString DLMS_ReadResponse::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                        int position)
{
    return dlmsListWrapperTrace(*this, m_list, prefix, level, name, withPositions, position);
}
