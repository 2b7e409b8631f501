#include "views/forms/communication/PINView.h"

#include <vector>

#include "ui/Dialog.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/PINModel.h"
#include "views/forms/MeterRequest.h"
#include "views/forms/TextFieldLimit.h"

namespace {

CString pinOf(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    return fields.empty() ? CString() : fields[0];
}

} // namespace

void PINView::registerTemplate()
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
        {ItemKind::Edit, kPinId, "", 4, 4, 100, 12, input | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_PASSWORD},
        {ItemKind::Button, kWriteId, "Write", 110, 4, 40, 12, input},
        {ItemKind::Static, kStatusId, "Status : Pin Ok", 4, 20, 240, 8, shown},
    };
    ui::registerDialogTemplate(t);
}

PINView::PINView(PINModel* model, ui::Window* parent) : ResourceView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    m_limit = std::make_unique<TextFieldLimit>(kPinId, kNoteId, kMaxLength, true);
    // A longer PIN is refused when the field is left, never cut as it is
    // typed.
    if (auto* edit = getContentDialog()->getItemAs<ui::Edit>(kPinId))
        edit->setLimitText(0);
    registerControl(kPinId, 2, 0, true);
    registerControl(kWriteId, 1, 0, true);
}

PINView::~PINView() = default;

CString PINView::getValueString() const
{
    return valueText::join({itemText(kPinId), m_status});
}

void PINView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    std::vector<CString> fields = valueText::split(text);
    fields.resize(2);
    m_status = fields[1];
    ApplyScope applying(*this);
    setItemText(kPinId, fields[0]);
    setItemText(kStatusId, m_status);
}

bool PINView::isModified() const
{
    const CString held = pinOf(getOriginalValue());
    return pinOf(getValueString()) != held && (!m_limit || m_limit->refusal(*this, held).IsEmpty());
}

FieldNote* PINView::note() const
{
    return m_limit ? m_limit->note() : nullptr;
}

bool PINView::onContentNotify(const ui::Notification& n)
{
    if (n.id == kPinId && n.code == ui::EN_CHANGE && m_limit && !isApplying()) {
        // Typing again takes the refusal's note away.
        m_limit->hideNote();
    } else if (n.id == kPinId && n.code == ui::EN_KILLFOCUS) {
        // A PIN refused: the field shows the one held again.
        if (!m_limit || m_limit->judge(*this, pinOf(getOriginalValue())))
            notifyValueChanged();
        else
            setValueString(getOriginalValue());
    } else if (n.id == kWriteId && n.code == ui::BN_CLICKED)
        meterRequest::write(*this, kViewCode);
    return true;
}
