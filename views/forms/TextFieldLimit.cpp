#include "views/forms/TextFieldLimit.h"

#include "base/NumberEntry.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"
#include "views/framework/ResourceView.h"

TextFieldLimit::TextFieldLimit(int fieldId, int noteId, int maxLength, bool secret)
    : m_fieldId(fieldId), m_noteId(noteId), m_maxLength(maxLength), m_secret(secret)
{
}

TextFieldLimit::~TextFieldLimit() = default;

ui::Window* TextFieldLimit::field(const ResourceView& view) const
{
    MessDialog* content = view.getContentDialog();
    return content ? content->getItem(m_fieldId) : nullptr;
}

CString TextFieldLimit::refusal(const ResourceView& view, const CString& held) const
{
    ui::Window* field = this->field(view);
    if (!field)
        return CString();
    const std::string utf8 = field->getText();
    const CString typed = ui::toCp1252(utf8);
    if (typed == held)
        return CString();
    const CString words = numberEntry::textRefusal(utf8, m_maxLength > 0 ? m_maxLength : -1);
    return m_secret ? numberEntry::maskedTyped(words, typed) : words;
}

bool TextFieldLimit::judge(ResourceView& view, const CString& held)
{
    ui::Window* field = this->field(view);
    const CString words = refusal(view, held);
    if (!field || words.IsEmpty()) {
        hideNote();
        return true;
    }
    if (!m_note)
        m_note = std::make_unique<FieldNote>(m_noteId);
    m_note->showFor(*field, ui::toUtf8(words));
    return false;
}

void TextFieldLimit::hideNote()
{
    if (m_note)
        m_note->hideFor(m_fieldId);
}
