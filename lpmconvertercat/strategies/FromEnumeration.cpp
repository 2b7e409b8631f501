#include "lpmconvertercat/strategies/FromEnumeration.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {

constexpr const char* kFromEnumerationSource = "lpmconvertercat\\fromenumeration";

bool isQuoted(const CString& entry)
{
    return entry.GetLength() >= 2 && entry[0] == '"' && entry[entry.GetLength() - 1] == '"';
}

CString unquoted(CString entry)
{
    entry.Trim('"');
    return entry;
}

} // namespace

double FromEnumeration::numberAt(int index, bool& ok) const
{
    const StringList entries(m_enumText, "|", true);
    if (index < 0 || index >= entries.getCount()) {
        strategyTrace::error(kFromEnumerationSource, __LINE__, "Enumeration index %d: out of range.", index);
        ok = false;
        return 0;
    }
    const CString entry = entries.getAt(index);
    bool converted = false;
    const double value = convertToDouble(entry, converted);
    ok = converted;
    if (!converted)
        strategyTrace::error(kFromEnumerationSource, __LINE__, "Enumeration: Couldn't get a float value out of this: %s", entry.GetString());
    return value;
}

int FromEnumeration::indexOfNumber(double value, bool& ok) const
{
    ok = false;
    const StringList entries(m_enumText, "|", true);
    if (entries.getCount() == 0) {
        strategyTrace::error(kFromEnumerationSource, __LINE__, "MAP: invalid or empty enumeration value list");
        return 0;
    }
    int result = 0;
    for (int i = 0; i < entries.getCount(); ++i) {
        bool converted = false;
        const double entry = convertToDouble(entries.getAt(i), converted);
        if (converted && entry == value) {
            ok = true;
            result = i;
        }
        if (!converted)
            break;
    }
    if (!ok) {
        strategyTrace::warning(kFromEnumerationSource, __LINE__,
                               "MAP: enumeration value %f not found in converter parameter enumeration list", value);
        strategyTrace::warning(kFromEnumerationSource, __LINE__, "     or: invalid enumeration values");
    }
    return result;
}

CString FromEnumeration::textAt(int index, bool& ok) const
{
    ok = false;
    const StringList entries(m_enumText, "|", true);
    if (index < 0 || index >= entries.getCount()) {
        strategyTrace::error(kFromEnumerationSource, __LINE__, "Enumeration index %d: out of range.", index);
        return CString();
    }
    CString entry = entries.getAt(index);
    entry.Trim();
    if (isQuoted(entry)) {
        ok = true;
        return unquoted(entry);
    }
    strategyTrace::error(kFromEnumerationSource, __LINE__,
                         "Enumeration: a string must be something enclosed in \" like \"this is a nice string\"");
    return entry;
}

int FromEnumeration::indexOfText(const CString& text, bool& ok) const
{
    ok = false;
    const StringList entries(m_enumText, "|", true);
    if (entries.getCount() == 0) {
        strategyTrace::error(kFromEnumerationSource, __LINE__, "STR_MAP: invalid or empty enumeration value list");
        return 0;
    }
    int result = 0;
    for (int i = 0; i < entries.getCount(); ++i) {
        CString entry = entries.getAt(i);
        entry.Trim();
        if (!isQuoted(entry)) {
            strategyTrace::error(kFromEnumerationSource, __LINE__, "Enumeration: a string must be something enclosed in \" like \"nice string\"");
            continue;
        }
        if (unquoted(entry) == text) {
            ok = true;
            result = i;
        }
    }
    if (!ok) {
        strategyTrace::warning(kFromEnumerationSource, __LINE__,
                               "STR_MAP: enumeration value %s not found in converter parameter enumeration list",
                               text.GetString());
        strategyTrace::warning(kFromEnumerationSource, __LINE__, "     or: invalid enumeration values");
    }
    return result;
}
