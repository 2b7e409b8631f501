#include "lpmconvertercat/framework/ConverterValues.h"

#include <cmath>
#include <limits>

namespace converterValues {

bool writeNumber(const TByValueList<ElementAccessStrategy>& targets, double value)
{
    bool result = true;
    for (int i = 0; result && i < targets.getCount(); ++i)
        result = targets.getAt(i)->setNumber(value);
    return result;
}

bool writeString(const TByValueList<ElementAccessStrategy>& targets, const CString& text)
{
    bool result = true;
    for (int i = 0; result && i < targets.getCount(); ++i)
        result = targets.getAt(i)->setString(text);
    return result;
}

bool copyToAll(ElementAccessStrategy& source, const TByValueList<ElementAccessStrategy>& targets)
{
    bool ok = false;
    if (source.isNumeric()) {
        const double value = static_cast<double>(source.getNumber(ok));
        return ok && writeNumber(targets, value);
    }
    const CString text = source.getString(ok);
    return ok && writeString(targets, text);
}

bool copyTo(ElementAccessStrategy& source, ElementAccessStrategy& target, bool numeric)
{
    bool ok = false;
    if (numeric) {
        const double value = static_cast<double>(source.getNumber(ok));
        return ok && target.setNumber(value);
    }
    const CString text = source.getString(ok);
    return ok && target.setString(text);
}

std::int32_t toInt32(long double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<long double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value >= static_cast<long double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace converterValues
