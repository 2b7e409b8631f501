#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

#include <memory>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaBitString.h"
#include "meterinterfacecat/morivacat/MorivaBool.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaIntegers.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

const char* const kSequenceClass = "class DLMS_SequenceOf";

MorivaPart* newPartForTag(BYTE tag)
{
    switch (tag) {
    case DLMS_DataTag::kArray: return new MorivaArray;
    case DLMS_DataTag::kStructure: return new MorivaStructure;
    case DLMS_DataTag::kBoolean: return new MorivaBool;
    case DLMS_DataTag::kBitString: return new MorivaBitString;
    case DLMS_DataTag::kDoubleLong: return new MorivaInt32;
    case DLMS_DataTag::kDoubleLongUnsigned: return new MorivaUInt32;
    case DLMS_DataTag::kOctetString: return new MorivaOctetString;
    case DLMS_DataTag::kVisibleString: return new MorivaVisibleString;
    case DLMS_DataTag::kInteger: return new MorivaInt8;
    case DLMS_DataTag::kLong: return new MorivaInt16;
    case DLMS_DataTag::kUnsigned: return new MorivaUInt8;
    case DLMS_DataTag::kLongUnsigned: return new MorivaUInt16;
    case DLMS_DataTag::kLong64: return new MorivaInt64;
    case DLMS_DataTag::kLong64Unsigned: return new MorivaUInt64;
    case DLMS_DataTag::kEnum: return new MorivaEnum;
    default: return nullptr;
    }
}

template <class T>
bool is(const MorivaPart* part)
{
    return dynamic_cast<const T*>(part) != nullptr;
}

// A new part of the first kind in the order that decides clones.
MorivaPart* newPartOfKind(const MorivaPart* part)
{
    if (is<MorivaBitString>(part)) return new MorivaBitString;
    if (is<MorivaBool>(part)) return new MorivaBool;
    if (is<MorivaArray>(part)) return new MorivaArray;
    if (is<MorivaStructure>(part)) return new MorivaStructure;
    if (is<MorivaEnum>(part)) return new MorivaEnum;
    if (is<MorivaUInt16>(part)) return new MorivaUInt16;
    if (is<MorivaUInt32>(part)) return new MorivaUInt32;
    if (is<MorivaUInt64>(part)) return new MorivaUInt64;
    if (is<MorivaUInt8>(part)) return new MorivaUInt8;
    if (is<MorivaInt16>(part)) return new MorivaInt16;
    if (is<MorivaInt32>(part)) return new MorivaInt32;
    if (is<MorivaInt64>(part)) return new MorivaInt64;
    if (is<MorivaInt8>(part)) return new MorivaInt8;
    if (is<MorivaOctetString>(part)) return new MorivaOctetString;
    if (is<MorivaVisibleString>(part)) return new MorivaVisibleString;
    if (is<MorivaAny>(part)) return MorivaAny::create();
    return nullptr;
}

DLMS_Data* leafData(const CString& className, const CString& v, CString& error)
{
    const CString name = className.Mid(6); // after "class "
    if (className.Left(6) != "class ")
        return nullptr;
    if (name == "DLMS_Boolean")
        return createBooleanData(v == "1");
    if (name == "DLMS_BitString") {
        if (v.GetLength() > 0xFFFF) {
            error = "bit string longer than 65535 bits";
            return nullptr;
        }
        DLMS_BitString bits(static_cast<WORD>(v.GetLength()));
        for (int i = 0; i < v.GetLength(); ++i)
            if (v[i] == '1')
                bits.setBit(static_cast<WORD>(i));
        return createBitStringData(bits);
    }
    if (name == "DLMS_Integer32")
        return createInteger32Data(stringToInt(v));
    if (name == "DLMS_Unsigned32")
        return createUnsigned32Data(static_cast<std::uint32_t>(stringToLong(v)));
    if (name == "DLMS_OctetString") {
        ByteArray bytes;
        hexStringToByteArray(v, bytes);
        return createOctetStringData(DLMS_OctetString(bytes));
    }
    if (name == "DLMS_VisibleString") {
        const ByteArray bytes(v.str().begin(), v.str().end());
        return createVisibleStringData(DLMS_VisibleString(bytes));
    }
    if (name == "DLMS_Integer8")
        return createInteger8Data(static_cast<std::int8_t>(stringToInt8(v)));
    if (name == "DLMS_Integer16")
        return createInteger16Data(static_cast<std::int16_t>(stringToInt16(v)));
    if (name == "DLMS_Unsigned8")
        return createUnsigned8Data(static_cast<std::uint8_t>(stringToUInt8(v)));
    if (name == "DLMS_Unsigned16")
        return createUnsigned16Data(static_cast<std::uint16_t>(stringToUInt16(v)));
    if (name == "DLMS_Integer64")
        return createInteger64Data(stringToInt64(v));
    if (name == "DLMS_Unsigned64")
        return createUnsigned64Data(stringToUInt64(v));
    if (name == "DLMS_Enumerated")
        return createEnumeratedData(static_cast<BYTE>(stringToUInt8(v)));
    if (name == "DLMS_NullData")
        return createNullData();
    return nullptr;
}

// Tokens after the input ended are empty; such a token means the line or
// block was cut short.
bool endedEarly(const StreamReader& reader, const CString& token)
{
    return token.IsEmpty() && reader.isEof();
}

DLMS_Data* readData(StreamReader& reader, bool& aswDefined, int depth, CString& error,
                    std::vector<MorivaPart::Marks>* leafMarks)
{
    CString t = reader.getToken();
    if (t == "ASW_Defined") {
        aswDefined = true;
        t = reader.getToken();
    }
    if (endedEarly(reader, t)) {
        error = "the input ends before the value";
        return nullptr;
    }
    if (t != "class") {
        const CString first = reader.getToken();
        const CString joined = first + " " + reader.getToken();
        if (joined == kSequenceClass) {
            if (depth >= MorivaPartFactory::kMaxBlockNesting) {
                error = "blocks nested too deep";
                return nullptr;
            }
            std::unique_ptr<DLMS_Data> structure(new DLMS_Data(DLMS_DataTag::kStructure));
            CString with = reader.getToken();
            if (with == "ASW_Defined") {
                aswDefined = true;
                with = reader.getToken();
            }
            const int count = stringToInt(reader.getToken());
            const CString elementsWord = reader.getToken();
            if (endedEarly(reader, elementsWord)) {
                error = "the input ends inside a block";
                return nullptr;
            }
            for (int read = 0; read < count; ++read) {
                if (reader.isEof()) {
                    error = "the input ends inside a block";
                    return nullptr;
                }
                DLMS_Data* element = readData(reader, aswDefined, depth + 1, error, leafMarks);
                if (!error.IsEmpty()) {
                    delete element;
                    return nullptr;
                }
                // The marks an element's line carries, by the rule of the
                // parts' own lines (a block writes none of its own).
                const MorivaPart::Marks marks = MorivaPart::readMarks(reader);
                if (leafMarks != nullptr && element != nullptr && MorivaPartFactory::isMarkedLine(*element))
                    leafMarks->push_back(marks);
                if (element != nullptr && !structure->asStructure()->addElement(element))
                    delete element;
            }
            reader.getToken();
            reader.getToken();
            if (endedEarly(reader, reader.getToken())) {
                error = "the input ends inside a block";
                return nullptr;
            }
            return structure.release();
        }
        t = reader.getToken();
    }
    const CString name = reader.getToken();
    if (endedEarly(reader, t) || endedEarly(reader, name)) {
        error = "the input ends before the value";
        return nullptr;
    }
    const CString className = t + " " + name;
    const bool visible = className == "class DLMS_VisibleString";
    CString v = visible ? MorivaPartFactory::readEscapedToken(reader) : reader.getToken();
    if (v == "ASW_Defined") {
        aswDefined = true;
        v = visible ? MorivaPartFactory::readEscapedToken(reader) : reader.getToken();
    }
    // An empty quoted string may be the last token; an empty number may not.
    const bool textual = visible || className == "class DLMS_OctetString" || className == "class DLMS_BitString";
    if (endedEarly(reader, v) && !textual) {
        error = "the input ends before the value";
        return nullptr;
    }
    return leafData(className, v, error);
}

} // namespace

MorivaPart* MorivaPartFactory::createFromDlmsData(const DLMS_Data* data, MorivaMember* member)
{
    if (data == nullptr)
        return nullptr;
    MorivaPart* part = newPartForTag(data->getTag());
    if (part == nullptr)
        return nullptr;
    if (member != nullptr)
        part->setMember(member);
    part->setFromDlmsData(data);
    return part;
}

MorivaPart* MorivaPartFactory::clone(const MorivaPart* part)
{
    if (part == nullptr)
        return nullptr;
    MorivaPart* copy = newPartOfKind(part);
    if (copy != nullptr)
        copy->copyValueFrom(part);
    return copy;
}

bool MorivaPartFactory::isMarkedLine(const DLMS_Data& data)
{
    // Of the leaves only null-data makes no part; a composite's marks stand
    // on its end line only when it is empty.
    if (data.getTag() == DLMS_DataTag::kStructure || data.getTag() == DLMS_DataTag::kArray)
        return data.asStructure() != nullptr && data.asStructure()->getElementCount() == 0;
    return data.getTag() != DLMS_DataTag::kNull;
}

DLMS_Data* MorivaPartFactory::readDlmsData(StreamReader& reader, bool& aswDefined, CString* error,
                                           std::vector<MorivaPart::Marks>* leafMarks)
{
    CString reason;
    DLMS_Data* data = readData(reader, aswDefined, 0, reason, leafMarks);
    if (!reason.IsEmpty()) {
        delete data;
        data = nullptr;
    }
    if (error != nullptr)
        *error = reason;
    return data;
}

CString MorivaPartFactory::escapeVisibleText(const CString& text)
{
    CString escaped;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c == '"' || c == '\\')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

CString MorivaPartFactory::readEscapedToken(StreamReader& reader)
{
    const bool saved = reader.isBackslashEscape();
    reader.setBackslashEscape(true);
    const CString token = reader.getToken();
    reader.setBackslashEscape(saved);
    return token;
}
