// The text forms of a part: the part line of object streams, the flag
// keywords behind it, the bare value, the typed value and value-and-flags.
// Every form starts from the part's DLMS data.
#include <cstdlib>
#include <memory>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "dlms/types/DLMS_Data.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaPartFactory.h"

namespace {

const char* const kUndefinedText = "DLMS_UndefinedType MorivaAttribute::getTextValue ";

enum class TextForm { Line, Bare, Typed, ValueAndFlags };

void put(std::ostream& out, const CString& text)
{
    out.write(text.GetString(), text.GetLength());
}

CString quotedHex(const ByteArray& bytes)
{
    return "\"" + byteArrayToHexString(bytes) + "\"";
}

CString quotedText(const ByteArray& bytes, bool escaped)
{
    const CString text(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    return "\"" + (escaped ? MorivaPartFactory::escapeVisibleText(text) : text) + "\"";
}

CString bitDigits(const DLMS_BitString& bits)
{
    CString text;
    for (WORD i = 0; i < bits.getBitCount(); ++i)
        text += bits.getBit(i) ? '1' : '0';
    return text;
}

// The number of a numeric alternative; false for the other kinds.
bool numberText(const DLMS_Data& data, CString& text)
{
    switch (data.getTag()) {
    case DLMS_DataTag::kBoolean: text.Format("%u", data.asBoolean()->getValue() ? 1u : 0u); return true;
    case DLMS_DataTag::kDoubleLong: text.Format("%d", static_cast<int>(data.asInteger32()->getValue())); return true;
    case DLMS_DataTag::kDoubleLongUnsigned: text.Format("%u", static_cast<unsigned>(data.asUnsigned32()->getValue())); return true;
    case DLMS_DataTag::kInteger: text.Format("%d", static_cast<int>(data.asInteger8()->getValue())); return true;
    case DLMS_DataTag::kLong: text.Format("%d", static_cast<int>(data.asInteger16()->getValue())); return true;
    case DLMS_DataTag::kUnsigned: text.Format("%u", static_cast<unsigned>(data.asUnsigned8()->getValue())); return true;
    case DLMS_DataTag::kLongUnsigned: text.Format("%u", static_cast<unsigned>(data.asUnsigned16()->getValue())); return true;
    case DLMS_DataTag::kLong64: text.Format("%lld", static_cast<long long>(data.asInteger64()->getValue())); return true;
    case DLMS_DataTag::kLong64Unsigned:
        text.Format("%llu", static_cast<unsigned long long>(data.asUnsigned64()->getValue()));
        return true;
    case DLMS_DataTag::kEnum: text.Format("%u", static_cast<unsigned>(data.asEnumerated()->getValue())); return true;
    default: return false;
    }
}

// The value text of one form; the undefined-type text for data of another
// kind (composites included) or none.
CString valueText(const DLMS_Data* data, TextForm form)
{
    if (data == nullptr || data->getValue() == nullptr)
        return kUndefinedText;
    const bool withClass = form == TextForm::Line || form == TextForm::Typed;
    const CString className = withClass ? data->getValue()->getRuntimeClassName() : CString();
    CString number;
    if (numberText(*data, number)) {
        if (withClass)
            return className + " " + number + (form == TextForm::Typed ? " " : "");
        return form == TextForm::Bare ? number + " " : number;
    }
    CString value;
    switch (data->getTag()) {
    case DLMS_DataTag::kBitString:
        if (form == TextForm::ValueAndFlags)
            return data->asBitString()->getBitText();
        value = bitDigits(*data->asBitString());
        if (withClass)
            return className + " \"" + value + "\"" + (form == TextForm::Typed ? " " : "");
        return value + " ";
    case DLMS_DataTag::kOctetString:
        value = quotedHex(data->asOctetString()->getBytes());
        if (withClass)
            return className + " " + value + (form == TextForm::Typed ? " " : "");
        return form == TextForm::Bare ? value + " " : value;
    case DLMS_DataTag::kVisibleString:
        value = quotedText(data->asVisibleString()->getBytes(), form == TextForm::Line);
        if (withClass)
            return className + "  " + value + (form == TextForm::Typed ? " " : "");
        return form == TextForm::Bare ? value + " " : value;
    default:
        return kUndefinedText;
    }
}

CString valueTextOf(const MorivaPart& part, TextForm form)
{
    const std::unique_ptr<DLMS_Data> data(part.toDlmsData());
    return valueText(data.get(), form);
}

} // namespace

void MorivaPart::writeToStream(std::ostream& out, int indent) const
{
    put(out, makeIndent(indent));
    put(out, valueTextOf(*this, TextForm::Line));
    writeFlags(out, indent);
    out << " \n";
}

void MorivaPart::writeValue(std::ostream& out) const
{
    put(out, valueTextOf(*this, TextForm::Bare));
}

void MorivaPart::writeFlags(std::ostream& out, int) const
{
    if (isTouched())
        out << " ASW_Defined";
    if (!isOldStyleStore() && isFieldParam())
        out << " FieldParam";
    if (isOldStyleStore() || isOmitFlagMarks()) {
        out << " ";
        return;
    }
    if (isFlagged())
        out << " Flag";
    out << " Flags ";
    put(out, formatHexNumber(getFlags(), 0, false));
}

namespace {
thread_local std::uint64_t t_flagWordsRead = 0;

bool isMeterValueWord(const CString& word)
{
    if (word.IsEmpty() || word.GetLength() > 8 || word.SpanIncluding("0123456789ABCDEFabcdef") != word)
        return false;
    using F = MorivaPartFlags;
    const auto flags = static_cast<DWORD>(std::strtoul(word.GetString(), nullptr, 16));
    if ((flags & F::VALUE_FROM_METER) != 0)
        return true;
    return (flags & (F::P_READ_DONE | F::P_WRITE_DONE)) != 0 && (flags & (F::P_ERROR | F::L_UNDEFINED)) == 0;
}
} // namespace

std::uint64_t MorivaPart::flagWordsRead()
{
    return t_flagWordsRead;
}

MorivaPart::Marks MorivaPart::readMarks(StreamReader& reader)
{
    Marks marks;
    for (;;) {
        const CString token = reader.getToken();
        if (token.Find("ASW_Defined") >= 0) {
            marks.touched = true;
        } else if (token.Find("FieldParam") >= 0) {
            marks.fieldParam = true;
        } else if (token.Find("Flags") >= 0) {
            ++t_flagWordsRead;
            marks.fromMeter = isMeterValueWord(reader.getToken());
        } else if (token.Find("Flag") >= 0) {
            marks.flagged = true;
        } else {
            reader.ungetToken();
            return marks;
        }
    }
}

void MorivaPart::takeMarks(const Marks& marks)
{
    if (marks.touched)
        setTouched(true);
    if (marks.fieldParam)
        setFieldParam(true);
    if (marks.flagged)
        setFlagged(true);
    if (marks.fromMeter)
        setFlagsDeep(VALUE_FROM_METER, false);
}

void MorivaPart::readFlags(StreamReader& reader)
{
    takeMarks(readMarks(reader));
}

CString MorivaPart::getTypedTextValue() const
{
    return valueTextOf(*this, TextForm::Typed);
}

void MorivaPart::writeValueAndFlags(std::ostream& out, bool withFlags) const
{
    put(out, valueTextOf(*this, TextForm::ValueAndFlags));
    if (withFlags)
        writeFlags(out, 0);
}
