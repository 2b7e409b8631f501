#include "dlms/types/DLMS_GetNameListRequest.h"

#include "dlms/types/DLMS_BooleanDefaultDescription.h"
#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_request;
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_response;
WORD s_lifetime = 0;
WORD s_objectClass = 1;
WORD s_scopeOfAccess = 2;
WORD s_vaaName = 3;
WORD s_continueAfter = 4;
WORD s_moreFollows = 0;
WORD s_nameList = 1;

// The context tag shows in the trace but is not encoded.
WORD optionalElement(DLMS_SequenceDescription* d, BYTE tag, DLMS_ObjectFactory factory, const char* name)
{
    return d->addElement(true, tag, new DLMS_OptionalDescription(new DLMS_TypeDescription(factory, name)));
}

const DLMS_SequenceDescription* requestDescription()
{
    return s_request.get([](DLMS_SequenceDescription* d) {
        s_lifetime = optionalElement(d, 0, createLifetimeSelection, "lifetime-selection");
        s_objectClass = optionalElement(d, 1, createObjectClassSelection, "object-class-selection");
        s_scopeOfAccess = optionalElement(d, 2, DLMS_ScopeOfAccessIsVde::create, "scope-of-access-selection");
        s_vaaName = optionalElement(d, 3, DLMS_ObjectName::create, "vaa-name");
        s_continueAfter = optionalElement(d, 4, DLMS_ObjectName::create, "continue-after");
    });
}

const DLMS_SequenceDescription* responseDescription()
{
    return s_response.get([](DLMS_SequenceDescription* d) {
        s_moreFollows = d->addElement(false, 0, new DLMS_BooleanDefaultDescription(false, CString()));
        s_nameList = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_ObjectName::create, "more-follows")));
    });
}

void markAllPresent(DLMS_Sequence* sequence)
{
    for (int i = 0; sequence && i < sequence->getElementCount(); ++i)
        sequence->getElement(static_cast<WORD>(i))->setPresent(true);
}

template <class T>
DLMS_OptionalRef<T> optionalAt(const DLMS_Sequence* sequence, WORD index)
{
    return DLMS_OptionalRef<T>(sequence ? dynamic_cast<DLMS_Optional*>(sequence->getElementValue(index)) : nullptr);
}

void appendNames(DLMS_SequenceOf* list, std::initializer_list<std::int16_t> names)
{
    for (std::int16_t name : names) {
        auto* objectName = new DLMS_ObjectName(name);
        if (!list || !list->addElement(objectName))
            delete objectName;
    }
}
} // namespace

DLMS_Object* createGetNameListRequest()
{
    return new DLMS_GetNameListRequest;
}

DLMS_Object* createGetNameListResponse()
{
    return new DLMS_GetNameListResponse;
}

DLMS_Object* createLifetimeSelection()
{
    return new DLMS_GetNameListRequest_LifetimeSelection;
}

DLMS_Object* createObjectClassSelection()
{
    return new DLMS_GetNameListRequest_ObjectClassSelection;
}

void releaseGetNameListRequestDescription()
{
    s_request.release();
}

void releaseGetNameListResponseDescription()
{
    s_response.release();
}

// ---------------------------------------------------------------------------

DLMS_GetNameListRequest::DLMS_GetNameListRequest()
    : m_sequence(static_cast<DLMS_Sequence*>(requestDescription()->create()))
{
    markAllPresent(m_sequence.get());
}

DLMS_OptionalRef<DLMS_GetNameListRequest_LifetimeSelection> DLMS_GetNameListRequest::getLifetimeSelection() const
{
    return optionalAt<DLMS_GetNameListRequest_LifetimeSelection>(m_sequence.get(), s_lifetime);
}

DLMS_OptionalRef<DLMS_GetNameListRequest_ObjectClassSelection>
DLMS_GetNameListRequest::getObjectClassSelection() const
{
    return optionalAt<DLMS_GetNameListRequest_ObjectClassSelection>(m_sequence.get(), s_objectClass);
}

DLMS_OptionalRef<DLMS_ScopeOfAccessIsVde> DLMS_GetNameListRequest::getScopeOfAccessSelection() const
{
    return optionalAt<DLMS_ScopeOfAccessIsVde>(m_sequence.get(), s_scopeOfAccess);
}

DLMS_OptionalRef<DLMS_ObjectName> DLMS_GetNameListRequest::getVaaName() const
{
    return optionalAt<DLMS_ObjectName>(m_sequence.get(), s_vaaName);
}

DLMS_OptionalRef<DLMS_ObjectName> DLMS_GetNameListRequest::getContinueAfter() const
{
    return optionalAt<DLMS_ObjectName>(m_sequence.get(), s_continueAfter);
}

void DLMS_GetNameListRequest::setExampleValues()
{
    if (auto lifetime = getLifetimeSelection(); lifetime.getValue()) {
        lifetime.setPresent(true);
        lifetime->setValue(static_cast<LifetimeSelection>(1));
    }
    if (auto objectClass = getObjectClassSelection(); objectClass.getValue()) {
        objectClass.setPresent(true);
        objectClass->setValue(static_cast<ObjectClassSelection>(5));
    }
    if (auto scope = getScopeOfAccessSelection(); scope.getValue()) {
        scope.setPresent(true);
        scope->setValue(true);
    }
    if (auto vaaName = getVaaName(); vaaName.getValue()) {
        vaaName.setPresent(true);
        vaaName->setValue(13);
    }
    if (auto continueAfter = getContinueAfter(); continueAfter.getValue()) {
        continueAfter.setPresent(true);
        continueAfter->setValue(113);
    }
}

CString DLMS_GetNameListRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                              bool withPositions, int position)
{
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}

// ---------------------------------------------------------------------------

DLMS_GetNameListResponse::DLMS_GetNameListResponse()
    : m_sequence(static_cast<DLMS_Sequence*>(responseDescription()->create()))
{
    markAllPresent(m_sequence.get());
}

DLMS_BooleanDefault* DLMS_GetNameListResponse::getMoreFollows() const
{
    return dynamic_cast<DLMS_BooleanDefault*>(m_sequence->getElementValue(s_moreFollows));
}

DLMS_SequenceOf* DLMS_GetNameListResponse::getNameList() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_sequence->getElementValue(s_nameList));
}

void DLMS_GetNameListResponse::setExampleValues()
{
    if (DLMS_BooleanDefault* moreFollows = getMoreFollows())
        moreFollows->setValue(true);
    appendNames(getNameList(), {13, 113, 213});
}

CString DLMS_GetNameListResponse::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                               bool withPositions, int position)
{
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}
