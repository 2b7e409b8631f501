#include "lpmconvertercat/strategies/AccessLN.h"

#include <string>

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessLNSource = "lpmconvertercat\\accessln";
constexpr BYTE kUndefinedMark = 0x7F;

BYTE thirdByte(const ByteArray& bytes)
{
    return bytes.size() > 2 ? bytes[2] : 0;
}

CString charactersFourAndFive(const CString& text)
{
    return text.GetLength() >= 6 ? text.Mid(4, 2) : CString();
}

} // namespace

long double AccessLN::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessLNSource, __LINE__, ok);
}

bool AccessLN::setNumber(double)
{
    return strategyTrace::refused(kAccessLNSource, __LINE__);
}

CString AccessLN::getString(bool& ok)
{
    ok = false;
    MorivaPart* part = firstPart();
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        const CString result = byteArrayToHexString(octets->getValue());
        strategyTrace::info(kAccessLNSource, __LINE__, "%s",
                            OStrOperations::dumpOctetString("LN_STR get function: part octet string (hex code: )", octets)
                                .GetString());
        strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR get function: part octet string (characters in container): %s",
                            result.GetString());
        ok = true;
        return result;
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        const CString text = visible->getValue();
        strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR get function: part visible string: %s", text.GetString());
        CString result;
        for (int i = 0; i < text.GetLength(); ++i)
            result += formatHexNumber(static_cast<unsigned char>(text[i]), 0, false);
        strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR get function: part visible string (characters in container): %s",
                            result.GetString());
        ok = true;
        return result;
    }
    strategyTrace::error(kAccessLNSource, __LINE__, "LN_STR set function: part isn't a MorivaOctetString or MorivaVisibleString");
    return CString();
}

bool AccessLN::setString(const CString& text)
{
    MorivaPart* part = firstPart();
    if (auto* octets = dynamic_cast<MorivaOctetString*>(part)) {
        strategyTrace::info(kAccessLNSource, __LINE__, "%s",
                            OStrOperations::dumpOctetString("LN_STR set function: Initial part value (octet string):", octets)
                                .GetString());
        if (text.IsEmpty() || !OStrOperations::isHexText(text)) {
            // A bad name never replaces the one the part holds.
            strategyTrace::error(kAccessLNSource, __LINE__, "LN_STR set function: value isn't a hex string: %s", text.GetString());
            return false;
        }
        ByteArray bytes;
        hexStringToByteArray(text, bytes);
        const ByteArray& current = octets->getValue();
        if (bytes != current) {
            if (bytes.size() > 2 && bytes[2] == kUndefinedMark && thirdByte(current) == kUndefinedMark) {
                strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: LogicalNames undefined, no value / flag set");
            } else {
                octets->setValue(bytes);
                markChanged(octets);
                strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: ASW_Defined flag set");
            }
        }
        strategyTrace::info(kAccessLNSource, __LINE__, "%s",
                            OStrOperations::dumpOctetString("LN_STR set function: new part value (octet string):", octets)
                                .GetString());
        return true;
    }
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        const CString current = visible->getValue();
        strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: initial part value (visible string): %s",
                            current.GetString());
        if (text.GetLength() % 2 != 0) {
            strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: container value isn't a hex string");
            return false;
        }
        std::string decoded;
        for (int i = 0; i + 1 < text.GetLength(); i += 2) {
            bool converted = false;
            const std::uint8_t code = convertToUInt8(CString("0x") + text.Mid(i, 2), converted);
            if (!converted) {
                strategyTrace::error(kAccessLNSource, __LINE__, "LN_STR set function: value isn't a hex string: %s",
                                     text.GetString());
                return false;
            }
            decoded += static_cast<char>(code);
        }
        const CString newText(decoded.c_str());
        if (newText != current) {
            if (charactersFourAndFive(newText) == "7F" && charactersFourAndFive(current) == "7F") {
                strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: LogicalNames undefined, no value / flag set");
            } else {
                visible->setValue(newText);
                strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: new part value (visible string): %s",
                                    visible->getValue().GetString());
                markChanged(visible);
                strategyTrace::info(kAccessLNSource, __LINE__, "LN_STR set function: ASW_Defined flag set");
            }
        }
        return true;
    }
    strategyTrace::error(kAccessLNSource, __LINE__, "LN_STR set function: part isn't a MorivaOctetString  or MorivaVisibleString");
    return false;
}
