#include "lpmconvertercat/strategies/ToTariffStr.h"

#include "base/Conversion.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {

constexpr const char* kToTariffStrSource = "lpmconvertercat\\totariffstr";
constexpr std::uint32_t kTarsinLength = 16;

} // namespace

ToTariffStr::ToTariffStr(std::uint8_t byteOffset, std::uint8_t bit, std::uint32_t totalLength, std::uint32_t entryCount)
    : m_byteOffset(byteOffset), m_bit(bit), m_totalLength(totalLength), m_entryCount(entryCount)
{
}

ToTarsinTariffStr::ToTarsinTariffStr(std::uint8_t bit) : ToTariffStr(0, bit, kTarsinLength, 8) {}

const char* ToTariffStr::textOf(const std::vector<const char*>& list, int index)
{
    return list[static_cast<std::size_t>(index) < list.size() ? index : list.size() - 1];
}

long double ToTariffStr::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kToTariffStrSource, __LINE__, ok);
}

bool ToTariffStr::setNumber(double)
{
    return strategyTrace::refused(kToTariffStrSource, __LINE__);
}

bool ToTariffStr::strings(std::vector<MorivaOctetString*>& out) const
{
    out.clear();
    for (int i = 0; i < stringCount(); ++i) {
        auto* octets = dynamic_cast<MorivaOctetString*>(getPartAt(i));
        if (octets == nullptr)
            return false;
        out.push_back(octets);
    }
    return true;
}

void ToTariffStr::prepare(ByteArray& table) const
{
    if (table.size() < m_totalLength)
        table.resize(m_totalLength, 0);
}

void ToTarsinTariffStr::prepare(ByteArray& table) const
{
    if (table.size() < kTarsinLength)
        table.assign(kTarsinLength, 0);
}

CString ToTariffStr::getString(bool& ok)
{
    ok = false;
    std::vector<MorivaOctetString*> parts;
    if (!strings(parts)) {
        strategyTrace::info(kToTariffStrSource, __LINE__, "%s", texts().getFailure);
        return "0";
    }
    ByteArray table;
    for (MorivaOctetString* octets : parts)
        table.insert(table.end(), octets->getValue().begin(), octets->getValue().end());
    prepare(table);
    const std::uint32_t entryLength = m_totalLength / m_entryCount;
    const std::uint32_t half = (m_totalLength / 2) / m_entryCount;
    const unsigned mask = m_bit < 8 ? 1u << m_bit : 0u;
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    for (std::uint32_t i = 0; i < m_entryCount && i < 32; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) * entryLength + m_byteOffset;
        if (first < table.size() && (table[first] & mask) != 0)
            high |= 1u << i;
        if (first + half < table.size() && (table[first + half] & mask) != 0)
            low |= 1u << i;
    }
    ok = true;
    return uint64ToString((static_cast<std::uint64_t>(high) << 32) | low);
}

bool ToTariffStr::setString(const CString& text)
{
    const std::uint64_t value = stringToUInt64(text);
    const auto low = static_cast<std::uint32_t>(value);
    const auto high = static_cast<std::uint32_t>(value >> 32);
    const Texts& t = texts();
    std::vector<MorivaOctetString*> parts;
    if (!strings(parts)) {
        strategyTrace::info(kToTariffStrSource, __LINE__, "%s", t.setFailure);
        return false;
    }
    std::vector<ByteArray> initial;
    ByteArray table;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        initial.push_back(parts[k]->getValue());
        table.insert(table.end(), initial.back().begin(), initial.back().end());
        strategyTrace::info(kToTariffStrSource, __LINE__, "%s",
                            OStrOperations::dumpOctetString(textOf(t.initial, static_cast<int>(k)), parts[k]).GetString());
    }
    prepare(table);
    const std::uint32_t entryLength = m_totalLength / m_entryCount;
    const std::uint32_t half = entryLength / 2;
    const unsigned mask = m_bit < 8 ? 1u << m_bit : 0u;
    // Every position is checked before a bit moves: a bad layout writes
    // nothing.
    const std::size_t lastFirst = static_cast<std::size_t>(m_entryCount - 1) * entryLength + m_byteOffset;
    if (lastFirst + half >= table.size()) {
        strategyTrace::error(kToTariffStrSource, __LINE__, "TARIFF_STR set function: Try to access a element out of range");
        return false;
    }
    for (std::uint32_t i = 0; i < m_entryCount && i < 32; ++i) {
        const std::size_t first = static_cast<std::size_t>(i) * entryLength + m_byteOffset;
        const auto apply = [&](std::size_t at, bool set) {
            table[at] = static_cast<BYTE>(set ? (table[at] | mask) : (table[at] & ~mask));
        };
        apply(first, ((high >> i) & 1u) != 0);
        apply(first + half, ((low >> i) & 1u) != 0);
    }
    const std::vector<ByteArray> pieces = cut(table);
    for (std::size_t k = 0; k < parts.size(); ++k)
        writeString(parts[k], pieces[k], initial[k], static_cast<int>(k));
    for (std::size_t k = 0; k < parts.size(); ++k)
        strategyTrace::info(kToTariffStrSource, __LINE__, "%s",
                            OStrOperations::dumpOctetString(textOf(t.fresh, static_cast<int>(k)), parts[k]).GetString());
    return true;
}

void ToTariffStr::writeString(MorivaOctetString* octets, const ByteArray& bytes, const ByteArray& initial, int index) const
{
    octets->setValue(bytes);
    if (!OStrOperations::equalsOctets(bytes, initial)) {
        markChanged(octets);
        strategyTrace::info(kToTariffStrSource, __LINE__, "%s", textOf(texts().flag, index));
    }
}

void ToTarsinTariffStr::writeString(MorivaOctetString* octets, const ByteArray& bytes, const ByteArray& initial, int) const
{
    const bool changed = !OStrOperations::equalsOctets(bytes, initial);
    if (changed) {
        markChanged(octets);
        strategyTrace::info(kToTariffStrSource, __LINE__, "TARIFF_STR set function: ASW_Defined flag set (and mask)");
    }
    octets->setValue(bytes);
    if (changed) {
        markChanged(octets);
        strategyTrace::info(kToTariffStrSource, __LINE__, "TARSIN_TARIFF_STR set function: ASW_Defined flag set");
    }
}

std::vector<ByteArray> ToTariffStr::cut(const ByteArray& table) const
{
    // The first string keeps any bytes beyond the total length, as stored
    // files hold them.
    const std::size_t middle = m_totalLength / 2;
    ByteArray first(table.begin(), table.begin() + static_cast<std::ptrdiff_t>(middle));
    if (table.size() > m_totalLength)
        first.insert(first.end(), table.begin() + m_totalLength, table.end());
    ByteArray second(table.begin() + static_cast<std::ptrdiff_t>(middle), table.end());
    return {first, second};
}

std::vector<ByteArray> ToOKATariffStr::cut(const ByteArray& table) const
{
    return {table};
}

std::vector<ByteArray> ToTarsinTariffStr::cut(const ByteArray& table) const
{
    return {table};
}

std::vector<ByteArray> ToTAVTariffStr::cut(const ByteArray& table) const
{
    const std::size_t share = m_totalLength / static_cast<std::uint32_t>(stringCount());
    std::vector<ByteArray> pieces;
    for (int k = 0; k < stringCount(); ++k) {
        const auto from = table.begin() + static_cast<std::ptrdiff_t>(share * k);
        pieces.emplace_back(from, from + static_cast<std::ptrdiff_t>(share));
    }
    return pieces;
}

const ToTariffStr::Texts& ToTariffStr::texts() const
{
    static const Texts kTexts{
        {"TARIFF_STR set function: Initial value and mask: \t", "TARIFF_STR set function: Initial value ext and mask: \t"},
        {"TARIFF_STR set function: ASW_Defined flag set (and mask)", "TARIFF_STR set function: ASW_Defined flag set (ext and mask)"},
        {"TARIFF_STR set function: New value and mask: \t", "TARIFF_STR set function: New value ext and mask: \t"},
        "TARIFF_STR set function: Couldn't access octet strings",
        "TARIFF_STR get function: Couldn't access octet strings"};
    return kTexts;
}

const ToTariffStr::Texts& ToOKATariffStr::texts() const
{
    static const Texts kTexts{{"TARIFF_STR set function: Initial value and mask: \t"},
                              {"TARIFF_STR set function: ASW_Defined flag set (and mask)"},
                              {"TARIFF_STR set function: New value and mask: \t"},
                              "TARIFF_STR set function: Couldn't access octet strings",
                              "TARIFF_STR get function: Couldn't access octet strings"};
    return kTexts;
}

const ToTariffStr::Texts& ToTarsinTariffStr::texts() const
{
    static const Texts kTexts{{"TARSIN_TARIFF_STR set function: Initial value and mask: \t"},
                              {"TARSIN_TARIFF_STR set function: ASW_Defined flag set"},
                              {"TARSIN_TARIFF_STR set function: New value and mask: \t"},
                              "TARSIN_TARIFF_STR set function: Couldn't access octet string",
                              "TARSIN_TARIFF_STR get function: Couldn't access octet string"};
    return kTexts;
}

const ToTariffStr::Texts& ToTAVTariffStr::texts() const
{
    static const Texts kTexts{
        {"TARIFF_STR set function: Initial value AndMask: \t", "TARIFF_STR set function: Initial value ExtAndMask1: \t",
         "TARIFF_STR set function: Initial value ExtAndMask2: \t"},
        {"TARIFF_STR set function: ASW_Defined flag set (and mask)", "TARIFF_STR set function: ASW_Defined flag set (ext and mask)"},
        {"TARIFF_STR set function: New value and mask: \t", "TARIFF_STR set function: New value ext and mask: \t"},
        "TAV_TARIFF_STR set function: Couldn't access octet strings",
        "TAV_TARIFF_STR get function: Couldn't access octet strings"};
    return kTexts;
}

const ToTariffStr::Texts& ToTAVTariffStrEx::texts() const
{
    static const Texts kTexts{
        {"TARIFF_STR_EX set function: Initial value AndMask:     \t", "TARIFF_STR_EX set function: Initial value ExtAndMask1: \t",
         "TARIFF_STR_EX set function: Initial value ExtAndMask2: \t", "TARIFF_STR_EX set function: Initial value ExtAndMask3: \t"},
        {"TARIFF_STR_EX set function: ASW_Defined flag set (and mask)",
         "TARIFF_STR_EX set function: ASW_Defined flag set (ext and mask)"},
        {"TARIFF_STR_EX set function: New value and mask: \t", "TARIFF_STR_EX set function: New value ext and mask: \t"},
        "TAV_TARIFF_STR_EX set function: Couldn't access octet strings",
        "TAV_TARIFF_STR_EX get function: Couldn't access octet strings"};
    return kTexts;
}
