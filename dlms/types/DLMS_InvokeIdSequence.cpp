/*
 * Reads and writes the invoke-id-and-priority component of a request sequence through an index it
 * does not hold itself. The static helpers take a request's selected kind, cast it to the sequence
 * and go through the same accessors, so a null or foreign kind does nothing or gives null.
 */
#include "dlms/types/DLMS_InvokeIdSequence.h"

// Keeps the address of the index, not its value, so the variable passed must outlive the object; a
// temporary would leave the pointer dangling.
DLMS_InvokeIdSequence::DLMS_InvokeIdSequence(const DLMS_SequenceDescription* description, const WORD& invokeIndex)
    : DLMS_SequenceWrapper(description), m_invokeIndex(&invokeIndex)
{
}

void DLMS_InvokeIdSequence::setInvokeIdAndPriority(BYTE invokeId, BYTE priority)
{
    if (DLMS_InvokeIdPriority* value = touch<DLMS_InvokeIdPriority>(*m_invokeIndex)) {
        value->setInvokeId(invokeId);
        value->setPriority(priority);
    }
}

DLMS_InvokeIdPriority* DLMS_InvokeIdSequence::getInvokeIdAndPriority() const
{
    return component<DLMS_InvokeIdPriority>(*m_invokeIndex);
}

void DLMS_InvokeIdSequence::setInvokeIdAndPriority(const DLMS_InvokeIdPriority& invokeIdPriority)
{
    if (DLMS_InvokeIdPriority* value = touch<DLMS_InvokeIdPriority>(*m_invokeIndex))
        *value = invokeIdPriority;
}

DLMS_InvokeIdPriority* DLMS_KindInvokeId::get(DLMS_Object* kind)
{
    auto* sequence = dynamic_cast<DLMS_InvokeIdSequence*>(kind);
    return sequence ? sequence->getInvokeIdAndPriority() : nullptr;
}

void DLMS_KindInvokeId::set(DLMS_Object* kind, BYTE invokeId, BYTE priority)
{
    if (auto* sequence = dynamic_cast<DLMS_InvokeIdSequence*>(kind))
        sequence->setInvokeIdAndPriority(invokeId, priority);
}

void DLMS_KindInvokeId::copy(DLMS_Object* kind, const DLMS_InvokeIdPriority& invokeIdPriority)
{
    if (auto* sequence = dynamic_cast<DLMS_InvokeIdSequence*>(kind))
        sequence->setInvokeIdAndPriority(invokeIdPriority);
}
