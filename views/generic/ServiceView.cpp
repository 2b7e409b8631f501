#include "views/generic/ServiceView.h"

#include <algorithm>
#include <cstdint>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/ValueText.h"

namespace {

// Pieces of an item split at "=", empty ones dropped.
std::vector<CString> servicePieces(const CString& item)
{
    std::vector<CString> out;
    for (const CString& p : valueText::split(item, '='))
        if (!p.IsEmpty())
            out.push_back(p);
    return out;
}

} // namespace

ServiceView::ServiceView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    std::vector<CString> tail = valueText::split(model ? model->specTail() : CString());
    tail.resize(std::max<size_t>(tail.size(), 2));
    CString buttonText = tail[0];
    if (buttonText.IsEmpty()) {
        buttonText = "Reset";
        ResourceMgmt::loadString(buttonText, kResetTextId);
    }
    const int x = getMarginX();
    const int y = getMarginY();
    const int w = std::max(80, static_cast<int>(static_cast<std::int16_t>(measureText(buttonText) * 0.7857142857142857 + 15)));
    auto* b = new ui::Button;
    b->create(this, kButtonId, ui::Rect{x, y + 2, x + w, y + 30}, ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP,
              ui::toUtf8(buttonText));
    b->setFont(getFont());
    addChild(b);
    m_button = b;
    move(ui::Rect::fromSize(0, 0, getViewWidth(), getHeight()));

    CString compact = tail[1];
    compact.Remove(' ');
    const int left = x + getItemGap() + w;
    if (compact.Find("TYPE=EDIT") >= 0) {
        auto* e = new ui::Edit;
        e->create(this, kValueId, ui::Rect{left, y + 4, x + 300, y + 28},
                  ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
        e->setFont(getFont());
        // The argument of a change of secret or key is the new one.
        if (model && model->bindsSecret())
            e->setPasswordChar('*');
        e->setReadOnly(model && model->isReadOnly(true, -1, -1, false));
        addChild(e);
        m_edit = e;
    } else if (tail[1].Find('=') >= 0) {
        auto* list = new ui::ComboBox;
        list->create(this, kValueId, ui::Rect{left, y + 6, x + 300, y + 200},
                     ui::WS_CHILD | ui::WS_VSCROLL | ui::WS_HSCROLL | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST);
        list->setFont(getFont());
        for (const CString& item : valueText::split(tail[1], ',')) {
            const std::vector<CString> pieces = servicePieces(item);
            list->addString(ui::toUtf8(pieces.empty() ? CString() : pieces[0]));
            m_values.push_back(pieces.size() > 1 ? pieces[1] : CString());
        }
        list->setCurSel(0);
        addChild(list);
        m_list = list;
    }
    childShiftX = 0;
    framed = true;
}

ServiceView::~ServiceView() = default;

CString ServiceView::getValueString() const
{
    if (m_list) {
        const int sel = m_list->getCurSel();
        return sel >= 0 && sel < static_cast<int>(m_values.size()) ? m_values[static_cast<size_t>(sel)] : CString();
    }
    if (m_edit)
        return ui::toCp1252(m_edit->getText());
    return int32ToString(m_plain);
}

void ServiceView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    if (m_list) {
        const auto it = std::find(m_values.begin(), m_values.end(), text);
        if (it != m_values.end())
            m_list->setCurSel(static_cast<int>(it - m_values.begin()));
    } else if (m_edit) {
        m_edit->setText(ui::toUtf8(text));
    } else {
        m_plain = static_cast<std::int8_t>(stringToInt8(text));
    }
}

bool ServiceView::onNotify(const ui::Notification& n)
{
    if (!model || !n.source || n.source->getParent() != this || isApplying())
        return GroupView::onNotify(n);
    if (n.id == kButtonId && n.code == ui::BN_CLICKED) {
        NodeModel* target = model;
        if (m_list || m_edit)
            target->setValueString(getValueString());
        target->execute();
        return true;
    }
    if (n.id == kValueId && m_list && n.code == ui::CBN_SELCHANGE) {
        const CString value = getValueString();
        // One notice when the value is in; a hold of someone else stays theirs.
        NodeModel* target = model;
        const bool hold = !target->isHeld();
        if (hold)
            target->Subject::holdNotifications();
        target->setValueString(value);
        if (hold)
            target->Subject::releaseNotifications();
        return true;
    }
    return GroupView::onNotify(n);
}
