/*
 * Edits one whole number in a field with a unit and a range label. m_value holds the number last
 * shown or taken, and getValueString returns that rather than the text being typed. Leaving the
 * field runs takeField, which alone moves typed text into m_value.
 */
#include "views/forms/editors/SimpleValueView.h"

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleValueModel.h"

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

SimpleValueView::SimpleValueView(SimpleValueModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_field(kNoteId, numberEntry::Range::ofKind(2, true))
{
    if (!model || !getContentDialog())
        return;
    showValue(model->getStoredValue());
}

SimpleValueView::~SimpleValueView() = default;

CString SimpleValueView::getValueString() const
{
    return int64ToString(m_value);
}

void SimpleValueView::refreshFromModel(const CString& text)
{
    showValue(static_cast<std::int16_t>(stringToInt(text)));
}

// setTaken comes first, because the text put into the field is read back from m_field.
void SimpleValueView::showValue(int value)
{
    m_value = value;
    m_field.setTaken(int64ToString(value));
    setItemText(kEditId, m_field.getTaken());
}

void SimpleValueView::enableControls(bool enable)
{
    enableItem(kEditId, enable);
}

// The range is set anew at each attempt, since the lower bound follows the model's validity: 1 to
// 36 when valid, else 0 to 36. On a refusal m_value stays as it was.
bool SimpleValueView::takeField()
{
    ui::Window* edit = contentControl(kEditId);
    // The model keeps a 16-bit number.
    m_field.setRange(numberEntry::Range::ofKind(2, true).narrowedTo(getLowerBound(), kUpperBound));
    if (!edit || !m_field.take(*edit))
        return false;
    m_value = stringToInt(m_field.getTaken());
    return true;
}

bool SimpleValueView::onContentNotify(const ui::Notification& n)
{
    // The value reaches the model when the pane writes its views back.
    if (n.id == kEditId && n.code == ui::EN_KILLFOCUS)
        takeField();
    else if (n.id == kEditId && n.code == ui::EN_CHANGE)
        m_field.hideNote();
    return true;
}
