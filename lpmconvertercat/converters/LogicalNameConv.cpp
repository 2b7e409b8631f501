#include "lpmconvertercat/converters/LogicalNameConv.h"

#include <array>

#include "base/StringList.h"
#include "lpmconvertercat/strategies/AccessOStrText.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kLogicalNameSource = "lpmconvertercat\\logicalnameconv";

// Value group C letters for 96 to 99.
constexpr std::array<char, 4> kObisLetters{'C', 'F', 'L', 'P'};

bool obisGroup(const CString& field, bool groupC, BYTE& value)
{
    if (groupC && field.GetLength() == 1)
        for (size_t i = 0; i < kObisLetters.size(); ++i)
            if (field[0] == kObisLetters[i]) {
                value = static_cast<BYTE>(0x60 + i);
                return true;
            }
    bool ok = false;
    value = convertToUInt8(field, ok);
    return ok;
}
} // namespace

bool LogicalNameConv::parseObisText(const CString& text, ByteArray& octets)
{
    const StringList fields(text, "-:.*", true);
    if (fields.getCount() < 4 || fields.getCount() > 6)
        return false;
    octets.assign(6, 0xFF);
    for (int i = 0; i < fields.getCount(); ++i)
        if (!obisGroup(fields.getAt(i), i == 2, octets[static_cast<size_t>(i)]))
            return false;
    return true;
}

CString LogicalNameConv::formatObisText(const ByteArray& o)
{
    CString c;
    if (o[2] >= 0x60 && o[2] <= 0x63)
        c = CString(kObisLetters[o[2] - 0x60U]);
    else
        c.Format("%d", o[2]);
    CString text;
    text.Format("%d-%d:%s.%d", o[0], o[1], c.GetString(), o[3]);
    if (o[4] != 0xFF) {
        text.AppendFormat(".%d", o[4]);
        if (o[5] != 0xFF)
            text.AppendFormat("*%d", o[5]);
    }
    return text;
}

bool LogicalNameConv::updatePhysicalPart()
{
    auto* logical = m_left.getCount() > 0 ? dynamic_cast<AccessOStrText*>(m_left.getAt(0)) : nullptr;
    if (logical == nullptr) {
        strategyTrace::error(kLogicalNameSource, __LINE__, "LogicalNameConv: logical part strategy isn't a SET");
        return false;
    }
    strategyTrace::info(kLogicalNameSource, __LINE__, "LogicalNameConv:");
    bool ok = false;
    const CString text = logical->getString(ok);
    if (!ok)
        return false;
    ByteArray octets;
    if (!parseObisText(text, octets)) {
        strategyTrace::error(kLogicalNameSource, __LINE__,
                             "LogicalNameConv: couldn't convert the logical name from visible string to octet string "
                             "(string syntax error)");
        return false;
    }
    auto* physical = m_right.getCount() > 0 ? dynamic_cast<AccessOStrText*>(m_right.getAt(0)) : nullptr;
    if (physical == nullptr) {
        strategyTrace::error(kLogicalNameSource, __LINE__, "LogicalNameConv: right strategy isn't a \"SET\"");
        return false;
    }
    return physical->setByteArray(octets);
}

bool LogicalNameConv::updateLogicalPart()
{
    auto* physical = m_right.getCount() > 0 ? dynamic_cast<AccessOStrText*>(m_right.getAt(0)) : nullptr;
    if (physical == nullptr || m_left.getCount() == 0) {
        strategyTrace::error(kLogicalNameSource, __LINE__, "LogicalNameConv: physical part strategy isn't a SET");
        return false;
    }
    strategyTrace::info(kLogicalNameSource, __LINE__, "LogicalNameConv:");
    ByteArray octets;
    if (!physical->getByteArray(octets))
        return false;
    CString text;
    // Stored files keep the empty text for a name of the wrong length.
    if (octets.size() == 6)
        text = formatObisText(octets);
    else
        strategyTrace::error(kLogicalNameSource, __LINE__,
                             "LogicalNameConv: physical part logical name octet string is not 6 bytes long");
    return m_left.getAt(0)->setString(text);
}
