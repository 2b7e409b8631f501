#include "dlms/types/DLMS_ReadRequest.h"

#include <memory>

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceOfDescription> s_readRequest;

const DLMS_SequenceOfDescription* listDescription()
{
    return s_readRequest.get(
        [] {
            return new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createVariableAccessSpecification),
                                                  "VariableAccessSpecification");
        },
        [](DLMS_SequenceOfDescription*) {});
}
} // namespace

DLMS_Object* createReadRequest()
{
    return new DLMS_ReadRequest;
}

void releaseReadRequestDescriptions()
{
    releaseVariableAccessDescriptions();
    s_readRequest.release();
}

DLMS_ReadRequest::DLMS_ReadRequest(DWORD sizeLimit) : m_list(listDescription()), m_limit(sizeLimit) {}

bool DLMS_ReadRequest::appendVariableAccessSpecification(DLMS_VariableAccessSpecification* entry)
{
    if (!entry)
        return false;
    const int size = entry->getSize();
    if (!m_limit.admits(size) || !m_list.addElement(entry))
        return false;
    m_limit.count(size);
    return true;
}

bool DLMS_ReadRequest::appendOwned(DLMS_VariableAccessSpecification* entry)
{
    if (appendVariableAccessSpecification(entry))
        return true;
    delete entry;
    return false;
}

bool DLMS_ReadRequest::appendVariableAccess(std::int16_t shortName)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kVariableName);
    entry->asVariableName()->setValue(shortName);
    return appendOwned(entry);
}

bool DLMS_ReadRequest::appendVariableAccess(const DLMS_ObjectName& shortName)
{
    return appendVariableAccess(shortName.getValue());
}

bool DLMS_ReadRequest::appendParametrizedAccess(std::int16_t shortName, std::int8_t selector, DLMS_Data* parameter)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kParametrizedAccess);
    DLMS_VariableAccessSpecification_ParametrizedAccess* access = entry->asParametrizedAccess();
    access->setVariableName(shortName);
    access->setSelector(selector);
    if (parameter)
        access->setDetailedAccess(parameter);
    return appendOwned(entry);
}

bool DLMS_ReadRequest::appendParametrizedAccess(const DLMS_ObjectName& shortName, DLMS_Data* parameter)
{
    return appendParametrizedAccess(shortName.getValue(), 0, parameter);
}

bool DLMS_ReadRequest::appendBlockNumberAccess(WORD blockNumber)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kBlockNumberAccess);
    entry->asBlockNumberAccess()->setBlockNumber(blockNumber);
    return appendOwned(entry);
}

DLMS_VariableAccessSpecification* DLMS_ReadRequest::getEntry(int index) const
{
    return dynamic_cast<DLMS_VariableAccessSpecification*>(m_list.getElement(index));
}

DLMS_ObjectName* DLMS_ReadRequest::getVariableName(int index) const
{
    const DLMS_VariableAccessSpecification* entry = getEntry(index);
    return entry ? entry->asVariableName() : nullptr;
}

int DLMS_ReadRequest::getShortName(int index) const
{
    const DLMS_VariableAccessSpecification* entry = getEntry(index);
    if (!entry)
        return -1;
    if (const DLMS_ObjectName* name = entry->asVariableName())
        return name->getValue();
    if (const DLMS_VariableAccessSpecification_ParametrizedAccess* access = entry->asParametrizedAccess())
        if (const DLMS_ObjectName* name = access->getVariableName())
            return name->getValue();
    return -1;
}

void DLMS_ReadRequest::setExampleValues()
{
    appendVariableAccess(155);
    appendParametrizedAccess(156, 0, createBooleanData(true));
}

DLMS_ResultCode DLMS_ReadRequest::load(AXDR_MessageReader& reader)
{
    return dlmsLoadCounted(*this, m_list, m_limit, reader);
}

CString DLMS_ReadRequest::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                       int position)
{
    return dlmsListWrapperTrace(*this, m_list, prefix, level, name, withPositions, position);
}
