#include "dlms/types/DLMS_InformationReportRequest.h"

#include "dlms/types/DLMS_Optional.h"
#include "dlms/types/DLMS_PduWrapper.h"
#include "dlms/types/DLMS_ShortNameList.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
DLMS_DescriptionHolder<DLMS_SequenceDescription> s_report;
WORD s_currentTime = 0;
WORD s_entries = 1;
WORD s_values = 2;

const DLMS_SequenceDescription* reportDescription()
{
    return s_report.get([](DLMS_SequenceDescription* d) {
        s_currentTime = d->addElement(
            false, 0, new DLMS_OptionalDescription(new DLMS_TypeDescription(DLMS_GeneralizedTime::create, "current-time")));
        s_entries = d->addElement(false, 0,
                                  new DLMS_SequenceOfDescription(
                                      new DLMS_TypeDescription(createVariableAccessSpecification),
                                      "variable-access-specification"));
        s_values = d->addElement(
            false, 0, new DLMS_SequenceOfDescription(new DLMS_TypeDescription(createEmptyData), "list-of-data"));
    });
}
} // namespace

DLMS_Object* createInformationReportRequest()
{
    return new DLMS_InformationReportRequest;
}

void releaseInformationReportRequestDescriptions()
{
    releaseVariableAccessDescriptions();
    s_report.release();
}

DLMS_InformationReportRequest::DLMS_InformationReportRequest()
    : m_sequence(static_cast<DLMS_Sequence*>(reportDescription()->create()))
{
    for (int i = 0; i < m_sequence->getElementCount(); ++i)
        m_sequence->getElement(static_cast<WORD>(i))->setPresent(true);
}

DLMS_SequenceOf* DLMS_InformationReportRequest::getVariableAccessList() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_sequence->getElementValue(s_entries));
}

DLMS_SequenceOf* DLMS_InformationReportRequest::getListOfData() const
{
    return dynamic_cast<DLMS_SequenceOf*>(m_sequence->getElementValue(s_values));
}

DLMS_OptionalRef<DLMS_OctetString> DLMS_InformationReportRequest::getCurrentTime() const
{
    return DLMS_OptionalRef<DLMS_OctetString>(dynamic_cast<DLMS_Optional*>(m_sequence->getElementValue(s_currentTime)));
}

void DLMS_InformationReportRequest::appendVariableAccess(std::int16_t shortName)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kVariableName);
    entry->asVariableName()->setValue(shortName);
    DLMS_SequenceOf* entries = getVariableAccessList();
    if (!entries || !entries->addElement(entry))
        delete entry;
}

void DLMS_InformationReportRequest::appendVariableAccess(const DLMS_ObjectName& shortName)
{
    appendVariableAccess(shortName.getValue());
}

DLMS_ResultCode DLMS_InformationReportRequest::appendParametrizedAccess(std::int16_t shortName,
                                                                        DLMS_Data* parameter)
{
    auto* entry = new DLMS_VariableAccessSpecification(DLMS_VariableAccessTag::kParametrizedAccess);
    DLMS_VariableAccessSpecification_ParametrizedAccess* access = entry->asParametrizedAccess();
    access->setVariableName(shortName);
    access->setSelector(0);
    if (parameter)
        access->setDetailedAccess(parameter);
    DLMS_SequenceOf* entries = getVariableAccessList();
    if (!entries || !entries->addElement(entry))
        delete entry;
    return DLMS_RESULT_NO_ERROR;
}

DLMS_ResultCode DLMS_InformationReportRequest::appendParametrizedAccess(const DLMS_ObjectName& shortName,
                                                                        DLMS_Data* parameter)
{
    return appendParametrizedAccess(shortName.getValue(), parameter);
}

bool DLMS_InformationReportRequest::appendData(DLMS_Data* data)
{
    DLMS_SequenceOf* values = getListOfData();
    return values && values->addElement(data);
}

int DLMS_InformationReportRequest::getCount() const
{
    const DLMS_SequenceOf* values = getListOfData();
    return values ? values->getElementCount() : 0;
}

void DLMS_InformationReportRequest::removeData(DLMS_Object* data)
{
    dlmsRemoveValue(getListOfData(), data);
}

DLMS_Object* DLMS_InformationReportRequest::removeVariable(std::int16_t shortName)
{
    return dlmsRemoveVariable(getVariableAccessList(), getListOfData(), shortName);
}

DLMS_Object* DLMS_InformationReportRequest::removeVariable(const DLMS_ObjectName& shortName)
{
    return removeVariable(shortName.getValue());
}

void DLMS_InformationReportRequest::setExampleValues()
{
    DLMS_OptionalRef<DLMS_OctetString> currentTime = getCurrentTime();
    if (DLMS_OctetString* time = currentTime.getValue()) {
        currentTime.setPresent(true);
        time->setBytes(ByteArray{'0', '1', '2', '3', '4', '5'});
    }
    appendParametrizedAccess(213, createInteger16Data(13));
}

CString DLMS_InformationReportRequest::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                                    bool withPositions, int position)
{
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}
