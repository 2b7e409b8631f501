#include "dlms/types/DLMS_GetVariableAttributeRequest.h"

#include "dlms/types/DLMS_BooleanDefaultDescription.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_response;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_namedVariable;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_namedVariableList;

WORD s_nvScopeOfAccess = 0;
WORD s_nvScopeMayChange = 1;
WORD s_nvLifeTimeIsVde = 2;
WORD s_nvTypeDescription = 3;
WORD s_nvReadWriteFlag = 4;
WORD s_nvAvailable = 5;
WORD s_nlScopeOfAccess = 0;
WORD s_nlScopeMayChange = 1;
WORD s_nlLifeTimeIsVde = 2;
WORD s_nlNamedVariables = 3;

// Tagged in the description for the trace label; the tag is not encoded.
WORD taggedElement(DLMS_SequenceDescription* d, BYTE tag, DLMS_TypeDescription* type)
{
    return d->addElement(true, tag, type);
}

WORD booleanElement(DLMS_SequenceDescription* d, BYTE tag, bool defaultValue, const char* name)
{
    return taggedElement(d, tag, new DLMS_BooleanDefaultDescription(defaultValue, name));
}

const DLMS_SequenceDescription* namedVariableDescription()
{
    return s_namedVariable.get([](DLMS_SequenceDescription* d) {
        buildTypeDescriptionDescription();
        s_nvScopeOfAccess = booleanElement(d, 0, true, "scope-of-access");
        s_nvScopeMayChange = booleanElement(d, 1, false, "scope-may-change");
        s_nvLifeTimeIsVde = booleanElement(d, 2, true, "life-time-is-Vde");
        s_nvTypeDescription =
            taggedElement(d, 3, new DLMS_TypeDescription(createTypeDescription, "type-description"));
        s_nvReadWriteFlag = booleanElement(d, 4, true, "read-write-Flag");
        s_nvAvailable = booleanElement(d, 5, true, "available");
    });
}

const DLMS_SequenceDescription* namedVariableListDescription()
{
    return s_namedVariableList.get([](DLMS_SequenceDescription* d) {
        s_nlScopeOfAccess = booleanElement(d, 0, true, "scope-of-access");
        s_nlScopeMayChange = booleanElement(d, 1, false, "scope-may-change");
        s_nlLifeTimeIsVde = booleanElement(d, 2, true, "life-time-is-Vde");
        s_nlNamedVariables = taggedElement(
            d, 6,
            new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_ObjectName::create), "list-of-named-variables"));
    });
}

const DLMS_ChoiceDescription* responseDescription()
{
    return s_response.get([](DLMS_ChoiceDescription* d) {
        d->addAlternative(0, new DLMS_TypeDescription(createNamedVariable, "named-variable"));
        d->addAlternative(1, new DLMS_TypeDescription(createNamedVariableList, "name-variable-list"));
    });
}
} // namespace

DLMS_Object* createGetVariableAttributeRequest()
{
    return new DLMS_GetVariableAttributeRequest;
}

DLMS_Object* createGetVariableAttributeResponse()
{
    return new DLMS_GetVariableAttributeResponse;
}

DLMS_Object* createNamedVariable()
{
    return new DLMS_GetVariableAttributeResponse_NamedVariable;
}

DLMS_Object* createNamedVariableList()
{
    return new DLMS_GetVariableAttributeResponse_NamedVariableList;
}

void releaseGetVariableAttributeResponseDescriptions()
{
    releaseTypeDescriptionDescription();
    s_namedVariable.release();
    s_namedVariableList.release();
    s_response.release();
}

// ---------------------------------------------------------------------------

DLMS_GetVariableAttributeRequest::DLMS_GetVariableAttributeRequest() : m_name(new DLMS_ObjectName) {}

void DLMS_GetVariableAttributeRequest::setExampleValues()
{
    m_name->setValue(13);
}

CString DLMS_GetVariableAttributeRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                       bool withPositions, int position)
{
    return dlmsWrapperTrace(*this, *m_name, prefix, level, name, CString(), withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_GetVariableAttributeResponse_NamedVariable::DLMS_GetVariableAttributeResponse_NamedVariable()
    : DLMS_SequenceWrapper(namedVariableDescription())
{
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariable::getScopeOfAccess() const
{
    return component<DLMS_BooleanDefault>(s_nvScopeOfAccess);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariable::getScopeMayChange() const
{
    return component<DLMS_BooleanDefault>(s_nvScopeMayChange);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariable::getLifeTimeIsVde() const
{
    return component<DLMS_BooleanDefault>(s_nvLifeTimeIsVde);
}

DLMS__TypeDescription* DLMS_GetVariableAttributeResponse_NamedVariable::getTypeDescription() const
{
    return component<DLMS__TypeDescription>(s_nvTypeDescription);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariable::getReadWriteFlag() const
{
    return component<DLMS_BooleanDefault>(s_nvReadWriteFlag);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariable::getAvailable() const
{
    return component<DLMS_BooleanDefault>(s_nvAvailable);
}

// ---------------------------------------------------------------------------

DLMS_GetVariableAttributeResponse_NamedVariableList::DLMS_GetVariableAttributeResponse_NamedVariableList()
    : DLMS_SequenceWrapper(namedVariableListDescription())
{
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariableList::getScopeOfAccess() const
{
    return component<DLMS_BooleanDefault>(s_nlScopeOfAccess);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariableList::getScopeMayChange() const
{
    return component<DLMS_BooleanDefault>(s_nlScopeMayChange);
}

DLMS_BooleanDefault* DLMS_GetVariableAttributeResponse_NamedVariableList::getLifeTimeIsVde() const
{
    return component<DLMS_BooleanDefault>(s_nlLifeTimeIsVde);
}

DLMS_SequenceOf* DLMS_GetVariableAttributeResponse_NamedVariableList::getNamedVariables() const
{
    return component<DLMS_SequenceOf>(s_nlNamedVariables);
}

// ---------------------------------------------------------------------------

DLMS_GetVariableAttributeResponse::DLMS_GetVariableAttributeResponse()
    : DLMS_ChoiceWrapper<DLMS_Response>(responseDescription())
{
}

DLMS_GetVariableAttributeResponse::DLMS_GetVariableAttributeResponse(BYTE kind)
    : DLMS_GetVariableAttributeResponse()
{
    select(kind);
}

DLMS_GetVariableAttributeResponse_NamedVariable* DLMS_GetVariableAttributeResponse::asNamedVariable() const
{
    return kindAs<DLMS_GetVariableAttributeResponse_NamedVariable>();
}

DLMS_GetVariableAttributeResponse_NamedVariableList* DLMS_GetVariableAttributeResponse::asNamedVariableList() const
{
    return kindAs<DLMS_GetVariableAttributeResponse_NamedVariableList>();
}

void DLMS_GetVariableAttributeResponse::setExampleValues()
{
    select(0);
    DLMS_GetVariableAttributeResponse_NamedVariable* variable = asNamedVariable();
    if (!variable)
        return;
    variable->getScopeOfAccess()->setValue(false);
    variable->getScopeMayChange()->setValue(true);
    variable->getLifeTimeIsVde()->setValue(false);
    variable->getTypeDescription()->select(18);
    variable->getReadWriteFlag()->setValue(false);
    variable->getAvailable()->setValue(false);
}
