// Source quantities and unit texts of objects: the forms the unit and
// resolution setters need; the rates and scaled unit texts of this area come
// with it later.
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

bool isQuantityCode(const CString& code)
{
    return code == "MQT" || code == "MQE";
}

bool isOneOf(const CString& code, std::initializer_list<const char*> codes)
{
    for (const char* c : codes)
        if (code == c)
            return true;
    return false;
}

} // namespace

CString DD_Helper::getSourceQuantityName(CString name) const
{
    name.Remove('$');
    // A CDR object is looked up through the MDR object with the same number, so both end in the
    // same ObservedRegister text.
    name.Replace("CDR", "MDR");
    const CString code = name.Left(3);
    if (isQuantityCode(code))
        return name;
    // These objects only point at another one: the name is swapped for the one they refer to, and
    // the group test further down then works on that. If the reference can't be read, the name
    // stays as it is, matches neither group list and gives an empty result.
    if (code == "MDR") {
        if (const std::optional<CString> observed = readText(name + ".ObservedRegister.0"))
            name = *observed;
    } else if (code == "DMC" || code == "DMT") {
        name.Replace("DMT", "DMC");
        if (const std::optional<CString> monitored = readText(name + ".MonitoredValue.0"))
            name = *monitored;
    }
    const DD_ObjectName parsed(name);
    const CString base = parsed.getBaseName();
    const CString group = parsed.getGroupCode();
    CString result;
    if (isOneOf(group, {"ERT", "ERG", "CAD", "LAD", "POP"})) {
        if (group == "ERG" && isVersionH03To89()) {
            ModelInfo info(m_description);
            // Both parts are fetched in one query, the names separated by "!"; part 0 and part 1
            // follow that order.
            if (query(info, base + ".MeasuredQuantity1.0!" + base + ".MeasuredQuantity2.0")) {
                const auto* first = dynamic_cast<const MorivaVisibleString*>(info.getPart(0));
                const auto* second = dynamic_cast<const MorivaVisibleString*>(info.getPart(1));
                if (first != nullptr)
                    result = first->getValue();
                // The "+" is added only when there is a second quantity, so a register with one
                // quantity keeps a plain name and one with two gives "A+B".
                if (second != nullptr && !second->getValue().IsEmpty())
                    result += "+" + second->getValue();
            }
        } else {
            result = readText(base + ".MeasuredQuantity1.0").value_or(CString());
        }
    } else if (isOneOf(group, {"CHR", "CDM", "CCM", "EPC"})) {
        CString source = base;
        source.Replace("CCM", "CDM");
        result = readText(source + ".MeasuredQuantity.0").value_or(CString());
    }
    // The texts read from the description may carry a '$' of their own, which the removal at the
    // top could not reach.
    result.Remove('$');
    return result;
}

CString DD_Helper::getUnitText(CString name) const
{
    name.Remove('$');
    const CString code = name.Left(3);
    const CString source = isQuantityCode(code) ? name : getSourceQuantityName(name);
    CString unit = getQuantityUnit(source);
    if ((code == "ERT" || code == "ERG") && isQuantityCode(source.Left(3))) {
        // For a pair "A+B" the first quantity alone decides about the energy unit.
        const CString quantity = StringList(source, "+", true).getAt(0);
        const std::int64_t processing = readNumber(quantity + ".Processing.0").value_or(0);
        // A power unit becomes the energy unit.
        const bool energy = processing == 1 || processing == 2 || processing == 3 || processing == 12 || processing == 13;
        // The search for 'h' keeps an energy unit from getting a second one: "kW" becomes "kWh",
        // while "kWh" and an empty unit stay unchanged.
        if (energy && unit.Find('h') < 0 && !unit.IsEmpty())
            unit += "h";
    }
    return unit;
}
