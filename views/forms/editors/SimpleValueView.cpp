#include "views/forms/editors/SimpleValueView.h"

#include <optional>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "views/controls/FieldNote.h"

void SimpleValueView::registerTemplate()
{
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 120;
    t.cy = 20;
    t.style = ui::WS_CHILD;
    t.items = {
        {ui::ItemKind::Edit, kEditId, "", 4, 4, 30, 12, shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_NUMBER},
        {ui::ItemKind::Static, kUnitId, "h", 38, 6, 10, 8, shown},
        {ui::ItemKind::Static, kRangeLabelId, "[1..36]", 52, 6, 40, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

SimpleValueView::SimpleValueView(SimpleValueModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    m_value = model->getStoredValue();
    setItemText(kEditId, int64ToString(m_value));
}

SimpleValueView::~SimpleValueView() = default;

CString SimpleValueView::getValueString() const
{
    return int64ToString(m_value);
}

void SimpleValueView::refreshFromModel(const CString& text)
{
    m_value = static_cast<std::int16_t>(stringToInt(text));
    setItemText(kEditId, int64ToString(m_value));
}

void SimpleValueView::enableControls(bool enable)
{
    enableItem(kEditId, enable);
}

bool SimpleValueView::takeField()
{
    ui::Window* edit = contentControl(kEditId);
    const CString typed = itemText(kEditId);
    // The model keeps a 16-bit number.
    const numberEntry::Range range = numberEntry::Range::ofKind(2, true).narrowedTo(getLowerBound(), kUpperBound);
    if (const std::optional<std::int64_t> value = numberEntry::read(typed, range)) {
        m_value = static_cast<int>(*value);
        if (m_note)
            m_note->hideFor(kEditId);
        return true;
    }
    // The field shows the value again; the note beside it says why.
    m_restoring = true;
    setItemText(kEditId, int64ToString(m_value));
    m_restoring = false;
    if (!edit)
        return false;
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(*edit, ui::toUtf8(numberEntry::refusal(typed, range)));
    return false;
}

bool SimpleValueView::onContentNotify(const ui::Notification& n)
{
    // The value reaches the model when the pane writes its views back.
    if (n.id == kEditId && n.code == ui::EN_KILLFOCUS)
        takeField();
    else if (n.id == kEditId && n.code == ui::EN_CHANGE && m_note && !m_restoring)
        m_note->hideFor(kEditId);
    return true;
}
