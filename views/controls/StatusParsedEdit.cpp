/*
 * Runs each typed character through CMWParsedEdit's filter against the text as it would then
 * stand, and leaves mode 0 and keys without text to StatusEdit.
 */
#include "views/controls/StatusParsedEdit.h"

#include "ui/Text.h"
#include "views/controls/ParsedEdit.h"

bool StatusParsedEdit::onKey(const ui::KeyEvent& e)
{
    if (m_mode == 0 || e.release || e.text.empty() || (e.modifiers & (ui::MOD_CONTROL | ui::MOD_ALT)))
        return StatusEdit::onKey(e);
    const CString typed = ui::toCp1252(e.text);
    int start = 0;
    int end = 0;
    getSel(start, end);
    CString text = ui::toCp1252(ui::Edit::getText());
    // The selection is replaced by what is typed, so it does not count.
    text.Delete(start, end - start);
    for (int i = 0; i < typed.GetLength(); ++i) {
        unsigned char replacement = 0;
        if (CMWParsedEdit::filterChar(m_mode, static_cast<unsigned char>(typed[i]), text, start + i, replacement) ==
            CMWParsedEdit::CharAction::Drop)
            return true;
        // Each accepted character joins the scratch copy, so with ".." the second point is judged
        // against a text that already has the first.
        text.Insert(start + i, typed[i]);
    }
    return false;
}
