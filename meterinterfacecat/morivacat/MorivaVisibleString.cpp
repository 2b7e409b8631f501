#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

MorivaPart* MorivaVisibleString::create(const MorivaTypeDescr*)
{
    return new MorivaVisibleString;
}

void MorivaVisibleString::setFromDlmsData(const DLMS_Data* data)
{
    if (data != nullptr && data->hasValue() && data->getTag() == DLMS_DataTag::kVisibleString)
        setValue(byteArrayToText(data->asVisibleString()->getBytes()));
    else
        onWrongKind();
}

DLMS_Data* MorivaVisibleString::toDlmsData() const
{
    ByteArray bytes;
    appendTextToByteArray(m_text, bytes);
    return createVisibleStringData(DLMS_VisibleString(bytes));
}

bool MorivaVisibleString::isEqual(const MorivaPart* other) const
{
    const auto* same = dynamic_cast<const MorivaVisibleString*>(other);
    return same != nullptr && same->getValue() == getValue();
}

void MorivaVisibleString::setTextValue(StreamReader& reader)
{
    reader.getToken(); // the word class
    const CString className = reader.getToken();
    const CString value = MorivaPartFactory::readEscapedToken(reader);
    if (className != "DLMS_VisibleString")
        reportToMember("Wrong Type: expected DLMS_VisibleString - " + className);
    setValue(value);
    readFlags(reader);
}

bool MorivaVisibleString::resetValue()
{
    setValue(CString());
    return true;
}

CString MorivaVisibleString::getTextValue(int indent) const
{
    return makeIndent(indent) + "\"" + getValue() + "\"";
}

void MorivaVisibleString::setValue(const CString& text)
{
    if (!isChangeNeeded(text == m_text))
        return;
    resetOnceMark();
    m_text = text;
    finishChange();
}
