#pragma once
// Splitting of specification texts with every field kept, as their formats
// count fields: "a;;b" is three fields, and the empty text is one empty
// field.
#include <vector>

#include "platform/CString.h"

std::vector<CString> splitKeepingEmpty(const CString& text, char delimiter);
// The same without the empty fields.
std::vector<CString> splitSkippingEmpty(const CString& text, char delimiter);
