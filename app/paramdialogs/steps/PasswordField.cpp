#include "app/paramdialogs/steps/PasswordField.h"

#include "ui/Controls.h"
#include "ui/Text.h"

namespace passwordField {

CString validPrefix(const CString& text)
{
    int length = 0;
    while (length < text.GetLength()) {
        const char c = text[length];
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            break;
        ++length;
    }
    return text.Left(length);
}

void filter(ui::Edit& edit)
{
    const CString text = ui::toCp1252(edit.getText());
    const CString kept = validPrefix(text);
    if (kept == text)
        return;
    edit.setText(ui::toUtf8(kept));
    edit.setSel(kept.GetLength(), kept.GetLength());
}

CString complete(const CString& text, int limit, int minimum)
{
    if (text.GetLength() > limit)
        return text.Left(limit);
    if (minimum >= 0 && text.GetLength() >= minimum)
        return text;
    CString padded = text;
    while (padded.GetLength() < limit)
        padded += '0';
    return padded;
}

} // namespace passwordField
