/*
 * Puts a check box or radio button over a group box's caption and makes the controls the box
 * covers follow its state. The covered controls are siblings on the same parent, found by
 * comparing rectangles, so they are looked up afresh each time. A click, a change of the box's
 * enabled state and the first measure all end in updateChildren, which remembers the last state it
 * applied. createCheckBox has to succeed first: the paint, enable, show and focus handlers do
 * nothing without the check box.
 */
#include "views/controls/CheckableGroupBox.h"

#include "ui/Painter.h"

// The check box reports its clicks to its box, never to the dialog.
class CCheckableGroupBox::CheckBox : public ui::Button {
public:
    explicit CheckBox(CCheckableGroupBox* box) : m_box(box) {}
    bool onReflect(const ui::Notification& n) override
    {
        if (n.code == ui::BN_CLICKED)
            m_box->onCheckBoxClicked();
        return true;
    }

private:
    CCheckableGroupBox* m_box;
};

namespace {

// Strict comparisons: rectangles that merely share an edge, one ending at 10 where the other
// starts at 10, do not meet.
bool meets(const ui::Rect& a, const ui::Rect& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool isInputControl(ui::Window* w)
{
    return dynamic_cast<ui::Button*>(w) || dynamic_cast<ui::Edit*>(w) || dynamic_cast<ui::ComboBox*>(w);
}

} // namespace

CCheckableGroupBox::CCheckableGroupBox() = default;

CCheckableGroupBox::~CCheckableGroupBox()
{
    // The box owns the check box, which keeps a plain pointer back to it.
    delete m_checkBox;
}

bool CCheckableGroupBox::hasCheckBox() const
{
    return m_checkBox && m_checkBox->hasWindow();
}

ui::Button* CCheckableGroupBox::checkBox() const
{
    return m_checkBox;
}

bool CCheckableGroupBox::createCheckBox(ui::Style style)
{
    // The style must be exactly one of the two types; other flags combined with it are refused, as
    // is a second check box.
    if (!hasWindow() || hasCheckBox() || (style != ui::BS_AUTOCHECKBOX && style != ui::BS_AUTORADIOBUTTON))
        return false;
    const std::string caption = getText();
    ui::Image scratch = ui::Image::blank(1, 1, {0, 0, 0, 0});
    const auto painter = ui::paintOn(scratch);
    painter->setFont(getFont());
    std::string shown;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size())
            ++i; // "&x" shows x, "&&" one "&"
        shown += caption[i];
    }
    const ui::Size extent = painter->textExtent(shown);
    // The check box lies on the box's parent, over the box's top edge; the
    // box keeps a blank caption so that its frame leaves room for it.
    const ui::Rect box = getRect();
    // A caption measuring 60 by 14 on a box at 100, 50 gives a check box at 109, 50, sized 80 by
    // 14.
    const ui::Rect r = ui::Rect::fromSize(box.left + 9, box.top, extent.cx + 20, extent.cy);
    m_checkBox = new CheckBox(this);
    // Its own group, so that radio buttons of the dialog never take it in.
    if (!m_checkBox->create(getParent(), kCheckBoxId, r,
                            ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::WS_GROUP | style, caption)) {
        delete m_checkBox;
        m_checkBox = nullptr;
        return false;
    }
    m_checkBox->setFont(getFont());
    m_checkBox->setBackground(ui::systemColor(ui::SystemColor::ButtonFace));
    m_checkBox->enable(isEnabled());
    // The caption is blanked after creation has succeeded, so a failed call leaves it intact.
    setText(" ");
    m_checkBox->show(isVisible());
    setPaintMode(ui::PaintMode::After);
    invalidate();
    return true;
}

int CCheckableGroupBox::getCheck() const
{
    return hasCheckBox() ? m_checkBox->getCheck() : -1;
}

// Unlike a click, this neither notifies the parent nor unchecks other boxes.
void CCheckableGroupBox::setCheck(int state)
{
    if (!hasCheckBox())
        return;
    m_checkBox->setCheck(state);
    updateChildren();
}

std::vector<ui::Window*> CCheckableGroupBox::innerControls() const
{
    std::vector<ui::Window*> out;
    ui::Window* parent = getParent();
    if (!parent)
        return out;
    const ui::Rect box = getRect();
    for (ui::Window* w : parent->getChildren()) {
        if (w == this || w == m_checkBox)
            continue;
        const ui::Rect r = w->getRect();
        // Overlap is enough, full containment is not needed; a sibling with exactly the box's
        // rectangle is left out.
        if (meets(r, box) && !(r == box))
            out.push_back(w);
    }
    return out;
}

void CCheckableGroupBox::updateChildren()
{
    const int state = getCheck();
    const bool checkEnabled = hasCheckBox() && m_checkBox->isEnabled();
    // The box's enabled state counts too: disabling a checked box disables
    // what it holds.
    if (state == m_lastCheck && checkEnabled == m_lastEnabled && !m_busy)
        return;
    m_lastCheck = state;
    m_lastEnabled = checkEnabled;
    // Any state but checked disables the controls, including the -1 of a box without a check box.
    const bool enable = state == ui::BST_CHECKED && checkEnabled;
    for (ui::Window* w : innerControls()) {
        if (m_inputControlsOnly && !isInputControl(w))
            continue;
        w->enable(enable);
    }
}

void CCheckableGroupBox::measure(bool force)
{
    // While set, m_busy makes updateChildren apply the state even if it has not changed.
    m_busy = true;
    if (force) {
        m_measured = false;
    } else if (m_measured) {
        m_busy = false;
        return;
    }
    m_fullHeight = getRect().height();
    // Set before the recursion because overlap is mutual: a nested box finds this one too, and its
    // measure call must return at once. A zero height leaves it false, so a later call tries
    // again.
    m_measured = m_fullHeight > 0;
    if (m_measured) {
        m_nested.clear();
        for (ui::Window* w : innerControls())
            if (auto* inner = dynamic_cast<CCheckableGroupBox*>(w))
                m_nested.push_back(inner);
        for (CCheckableGroupBox* inner : m_nested)
            inner->measure(false);
    }
    updateChildren();
    m_busy = false;
}

void CCheckableGroupBox::showChildren(bool show)
{
    for (ui::Window* w : innerControls())
        w->show(show);
}

void CCheckableGroupBox::onCheckBoxClicked()
{
    updateChildren();
    // Each radio button is a group of its own, so the siblings are unchecked here by hand,
    // whatever type their check box has.
    if (hasCheckBox() && (m_checkBox->getStyle() & ui::BS_TYPEMASK) == ui::BS_AUTORADIOBUTTON) {
        if (ui::Window* parent = getParent())
            for (ui::Window* w : parent->getChildren()) {
                auto* other = dynamic_cast<CCheckableGroupBox*>(w);
                if (!other || other == this || !other->hasCheckBox())
                    continue;
                other->m_checkBox->setCheck(ui::BST_UNCHECKED);
                other->updateChildren();
            }
    }
    // Sent last, so the parent's handler sees the final states.
    notifyParent(ui::BN_CLICKED);
}

void CCheckableGroupBox::onPaint(ui::Painter&)
{
    if (hasCheckBox())
        measure(false);
}

void CCheckableGroupBox::onEnable(bool enabled)
{
    if (!hasCheckBox())
        return;
    // The check box goes first, since updateChildren reads its enabled state.
    m_checkBox->enable(enabled);
    updateChildren();
}

void CCheckableGroupBox::onShowWindow(bool show)
{
    if (!hasCheckBox())
        return;
    m_checkBox->show(show);
    measure(false);
    showChildren(show);
}

void CCheckableGroupBox::onFocus(bool gained)
{
    if (gained && hasCheckBox())
        m_checkBox->setFocus();
}
