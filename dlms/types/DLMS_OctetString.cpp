/*
 * Encodes, decodes and traces octet strings in two forms. The length-prefixed form writes a length
 * and then its octets, and its kinds differ in how the trace shows them. The fixed form has no
 * length on the wire, so its octets are cut or padded with 0 to the fixed length when they are
 * set, encoded or decoded. Both hand their position text and value text to dlmsValueTraceLine.
 */
#include "dlms/types/DLMS_OctetString.h"

#include <cstdio>

#include "dlms/types/DLMS_ValueTrace.h"
#include "platform/Cp1252.h"

namespace {
constexpr BYTE kBerOctetStringTag = 0x04;

CString countText(std::size_t count)
{
    return "[" + uint32ToString(static_cast<std::uint32_t>(count)) + "]";
}

// 255 marks a field as unspecified in COSEM dates and times, so it passes whatever the range.
bool inRangeOrUnspecified(int value, int low, int high)
{
    return value == 255 || (value >= low && value <= high);
}

// A 12-octet string that looks like a COSEM date-time, shown as one.
CString dateTimeInterpretation(const ByteArray& b)
{
    const int year = (b[0] << 8) | b[1];
    const int month = b[2], day = b[3], hour = b[5], minute = b[6], second = b[7];
    if (!(year >= 1990 || year == 255) || !inRangeOrUnspecified(month, 1, 12) || !inRangeOrUnspecified(day, 1, 31) ||
        !inRangeOrUnspecified(hour, 0, 23) || !inRangeOrUnspecified(minute, 0, 59) ||
        !inRangeOrUnspecified(second, 0, 59))
        return CString();
    // Unspecified fields become -1, or -2 for a year of FFFF, which print as "-1" and "-2" and are
    // then replaced by x's. The format has no other minus sign, so real digits are never touched.
    auto shown = [](int v) { return v == 255 ? -1 : v; };
    const int shownYear = year == 65535 ? -2 : shown(year);
    CString text;
    text.Format("      (%02i.%02i.%i %02i:%02i:%02i)", shown(day), shown(month), shownYear, shown(hour),
                shown(minute), shown(second));
    text.Replace("-1", "xx");
    text.Replace("-2", "xxxx");
    return text;
}
} // namespace

DLMS_Object* DLMS_OctetString::create()
{
    return new DLMS_OctetString;
}

void DLMS_OctetString::appendAXDRMessage(AXDR_Message& message) const
{
    if (isBer())
        message.appendByte(kBerOctetStringTag);
    message.appendOctetString(m_bytes);
}

int DLMS_OctetString::getSize() const
{
    const int count = static_cast<int>(m_bytes.size());
    // Three octets with a one-octet length form take 4 octets, or 5 in BER with the tag.
    return count + AXDR_Message::lengthFormSize(static_cast<DWORD>(count)) + (isBer() ? 1 : 0);
}

CString DLMS_OctetString::markPositions(int position, bool withTag)
{
    const DWORD count = static_cast<DWORD>(m_bytes.size());
    // For 3 octets at position 20 the text is "20,2|22,2|24,6$" with the tag and "0,0|20,2|22,6$"
    // without it, given a one-octet length form.
    const int lengthAt = withTag ? position + 2 : position;
    setPositions(withTag ? position : -1, lengthAt, lengthAt + 2 * AXDR_Message::lengthFormSize(count));
    return getPositionText(static_cast<int>(2 * count), -1);
}

CString DLMS_OctetString::getInterpretedText() const
{
    CString text = byteArrayToHexString(m_bytes);
    // Twelve octets are read only as a date and time; when that fails, the hex digits stand alone
    // and no characters are tried.
    if (m_bytes.size() == 12) {
        text += dateTimeInterpretation(m_bytes);
        return text;
    }
    if (m_bytes.empty())
        return text;
    // One control character other than 0 marks the octets as binary, so no characters are shown.
    for (BYTE b : m_bytes)
        if (b != 0 && b < 0x20)
            return text;
    const CString chars = byteArrayToText(m_bytes);
    if (!chars.IsEmpty())
        text += "      (" + chars + ")";
    return text;
}

CString DLMS_OctetString::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                       bool withPositions, int position)
{
    const CString positions = withPositions ? markPositions(position, isBer()) : CString();
    return dlmsValueTraceLine(*this, prefix, level, name, positions, getInterpretedText(), countText(m_bytes.size()));
}

DLMS_Object* DLMS_VisibleString::create()
{
    return new DLMS_VisibleString;
}

CString DLMS_VisibleString::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                         bool withPositions, int position)
{
    const CString positions = withPositions ? markPositions(position, false) : CString();
    return dlmsValueTraceLine(*this, prefix, level, name, positions, byteArrayToText(m_bytes),
                              countText(m_bytes.size()));
}

DLMS_Object* DLMS_Utf8String::create()
{
    return new DLMS_Utf8String;
}

CString DLMS_Utf8String::getText() const
{
    // The octets have no terminator, so the view takes its length from the array.
    return CString(cp1252::fromUtf8(std::string_view(reinterpret_cast<const char*>(m_bytes.data()), m_bytes.size())));
}

CString DLMS_Utf8String::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                      int position)
{
    const CString positions = withPositions ? markPositions(position, false) : CString();
    return dlmsValueTraceLine(*this, prefix, level, name, positions, getText(), countText(m_bytes.size()));
}

DLMS_Object* DLMS_GeneralizedTime::create()
{
    return new DLMS_GeneralizedTime;
}

DLMS_OctetString_Fixed& DLMS_OctetString_Fixed::operator=(const DLMS_OctetString_Fixed& other)
{
    if (this != &other) {
        m_bytes = other.m_bytes;
        m_fixedLength = other.m_fixedLength;
    }
    return *this;
}

DLMS_Object* DLMS_OctetString_Fixed::create()
{
    return new DLMS_OctetString_Fixed;
}

void DLMS_OctetString_Fixed::setBytes(const ByteArray& bytes)
{
    // With a fixed length of 4, the octets 01 02 become 01 02 00 00 and a fifth octet is dropped.
    // An empty array stays empty, yet encoding still writes four zeros.
    m_bytes.clear();
    if (!bytes.empty()) {
        m_bytes = bytes;
        fitToFixedLength();
    }
}

void DLMS_OctetString_Fixed::appendBytes(const ByteArray& bytes)
{
    m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
    fitToFixedLength();
}

void DLMS_OctetString_Fixed::setOctetAt(std::size_t index, BYTE value)
{
    if (m_bytes.size() < m_fixedLength)
        fitToFixedLength();
    // An index beyond the octets held is ignored; the string does not grow for it.
    if (index < m_bytes.size())
        m_bytes[index] = value;
}

void DLMS_OctetString_Fixed::appendAXDRMessage(AXDR_Message& message) const
{
    const std::size_t held = m_bytes.size() < m_fixedLength ? m_bytes.size() : m_fixedLength;
    message.appendBytes(m_bytes.data(), held);
    for (std::size_t i = held; i < m_fixedLength; ++i)
        message.appendByte(0);
}

DLMS_ResultCode DLMS_OctetString_Fixed::load(AXDR_MessageReader& reader)
{
    if (!reader.readBytes(m_fixedLength, m_bytes)) {
        // What is there, then 0 for every missing octet.
        m_bytes.clear();
        // With a fixed length of 4 and only 07 E8 left, the value becomes 07 E8 00 00. The
        // reader's code is still returned, so the caller learns of the short input.
        const std::size_t available = reader.getRemaining();
        reader.readBytes(available, m_bytes);
        m_bytes.resize(m_fixedLength, 0);
    }
    return reader.getResultCode();
}

CString DLMS_OctetString_Fixed::getTraceText(const CString& prefix, BYTE level, const CString& name,
                                             bool withPositions, int position)
{
    const CString positions = assignPositions(withPositions, position, static_cast<int>(2 * m_bytes.size()));
    return dlmsValueTraceLine(*this, prefix, level, name, positions, byteArrayToHexString(m_bytes),
                              countText(m_fixedLength));
}
