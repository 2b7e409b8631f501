/*
 * Loads string-table texts and fills their inserts, checking each pattern for foreign conversions
 * before formatArgs sees it.
 */
#include "viewmodelcat/framework/ResourceText.h"

#include <vector>

#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"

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
    // Only plain "%s" inserts: a translated text gets no widths or numbers.
    for (int i = 0; i < pattern.GetLength(); ++i) {
        if (pattern[i] != '%')
            continue;
        // Steps onto the character after the percent sign, so "%%s" reads as a percent sign and a
        // plain s; a percent sign ending the text is refused.
        ++i;
        if (i >= pattern.GetLength() || (pattern[i] != '%' && pattern[i] != 's'))
            return false;
    }
    std::vector<textFormat::Arg> texts(args.begin(), args.end());
    return textFormat::formatArgs(out, pattern, texts.data(), texts.size());
}

bool format(CString& out, UINT id, std::initializer_list<CString> args)
{
    out.Empty();
    const CString pattern = load(id);
    return !pattern.IsEmpty() && substitute(out, pattern, args);
}

} // namespace resourceText
