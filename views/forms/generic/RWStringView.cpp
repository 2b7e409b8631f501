#include "views/forms/generic/RWStringView.h"

#include "base/Conversion.h"
#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "views/forms/MeterRequest.h"
#include "views/forms/TextFieldLimit.h"

void RWStringView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 250;
    t.cy = 36;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Edit, kTextId, "", 4, 4, 150, 12, input | ui::WS_BORDER | ui::ES_AUTOHSCROLL},
        {ItemKind::Button, kReadId, "Read", 160, 4, 40, 12, input},
        {ItemKind::Button, kWriteId, "Write", 204, 4, 40, 12, input},
        {ItemKind::Static, kHintId, "Enter the number with its country code, for example +41 41 000 00 00", 4, 20, 240,
         8, shown},
    };
    ui::registerDialogTemplate(t);
}

RWStringView::RWStringView(RWStringModel* model, ui::Window* parent) : ResourceView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    const std::vector<CString> fields = valueText::split(model->specTail());
    if (!fields.empty() && !fields[0].IsEmpty() && fields[0].Find("Filter=") < 0)
        setItemText(kHintId, fields[0]);
    if (fields.size() >= 2)
        m_maxLength = stringToInt(fields[1]);
    m_limit = std::make_unique<TextFieldLimit>(kTextId, kNoteId, m_maxLength, model->bindsSecret());
    if (auto* edit = getContentDialog()->getItemAs<ui::Edit>(kTextId)) {
        // A longer text is refused when the field is left, never cut as it
        // is typed.
        edit->setLimitText(0);
        if (model->bindsSecret())
            edit->setPasswordChar('*');
    }
    registerControl(kTextId, 2, 0, true);
    registerControl(kHintId, 2, 0, true);
    registerControl(kReadId, 1, 0, true);
    registerControl(kWriteId, 1, 0, true);
}

RWStringView::~RWStringView() = default;

CString RWStringView::getValueString() const
{
    return itemText(kTextId);
}

void RWStringView::setValueString(const CString& text)
{
    // The meter's text is shown whole, however long.
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    setItemText(kTextId, text);
}

bool RWStringView::isModified() const
{
    return GroupView::isModified() && (!m_limit || m_limit->refusal(*this, getOriginalValue()).IsEmpty());
}

FieldNote* RWStringView::note() const
{
    return m_limit ? m_limit->note() : nullptr;
}

bool RWStringView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kTextId && n.code == ui::EN_CHANGE && m_limit && !isApplying()) {
        // Typing again takes the refusal's note away.
        m_limit->hideNote();
    } else if (n.id == kTextId && n.code == ui::EN_KILLFOCUS) {
        // A text refused: the field shows the one held again.
        if (!m_limit || m_limit->judge(*this, getOriginalValue()))
            notifyValueChanged();
        else
            setValueString(getOriginalValue());
    } else if (n.id == kReadId && n.code == ui::BN_CLICKED)
        meterRequest::read(*this, false);
    else if (n.id == kWriteId && n.code == ui::BN_CLICKED)
        meterRequest::write(*this, 0);
    return true;
}
