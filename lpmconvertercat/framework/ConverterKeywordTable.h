#pragma once
// The converter keywords of definition lines and the class each makes,
// compared case-sensitively in table order. A keyword whose class is not
// built into this program makes nothing.
#include <memory>

#include "platform/CString.h"

class MorivaConverter;

class ConverterKeywordTable {
public:
    // A new converter of the keyword's class, or null.
    static std::unique_ptr<MorivaConverter> create(const CString& keyword);
    static bool isKeyword(const CString& keyword);
};
