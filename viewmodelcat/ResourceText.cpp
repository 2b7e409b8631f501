#include "viewmodelcat/ResourceText.h"

#include "base/ResourceMgmt.h"

namespace resourceText {

CString load(UINT id)
{
    CString text;
    if (!ResourceMgmt::loadString(text, id))
        text.Empty();
    return text;
}

bool substitute(CString& out, const CString& pattern, std::initializer_list<CString> args)
{
    out.Empty();
    CString result;
    auto next = args.begin();
    for (int i = 0; i < pattern.GetLength(); ++i) {
        const char c = pattern[i];
        if (c != '%') {
            result += c;
            continue;
        }
        const char conversion = i + 1 < pattern.GetLength() ? pattern[i + 1] : '\0';
        ++i;
        if (conversion == '%') {
            result += '%';
        } else if (conversion == 's' && next != args.end()) {
            result += *next++;
        } else {
            return false;
        }
    }
    if (next != args.end())
        return false;
    out = result;
    return true;
}

bool format(CString& out, UINT id, std::initializer_list<CString> args)
{
    out.Empty();
    const CString pattern = load(id);
    return !pattern.IsEmpty() && substitute(out, pattern, args);
}

} // namespace resourceText
