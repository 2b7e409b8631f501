#include "dlms/types/DLMS_WriteResponse.h"

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_element;
DLMS_DescriptionHolder<DLMS_SequenceOfDescription> s_writeResponse;

const DLMS_ChoiceDescription* elementDescription()
{
    return s_element.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(DLMS_WriteResponseTag::kSuccess, new DLMS_TypeDescription(DLMS_Null::create, "success"));
        d->addAlternative(DLMS_WriteResponseTag::kDataAccessError,
                          new DLMS_TypeDescription(createDataAccessError, "data-access-error"));
        d->addAlternative(DLMS_WriteResponseTag::kBlockNumber,
                          new DLMS_TypeDescription(DLMS_Unsigned16::create, "block-number"));
    });
}

const DLMS_SequenceOfDescription* listDescription()
{
    return s_writeResponse.get(
        [] {
            return new DLMS_SequenceOfDescription(
                new DLMS_TypeDescription(createWriteResponseElement, "WriteResponseElement"));
        },
        [](DLMS_SequenceOfDescription*) {});
}
} // namespace

DLMS_Object* createWriteResponse()
{
    return new DLMS_WriteResponse;
}

DLMS_Object* createWriteResponseElement()
{
    return new DLMS_WriteResponseElement;
}

void releaseWriteResponseElementDescription()
{
    s_element.release();
}

void releaseWriteResponseDescriptions()
{
    releaseWriteResponseElementDescription();
    s_writeResponse.release();
}

// ---------------------------------------------------------------------------

DLMS_WriteResponseElement::DLMS_WriteResponseElement() : DLMS_ChoiceWrapper<DLMS_Object>(elementDescription()) {}

DLMS_WriteResponseElement::DLMS_WriteResponseElement(BYTE tag) : DLMS_WriteResponseElement()
{
    select(tag);
}

DLMS_ResultCode DLMS_WriteResponseElement::select(BYTE tag, DLMS_Object* value)
{
    DLMS_Choice* choice = getChoice();
    return choice ? choice->select(tag, value) : DLMS_RESULT_MISSING_DESCRIPTION;
}

DLMS_Object* DLMS_WriteResponseElement::takeValue()
{
    DLMS_Choice* choice = getChoice();
    return choice ? choice->takeValue() : nullptr;
}

DLMS_Null* DLMS_WriteResponseElement::asSuccess() const
{
    return getTag() == DLMS_WriteResponseTag::kSuccess ? kindAs<DLMS_Null>() : nullptr;
}

DLMS_DataAccessError* DLMS_WriteResponseElement::asAccessError() const
{
    return kindAs<DLMS_DataAccessError>();
}

DLMS_Unsigned16* DLMS_WriteResponseElement::asBlockNumber() const
{
    return kindAs<DLMS_Unsigned16>();
}

CString DLMS_WriteResponseElement::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                bool withPositions, int position)
{
    if (asSuccess())
        getChoice()->setTraceAlternative(false);
    return DLMS_ChoiceWrapper<DLMS_Object>::getTraceText(prefix, level, name, withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_WriteResponse::DLMS_WriteResponse(DWORD sizeLimit)
    : DLMS_ShortNameResponse<DLMS_WriteResponseElement>(listDescription(), sizeLimit)
{
}

DLMS_ResultCode DLMS_WriteResponse::appendSuccess(DLMS_Object* success)
{
    return appendAdopting(DLMS_WriteResponseTag::kSuccess, success);
}

DLMS_ResultCode DLMS_WriteResponse::appendAccessError(DLMS_Object* error)
{
    return appendAdopting(DLMS_WriteResponseTag::kDataAccessError, error);
}

DLMS_Null* DLMS_WriteResponse::getSuccess(int index) const
{
    const DLMS_WriteResponseElement* element = getElement(index);
    return element ? element->asSuccess() : nullptr;
}

void DLMS_WriteResponse::setExampleValues()
{
    auto* success = new DLMS_Null;
    if (appendSuccess(success) == DLMS_RESULT_INVALID_CHOICE)
        delete success;
    for (DLMS_DataAccessError_Types code : {DAE_SCOPE_OF_ACCESS_VIOLATED, DAE_OBJECT_CLASS_INCONSISTENT}) {
        auto* error = new DLMS_DataAccessError;
        error->setValue(code);
        if (appendAccessError(error) == DLMS_RESULT_INVALID_CHOICE)
            delete error;
    }
}

CString DLMS_WriteResponse::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                         int position)
{
    return dlmsListWrapperTrace(*this, m_list, prefix, level, name, withPositions, position);
}
