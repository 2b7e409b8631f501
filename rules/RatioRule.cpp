#include "rules/RatioRule.h"

#include <array>
#include <cmath>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "rules/PartValues.h"

namespace {
constexpr std::array<DWORD, 10> kRatioDivisors{1, 2, 5, 5, 10, 20, 40, 1, 1, 1};
constexpr std::array<double, 10> kRatioBaseValues{500, 1000, 2000, 5000, 10000, 20000, 40000, 50000, 100000, 200000};
const double kSqrt3 = std::sqrt(3.0);
} // namespace

UpdateRule_Ratio::UpdateRule_Ratio()
{
    registerSubjectPointer(&m_number);
    registerSubjectPointer(&m_denominator);
    registerSubjectPointer(&m_selector);
    registerSubjectPointer(&m_numeratorKind);
    registerSubjectPointer(&m_denominatorKind);
    registerSubjectPointer(&m_target);
    registerSubjectPointer(&m_text1);
    registerSubjectPointer(&m_text2);
}

RuleBase* UpdateRule_Ratio::createInstance()
{
    const size_t count = getPartRefs().size();
    if (count != 3 && count != 5)
        return nullptr;
    UpdateRule_Ratio* clone = makeClone();
    clone->m_mode = count == 5 ? 2 : 0;
    return clone;
}

bool UpdateRule_Ratio::bindParts(DeviceDescriptionBase* description, int count)
{
    std::vector<MorivaPart*> parts;
    if (!resolveParts(description, count, parts))
        return false;
    for (MorivaPart* part : parts)
        addPart(part);
    attachParts(description, this);
    return true;
}

void UpdateRule_Ratio::bind(DeviceDescriptionBase* description)
{
    if (m_mode == 2) {
        if (bindParts(description, 5)) {
            m_number = dynamic_cast<MorivaNumValue*>(getPart(0));
            m_numeratorKind = dynamic_cast<MorivaEnum*>(getPart(1));
            m_denominator = dynamic_cast<MorivaNumValue*>(getPart(2));
            m_denominatorKind = dynamic_cast<MorivaEnum*>(getPart(3));
            m_target = dynamic_cast<MorivaOctetString*>(getPart(4));
        }
    } else {
        MorivaPart* second = resolvePart(description, getPartRef(1));
        MorivaPart* first = resolvePart(description, getPartRef(0));
        const bool secondIsEnum = dynamic_cast<MorivaEnum*>(second) != nullptr;
        const bool firstIsNumber = dynamic_cast<MorivaNumValue*>(first) != nullptr;
        if (secondIsEnum || !firstIsNumber) {
            const int mode = firstIsNumber ? 1 : (secondIsEnum ? 4 : 3);
            if (bindParts(description, 3)) {
                m_mode = mode;
                if (mode == 1) {
                    m_number = dynamic_cast<MorivaNumValue*>(getPart(0));
                    m_selector = dynamic_cast<MorivaEnum*>(getPart(1));
                    m_target = dynamic_cast<MorivaOctetString*>(getPart(2));
                } else if (mode == 4) {
                    m_target = dynamic_cast<MorivaOctetString*>(getPart(0));
                    m_selector = dynamic_cast<MorivaEnum*>(getPart(1));
                    m_text2 = dynamic_cast<MorivaOctetString*>(getPart(2));
                } else {
                    m_text1 = dynamic_cast<MorivaOctetString*>(getPart(0));
                    m_text2 = dynamic_cast<MorivaOctetString*>(getPart(1));
                    m_target = dynamic_cast<MorivaOctetString*>(getPart(2));
                }
            }
        }
    }
    update();
}

bool UpdateRule_Ratio::check()
{
    setValid(true);
    compute();
    return isValid();
}

void UpdateRule_Ratio::applyUpdate()
{
    compute();
}

void UpdateRule_Ratio::compute()
{
    auto textValue = [](const MorivaOctetString* part) { return stringToDouble(byteArrayToText(part->getValue())); };
    switch (m_mode) {
    case 1: {
        if (m_number == nullptr || m_selector == nullptr || m_target == nullptr)
            return;
        const auto n = static_cast<DWORD>(m_number->getValue64());
        const BYTE s = m_selector->getValue();
        const DWORD divisor = s < kRatioDivisors.size() ? kRatioDivisors[s] : 1;
        writeOrTest(static_cast<double>(n / divisor), m_target);
        break;
    }
    case 2: {
        if (m_number == nullptr || m_numeratorKind == nullptr || m_denominator == nullptr ||
            m_denominatorKind == nullptr || m_target == nullptr)
            return;
        double a = static_cast<double>(static_cast<DWORD>(m_number->getValue64()));
        const double c = static_cast<double>(static_cast<DWORD>(m_denominator->getValue64()));
        if (m_numeratorKind->getValue() != m_denominatorKind->getValue())
            a = m_denominatorKind->getValue() != 0 ? a * kSqrt3 : a / kSqrt3;
        writeOrTest(a / c, m_target);
        break;
    }
    case 3:
        if (m_text1 == nullptr || m_text2 == nullptr || m_target == nullptr)
            return;
        writeOrTest(textValue(m_text1) * textValue(m_text2), m_target);
        break;
    case 4: {
        if (m_target == nullptr || m_selector == nullptr || m_text2 == nullptr)
            return;
        const BYTE s = m_selector->getValue();
        const double base = s < kRatioBaseValues.size() ? kRatioBaseValues[s] : 1;
        writeOrTest(base / textValue(m_text2), m_target);
        break;
    }
    default:
        break;
    }
}

void UpdateRule_Ratio::writeOrTest(double value, MorivaOctetString* target)
{
    if (!std::isfinite(value)) {
        setValid(false);
        setError(kNoFiniteResult, SEVERITY_ERROR, getDescription());
        return;
    }
    if (!isUpdateRule()) {
        setValid(std::fabs(stringToDouble(byteArrayToText(target->getValue())) - value) < m_tolerance);
        return;
    }
    setValid(true);
    if (value - std::floor(value) < m_tolerance)
        value = std::floor(value);
    else if (std::ceil(value) - value < m_tolerance)
        value = std::ceil(value);
    const CString text = doubleToString(value);
    if (byteArrayToText(target->getValue()) != text)
        target->setValue(partValue::toBytes(text));
}
