#include "views/controls/NumberField.h"

#include <optional>

#include "base/Conversion.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "views/controls/FieldNote.h"

NumberField::NumberField(int noteId, const numberEntry::Range& range) : m_noteId(noteId), m_range(range) {}

NumberField::~NumberField() = default;

bool NumberField::take(ui::Window& field)
{
    m_fieldId = field.getId();
    const CString typed = ui::toCp1252(field.getText());
    m_restoring = true;
    if (const std::optional<std::int64_t> value = numberEntry::read(typed, m_range)) {
        m_taken = m_range.isSigned() ? int64ToString(*value) : uint64ToString(static_cast<std::uint64_t>(*value));
        if (m_taken != typed)
            field.setText(ui::toUtf8(m_taken));
        m_restoring = false;
        hideNote();
        return true;
    }
    field.setText(ui::toUtf8(m_taken));
    m_restoring = false;
    if (!m_note)
        m_note = std::make_unique<FieldNote>(m_noteId);
    m_note->showFor(field, ui::toUtf8(numberEntry::refusal(typed, m_range)));
    return false;
}

void NumberField::hideNote()
{
    if (m_note && !m_restoring)
        m_note->hideFor(m_fieldId);
}
