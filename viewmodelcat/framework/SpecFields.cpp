#include "viewmodelcat/framework/SpecFields.h"

std::vector<CString> splitKeepingEmpty(const CString& text, char delimiter)
{
    std::vector<CString> fields;
    int start = 0;
    for (;;) {
        const int at = text.Find(delimiter, start);
        if (at < 0) {
            fields.push_back(text.Mid(start));
            return fields;
        }
        fields.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
}

std::vector<CString> splitSkippingEmpty(const CString& text, char delimiter)
{
    std::vector<CString> fields;
    for (CString& field : splitKeepingEmpty(text, delimiter))
        if (!field.IsEmpty())
            fields.push_back(field);
    return fields;
}
