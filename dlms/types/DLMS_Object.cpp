/*
 * Builds the trace text and position marks that the value classes share. A derived class first
 * marks its positions, turns them into range text and passes that on as the prefix of its line;
 * getTraceText then adds the indented type name and the component name. Positions count hex
 * characters, two for each octet, and -1 means absent.
 */
#include "dlms/types/DLMS_Object.h"

#include <cstring>

#include "dlms/types/DLMS_TypeDescription.h"

namespace {
// Family prefix dropped from type names: "DLMS_" or "ACSE_".
constexpr int kFamilyPrefixLength = 5;
} // namespace

CString DLMS_Object::getTraceText(const CString& prefix, BYTE level, const CString& name, bool withPositions,
                                  int)
{
    CString text;
    if (withPositions)
        text = getPositionText(0, -1);
    text += getTypeValueText(level);
    if (!name.IsEmpty()) {
        text += "   ";
        text += name;
    }
    return prefix + text;
}

CString DLMS_Object::getTypeValueText(BYTE level)
{
    return getIndent(level) + getTypeName();
}

CString DLMS_Object::getPositionText(int valueLength, int lengthLength) const
{
    const CString valueRange = formatRange(m_valuePosition, valueLength);
    const CString lengthRange = lengthLength == -1
                                    ? formatRange(m_lengthPosition, m_valuePosition - m_lengthPosition)
                                    : formatRange(m_lengthPosition, lengthLength);
    const CString tagRange = formatRange(m_tagPosition, 2);
    CString text;
    text.Format("%s|%s|%s$", tagRange.GetString(), lengthRange.GetString(), valueRange.GetString());
    return text;
}

CString DLMS_Object::formatRange(int start, int length)
{
    if (start < 0 || length <= 0)
        return CString("0,0");
    CString text;
    text.Format("%i,%i", start, length);
    return text;
}

CString DLMS_Object::assignPositions(bool withPositions, int position, int length)
{
    if (!withPositions)
        return CString();
    int valueLength;
    if (!isBer()) {
        // A-XDR writes neither tag nor length here, so both ranges come out as "0,0". A value
        // position that is already set is kept; only an unset one takes the given position.
        m_tagPosition = -1;
        m_lengthPosition = -1;
        if (m_valuePosition == -1)
            m_valuePosition = position;
        valueLength = length != -1 ? length : 2 * getSize();
    } else {
        m_tagPosition = position;
        // With position 10, a size of 3 and a one-octet length form, the content is 1 octet and
        // the text is "10,2|12,2|14,2$".
        m_lengthPosition = position + 2;
        const int octets = length != -1 ? length : getSize() - 2;
        m_valuePosition = m_lengthPosition + 2 * AXDR_Message::lengthFormSize(static_cast<DWORD>(octets));
        valueLength = 2 * octets;
    }
    return getPositionText(valueLength, -1);
}

CString DLMS_Object::getCommentText(const CString& comment, BYTE level)
{
    if (comment.IsEmpty())
        return CString();
    return getIndent(level) + " {** " + comment + " ** }";
}

CString DLMS_Object::getIndent(BYTE level)
{
    return CString(' ', 3 * level);
}

CString DLMS_Object::getTypeName() const
{
    const char* name = getClassName();
    // A name no longer than the prefix is returned whole, which keeps the pointer step below
    // inside the string.
    if (std::strlen(name) <= static_cast<size_t>(kFamilyPrefixLength))
        return CString(name);
    return CString(name + kFamilyPrefixLength);
}

CString DLMS_Object::getRuntimeClassName() const
{
    return CString("class ") + getClassName();
}
