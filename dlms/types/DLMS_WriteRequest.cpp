#include "dlms/types/DLMS_WriteRequest.h"

#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_writeRequest;
WORD s_entries = 0;
WORD s_values = 1;

const DLMS_SequenceDescription* writeRequestDescription()
{
    return s_writeRequest.get([](DLMS_SequenceDescription* d) {
        s_entries = d->addElement(false, 0,
                                  new DLMS_SequenceOfDescription(
                                      new DLMS_TypeDescription(createVariableAccessSpecification),
                                      "variable-access-specification"));
        s_values = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createEmptyData), "list-of-data"));
    });
}
} // namespace

DLMS_Object* createWriteRequest()
{
    return new DLMS_WriteRequest;
}

void releaseWriteRequestDescriptions()
{
    releaseVariableAccessDescriptions();
    s_writeRequest.release();
}

DLMS_WriteRequest::DLMS_WriteRequest(DWORD sizeLimit)
    : m_sequence(static_cast<DLMS_Sequence*>(writeRequestDescription()->create())), m_limit(sizeLimit)
{
    // A program-built request shows its entries and values in the trace.
    for (int i = 0; i < m_sequence->getElementCount(); ++i)
        m_sequence->getElement(static_cast<WORD>(i))->setPresent(true);
}

DLMS_SequenceOf* DLMS_WriteRequest::getVariableAccessList() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_sequence->getElementValue(s_entries));
}

DLMS_SequenceOf* DLMS_WriteRequest::getListOfData() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_sequence->getElementValue(s_values));
}

bool DLMS_WriteRequest::appendVariableAccessSpecification(DLMS_VariableAccessSpecification* entry)
{
    DLMS_SequenceOf* entries = getVariableAccessList();
    if (!entry || !entries)
        return false;
    const int size = entry->getSize();
    if (!m_limit.admits(size) || !entries->addElement(entry))
        return false;
    m_limit.count(size);
    return true;
}

bool DLMS_WriteRequest::appendOwned(DLMS_VariableAccessSpecification* entry)
{
    if (appendVariableAccessSpecification(entry))
        return true;
    delete entry;
    return false;
}

bool DLMS_WriteRequest::appendVariableAccess(std::int16_t shortName)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kVariableName);
    entry->asVariableName()->setValue(shortName);
    return appendOwned(entry);
}

bool DLMS_WriteRequest::appendVariableAccess(const DLMS_ObjectName& shortName)
{
    return appendVariableAccess(shortName.getValue());
}

bool DLMS_WriteRequest::appendParametrizedAccess(std::int16_t shortName, DLMS_Data* parameter)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kParametrizedAccess);
    DLMS_VariableAccessSpecification_ParametrizedAccess* access = entry->asParametrizedAccess();
    access->setVariableName(shortName);
    access->setSelector(0);
    if (parameter)
        access->setDetailedAccess(parameter);
    return appendOwned(entry);
}

bool DLMS_WriteRequest::appendParametrizedAccess(const DLMS_ObjectName& shortName, DLMS_Data* parameter)
{
    return appendParametrizedAccess(shortName.getValue(), parameter);
}

bool DLMS_WriteRequest::addData(DLMS_Data* data)
{
    DLMS_SequenceOf* values = getListOfData();
    if (!data || !values)
        return false;
    const int size = data->getSize();
    if (!m_limit.admits(size) || !values->addElement(data))
        return false;
    m_limit.count(size);
    return true;
}

int DLMS_WriteRequest::getVariableName(int index) const
{
    const DLMS_SequenceOf* entries = getVariableAccessList();
    const auto* entry =
        entries ? dynamic_cast<const DLMS_VariableAccessSpecification*>(entries->getElement(index)) : nullptr;
    const DLMS_ObjectName* name = entry ? entry->asVariableName() : nullptr;
    return name ? name->getValue() : -1;
}

DLMS_Data* DLMS_WriteRequest::getData(int index) const
{
    const DLMS_SequenceOf* values = getListOfData();
    return values ? dynamic_cast<DLMS_Data*>(values->getElement(index)) : nullptr;
}

DWORD DLMS_WriteRequest::removeData(DLMS_Object* data)
{
    dlmsRemoveValue(getListOfData(), data);
    m_limit.setEncodedSize(getSize());
    return m_limit.getEncodedSize();
}

DLMS_Object* DLMS_WriteRequest::removeVariable(std::int16_t shortName)
{
    DLMS_Object* taken = dlmsRemoveVariable(getVariableAccessList(), getListOfData(), shortName);
    m_limit.setEncodedSize(getSize());
    return taken;
}

DLMS_Object* DLMS_WriteRequest::removeVariable(const DLMS_ObjectName& shortName)
{
    return removeVariable(shortName.getValue());
}

void DLMS_WriteRequest::clear()
{
    for (DLMS_SequenceOf* list : {getVariableAccessList(), getListOfData()}) {
        if (!list)
            continue;
        for (int i = list->getElementCount() - 1; i >= 0; --i)
            delete list->removeElement(i);
    }
    m_limit.setEncodedSize(getSize());
}

void DLMS_WriteRequest::setExampleValues()
{
    appendVariableAccess(113);
    DLMS_Data* value = createInteger16Data(13);
    if (!addData(value))
        delete value;
    DLMS_BitString bits(17);
    for (WORD bit : {0, 3, 15, 16})
        bits.setBit(bit);
    value = createBitStringData(bits);
    if (!addData(value))
        delete value;
}

DLMS_ResultCode DLMS_WriteRequest::load(AXDR_MessageReader& reader)
{
    return dlmsLoadCounted(*this, *m_sequence, m_limit, reader);
}

CString DLMS_WriteRequest::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                        int position)
{
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}
