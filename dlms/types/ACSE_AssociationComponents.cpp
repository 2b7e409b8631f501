#include "dlms/types/ACSE_AssociationComponents.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "dlms/types/DLMS_BitString.h"
#include "dlms/types/DLMS_Null.h"
#include "dlms/types/DLMS_OctetString.h"
#include "dlms/types/DLMS_TypeDescription.h"

namespace {
constexpr BYTE kObjectIdentifierTag = 0x06;

DLMS_DescriptionHolder<DLMS_SequenceOfDescription> s_objectIdentifier;
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_authenticationValue;
DLMS_DescriptionHolder<DLMS_ChoiceDescription> s_diagnostic;

const DLMS_SequenceOfDescription* objectIdentifierDescription()
{
    return s_objectIdentifier.get(
        [] { return new DLMS_SequenceOfDescription(new DLMS_TypeDescription(DLMS_Unsigned32::create)); },
        [](DLMS_SequenceOfDescription*) {});
}

const DLMS_ChoiceDescription* authenticationValueDescription()
{
    return s_authenticationValue.get([] { return new DLMS_ChoiceDescription(DLMS_ENCODING_BER, false); },
                                     [](DLMS_ChoiceDescription* d) {
                                         d->addAlternative(0, new DLMS_TypeDescription(DLMS_VisibleString::create,
                                                                                       "char-string"));
                                         d->addAlternative(1, new DLMS_TypeDescription(DLMS_BitString::create,
                                                                                       "bit-string"));
                                         d->addAlternative(2, new DLMS_TypeDescription(DLMS_Null::create));
                                         d->addAlternative(3, new DLMS_TypeDescription(DLMS_OctetString::create));
                                         d->addAlternative(4, new DLMS_TypeDescription(DLMS_OctetString::create));
                                     });
}

const DLMS_ChoiceDescription* diagnosticDescription()
{
    return s_diagnostic.get([] { return new DLMS_ChoiceDescription(DLMS_ENCODING_BER, true); },
                            [](DLMS_ChoiceDescription* d) {
                                d->addAlternative(1, new DLMS_TypeDescription(DLMS_Integer8::create,
                                                                              "AcseServiceUser", DLMS_ENCODING_BER));
                                d->addAlternative(2, new DLMS_TypeDescription(DLMS_Integer8::create,
                                                                              "AcseServiceProvider",
                                                                              DLMS_ENCODING_BER));
                            });
}

// Base-128 groups, most significant first, bit 7 set on all but the last.
int groupCount(DWORD value)
{
    int count = 1;
    while (value >>= 7)
        ++count;
    return count;
}

void appendGroups(AXDR_Message& message, DWORD value)
{
    for (int shift = 7 * (groupCount(value) - 1); shift > 0; shift -= 7)
        message.appendByte(static_cast<BYTE>(0x80 | ((value >> shift) & 0x7F)));
    message.appendByte(static_cast<BYTE>(value & 0x7F));
}

const char* const kArcNames[] = {"joint-iso-ccitt, country", "country-name", "identified-organization", "DLMS-UA"};
const char* const kContextNames[] = {"", "Logical_Name_Referencing_no_ciphering",
                                     "Short_Name_Referencing_no_ciphering",
                                     "Logical_Name_Referencing_with_ciphering",
                                     "Short_Name_Referencing_with_ciphering"};
const char* const kMechanismNames[] = {"COSEM_lowest_level_security_mechanism_name",
                                       "COSEM_low_level_security_mechanism_name",
                                       "COSEM_high_level_security_mechanism_name",
                                       "COSEM_high_level_security_mechanism_name_using_MD5",
                                       "COSEM_high_level_security_mechanism_name_using_SHA-1",
                                       "COSEM_high_level_security_mechanism_name_using_GMAC"};
} // namespace

void releaseObjectIdentifierDescription()
{
    s_objectIdentifier.release();
}

void releaseAuthenticationValueDescription()
{
    s_authenticationValue.release();
}

void releaseDiagnosticDescription()
{
    s_diagnostic.release();
}

// ---------------------------------------------------------------------------

ACSE_ObjectIdentifier::ACSE_ObjectIdentifier()
    : m_subIdentifiers(static_cast<DLMS_SequenceOf*>(objectIdentifierDescription()->create()))
{
    setUniversalTag(kObjectIdentifierTag);
}

ACSE_ObjectIdentifier::ACSE_ObjectIdentifier(int arcCount) : ACSE_ObjectIdentifier()
{
    setArcCount(arcCount);
}

ACSE_ObjectIdentifier::ACSE_ObjectIdentifier(const CString& text) : ACSE_ObjectIdentifier()
{
    setText(text);
}

void ACSE_ObjectIdentifier::clearElements()
{
    if (!m_subIdentifiers)
        return;
    while (m_subIdentifiers->getElementCount() > 0)
        delete m_subIdentifiers->removeElement(m_subIdentifiers->getElementCount() - 1);
}

void ACSE_ObjectIdentifier::setText(const CString& text)
{
    clearElements();
    const StringList pieces(text, "{,}", true);
    setArcCount(pieces.getCount());
    for (int i = 0; i < pieces.getCount(); ++i)
        setArc(i, static_cast<DWORD>(stringToLong(pieces.getAt(i))));
}

CString ACSE_ObjectIdentifier::getText() const
{
    CString text("{");
    const int count = getArcCount();
    for (int i = 0; i < count; ++i) {
        if (i)
            text += ",";
        text += uint32ToString(getArc(i));
    }
    text += "}";
    return text;
}

int ACSE_ObjectIdentifier::getArcCount() const
{
    const int elements = m_subIdentifiers ? m_subIdentifiers->getElementCount() : 0;
    return elements == 0 ? 0 : elements + 1;
}

DWORD ACSE_ObjectIdentifier::getArc(int position) const
{
    if (position < 0 || position >= getArcCount())
        return 0;
    if (position == 0)
        return static_cast<DWORD>(m_arc1);
    if (position == 1)
        return static_cast<DWORD>(m_arc2);
    return element(position - 1)->getValue();
}

void ACSE_ObjectIdentifier::setArc(int position, DWORD value)
{
    if (position < 0 || position >= getArcCount())
        return;
    if (position == 0)
        m_arc1 = static_cast<std::int32_t>(value);
    else if (position == 1)
        m_arc2 = static_cast<std::int32_t>(value);
    else
        element(position - 1)->setValue(value);
}

void ACSE_ObjectIdentifier::setArcCount(int count)
{
    if (!m_subIdentifiers)
        return;
    while (m_subIdentifiers->getElementCount() < count - 1)
        m_subIdentifiers->addElement(objectIdentifierDescription()->getElementDescription()->create());
}

bool ACSE_ObjectIdentifier::writesUniversalTag() const
{
    return getTypeDescription() && getTypeDescription()->hasUniversalTag();
}

void ACSE_ObjectIdentifier::appendWithPositions(AXDR_Message& message, bool record) const
{
    const int count = m_subIdentifiers ? m_subIdentifiers->getElementCount() : 0;
    if (count == 0)
        return;
    const std::size_t before = message.getLength();
    if (writesUniversalTag())
        message.appendByte(kObjectIdentifierTag);
    element(0)->setValue(40u * static_cast<DWORD>(m_arc1) + static_cast<DWORD>(m_arc2));
    AXDR_Message groups;
    if (record) {
        m_startOffsets = "0";
        m_lengths.Empty();
    }
    CString lengths;
    for (int i = 0; i < count; ++i) {
        const std::size_t start = groups.getLength();
        appendGroups(groups, element(i)->getValue());
        if (record) {
            m_startOffsets += "," + int32ToString(static_cast<int>(2 * start));
            lengths += "," + int32ToString(static_cast<int>(2 * (groups.getLength() - start)));
        }
    }
    message.appendLength(static_cast<DWORD>(groups.getLength()));
    if (record)
        m_lengths = int32ToString(static_cast<int>(2 * (message.getLength() - before))) + lengths;
    message.appendMessage(groups);
}

int ACSE_ObjectIdentifier::getSize() const
{
    const int count = m_subIdentifiers ? m_subIdentifiers->getElementCount() : 0;
    if (count == 0)
        return 0;
    int groups = groupCount(40u * static_cast<DWORD>(m_arc1) + static_cast<DWORD>(m_arc2));
    for (int i = 1; i < count; ++i)
        groups += groupCount(element(i)->getValue());
    return (writesUniversalTag() ? 1 : 0) + AXDR_Message::lengthFormSize(static_cast<DWORD>(groups)) + groups;
}

DLMS_ResultCode ACSE_ObjectIdentifier::load(AXDR_MessageReader& reader)
{
    clearElements();
    if (!m_subIdentifiers)
        return DLMS_RESULT_MISSING_DESCRIPTION;
    if (writesUniversalTag())
        reader.readByte();
    const DWORD length = reader.readBoundedLength();
    // An identifier has two arcs at least, so one sub-identifier: an empty
    // one is no encoding of any, and nothing could write it back.
    if (!reader.failed() && length == 0)
        reader.fail();
    if (reader.failed())
        return reader.getResultCode();
    const std::size_t end = reader.getPosition() + length;
    while (reader.getPosition() < end) {
        DWORD value = 0;
        BYTE octet;
        do {
            // A group that runs past the identifier's length is malformed.
            if (reader.getPosition() >= end) {
                reader.fail();
                return reader.getResultCode();
            }
            octet = reader.readByte();
            value = (value << 7) | (octet & 0x7F);
        } while (octet & 0x80);
        m_subIdentifiers->addElement(new DLMS_Unsigned32(value));
    }
    if (m_subIdentifiers->getElementCount() > 0) {
        const DWORD first = element(0)->getValue();
        m_arc1 = static_cast<std::int32_t>(first / 40);
        m_arc2 = static_cast<std::int32_t>(first % 40);
    }
    return DLMS_RESULT_NO_ERROR;
}

CString ACSE_ObjectIdentifier::arcComment(int line) const
{
    if (m_kind != kApplicationContextName && m_kind != kMechanismName)
        return CString();
    CString name;
    if (line >= 1 && line <= 4) {
        name = kArcNames[line - 1];
    } else if (line == 5) {
        name = m_kind == kApplicationContextName ? "application-context" : "authentication_mechanism_name";
    } else if (line == 6) {
        const DWORD arc7 = getArc(6);
        if (m_kind == kApplicationContextName && arc7 < 5)
            name = kContextNames[arc7];
        else if (m_kind == kMechanismName && arc7 < 6)
            name = kMechanismNames[arc7];
    }
    if (name.IsEmpty())
        return CString();
    return "   {** " + name + " **}";
}

CString ACSE_ObjectIdentifier::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                            bool withPositions, int position)
{
    const bool universal = writesUniversalTag();
    CString positions;
    if (withPositions) {
        if (universal)
            setPositions(position, position + 2, position + 4);
        else
            setPositions(-1, position, position + 2);
        positions = getPositionText(2 * getSize() - (universal ? 4 : 2), -1);
    }
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);

    AXDR_Message scratch;
    appendWithPositions(scratch, true);
    if (!m_subIdentifiers)
        return prefix + text + "\n";
    const CString listText = m_subIdentifiers->getTraceText(" ", static_cast<BYTE>(level + 1), name, false, 0);
    const StringList lines(listText, "\n", true);
    const StringList starts(m_startOffsets, ",", true);
    const StringList lengths(m_lengths, ",", true);
    const int header = lengths.getIntAt(0);
    text += lines.getAt(0).Mid(1) + "\n";
    for (int i = 1; i < lines.getCount(); ++i) {
        if (withPositions) {
            CString line;
            line.Format("0,0|0,0|%i,%s$%s%s\n", position + header + starts.getIntAt(i), lengths.getAt(i).GetString(),
                        lines.getAt(i).GetString(), arcComment(i).GetString());
            text += line;
        } else {
            text += lines.getAt(i) + arcComment(i) + "\n";
        }
    }
    text.Replace("Unsigned32", "VarLengthInteger");
    return prefix + text;
}

// ---------------------------------------------------------------------------

ACSE_AuthenticationValue::ACSE_AuthenticationValue()
    : m_value(static_cast<DLMS_Choice*>(authenticationValueDescription()->create()))
{
    setEncoding(DLMS_ENCODING_BER);
}

ACSE_AuthenticationValue::ACSE_AuthenticationValue(int kind, const CString& text) : ACSE_AuthenticationValue()
{
    m_text = text;
    const ByteArray bytes(reinterpret_cast<const BYTE*>(text.GetString()),
                          reinterpret_cast<const BYTE*>(text.GetString()) + text.GetLength());
    switch (kind) {
    case kCharString:
        m_value->select(0);
        static_cast<DLMS_OctetString*>(m_value->getValue())->setBytes(bytes);
        break;
    case kBitString: {
        m_value->select(1);
        auto* bits = static_cast<DLMS_BitString*>(m_value->getValue());
        const WORD count = static_cast<WORD>(8 * bytes.size());
        bits->setBitCount(count);
        for (WORD i = 0; i < count; ++i)
            if (bytes[i / 8] & (0x80 >> (i % 8)))
                bits->setBit(i);
        break;
    }
    case kOctetString:
        m_value->select(4);
        static_cast<DLMS_OctetString*>(m_value->getValue())->setBytes(bytes);
        break;
    default:
        break;
    }
}

int ACSE_AuthenticationValue::getAlternative() const
{
    return m_value && m_value->getValue() ? m_value->getTag() : -1;
}

CString ACSE_AuthenticationValue::getText()
{
    const int alternative = getAlternative();
    CString text;
    if (alternative == 0 || alternative == 4) {
        const ByteArray& bytes = static_cast<const DLMS_OctetString*>(m_value->getValue())->getBytes();
        text = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    m_text = text;
    return text;
}

void ACSE_AuthenticationValue::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_value)
        m_value->appendAXDRMessage(message);
}

int ACSE_AuthenticationValue::getSize() const
{
    return getAlternative() < 0 ? 0 : m_value->getSize();
}

DLMS_ResultCode ACSE_AuthenticationValue::load(AXDR_MessageReader& reader)
{
    if (m_value)
        delete m_value->takeValue();
    else
        m_value.set(static_cast<DLMS_Choice*>(authenticationValueDescription()->create()));
    return m_value->load(reader);
}

CString ACSE_AuthenticationValue::getTraceText(const CString& prefix, BYTE level, const CString&,
                                               bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, getSize());
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position) + "\n";
    const int alternative = getAlternative();
    if (alternative < 0)
        return prefix + text;
    // Passwords and challenges never reach a trace: the same shape, every
    // octet masked.
    DLMS_Choice masked(m_value->getDescription());
    DLMS_Object* copy = m_value->getDescription()->getAlternative(static_cast<unsigned>(alternative))->create();
    if (auto* octets = dynamic_cast<DLMS_OctetString*>(copy)) {
        octets->setBytes(ByteArray(static_cast<const DLMS_OctetString*>(m_value->getValue())->getBytes().size(), '*'));
    } else if (auto* bits = dynamic_cast<DLMS_BitString*>(copy)) {
        bits->setBitCount(static_cast<const DLMS_BitString*>(m_value->getValue())->getBitCount());
    }
    if (masked.select(static_cast<BYTE>(alternative), copy) != DLMS_RESULT_NO_ERROR)
        delete copy;
    text += masked.getTraceText(CString(), static_cast<BYTE>(level + 1), CString(), withPositions, position);
    return prefix + text;
}

// ---------------------------------------------------------------------------

ACSE_Result::ACSE_Result()
{
    setEncoding(DLMS_ENCODING_BER);
    m_value.setEncoding(DLMS_ENCODING_BER);
}

ACSE_Result::ACSE_Result(int value) : ACSE_Result()
{
    setValue(value);
}

void ACSE_Result::setValue(int value)
{
    if (value >= kAccepted && value <= kRejectedTransient)
        m_value.setValue(static_cast<std::int8_t>(value));
}

DLMS_ResultCode ACSE_Result::load(AXDR_MessageReader& reader)
{
    if (reader.failed())
        return reader.getResultCode();
    return m_value.load(reader);
}

CString ACSE_Result::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                  int position)
{
    CString positions;
    if (withPositions) {
        setPositions(position, position + 2, position + 4);
        positions = getPositionText(2, -1);
    }
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position);
    text += " = " + int32ToString(getValue()) + getCommentText(name, 1) + "\n";
    return prefix + text;
}

// ---------------------------------------------------------------------------

ACSE_AssociateResultDiagnostic::ACSE_AssociateResultDiagnostic() : ACSE_AssociateResultDiagnostic(kServiceUser) {}

ACSE_AssociateResultDiagnostic::ACSE_AssociateResultDiagnostic(int source)
    : m_value(static_cast<DLMS_Choice*>(diagnosticDescription()->create()))
{
    setEncoding(DLMS_ENCODING_BER);
    if (source >= 0 && source <= 0xFF)
        m_value->select(static_cast<BYTE>(source));
}

void ACSE_AssociateResultDiagnostic::setValue(int source, int value)
{
    if (source != kServiceUser && source != kServiceProvider)
        return;
    if (!m_value)
        m_value.set(static_cast<DLMS_Choice*>(diagnosticDescription()->create()));
    delete m_value->takeValue();
    auto* integer = static_cast<DLMS_Integer8*>(diagnosticDescription()->getAlternative(source)->create());
    integer->setValue(static_cast<std::int8_t>(value));
    if (m_value->select(static_cast<BYTE>(source), integer) != DLMS_RESULT_NO_ERROR)
        delete integer;
}

int ACSE_AssociateResultDiagnostic::getSource() const
{
    return m_value && m_value->getValue() ? m_value->getTag() : 0;
}

int ACSE_AssociateResultDiagnostic::getValue() const
{
    const auto* integer = m_value ? dynamic_cast<const DLMS_Integer8*>(m_value->getValue()) : nullptr;
    return integer ? static_cast<BYTE>(integer->getValue()) : 0;
}

void ACSE_AssociateResultDiagnostic::appendAXDRMessage(AXDR_Message& message) const
{
    if (m_value)
        m_value->appendAXDRMessage(message);
}

int ACSE_AssociateResultDiagnostic::getSize() const
{
    return getSource() == 0 ? 0 : m_value->getSize();
}

DLMS_ResultCode ACSE_AssociateResultDiagnostic::load(AXDR_MessageReader& reader)
{
    if (!m_value)
        m_value.set(static_cast<DLMS_Choice*>(diagnosticDescription()->create()));
    delete m_value->takeValue();
    return m_value->load(reader);
}

CString ACSE_AssociateResultDiagnostic::getDiagnosticText(int source, int value)
{
    if (source != kServiceProvider)
        return getDiagnosticText(value);
    switch (value) {
    case 0: return " (Null)";
    case 1: return " (NoReasonGiven)";
    case 2: return " (NoCommonAcseVersion)";
    default: return getDiagnosticText(value);
    }
}

CString ACSE_AssociateResultDiagnostic::getDiagnosticText(int value)
{
    switch (value) {
    case 0: return " (Null)";
    case 1: return " (NoReasonGiven)";
    case 2: return " (ApplicationContextnameNotSupported)";
    case 11: return " (AuthenticationMechanismNameNotRecognized)";
    case 12: return " (AuthenticationMechanismNameRequired)";
    case 13: return " (AuthenticationFailure)";
    case 14: return " (AuthenticationRequired)";
    case 17: return " (HadrelAuthenticationMechanismNameNotRecognized)";
    case 18: return " (HadrelAuthenticationMechanismNameRequired)";
    case 19: return " (HadrelAuthenticationFailure)";
    case 20: return " (HadrelAuthenticationRequired)";
    default: return CString();
    }
}

CString ACSE_AssociateResultDiagnostic::getTraceText(const CString& prefix, BYTE level, const CString&,
                                                     bool withPositions, int position)
{
    CString positions;
    if (withPositions) {
        setPositions(position, position + 2, position + 4);
        positions = getPositionText(2 * getSize() - 4, -1);
    }
    CString text = DLMS_Object::getTraceText(positions, level, CString(), false, position) + "\n";
    if (m_value)
        text += m_value->getTraceText(CString(), static_cast<BYTE>(level + 1), CString(), withPositions, position + 2);
    text.TrimRight('\n');
    text += getIndent(1) + getDiagnosticText(getSource(), getValue()) + "\n";
    return prefix + text;
}
