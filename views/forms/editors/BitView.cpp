/*
 * Turns a BitModel's text of 0 and 1 characters into a column of check boxes and reads the ticks
 * back into that text. The constructor builds the boxes from the model's descriptors, and m_boxes
 * pairs each one with its flag number, which is the index of its character in the text. Reading
 * starts from the model's own text, so flags without a box survive. A click first reports the
 * change and then lets showDelays ask the model whether the delays are to be seen.
 */
#include "views/forms/editors/BitView.h"

#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/editors/BitModel.h"
#include "viewmodelcat/framework/SpecFields.h"

BitView::BitView(BitModel* model, ui::Window* parent)
{
    setModel(model);
    if (!model || !createView(parent, 1, ui::Rect{}, model->getFullTitle()))
        return;
    const CString bits = model->getValueString();
    const int marked[3] = {model->findEventBit(49), model->findEventBit(50), model->findEventBit(51)};
    const bool delays = model->isAlertMode();
    const int width = getViewWidth();
    int created = 0;
    for (int i = 0; i < model->getBitCount(); ++i) {
        const CString entry = model->getBitDescriptor(i);
        const int equals = entry.Find('=');
        // An entry reads number=text: "49=Text" gives flag 49 and the caption "Text". Without a
        // number before the sign the entry gets no box.
        const CString number = equals < 0 ? CString() : entry.Left(equals);
        if (number.IsEmpty())
            continue;
        const int flag = stringToInt(number);
        const CString tag = model->getBitFlag(flag);
        if (tag == "[H1]" || tag == "[H0]")
            continue;
        int kind = 0;
        // A negative position means the model has no such flag and matches nothing. Kinds run from
        // 1 to 3, and 0 marks an ordinary flag.
        for (int k = 0; k < 3; ++k)
            if (marked[k] >= 0 && flag == marked[k])
                kind = k + 1;
        const bool withDelay = kind != 0 && delays;
        // Rows count the boxes made, not the entries read, so a skipped entry leaves no gap.
        const int top = getMarginY() + 25 * created;
        const int right = withDelay ? (width - getGap()) / 3 : width - getGap();
        if (withDelay) {
            auto* edit = new ui::Edit;
            const int left = (width - getGap()) / 3;
            edit->create(this, flag + 2, ui::Rect{left, top, left + 200, top + 15}, ui::WS_CHILD | ui::WS_TABSTOP);
            edit->setFont(getFont());
            edit->setReadOnly(true);
            edit->enable(model->isReadWrite(false, -1, -1, false));
            edit->setText(ui::toUtf8(delayText(kind)));
            addChild(edit);
            m_delays.push_back(edit);
        }
        auto* box = new ui::Button;
        box->create(this, flag + 2, ui::Rect{getMarginX(), top, right, top + 25},
                    ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX, ui::toUtf8(entry.Mid(equals + 1)));
        box->setFont(getFont());
        if (flag < bits.GetLength() && tag == "[RO]")
            box->enable(false);
        addChild(box);
        m_boxes.emplace_back(flag, box);
        ++created;
    }
    framed = true;
    move(ui::Rect::fromSize(0, 0, width, 40 + 25 * created));
    // The model applies its own value again.
    model->setValueString(bits);
}

BitView::~BitView() = default;

BitModel* BitView::bitModel() const
{
    return dynamic_cast<BitModel*>(model);
}

CString BitView::delayText(int kind) const
{
    const BitModel* m = bitModel();
    if (!m)
        return CString();
    return int32ToString(m->getPhaseDelay(kind)) + " " + m->getResourceText(BitModel::kDelayTextId);
}

ui::Button* BitView::boxOf(int flag) const
{
    for (const auto& [number, box] : m_boxes)
        if (number == flag)
            return box;
    return nullptr;
}

// With "1010" in the model and boxes for flags 1 and 3, both ticked, the result is "1111":
// characters 0 and 2 come from the model. The text never grows, so a flag past its end is left
// out.
CString BitView::getValueString() const
{
    CString bits = model ? model->getValueString() : CString();
    for (const auto& [flag, box] : m_boxes)
        if (flag < bits.GetLength())
            bits.SetAt(flag, box->getCheck() == ui::BST_CHECKED ? '1' : '0');
    return bits;
}

void BitView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    for (const auto& [flag, box] : m_boxes)
        if (flag < text.GetLength())
            box->setCheck(text[flag] == '1' ? ui::BST_CHECKED : ui::BST_UNCHECKED);
}

void BitView::setCaption(const CString& /*text*/)
{
    if (const BitModel* m = bitModel())
        GroupView::setCaption(m->getFullTitle());
}

void BitView::applyVisibilityMask()
{
    if (!model || !hasWindow())
        return;
    show(true);
    const std::uint64_t mask = model->getFirstMaskBits(-1);
    // Bit i hides child i, so a mask of 5 hides children 0 and 2. The test for 64 comes first
    // because a shift by 64 or more is undefined.
    for (int i = 0; i < getChildCount(); ++i)
        getChild(i)->show(i >= 64 || (mask >> i & 1) == 0);
    // Runs after the loop, which may just have shown delay boxes that the model's flags want
    // hidden.
    showDelays();
}

void BitView::showDelays()
{
    const BitModel* m = bitModel();
    if (!m || !m->isAlertMode())
        return;
    const bool shown = m->isAllPhaseFailureBitSet();
    for (size_t k = 0; k < m_delays.size(); ++k) {
        m_delays[k]->show(shown);
        m_delays[k]->setText(ui::toUtf8(delayText(static_cast<int>(k) + 1)));
    }
}

// This only takes access away: a clear bit leaves the child as it is and does not enable it again.
void BitView::applyAccessMask()
{
    if (!model)
        return;
    // A restricted flag's box is disabled, as the base view does with
    // buttons; the delays are never typed into.
    const std::uint64_t mask = model->accessMask64(-1);
    for (int i = 0; i < getChildCount(); ++i) {
        ui::Window* child = getChild(i);
        const bool restricted = i < 64 && (mask >> i & 1) != 0;
        if (auto* edit = dynamic_cast<ui::Edit*>(child))
            edit->setReadOnly(true);
        else if (restricted)
            child->enable(false);
    }
}

bool BitView::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED && n.source && n.source->getParent() == this) {
        notifyValueChanged();
        // The all-phase failure flag shows or hides the delays at once.
        showDelays();
        return true;
    }
    return GroupView::onNotify(n);
}
