#include "viewmodelcat/framework/ValueText.h"

namespace valueText {

CString join(const std::vector<CString>& fields, char separator)
{
    CString out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i)
            out += separator;
        for (char c : fields[i].str()) {
            if (c == separator || c == '\\')
                out += '\\';
            out += c;
        }
    }
    return out;
}

std::vector<CString> split(const CString& text, char separator)
{
    std::vector<CString> fields(1);
    const std::string& s = text.str();
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            fields.back() += s[++i];
        } else if (s[i] == separator) {
            fields.emplace_back();
        } else {
            fields.back() += s[i];
        }
    }
    return fields;
}

CString fieldAt(const std::vector<CString>& fields, std::size_t i)
{
    return i < fields.size() ? fields[i] : CString();
}

} // namespace valueText

CString valueText::field(const CString& text, size_t index, char separator)
{
    return fieldAt(split(text, separator), index);
}
