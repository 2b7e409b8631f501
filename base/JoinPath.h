#pragma once
#include "platform/CString.h"

// Joins two path texts with exactly one backslash: one trailing "\" of first
// and one leading "\" of second are dropped. An empty first gives second
// unchanged; an empty second gives first without its trailing "\".
CString joinPath(const CString& first, const CString& second);
