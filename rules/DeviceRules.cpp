#include "rules/DeviceRules.h"

#include <array>
#include <cmath>
#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

// --- UpdateRule_IECIdentification

UpdateRule_IECIdentification::UpdateRule_IECIdentification()
{
    registerSubjectPointer(&m_number);
    registerSubjectPointer(&m_text);
}

void UpdateRule_IECIdentification::takePointers()
{
    m_number = dynamic_cast<MorivaNumValue*>(getPart(0));
    m_text = dynamic_cast<MorivaVisibleString*>(getPart(1));
}

bool UpdateRule_IECIdentification::check()
{
    setValid(true);
    if (m_number == nullptr || m_text == nullptr)
        return isValid();
    const CString text = m_text->getValue();
    if (text.GetLength() <= kCharIndex) {
        setValid(false);
        return isValid();
    }
    const auto c = static_cast<signed char>(text[kCharIndex]);
    setValid(c >= '0' && c <= '5' && m_number->getValue64() == c);
    return isValid();
}

void UpdateRule_IECIdentification::applyUpdate()
{
    if (m_number == nullptr || m_text == nullptr)
        return;
    CString text = m_text->getValue();
    if (text.GetLength() <= kCharIndex) {
        setValid(false);
        return;
    }
    setValid(true);
    const char c = text[kCharIndex];
    const auto n = static_cast<BYTE>(m_number->getValue64() & 0xFF);
    if (c >= '0' && c <= '5' && n >= '0' && n <= '5') {
        if (n != static_cast<BYTE>(c)) {
            text.SetAt(kCharIndex, static_cast<char>(n));
            m_text->setValue(text);
        }
        return;
    }
    if (n != '0')
        m_number->setValue64('0');
    if (c != '0') {
        text.SetAt(kCharIndex, '0');
        m_text->setValue(text);
    }
}

// --- UpdateRule_Nippers

UpdateRule_Nippers::UpdateRule_Nippers()
{
    registerSubjectPointer(&m_dependent);
    registerSubjectPointer(&m_selector);
}

void UpdateRule_Nippers::takePointers()
{
    m_dependent = dynamic_cast<MorivaEnum*>(getPart(0));
    m_selector = dynamic_cast<MorivaEnum*>(getPart(1));
}

bool UpdateRule_Nippers::check()
{
    setValid(true);
    if (m_dependent == nullptr || m_selector == nullptr)
        return isValid();
    const BYTE d = m_dependent->getValue();
    switch (m_selector->getValue()) {
    case 0:
    case 1:
        setValid(d == 1 || d == 2 || d == 4 || d == 5);
        break;
    case 2:
        setValid(d == 0 || d == 1);
        break;
    case 3:
        setValid(d == 3);
        break;
    default:
        break;
    }
    return isValid();
}

void UpdateRule_Nippers::applyUpdate()
{
    if (m_dependent == nullptr || m_selector == nullptr)
        return;
    const BYTE d = m_dependent->getValue();
    switch (m_selector->getValue()) {
    case 0:
    case 1:
        if (d != 1 && d != 2)
            m_dependent->setValue(1);
        break;
    case 2:
        if (d != 0 && d != 1)
            m_dependent->setValue(1);
        break;
    case 3:
        if (d != 3)
            m_dependent->setValue(3);
        break;
    default:
        break;
    }
}

// --- UpdateRule_Phases

UpdateRule_Phases::UpdateRule_Phases()
{
    registerSubjectPointer(&m_value);
}

void UpdateRule_Phases::takePointers()
{
    m_value = dynamic_cast<MorivaNumValue*>(getPart(0));
}

bool UpdateRule_Phases::check()
{
    setValid(true);
    if (m_value == nullptr)
        return isValid();
    const std::int64_t v = m_value->getValue64();
    const std::int64_t p = v & 0x03;
    const std::int64_t f = v & 0x0C;
    setValid(!((p == 2 && f == 0x0C) || (p == 0 && f != 0)));
    return isValid();
}

void UpdateRule_Phases::applyUpdate()
{
    if (m_value == nullptr)
        return;
    const std::int64_t v = m_value->getValue64();
    const std::int64_t p = v & 0x03;
    const std::int64_t f = v & 0x0C;
    // Only the two fields change; the bits above them stay.
    if (p == 0)
        m_value->setValue64(v & ~std::int64_t{0x0F});
    else if (p == 2 && f == 0x0C)
        m_value->setValue64((v & ~std::int64_t{0x0F}) | 0x0A);
}

// --- UpdateRule_ImpulseLength

namespace {
constexpr std::array<DWORD, 3> kImpulseVoltages{220, 230, 240};
constexpr std::array<DWORD, 6> kImpulseCurrents{40, 60, 80, 85, 100, 120};
} // namespace

UpdateRule_ImpulseLength::UpdateRule_ImpulseLength()
{
    registerSubjectPointer(&m_voltage);
    registerSubjectPointer(&m_current);
    registerSubjectPointer(&m_length);
    registerSubjectPointer(&m_constant);
}

void UpdateRule_ImpulseLength::takePointers()
{
    m_voltage = dynamic_cast<MorivaEnum*>(getPart(0));
    m_current = dynamic_cast<MorivaEnum*>(getPart(1));
    m_length = dynamic_cast<MorivaNumValue*>(getPart(2));
    m_constant = dynamic_cast<MorivaNumValue*>(getPart(3));
}

bool UpdateRule_ImpulseLength::computeBound(std::int64_t& bound)
{
    const BYTE u = m_voltage->getValue();
    const BYTE i = m_current->getValue();
    if (u >= kImpulseVoltages.size() || i >= kImpulseCurrents.size()) {
        setValid(false);
        CString detail;
        detail.Format("voltage index %u, current index %u", u, i);
        setError(kTableIndexError, SEVERITY_ERROR, detail);
        return false;
    }
    const double c = static_cast<double>(m_constant->getValue64());
    const double tmax = 600000.0 / (c * static_cast<double>(kImpulseVoltages[u] * kImpulseCurrents[i])) * 1000.0;
    // A meter constant of 0 gives no bound at all.
    if (!std::isfinite(tmax) || std::fabs(tmax) >= 9.2e18) {
        setValid(false);
        setError(kNoFiniteResult, SEVERITY_ERROR, "meter constant " + int64ToString(m_constant->getValue64()));
        return false;
    }
    bound = static_cast<std::int64_t>(tmax);
    return true;
}

bool UpdateRule_ImpulseLength::check()
{
    setValid(true);
    if (m_voltage == nullptr || m_current == nullptr || m_length == nullptr || m_constant == nullptr)
        return isValid();
    std::int64_t bound = 0;
    if (computeBound(bound))
        setValid(m_length->getValue64() <= bound);
    return isValid();
}

void UpdateRule_ImpulseLength::applyUpdate()
{
    if (m_voltage == nullptr || m_current == nullptr || m_length == nullptr || m_constant == nullptr)
        return;
    std::int64_t bound = 0;
    if (!computeBound(bound))
        return;
    setValid(true);
    if (m_length->getValue64() > bound)
        m_length->setValue64(bound);
}

// --- UpdateRule_TariffSignal

UpdateRule_TariffSignal::UpdateRule_TariffSignal()
{
    registerSubjectPointer(&m_first);
    registerSubjectPointer(&m_second);
    registerSubjectPointer(&m_bits);
}

void UpdateRule_TariffSignal::setBitNumber(BYTE bitNumber)
{
    m_bitNumber = bitNumber;
    m_bitMask = bitNumber < 32 ? DWORD{1} << bitNumber : 0;
}

RuleBase* UpdateRule_TariffSignal::createInstance()
{
    UpdateRule_TariffSignal* clone = makeClone();
    if (clone != nullptr)
        clone->setBitNumber(m_bitNumber);
    return clone;
}

void UpdateRule_TariffSignal::read(StreamReader& reader)
{
    readCommon(reader);
    setBitNumber(static_cast<BYTE>(stringToUInt8(readKeyValue(reader))));
}

void UpdateRule_TariffSignal::writeKeys(std::ostream& out, int indent)
{
    writeKeyLine(out, indent, "BitNumber", uint8ToString(m_bitNumber));
}

void UpdateRule_TariffSignal::takePointers()
{
    m_first = dynamic_cast<MorivaNumValue*>(getPart(0));
    m_second = dynamic_cast<MorivaNumValue*>(getPart(1));
    m_bits = dynamic_cast<MorivaNumValue*>(getPart(2));
}

bool UpdateRule_TariffSignal::check()
{
    setValid(true);
    if (m_first == nullptr || m_second == nullptr || m_bits == nullptr)
        return isValid();
    if ((m_first->getValue64() & 0xFF) == 0 && (m_second->getValue64() & 0xFF) == 0)
        setValid((static_cast<DWORD>(m_bits->getValue64()) & m_bitMask) == 0);
    return isValid();
}
