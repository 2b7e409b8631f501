#include "dlms/types/DLMS_PduWrapper.h"

DLMS_ResultCode DLMS_CheckedOptional::load(AXDR_MessageReader& reader)
{
    const BYTE flag = reader.readByte();
    if (flag != 0 && !reader.failed()) {
        setPresent(true);
        if (DLMS_Object* value = getValue()) {
            const DLMS_ResultCode result = value->load(reader);
            if (result != DLMS_RESULT_NO_ERROR)
                return result;
        }
    }
    return reader.getResultCode();
}

DLMS_Object* DLMS_CheckedOptionalDescription::create() const
{
    DLMS_CheckedOptional* optional = new DLMS_CheckedOptional(this);
    optional->setEncoding(getEncoding());
    optional->setTypeDescription(this);
    return optional;
}

CString dlmsWrapperTrace(DLMS_Object& object, DLMS_Object& value, const CString& prefix, BYTE level,
                         const CString& ownName, const CString& valueName, bool withPositions, int position)
{
    const CString positions = object.assignPositions(withPositions, position, -1);
    const CString line = object.DLMS_Object::getTraceText(positions, level, ownName, false, position);
    return prefix + value.getTraceText(line, static_cast<BYTE>(level + 1), valueName, withPositions, position);
}

DLMS_SequenceWrapper::DLMS_SequenceWrapper(const DLMS_SequenceDescription* description)
    : m_sequence(description ? static_cast<DLMS_Sequence*>(description->create()) : nullptr)
{
}

CString DLMS_SequenceWrapper::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                           bool withPositions, int position)
{
    if (!m_sequence)
        return DLMS_Object::getTraceText(prefix, level, name, withPositions, position) + "\n";
    return dlmsWrapperTrace(*this, *m_sequence, prefix, level, name, CString(), withPositions, position);
}
