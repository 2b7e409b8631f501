#pragma once
// The short-name GET-VARIABLE-ATTRIBUTE service: the request names a
// variable by its short name; the response tells its scope of access, life
// time, type, write and availability flags, for one variable or a list.
#include "base/TOptionalByValue.h"
#include "dlms/types/DLMS_Boolean.h"
#include "dlms/types/DLMS_FieldTypes.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_SequenceOf.h"
#include "dlms/types/DLMS__TypeDescription.h"

class DLMS_GetVariableAttributeRequest : public DLMS_Request {
public:
    DLMS_GetVariableAttributeRequest();
    DLMS_GetVariableAttributeRequest(const DLMS_GetVariableAttributeRequest&) = delete;
    DLMS_GetVariableAttributeRequest& operator=(const DLMS_GetVariableAttributeRequest&) = delete;
    DLMS_CLASS_NAME(DLMS_GetVariableAttributeRequest)

    // Owned by the request.
    DLMS_ObjectName* getObjectName() const { return m_name.get(); }

    // The short name 13.
    void setExampleValues() override;
    void appendAXDRMessage(AXDR_Message& message) const override { m_name->appendAXDRMessage(message); }
    DLMS_ResultCode load(AXDR_MessageReader& reader) override { return m_name->load(reader); }
    CString getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                         int position) override;
    int getSize() const override { return m_name->getSize(); }

private:
    TOptionalByValue<DLMS_ObjectName> m_name;
};

// The getters mark nothing present: what is set through them shows in the
// trace only once decoded; the encoding always has every component.
class DLMS_GetVariableAttributeResponse_NamedVariable : public DLMS_SequenceWrapper {
public:
    DLMS_GetVariableAttributeResponse_NamedVariable();
    DLMS_CLASS_NAME(DLMS_GetVariableAttributeResponse_NamedVariable)

    // Owned by the answer; null when missing.
    DLMS_BooleanDefault* getScopeOfAccess() const;
    DLMS_BooleanDefault* getScopeMayChange() const;
    DLMS_BooleanDefault* getLifeTimeIsVde() const;
    DLMS__TypeDescription* getTypeDescription() const;
    DLMS_BooleanDefault* getReadWriteFlag() const;
    DLMS_BooleanDefault* getAvailable() const;
};

class DLMS_GetVariableAttributeResponse_NamedVariableList : public DLMS_SequenceWrapper {
public:
    DLMS_GetVariableAttributeResponse_NamedVariableList();
    DLMS_CLASS_NAME(DLMS_GetVariableAttributeResponse_NamedVariableList)

    DLMS_BooleanDefault* getScopeOfAccess() const;
    DLMS_BooleanDefault* getScopeMayChange() const;
    DLMS_BooleanDefault* getLifeTimeIsVde() const;
    // The short names (DLMS_ObjectName).
    DLMS_SequenceOf* getNamedVariables() const;
};

class DLMS_GetVariableAttributeResponse : public DLMS_ChoiceWrapper<DLMS_Response> {
public:
    DLMS_GetVariableAttributeResponse();
    // With that answer form selected.
    explicit DLMS_GetVariableAttributeResponse(BYTE kind);
    DLMS_CLASS_NAME(DLMS_GetVariableAttributeResponse)

    // The selected form, owned by the response; null for the other or none.
    DLMS_GetVariableAttributeResponse_NamedVariable* asNamedVariable() const;
    DLMS_GetVariableAttributeResponse_NamedVariableList* asNamedVariableList() const;

    // A named variable of type long-unsigned whose booleans all differ from
    // their defaults.
    void setExampleValues() override;
};

// Factories (caller owns).
DLMS_Object* createGetVariableAttributeRequest();
DLMS_Object* createGetVariableAttributeResponse();
DLMS_Object* createNamedVariable();
DLMS_Object* createNamedVariableList();

// The named variable's description (with the type descriptions'), the
// list's, then the response choice.
void releaseGetVariableAttributeResponseDescriptions();
