#include "lpmconvertercat/strategies/AccessOStr.h"

#include <algorithm>
#include <string>

#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessOStrSource = "lpmconvertercat\\accessostr";

bool hasHexPrefix(const CString& text)
{
    return text.GetLength() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
}

CString withoutHexPrefix(const CString& text)
{
    return hasHexPrefix(text) ? text.Mid(2) : text;
}

} // namespace

AccessOStr::AccessOStr(const CString& maskText, int fixedLength, std::uint8_t fillByte)
    : m_fillByte(fillByte), m_fixedLength(fixedLength)
{
    m_maskText = maskText;
}

long double AccessOStr::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessOStrSource, __LINE__, ok);
}

bool AccessOStr::setNumber(double)
{
    return strategyTrace::refused(kAccessOStrSource, __LINE__);
}

CString AccessOStr::decodeEscapes(const CString& input)
{
    std::string text = input.str();
    for (;;) {
        const std::size_t open = text.find('<');
        const std::size_t close = text.find('>');
        if (open == std::string::npos || close == std::string::npos || open + 3 != close)
            break;
        const std::string group = text.substr(open, 4);
        CString digits(group.substr(1, 2).c_str());
        digits.MakeUpper();
        const auto code = static_cast<char>(stringToUInt8(CString("0x") + digits));
        const std::string replacement = code == 0 ? std::string() : std::string(1, code);
        std::string out;
        std::size_t from = 0;
        for (std::size_t at = text.find(group); at != std::string::npos; at = text.find(group, from)) {
            out.append(text, from, at - from);
            out += replacement;
            from = at + group.size();
        }
        out.append(text, from, std::string::npos);
        text = out;
    }
    return CString(text.c_str());
}

CString AccessOStr::getString(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        CString result = byteArrayToHexString(octets->getValue());
        if (m_fixedLength != 0 && !m_option.IsEmpty()) {
            // Strip the constant tail and what follows its last occurrence.
            std::string tail = withoutHexPrefix(m_option).str();
            std::string reversed = result.str();
            std::reverse(tail.begin(), tail.end());
            std::reverse(reversed.begin(), reversed.end());
            const std::size_t p = tail.empty() ? std::string::npos : reversed.find(tail);
            if (p != std::string::npos && p >= 1)
                result = result.Left(result.GetLength() - static_cast<int>(p) - static_cast<int>(tail.size()));
        }
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR get function: part value %s gives %s",
                            byteArrayToHexString(octets->getValue()).GetString(), result.GetString());
        ok = true;
        return result;
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR get function: visible string: %s", visible->getValue().GetString());
        const CString decoded = decodeEscapes(visible->getValue());
        CString result;
        for (int i = 0; i < decoded.GetLength(); ++i)
            result += formatHexNumber(static_cast<unsigned char>(decoded[i]), 1, false);
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR get function: result: %s", result.GetString());
        ok = true;
        return result;
    }
    strategyTrace::error(kAccessOStrSource, __LINE__, "OSTR get function: part isn't a MorivaOctetString or MorivaVisibleString");
    return CString();
}

bool AccessOStr::setString(const CString& text)
{
    MorivaPart* part = firstPart();
    const auto length = static_cast<std::size_t>(m_fixedLength > 0 ? m_fixedLength : 0);
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        // Not hex: the part keeps its value.
        if (!OStrOperations::isHexText(text)) {
            strategyTrace::error(kAccessOStrSource, __LINE__, "OSTR set function: value isn't a hex string: %s", text.GetString());
            return false;
        }
        ByteArray old = octets->getValue();
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: initial value: %s", byteArrayToHexString(old).GetString());
        if (length > 0 && old.size() < length) {
            old.resize(length, m_fillByte);
            strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: filled initial value: %s",
                                byteArrayToHexString(old).GetString());
        }
        ByteArray bytes;
        hexStringToByteArray(text, bytes);
        if (m_option.GetLength() > 2 && hasHexPrefix(m_option))
            m_option = m_option.Mid(2);
        ByteArray tail;
        hexStringToByteArray(m_option, tail);
        bytes.insert(bytes.end(), tail.begin(), tail.end());
        if (length > 0 && bytes.size() > length)
            bytes.resize(length);
        const ByteArray unfilled = bytes;
        if (length > 0 && bytes.size() < length)
            bytes.resize(length, m_fillByte);
        if (m_maskText.IsEmpty()) {
            if (!OStrOperations::equalsOctets(bytes, old) && !OStrOperations::equalsOctets(unfilled, old)) {
                markChanged(octets);
                strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: ASW_Defined flag set");
            }
        } else {
            ByteArray mask;
            hexStringToByteArray(withoutHexPrefix(m_maskText), mask);
            if (length == bytes.size() && length == old.size() && length == mask.size()) {
                bool differs = false;
                for (std::size_t i = 0; i < length; ++i)
                    differs = differs || ((bytes[i] & mask[i]) != (old[i] & mask[i]));
                if (differs) {
                    markChanged(octets);
                    strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: ASW_Defined flag set");
                }
            } else {
                strategyTrace::error(kAccessOStrSource, __LINE__, "OSTR set function: string length differs to mask");
            }
        }
        octets->setValue(bytes);
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: new value: %s",
                            byteArrayToHexString(octets->getValue()).GetString());
        return true;
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        const CString current = visible->getValue();
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: initial text: %s", current.GetString());
        if (text.GetLength() % 2 != 0) {
            strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: container value isn't a hex string");
            return false;
        }
        std::string decoded;
        for (int i = 0; i + 1 < text.GetLength(); i += 2) {
            const CString pair = text.Mid(i, 2);
            bool converted = false;
            const std::uint8_t code = convertToUInt8(CString("0x") + pair, converted);
            if (!converted) {
                // Not hex: the part keeps its value.
                strategyTrace::error(kAccessOStrSource, __LINE__, "OSTR set function: value isn't a hex string: %s",
                                     text.GetString());
                return false;
            }
            if (code == 0)
                break;
            if (code > 31)
                decoded += static_cast<char>(code);
            else
                decoded += "<" + pair.str() + ">";
        }
        if (length > 0 && decoded.size() > length)
            decoded.resize(length);
        if (CString(decoded.c_str()) != current) {
            markChanged(visible);
            strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: ASW_Defined flag set");
        }
        if (length > 0 && decoded.size() < length)
            decoded.resize(length, static_cast<char>(m_fillByte));
        visible->setValue(CString(decoded.c_str()));
        strategyTrace::info(kAccessOStrSource, __LINE__, "OSTR set function: new text: %s", visible->getValue().GetString());
        return true;
    }
    strategyTrace::error(kAccessOStrSource, __LINE__, "OSTR set function: part isn't a MorivaOctetString  or MorivaVisibleString");
    return false;
}

bool AccessOStr::getByteArray(ByteArray& bytes) const
{
    return OStrOperations::getOctets(firstPart(), bytes, kAccessOStrSource);
}

bool AccessOStr::setByteArray(const ByteArray& bytes)
{
    return OStrOperations::setOctets(firstPart(), bytes, kAccessOStrSource);
}
