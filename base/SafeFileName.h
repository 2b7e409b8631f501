#pragma once
// Texts from meters, data files or users that become part of a file name:
// letters, digits, "_", "-" and inner dots, at most 64 characters.
#include "platform/CString.h"

bool isSafeFileNameText(const CString& text);

// A text that is safe so, made of the one given: every other character
// becomes "_" (one for a run of them), "_" and dots at either end go, and
// it is cut to 64 characters; empty when nothing is left.
CString safeFileNameTextFrom(const CString& text);
