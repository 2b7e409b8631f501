#pragma once
// Texts from meters, data files or users that become part of a file name:
// letters, digits, "_", "-" and inner dots, at most 64 characters.
#include "platform/CString.h"

bool isSafeFileNameText(const CString& text);
