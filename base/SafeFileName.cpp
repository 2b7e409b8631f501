#include "base/SafeFileName.h"

namespace {
constexpr int kMaxFileNameTextLength = 64;

bool isAsciiLetterOrDigit(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
} // namespace

bool isSafeFileNameText(const CString& text)
{
    const int length = text.GetLength();
    if (length == 0 || length > kMaxFileNameTextLength || text[0] == '.' || text[length - 1] == '.')
        return false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (!isAsciiLetterOrDigit(c) && c != '_' && c != '-' && c != '.')
            return false;
    }
    return true;
}

CString safeFileNameTextFrom(const CString& text)
{
    CString safe;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (isAsciiLetterOrDigit(c) || c == '_' || c == '-' || c == '.')
            safe += c;
        else if (safe.IsEmpty() || safe[safe.GetLength() - 1] != '_')
            safe += '_';
    }
    safe.Trim("_.");
    safe = safe.Left(kMaxFileNameTextLength);
    safe.TrimRight("_.");
    return safe;
}
