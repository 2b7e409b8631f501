#include "lpmconvertercat/converters/ReplaceConv.h"

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kReplaceSource = "lpmconvertercat\\replaceconv";
// A position from the logical side pads the physical text at most this far.
constexpr int kMaxReplacePosition = 0xFFFF;

struct ReplaceData {
    int position = 0;
    CString replacement;
    CString text;
};

bool readReplaceData(const TByValueList<ElementAccessStrategy>& left, const TByValueList<ElementAccessStrategy>& right,
                     ReplaceData& data)
{
    if (left.getCount() != 2 || right.getCount() != 1) {
        strategyTrace::error(kReplaceSource, __LINE__, "REPLACE converter: invalid number of set or get strategies");
        return false;
    }
    bool okPosition = false;
    bool okReplacement = false;
    bool okText = false;
    data.position = converterValues::toInt32(left.getAt(0)->getNumber(okPosition));
    data.replacement = left.getAt(1)->getString(okReplacement);
    ElementAccessStrategy& physical = *right.getAt(0);
    data.text = physical.getString(okText);
    if (!okText) {
        physical.setString(CString());
        data.text = physical.getString(okText);
    }
    if (!okPosition || !okReplacement || !okText) {
        strategyTrace::error(kReplaceSource, __LINE__,
                             "REPLACE converter: could't get set or get data (wrong data types?)");
        return false;
    }
    if (data.position < 0 || data.position > kMaxReplacePosition) {
        strategyTrace::error(kReplaceSource, __LINE__, "REPLACE converter: position %d out of range",
                             data.position);
        return false;
    }
    return true;
}
} // namespace

bool ReplaceConv::updatePhysicalPart()
{
    ReplaceData data;
    if (!readReplaceData(m_left, m_right, data))
        return false;
    std::string text = data.text.str();
    const size_t end = static_cast<size_t>(data.position) + data.replacement.str().size();
    if (text.size() < end)
        text.resize(end, ' ');
    text.replace(static_cast<size_t>(data.position), data.replacement.str().size(), data.replacement.str());
    return m_right.getAt(0)->setString(CString(text));
}

bool ReplaceConv::updateLogicalPart()
{
    ReplaceData data;
    if (!readReplaceData(m_left, m_right, data))
        return false;
    const int length = data.replacement.GetLength();
    if (data.text.GetLength() < data.position + length) {
        strategyTrace::error(kReplaceSource, __LINE__, "REPLACE converter: replace string does not fit in");
        return false;
    }
    return m_left.getAt(1)->setString(data.text.Mid(data.position, length));
}
