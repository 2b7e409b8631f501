#include "app/paramdialogs/steps/PasswordField.h"

#include "base/SecretEntry.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"

namespace passwordField {

void filter(ui::Edit& edit)
{
    // On the field's own text: a character beyond the code page stays as
    // typed, to be refused.
    const CString text(edit.getText());
    const CString upper = secretEntry::upperHex(text);
    if (upper == text)
        return;
    int start = 0;
    int end = 0;
    edit.getSel(start, end);
    edit.setText(upper.str());
    edit.setSel(start, end);
}

CString complete(const CString& text, int limit, int minimum)
{
    if (text.GetLength() >= limit || (minimum >= 0 && text.GetLength() >= minimum))
        return text;
    CString padded = text;
    while (padded.GetLength() < limit)
        padded += '0';
    return padded;
}

bool takeAll(ui::Dialog& dialog, FieldNote& note, std::span<const int> editIds,
             const std::function<CString(int row)>& refusal)
{
    for (int row = 0; row < static_cast<int>(editIds.size()); ++row) {
        const CString why = refusal(row);
        ui::Window* field = dialog.getItem(editIds[row]);
        if (why.IsEmpty() || field == nullptr)
            continue;
        dialog.gotoItem(editIds[row]);
        note.showFor(*field, ui::toUtf8(why));
        return false;
    }
    return true;
}

} // namespace passwordField
