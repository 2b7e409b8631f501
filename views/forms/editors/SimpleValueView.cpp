#include "views/forms/editors/SimpleValueView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/SimpleValueModel.h"
#include "views/dialogs/MessageBoxA.h"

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
    const CString text = itemText(kEditId).Trim();
    bool number = !text.IsEmpty();
    for (int i = 0; number && i < text.GetLength(); ++i)
        number = (text[i] >= '0' && text[i] <= '9') || (i == 0 && text[i] == '-');
    const int value = number ? stringToInt(text) : 0;
    if (number && value >= getLowerBound() && value <= kUpperBound) {
        m_value = value;
        return true;
    }
    // Leaving the field for the prompt must not prompt again.
    m_prompting = true;
    MessageBoxA::showMessageBoxF(kRangePromptId, MessageBoxA::ButtonsOk, MessageBoxA::IconExclamation,
                                 {int64ToString(getLowerBound()), int64ToString(kUpperBound)});
    if (ui::Window* edit = contentControl(kEditId)) {
        edit->setFocus();
        if (auto* field = dynamic_cast<ui::Edit*>(edit))
            field->setSel(0, -1);
    }
    m_prompting = false;
    return false;
}

bool SimpleValueView::onContentNotify(const ui::Notification& n)
{
    // The value reaches the model when the pane writes its views back.
    if (n.id == kEditId && n.code == ui::EN_KILLFOCUS && !m_prompting)
        takeField();
    return true;
}
