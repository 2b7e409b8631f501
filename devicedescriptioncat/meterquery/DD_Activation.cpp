// Source quantities, unit texts, rates and the activation of lists of
// objects.
#include <functional>
#include <utility>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DD_ObjectName.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/ObjectGroup.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

using namespace dd_tables;

// Follows an object's name to the quantity it measures and builds units, rates and logical names
// on that. A demand or monitor object is first replaced by the register it refers to, whose
// measured quantity is then read through the shared part reader. The rate queries call each other:
// getDynamicNameEField falls back on getRateList, which asks for the rates of the siblings. The
// list of rates in progress, held by the part reader, is what ends that recursion, so both must
// enter their object there before they ask further.
CString DD_Activation::getSourceQuantityName(CString name) const
{
    name.Remove('$');
    name.Replace("CDR", "MDR");
    const CString code = name.Left(3);
    // A name that is a quantity already is its own source and goes back whole, with whatever
    // follows the code.
    if (isQuantityCode(code))
        return name;
    if (code == "MDR") {
        // One reference is followed, not a chain: if MDR01 observes ERT03, the quantity of ERT03
        // is read below. Without the part the name stays an MDR, which neither group list below
        // contains, so the result is empty.
        if (const std::optional<CString> observed = m_parts.readText(name + ".ObservedRegister.0"))
            name = *observed;
    } else if (code == "DMC" || code == "DMT") {
        // The monitored value is read from the DMC object of the same number, so DMT02 answers
        // with what DMC02 monitors.
        name.Replace("DMT", "DMC");
        if (const std::optional<CString> monitored = m_parts.readText(name + ".MonitoredValue.0"))
            name = *monitored;
    }
    const DD_ObjectName parsed(name);
    const CString base = parsed.getBaseName();
    const CString group = parsed.getGroupCode();
    CString result;
    if (codeIn(group, {"ERT", "ERG", "CAD", "LAD", "POP"})) {
        if (group == "ERG" && m_helper.versions().isVersionH03To89()) {
            ModelInfo info(m_helper.getDeviceDescription());
            // One query fetches both parts, with "!" between the paths, and info hands them back
            // in that order.
            if (m_parts.query(info, base + ".MeasuredQuantity1.0!" + base + ".MeasuredQuantity2.0")) {
                const auto* first = dynamic_cast<const MorivaVisibleString*>(info.getPart(0));
                const auto* second = dynamic_cast<const MorivaVisibleString*>(info.getPart(1));
                if (first != nullptr)
                    result = first->getValue();
                // Two quantities are joined as in "MQE01+MQE02", the form that getUnitText splits
                // again at the "+". An empty second quantity adds nothing, so the name then stays
                // a single one.
                if (second != nullptr && !second->getValue().IsEmpty())
                    result += "+" + second->getValue();
            }
        } else {
            result = m_parts.readText(base + ".MeasuredQuantity1.0").value_or(CString());
        }
    } else if (codeIn(group, {"CHR", "CDM", "CCM", "EPC"})) {
        CString source = base;
        // A CCM object takes its quantity from the CDM object of the same number.
        source.Replace("CCM", "CDM");
        result = m_parts.readText(source + ".MeasuredQuantity.0").value_or(CString());
    }
    result.Remove('$');
    return result;
}

CString DD_Activation::getUnitText(CString name) const
{
    name.Remove('$');
    const CString code = name.Left(3);
    const CString source = isQuantityCode(code) ? name : getSourceQuantityName(name);
    CString unit = m_helper.objects().getQuantityUnit(source);
    if ((code == "ERT" || code == "ERG") && isQuantityCode(source.Left(3))) {
        // For a sum the first quantity decides for all; "MQE01+MQE02" is judged by the processing
        // of MQE01. A missing processing reads as 0 and leaves the unit as it is.
        const CString quantity = StringList(source, "+", true).getAt(0);
        const std::int64_t processing = m_parts.readNumber(quantity + ".Processing.0").value_or(0);
        // A power unit becomes the energy unit.
        const bool energy = processing == 1 || processing == 2 || processing == 3 || processing == 12 || processing == 13;
        // The search for "h" keeps a unit that is an energy unit already from getting a second
        // one: "W" becomes "Wh", while "Wh" stays. An empty unit must not turn into a bare "h".
        if (energy && unit.Find('h') < 0 && !unit.IsEmpty())
            unit += "h";
    }
    return unit;
}

bool DD_Activation::setObjectsActive(const CString& list)
{
    return m_helper.objects().setObjectsActiveFlag(list, true);
}

bool DD_Activation::setObjectsInactive(const CString& list)
{
    return m_helper.objects().setObjectsActiveFlag(list, false);
}

CString DD_Activation::getScaledUnitText(CString name) const
{
    name.Remove('$');
    const CString code = name.Left(3);
    if (code == "DMC") {
        // A DMC object carries its own scaler, and its answer is the complete unit, with no call
        // of getUnitText. A missing scaler reads as 0 and gives an empty text.
        const std::int64_t scaler = m_parts.readNumber(name.Left(5) + ".PrimaryScaler.0").value_or(0);
        return scaler == 1 ? "W" : scaler == 2 ? "kW" : scaler == 3 ? "MW" : "";
    }
    const CString source = isQuantityCode(code) ? name : getSourceQuantityName(name);
    const CString sourceCode = source.Left(3);
    CString prefix;
    if (sourceCode == "MQT") {
        // MQT quantities share one scaler for the whole meter, looked up in MMS01 first and in
        // PRV01 when that part is missing. Here 0 means "k" and 1 means "M", whereas the MQE scale
        // below counts one higher. If neither part exists, the optional equals no number and the
        // prefix stays empty.
        std::optional<std::int64_t> scaler = m_parts.readNumber("MMS01.MeasurementScaler.0");
        if (!scaler)
            scaler = m_parts.readNumber("PRV01.MeasurementScaler.0");
        if (scaler == std::int64_t{0})
            prefix = "k";
        else if (scaler == std::int64_t{1})
            prefix = "M";
    } else if (sourceCode == "MQE") {
        const std::optional<std::int64_t> scale = m_parts.readNumber(source + ".Scale.0");
        if (scale == std::int64_t{1})
            prefix = "k";
        else if (scale == std::int64_t{2})
            prefix = "M";
    } else {
        return CString();
    }
    return prefix + getUnitText(name);
}

CString DD_Activation::getStoredOrDerivedLogicalName(const CString& name) const
{
    CString logicalName = m_parts.readText(name + ".DynamicName.0").value_or(CString());
    // A stored name always wins. Before B21 an empty name is returned as it is, with no attempt to
    // derive one.
    if (!logicalName.IsEmpty() || !m_helper.versions().isVersionB21Plus())
        return logicalName;
    const CString code = name.Left(3);
    const int index = m_helper.getObjectIndex(name);
    CString other;
    // The counterpart is found by number: DMC03 without a name takes the one stored in DMT03, and
    // PMC likewise goes to PMT. GDO01 and GDO02 get theirs from their OBIS code instead.
    if (code == "DMC")
        other.Format("DMT%.2d", index);
    else if (code == "PMC")
        other.Format("PMT%.2d", index);
    else if (code == "GDO" && (index == 1 || index == 2))
        return m_helper.objects().getObisCode(name, true, true);
    else
        return logicalName;
    return m_parts.readText(other + ".DynamicName.0").value_or(CString());
}

int DD_Activation::getDynamicNameEField(CString name) const
{
    // The rate of an object whose rate is being worked out counts as none,
    // so that objects whose rates depend on each other end.
    if (m_parts.isInProgress(m_parts.ratesInProgress(), name))
        return -1;
    const DD_PartReader::InProgressGuard guard(m_parts.ratesInProgress(), name);
    if (m_helper.objects().isObjectAvailable(name)) {
        const CString logicalName = getStoredOrDerivedLogicalName(name);
        // Twelve hex digits are six value groups of two digits each, so group E starts at offset
        // 8. "0100010802FF" gives "02" and thus rate 2.
        if (logicalName.GetLength() == 12)
            return stringToInt("0x" + logicalName.Mid(8, 2));
        if (getSourceQuantityName(name).IsEmpty())
            return -1;
    }
    const CString rates = getRateList(name);
    if (rates.IsEmpty())
        return 0;
    // The first free rate is proposed. An empty list has already answered 0 above, for unknown
    // codes as well as when all rates are taken.
    return stringToInt(StringList(rates, "|", true).getAt(0));
}

void DD_Activation::setDynamicNameEField(CString name, int rate)
{
    if (!m_helper.objects().isObjectAvailable(name))
        return;
    MorivaVisibleString* part = m_parts.findTextPart(name + ".DynamicName.0");
    // A value of any other length is no complete logical name, and the offsets below would not hit
    // group E.
    if (part == nullptr || part->getValue().GetLength() != 12)
        return;
    CString value = part->getValue();
    CString digits;
    // Group E is written as two hex digits, so rate 17 becomes "11". Rates from 0 to 255 keep the
    // name at twelve characters, which getDynamicNameEField relies on when it reads the rate back.
    digits.Format("%02X", static_cast<unsigned>(rate));
    part->setValue(value.Left(8) + digits + value.Mid(10));
}

CString DD_Activation::getRateList(CString name) const
{
    const CString code = name.Left(3);
    if (codeIn(code, {"ERT", "POP", "EPC"}))
        return "0";
    // While this object's rates are worked out, a sibling that asks back for its rate gets -1.
    // That becomes "|-1|", matches nothing in the list and so takes no rate away.
    const DD_PartReader::InProgressGuard guard(m_parts.ratesInProgress(), name);
    CString rates;
    // Every sibling the test accepts gives its rate up.
    const auto removeSiblingRates = [&](const std::function<bool(const CString&)>& counts) {
        const ObjectGroup* group = m_helper.getObjectGroup(code);
        if (group == nullptr)
            return;
        const StringList siblings(group->getObjectNames(true), ",", true);
        for (int i = 0; i < siblings.getCount(); ++i) {
            const CString sibling = siblings.getAt(i);
            if (sibling == name || !counts(sibling))
                continue;
            CString taken;
            // The bars on both sides make sure that whole numbers are matched: rate 1 is removed
            // from "|1|10|" without touching the 10, leaving "|10|".
            taken.Format("|%d|", getDynamicNameEField(sibling));
            rates.Replace(taken, "|");
        }
    };

    if (codeIn(code, {"PMC", "PMT", "MPF"})) {
        rates = "|0" + m_helper.getObjectIndexList();
        // In these groups a rate may be used once whatever is measured, so every sibling counts.
        removeSiblingRates([](const CString&) { return true; });
    } else if (codeIn(code, {"MDR", "LAD", "CAD", "CDR", "CDM", "CCM", "DMC", "DMT", "OTR", "GTR", "CHR"})) {
        rates = codeIn(code, {"DMC", "DMT", "OTR", "GTR", "CHR"}) ? m_helper.getObjectIndexList()
                                                                  : "|0" + m_helper.getObjectIndexList();
        const CString source = getSourceQuantityName(name);
        // Elsewhere two objects may share a rate as long as they measure different quantities;
        // siblings of the same source block each other.
        removeSiblingRates([&](const CString& sibling) { return getSourceQuantityName(sibling) == source; });
    } else if (code == "ERG") {
        // A missing reset source or secondary flag reads as 0.
        const auto registerKind = [this](const CString& object) {
            return std::pair(m_parts.readNumber(object + ".ResetSourceSelection.0").value_or(0),
                             m_parts.readNumber(object + ".SecondaryValues.0") == std::int64_t{1});
        };
        const auto [resetSource, secondary] = registerKind(name);
        rates = secondary || resetSource != 0 ? "|0" + m_helper.getObjectIndexList() : m_helper.getObjectIndexList();
        const CString source = getSourceQuantityName(name);
        // The two values are captured under their own names because structured bindings cannot be
        // captured directly before C++20.
        removeSiblingRates([&, resetSource = resetSource, secondary = secondary](const CString& sibling) {
            return getSourceQuantityName(sibling) == source && registerKind(sibling) == std::pair(resetSource, secondary);
        });
    } else {
        return CString();
    }
    if (!rates.IsEmpty() && rates[0] == '|')
        rates = rates.GetLength() >= 2 ? rates.Mid(1, rates.GetLength() - 2) : CString();
    return rates;
}

int DD_Activation::getMaximumPages(CString name) const
{
    if (name == "EVT01") {
        if (m_helper.versions().isVersionB40Plus())
            return 148;
        return m_helper.versions().isVersionB22Plus() ? 74 : 84;
    }
    if (name == "STV01")
        return 78;
    // The count follows the profile memory: one block is always taken off, and a second one if the
    // meter has stored values. With 1921 blocks that gives 1920 or 1919.
    if (name == "LDP01")
        return m_helper.calendar().getMemoryBlockCount() - (m_helper.hasStoredValues() ? 2 : 1);
    if (name == "LDP03")
        return 5000;
    return 0;
}

bool DD_Activation::isTotalRatioOne() const
{
    return m_parts.readNumber("PRV01.TotalRatio.0") == std::int64_t{1};
}

MorivaObject* DD_Activation::findObjectByDynamicName(const CString& logicalName) const
{
    if (m_helper.getDeviceDescription() == nullptr)
        return nullptr;
    for (int i = 0; i < m_helper.getDeviceDescription()->getObjectCount(); ++i) {
        MorivaObject* object = m_helper.getDeviceDescription()->getObject(i);
        MorivaVisibleString* part = nullptr;
        // Only the stored name is compared, not one derived through getStoredOrDerivedLogicalName,
        // and the first match in the description's order wins.
        if (getDynamicNamePart(object, part) && part->getValue() == logicalName)
            return object;
    }
    return nullptr;
}
