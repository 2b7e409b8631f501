#include "app/dbbrowser/BrowserColumns.h"

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"

namespace {

std::vector<CString> splitFields(const CString& text)
{
    std::vector<CString> fields;
    int start = 0;
    while (start <= text.GetLength()) {
        int end = text.Find('|', start);
        if (end < 0)
            end = text.GetLength();
        if (end > start)
            fields.push_back(text.Mid(start, end - start));
        start = end + 1;
    }
    return fields;
}

CString joinFields(const std::vector<int>& values)
{
    CString text;
    for (size_t i = 0; i < values.size(); ++i) {
        CString one;
        one.Format(i == 0 ? "%i" : "|%i", values[i]);
        text += one;
    }
    return text;
}

} // namespace

CString CDBBrowserTypes::getColumnCaption(int columnType)
{
    UINT id = 0;
    switch (columnType) {
    case -1: id = 2505; break;
    case 0: id = 2508; break;
    case 1: id = 2506; break;
    case 2: id = 2511; break;
    case 3: id = 2507; break;
    case 4: id = 2736; break;
    case 7: id = 2509; break;
    case 8: id = 2510; break;
    case 29: id = 3121; break;
    default:
        if (columnType >= 21 && columnType <= 28)
            id = static_cast<UINT>(3113 + columnType - 21);
        break;
    }
    CString text;
    if (id != 0)
        ResourceMgmt::loadString(text, id);
    return text;
}

std::vector<int> BrowserColumnSettings::defaultOrder()
{
    return {-1, 0, 1, 21, 22, 23, 24, 25, 26, 27, 28, 7, 8, 2, 29};
}

BrowserColumnSettings BrowserColumnSettings::read(bool useDefaults)
{
    CAppRegistry registry;
    std::vector<CString> order = splitFields(registry.readString(kSection, "ColumnOrder", ""));
    std::vector<CString> shown = splitFields(registry.readString(kSection, "ColumnVisible", ""));
    if (useDefaults && order.size() < kColumns) {
        const CString text = joinFields(defaultOrder());
        registry.writeString(kSection, "ColumnOrder", text);
        order = splitFields(text);
    }
    if (useDefaults && shown.size() < kColumns) {
        const CString text = joinFields(std::vector<int>(kColumns, 1));
        registry.writeString(kSection, "ColumnVisible", text);
        shown = splitFields(text);
    }
    BrowserColumnSettings settings;
    for (size_t i = 0; i < kColumns; ++i) {
        settings.order.push_back(i < order.size() ? stringToInt(order[i]) : 0);
        settings.shown.push_back(i < shown.size() && stringToInt(shown[i]) != 0);
    }
    return settings;
}

bool BrowserColumnSettings::write() const
{
    std::vector<int> flags;
    for (bool s : shown)
        flags.push_back(s ? 1 : 0);
    CAppRegistry registry;
    return registry.writeString(kSection, "ColumnOrder", joinFields(order)) &&
           registry.writeString(kSection, "ColumnVisible", joinFields(flags));
}
