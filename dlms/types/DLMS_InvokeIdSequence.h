#pragma once
// The kinds of the GET, SET and ACTION requests: sequences that carry an
// invoke-id-and-priority component. The accessors live here once; each
// family shows the forms its requests offer (a copy under its own name).
#include "dlms/types/DLMS_InvokeIdPriority.h"
#include "dlms/types/DLMS_PduWrapper.h"

class DLMS_InvokeIdSequence : public DLMS_SequenceWrapper {
public:
    // Low four bits of the id; priority high when 1. Marks the component
    // present.
    void setInvokeIdAndPriority(BYTE invokeId, BYTE priority);
    // The component; null when missing or of another class.
    DLMS_InvokeIdPriority* getInvokeIdAndPriority() const;

protected:
    // invokeIndex: the component's place in the description, read at each
    // access (the description may be built by the same constructor call).
    DLMS_InvokeIdSequence(const DLMS_SequenceDescription* description, const WORD& invokeIndex);

    // Copies the octet into the component (marked present).
    void setInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority);
    void copyInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority)
    {
        setInvokeIdAndPriority(invokeIdPriority);
    }

private:
    friend struct DLMS_KindInvokeId;

    const WORD* m_invokeIndex;
};

// The forms of a request choice: on its selected kind, nothing (null) while
// no kind is selected.
struct DLMS_KindInvokeId {
    static DLMS_InvokeIdPriority* get(DLMS_Object* kind);
    static void set(DLMS_Object* kind, BYTE invokeId, BYTE priority);
    static void copy(DLMS_Object* kind, const DLMS_InvokeIdPriority& invokeIdPriority);
};
