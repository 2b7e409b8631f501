#include "meterinterfacecat/morivacat/MorivaOctetString.h"

#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDDDStringConstants.h"

MorivaPart* MorivaOctetString::create(const MorivaTypeDescr*)
{
    return new MorivaOctetString;
}

void MorivaOctetString::setFromDlmsData(const DLMS_Data* data)
{
    if (data != nullptr && data->hasValue() && data->getTag() == DLMS_DataTag::kOctetString) {
        m_visibleMode = false;
        setValue(data->asOctetString()->getBytes());
    } else if (data != nullptr && data->hasValue() && data->getTag() == DLMS_DataTag::kVisibleString) {
        m_visibleMode = true;
        setValue(data->asVisibleString()->getBytes());
    } else {
        onWrongKind();
    }
}

DLMS_Data* MorivaOctetString::toDlmsData() const
{
    if (m_visibleMode)
        return createVisibleStringData(DLMS_VisibleString(m_bytes));
    return createOctetStringData(DLMS_OctetString(m_bytes));
}

bool MorivaOctetString::isEqual(const MorivaPart* other) const
{
    const auto* same = dynamic_cast<const MorivaOctetString*>(other);
    return same != nullptr && same->m_bytes == m_bytes;
}

void MorivaOctetString::setTextValue(StreamReader& reader)
{
    reader.getToken(); // the word class
    const CString className = reader.getToken();
    CString value = className == "DLMS_VisibleString" ? MorivaPartFactory::readEscapedToken(reader) : reader.getToken();
    ByteArray bytes;
    if (className == "DLMS_VisibleString") {
        // The line a visible-mode octet string writes: take its characters
        // back instead of losing them as hex digits.
        m_visibleMode = true;
        appendTextToByteArray(value, bytes);
    } else {
        if (className != "DLMS_OctetString")
            reportToMember("Wrong Type: expected DLMS_OctetString - " + className);
        const MorivaAttribute* attribute = getAttribute();
        if (attribute != nullptr && attribute->getName() == "Order")
            MorivaDDDStringConstants::normaliseHexElementNames(value);
        hexStringToByteArray(value, bytes);
    }
    setValue(bytes);
    readFlags(reader);
}

bool MorivaOctetString::resetValue()
{
    setValue(ByteArray());
    return true;
}

CString MorivaOctetString::getTextValue(int indent) const
{
    return makeIndent(indent) + "\"" + byteArrayToHexString(m_bytes) + "\"";
}

void MorivaOctetString::setValue(const ByteArray& bytes)
{
    if (bytes == m_bytes)
        return;
    resetOnceMark();
    m_bytes = bytes;
    finishChange();
}
