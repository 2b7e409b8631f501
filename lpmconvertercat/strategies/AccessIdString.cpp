#include "lpmconvertercat/strategies/AccessIdString.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {
constexpr const char* kAccessIdStringSource = "lpmconvertercat\\accessidstring";
}

long double AccessIdString::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessIdStringSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

CString AccessIdString::getString(bool& ok)
{
    return strategyTrace::refusedString(kAccessIdStringSource, __LINE__, ok, strategyTrace::kNotImplementedShort);
}

bool AccessIdString::setNumber(double)
{
    return strategyTrace::refused(kAccessIdStringSource, __LINE__, strategyTrace::kNotImplementedShort);
}

bool AccessIdString::setString(const CString& text)
{
    auto* octets = dynamic_cast<MorivaOctetString*>(firstPart());
    if (octets == nullptr) {
        strategyTrace::error(kAccessIdStringSource, __LINE__, "ID_STR set function: part isn't a MorivaOctetString");
        return false;
    }
    const ByteArray old = octets->getValue();
    strategyTrace::info(kAccessIdStringSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("OSTR set function: Initial part value (octet string):", octets)
                            .GetString());
    const CString value = text.Find('-') == 1 ? text.Mid(2) : text;
    ByteArray bytes;
    appendTextToByteArray(value, bytes);
    octets->setValue(bytes);
    if (!OStrOperations::equalsOctets(octets->getValue(), old)) {
        markChanged(octets);
        strategyTrace::info(kAccessIdStringSource, __LINE__, "OSTR set function: ASW_Defined flag set");
    }
    strategyTrace::info(kAccessIdStringSource, __LINE__, "%s",
                        OStrOperations::dumpOctetString("OSTR set function: new part value (octet string):", octets)
                            .GetString());
    return true;
}
