#include "views/controls/NumberField.h"

#include <optional>

#include "base/Conversion.h"
#include "ui/Text.h"
#include "ui/Window.h"
#include "views/controls/FieldNote.h"

NumberField::NumberField(int noteId, const numberEntry::Range& range) : m_noteId(noteId), m_range(range) {}

NumberField::NumberField(int noteId, double low, double high, int places)
    : m_noteId(noteId), m_real(true), m_low(low), m_high(high), m_places(places)
{
}

NumberField::~NumberField() = default;

bool NumberField::take(ui::Window& field)
{
    m_fieldId = field.getId();
    const CString typed = ui::toCp1252(field.getText());
    // A field left as the program filled it is not judged.
    std::optional<CString> taken;
    if (typed == m_taken) {
        taken = typed;
    } else if (m_real) {
        if (numberEntry::readReal(typed, m_low, m_high, m_places))
            taken = CString(typed).Trim();
    } else if (const std::optional<std::int64_t> value = numberEntry::read(typed, m_range)) {
        taken = m_range.isSigned() ? int64ToString(*value) : uint64ToString(static_cast<std::uint64_t>(*value));
    }
    m_restoring = true;
    if (taken) {
        m_taken = *taken;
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
    m_note->showFor(field, ui::toUtf8(m_real ? numberEntry::realRefusal(typed, m_low, m_high, m_places)
                                             : numberEntry::refusal(typed, m_range)));
    return false;
}

bool NumberField::takes(const CString& text) const
{
    if (m_real)
        return numberEntry::readReal(text, m_low, m_high, m_places).has_value();
    return numberEntry::read(text, m_range).has_value();
}

void NumberField::hideNote()
{
    if (m_note && !m_restoring)
        m_note->hideFor(m_fieldId);
}
