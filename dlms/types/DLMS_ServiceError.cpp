#include "dlms/types/DLMS_ServiceError.h"

#include "dlms/types/DLMS_Enumerated.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_serviceError;
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_confirmedServiceError;

struct Named {
    BYTE tag;
    const char* name;
};

const Named kServiceErrors[] = {
    {0, "application-reference"}, {1, "hardware-resource"}, {2, "vde-state-error"}, {3, "service"},
    {4, "definition"},            {5, "access"},            {6, "initiate"},        {7, "load-data-set"},
    {9, "task"},                  {10, "other"},
};

const Named kServices[] = {
    {1, "initiateError"},   {2, "getStatus"},        {3, "getNameList"},     {4, "getVariableAttribute"},
    {5, "read"},            {6, "write"},            {7, "getDataSetAttribute"}, {8, "getTIAttribute"},
    {9, "changeScope"},     {10, "start"},           {11, "stop"},           {12, "resume"},
    {13, "makeUsable"},     {14, "initiateLoad"},    {15, "loadSegment"},    {16, "terminateLoad"},
    {17, "initiateUpLoad"}, {18, "upLoadSegment"},   {19, "terminateUpLoad"},
};

const DLMS_ChoiceDescription* serviceErrorDescription()
{
    return s_serviceError.get([](DLMS_ChoiceDescription* d) {
        for (const Named& alternative : kServiceErrors)
            d->addAlternative(alternative.tag, new DLMS_TypeDescription(DLMS_Enumerated::create, alternative.name));
    });
}

const DLMS_ChoiceDescription* confirmedServiceErrorDescription()
{
    return s_confirmedServiceError.get([](DLMS_ChoiceDescription* d) {
        for (const Named& alternative : kServices)
            d->addAlternative(alternative.tag, new DLMS_TypeDescription(createServiceError, alternative.name));
    });
}

// The structured-class trace: own line, then the choice one level deeper.
CString structuredTrace(DLMS_Object& object, DLMS_Choice& choice, const CString& prefix, BYTE level,
                        const CString& name, bool withPositions, int position)
{
    const CString positions = object.assignPositions(withPositions, position, -1);
    const CString line = object.DLMS_Object::getTraceText(positions, level, name, false, position);
    return prefix + choice.getTraceText(line, static_cast<BYTE>(level + 1), CString(), withPositions, position);
}
} // namespace

DLMS_Object* createConfirmedServiceError()
{
    return new DLMS_ConfirmedServiceError;
}

DLMS_Object* createServiceError()
{
    return new DLMS_ServiceError;
}

void releaseServiceErrorDescriptions()
{
    s_serviceError.release();
    s_confirmedServiceError.release();
}

DLMS_ServiceError::DLMS_ServiceError() : m_choice(serviceErrorDescription()) {}

DLMS_ServiceError::DLMS_ServiceError(BYTE tag) : DLMS_ServiceError()
{
    m_choice.select(tag);
}

DLMS_ResultCode DLMS_ServiceError::select(BYTE tag)
{
    return m_choice.select(tag);
}

DLMS_Enumerated* DLMS_ServiceError::getValue() const
{
    return dynamic_cast<DLMS_Enumerated*>(m_choice.getValue());
}

CString DLMS_ServiceError::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                        int position)
{
    return structuredTrace(*this, m_choice, prefix, level, name, withPositions, position);
}

DLMS_ConfirmedServiceError::DLMS_ConfirmedServiceError() : m_choice(confirmedServiceErrorDescription()) {}

DLMS_ConfirmedServiceError::DLMS_ConfirmedServiceError(BYTE tag) : DLMS_ConfirmedServiceError()
{
    m_choice.select(tag);
}

DLMS_ResultCode DLMS_ConfirmedServiceError::select(BYTE tag)
{
    return m_choice.select(tag);
}

DLMS_ServiceError* DLMS_ConfirmedServiceError::getServiceError() const
{
    return dynamic_cast<DLMS_ServiceError*>(m_choice.getValue());
}

void DLMS_ConfirmedServiceError::setExampleValues()
{
    m_choice.select(1);
    if (DLMS_ServiceError* error = getServiceError()) {
        error->select(0);
        if (DLMS_Enumerated* value = error->getValue())
            value->setValue(213);
    }
}

CString DLMS_ConfirmedServiceError::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                 bool withPositions, int position)
{
    return structuredTrace(*this, m_choice, prefix, level, name, withPositions, position);
}
