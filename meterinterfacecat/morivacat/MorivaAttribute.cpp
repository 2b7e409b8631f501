#include "meterinterfacecat/morivacat/MorivaAttribute.h"

#include <memory>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "comm/layer/DLMS_RequestExchange.h"
#include "dlms/types/DLMS_ReadRequest.h"
#include "dlms/types/DLMS_ReadResponse.h"
#include "meterinterfacecat/morivacat/MorivaLoopVisitor.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

namespace {

void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}

const char* const kUndefinedText = "DLMS_UndefinedType MorivaAttribute::getTextValue ";

} // namespace

MorivaAttribute::MorivaAttribute(const MorivaTypeDescr* type, WORD index) : MorivaMember(type, index)
{
    if (type != nullptr)
        adoptValuePart(type->createMemberPart(this), true);
}

void MorivaAttribute::writeToStream(std::ostream& out)
{
    CString phase;
    phase.Format("\tPhase %u \n", static_cast<unsigned>(getPhase()));
    put(out, phase);
    writeBlockBody(out);
}

bool MorivaAttribute::readFromStream(StreamReader& reader)
{
    if (reader.getToken() == "end") {
        // The object ends early: its closing word stays for it.
        reader.ungetToken();
        return true;
    }
    MorivaPartFactory::readEscapedToken(reader); // the member name
    CString word = reader.getToken();
    if (word == "Phase") {
        setPhase(static_cast<BYTE>(stringToUInt8(reader.getToken())));
        word = reader.getToken();
    }
    return readBlockBody(reader, word == "Flag");
}

CString MorivaAttribute::getTextValue(const DLMS_Data* data, int indent) const
{
    CString text = makeIndent(indent);
    const DLMS_Object* value = data != nullptr ? data->getValue() : nullptr;
    if (value == nullptr)
        return text + kUndefinedText;
    const CString name = value->getRuntimeClassName();
    switch (data->getTag()) {
    case DLMS_DataTag::kArray:
    case DLMS_DataTag::kStructure: {
        const DLMS_SequenceOf* items = data->asArray();
        text += "begin " + name + " with ";
        text.AppendFormat("%4d", items->getElementCount());
        text += " Elements \n";
        for (int i = 0; i < items->getElementCount(); ++i)
            text += getTextValue(dynamic_cast<const DLMS_Data*>(items->getElement(i)), indent + 1) + " \n";
        return text + makeIndent(indent) + "end " + name;
    }
    case DLMS_DataTag::kBoolean: return text + name + (data->asBoolean()->getValue() ? " 1" : " 0");
    case DLMS_DataTag::kBitString: {
        const DLMS_BitString* bits = data->asBitString();
        text += name + " ";
        for (WORD i = 0; i < bits->getBitCount(); ++i)
            text += bits->getBit(i) ? '1' : '0';
        return text;
    }
    case DLMS_DataTag::kDoubleLong: text.AppendFormat("%s %d", name.GetString(), static_cast<int>(data->asInteger32()->getValue())); return text;
    case DLMS_DataTag::kDoubleLongUnsigned: text.AppendFormat("%s %u", name.GetString(), static_cast<unsigned>(data->asUnsigned32()->getValue())); return text;
    case DLMS_DataTag::kInteger: text.AppendFormat("%s %d", name.GetString(), static_cast<int>(data->asInteger8()->getValue())); return text;
    case DLMS_DataTag::kLong: text.AppendFormat("%s %d", name.GetString(), static_cast<int>(data->asInteger16()->getValue())); return text;
    case DLMS_DataTag::kUnsigned: text.AppendFormat("%s %u", name.GetString(), static_cast<unsigned>(data->asUnsigned8()->getValue())); return text;
    case DLMS_DataTag::kLongUnsigned: text.AppendFormat("%s %u", name.GetString(), static_cast<unsigned>(data->asUnsigned16()->getValue())); return text;
    case DLMS_DataTag::kLong64: text.AppendFormat("%s %lld", name.GetString(), static_cast<long long>(data->asInteger64()->getValue())); return text;
    case DLMS_DataTag::kLong64Unsigned: text.AppendFormat("%s %llu", name.GetString(), static_cast<unsigned long long>(data->asUnsigned64()->getValue())); return text;
    case DLMS_DataTag::kEnum: text.AppendFormat("%s %u", name.GetString(), static_cast<unsigned>(data->asEnumerated()->getValue())); return text;
    case DLMS_DataTag::kOctetString: return text + name + " \"" + byteArrayToHexString(data->asOctetString()->getBytes()) + "\"";
    case DLMS_DataTag::kVisibleString: {
        const ByteArray& bytes = data->asVisibleString()->getBytes();
        return text + name + " \"" + CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size())) + "\"";
    }
    case DLMS_DataTag::kBcd: return text + name + " ";
    case DLMS_DataTag::kCompactArray: return text + "compact-array";
    case DLMS_DataTag::kBcdString: return text;
    default: return text + kUndefinedText;
    }
}

bool MorivaAttribute::isEqual(MorivaAttribute* other)
{
    m_differenceIndex = -1;
    m_secondDifferenceIndex = -1;
    m_ownDiffering = nullptr;
    m_otherDiffering = nullptr;
    MorivaPart* mine = getValuePart();
    MorivaPart* theirs = other != nullptr ? other->getValuePart() : nullptr;
    if (mine != nullptr && theirs != nullptr ? mine->isEqual(theirs) : mine == theirs)
        return true;
    m_differenceIndex = 0;
    m_secondDifferenceIndex = 0;
    m_ownDiffering = mine;
    m_otherDiffering = theirs;
    return false;
}

void MorivaAttribute::updateWithHint(AdvSubject* source, const Hint* hint)
{
    MorivaMember::updateWithHint(source, hint);
    if (DescriptionComponent* object = getObjectNode())
        object->notify(source, hint);
}

void MorivaAttribute::assignFrom(const MorivaMember* other)
{
    MorivaPart* value = getValuePart();
    if (value != nullptr && other != nullptr)
        value->copyValueFrom(other->getValuePart());
}

DLMS_Data* MorivaAttribute::getDataIfShortName(WORD shortName) const
{
    return shortName == getShortName() ? toDlmsData() : nullptr;
}

bool MorivaAttribute::setDataIfShortName(const DLMS_Data* data, WORD shortName)
{
    if (shortName != getShortName())
        return false;
    setFromDlmsData(data);
    return true;
}

bool MorivaAttribute::accept(MorivaLoopVisitor* visitor, int index)
{
    const bool result = visitor->visitAttribute(this, index);
    MorivaPart* value = getValuePart();
    if (visitor->wantsParts() && value != nullptr)
        return value->accept(visitor);
    return result;
}

bool MorivaAttribute::storeToMeter(DLMS_RequestExchange& interface)
{
    return writeToMeter(interface) == WriteOutcome::Written;
}

void MorivaAttribute::readFromMeter(DLMS_RequestExchange& interface)
{
    if (MorivaObject* object = getObject())
        object->describeTo(interface);
    DLMS_ReadRequest request(interface.getNegotiatedPduSize());
    if (!request.appendVariableAccess(static_cast<std::int16_t>(getShortName())))
        return;
    std::unique_ptr<DLMS_Response> response(interface.sendReceive(request));
    const auto* readResponse = dynamic_cast<const DLMS_ReadResponse*>(response.get());
    if (readResponse == nullptr || readResponse->getElementCount() != 1 || readResponse->getData(0) == nullptr)
        return;
    setFromDlmsData(readResponse->getData(0));
    if (const MorivaPart* value = getValuePart(); value != nullptr && !value->hasFlagsDeep(L_UNDEFINED))
        markAsMeterValue();
}
