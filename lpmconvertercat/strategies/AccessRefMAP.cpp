#include "lpmconvertercat/strategies/AccessRefMAP.h"

#include <cstdlib>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessRefMAPSource = "lpmconvertercat\\accessrefmap";

CString withoutQuotes(CString text)
{
    text.Remove('"');
    return text;
}

std::int32_t numberOr(const CString& text, std::int32_t fallback)
{
    bool converted = false;
    const std::int32_t value = convertToInt32(text, converted);
    return converted ? value : fallback;
}

} // namespace

AccessRefMAP::AccessRefMAP(const CString& table) : m_table(table)
{
    const StringList entries(table, "|", true);
    if (entries.getCount() == 0)
        return;
    parseDefaults(entries.getAt(0));
    for (int i = 1; i < entries.getCount(); ++i) {
        const CString entry = entries.getAt(i);
        const int equals = entry.Find('=');
        if (equals < 0)
            continue;
        const CString left = entry.Left(equals);
        const CString right = entry.Mid(equals + 1);
        m_rightToLeft.emplace(key(right), left);
        m_leftToRight.emplace(key(left), right);
    }
}

void AccessRefMAP::parseDefaults(const CString& entry)
{
    const StringList sides(entry, "=", true);
    if (sides.getCount() != 2) {
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "DefaultValues not initialized");
        return;
    }
    m_defaultLeft = withoutQuotes(sides.getAt(0));
    m_defaultLeftNumber = numberOr(m_defaultLeft, -1);
    m_defaultRight = withoutQuotes(sides.getAt(1));
    m_defaultRightNumber = numberOr(m_defaultRight, -1);
}

std::string AccessRefMAP::key(const CString& text)
{
    CString upper = text;
    upper.MakeUpper();
    return upper.str();
}

bool AccessRefMAP::lookup(const Map& map, const CString& text, CString& found) const
{
    const auto at = map.find(key(text));
    if (at == map.end())
        return false;
    found = at->second;
    return true;
}

bool AccessRefMAP::partText(CString& text) const
{
    MorivaPart* part = firstPart();
    if (auto* visible = dynamic_cast<MorivaVisibleString*>(part)) {
        text = visible->getValue();
        return true;
    }
    if (auto* number = dynamic_cast<MorivaNumValue*>(part)) {
        text = uint64ToString(static_cast<std::uint64_t>(number->getValue64()));
        return true;
    }
    return false;
}

CString AccessRefMAP::mapToLeft(const CString& right) const
{
    CString found;
    if (right.IsEmpty())
        return CString();
    return lookup(m_rightToLeft, right, found) ? found : m_defaultLeft;
}

CString AccessRefMAP::mapToRight(const CString& left) const
{
    CString found;
    if (left.IsEmpty())
        return CString();
    return lookup(m_leftToRight, left, found) ? found : m_defaultRight;
}

double AccessRefMAP::mapToRightNumber(const CString& left) const
{
    const CString right = mapToRight(left);
    if (right.IsEmpty())
        return m_defaultRightNumber;
    return std::strtod(right.GetString(), nullptr);
}

CString AccessRefMAP::getString(bool& ok)
{
    if (getPartCount() == 0) {
        strategyTrace::error(kAccessRefMAPSource, __LINE__, "REFMAP get function: No Part or syntax error");
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP get function: take the value for an absent part");
        ok = false;
        return CString();
    }
    if (firstPart() == nullptr) {
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP get function: take the value for an absent left part");
        ok = true;
        return CString();
    }
    CString text;
    if (!partText(text)) {
        strategyTrace::error(kAccessRefMAPSource, __LINE__, "REFMAP get function: part isn't a MorivaVisibleString");
        return CString();
    }
    CString right;
    if (!lookup(m_leftToRight, text, right))
        right = m_defaultRight;
    ok = true;
    strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP get function: %s gives %s", text.GetString(),
                        right.GetString());
    return right;
}

long double AccessRefMAP::getNumber(bool& ok)
{
    long double value = m_defaultRightNumber;
    if (firstPart() == nullptr) {
        ok = true;
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP get function: take the value for an absent part");
        return value;
    }
    CString text;
    if (!partText(text)) {
        strategyTrace::error(kAccessRefMAPSource, __LINE__, "REFMAP get function: part isn't a MorivaVisibleString");
        return value;
    }
    CString right;
    if (lookup(m_leftToRight, text, right)) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(stringToUInt64(right)));
        ok = true;
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP get function: %s gives %d", text.GetString(),
                            static_cast<int>(value));
    }
    return value;
}

bool AccessRefMAP::setString(const CString& text)
{
    if (getPartCount() == 0)
        return false;
    MorivaPart* part = firstPart();
    if (part == nullptr) {
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP set function: take the value for an absent part");
        return false;
    }
    auto* visible = dynamic_cast<MorivaVisibleString*>(part);
    auto* number = dynamic_cast<MorivaNumValue*>(part);
    if (visible == nullptr && number == nullptr) {
        strategyTrace::error(kAccessRefMAPSource, __LINE__, "REFMAP set function: part isn't a MorivaVisibleString");
        return false;
    }
    const int point = text.Find('.');
    const CString shortKey = point >= 0 ? text.Left(point) : text;
    CString left;
    const bool found = lookup(m_rightToLeft, text, left) || lookup(m_rightToLeft, shortKey, left);
    if (visible != nullptr) {
        if (!found)
            left = m_defaultLeft;
        if (left != visible->getValue()) {
            visible->setValue(left);
            markChanged(visible);
        }
    } else {
        bool converted = !found;
        const std::int64_t value = found ? static_cast<std::int64_t>(convertToUInt64(left, converted))
                                         : static_cast<std::int64_t>(m_defaultLeftNumber);
        if (converted && value != number->getValue64()) {
            number->setValue64(value);
            markChanged(number);
        }
    }
    strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP set function: %s gives %s", text.GetString(),
                        left.GetString());
    return true;
}

bool AccessRefMAP::setNumber(double value)
{
    MorivaPart* part = firstPart();
    auto* visible = dynamic_cast<MorivaVisibleString*>(part);
    auto* number = dynamic_cast<MorivaNumValue*>(part);
    if (visible == nullptr && number == nullptr) {
        strategyTrace::error(kAccessRefMAPSource, __LINE__, "REFMAP set function: part isn't a MorivaVisibleString");
        return false;
    }
    const CString lookupKey = doubleToString(value);
    CString left;
    const bool found = lookup(m_rightToLeft, lookupKey, left);
    if (visible != nullptr) {
        const CString wanted = found ? left : CString();
        if (visible->getValue() != wanted) {
            visible->setValue(wanted);
            markChanged(visible);
        }
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP set function: %s gives \"%s\"", lookupKey.GetString(),
                            wanted.GetString());
    } else if (found) {
        bool converted = false;
        const auto mapped = static_cast<std::int64_t>(convertToUInt64(left, converted));
        if (converted && mapped != number->getValue64()) {
            number->setValue64(mapped);
            markChanged(number);
        }
        strategyTrace::info(kAccessRefMAPSource, __LINE__, "REFMAP set function: %s gives %s", lookupKey.GetString(),
                            left.GetString());
    }
    return true;
}
