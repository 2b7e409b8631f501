/*
 * Shows a text of state digits plus a flag, such as "0120|1", as a row of buttons and composes
 * such a text from them again. The constructor reads mode and state count from the model's range
 * text and the number of bit buttons from the length of its value. Children are added as bits,
 * then the master if there is one, then the label; bit and caption find their controls by that
 * order. In modes 1 and 2 the master carries the flag after the bar.
 */
#include "views/generic/TreeStateButtonView.h"

#include <vector>

#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/OwnerDrawnButtons.h"

HorizTreeStateButtonView::HorizTreeStateButtonView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    if (!createView(parent, 1, ui::Rect{0, 0, 1, 20}))
        return;
    std::vector<CString> spec = valueText::split(model ? model->specRange() : CString());
    spec.resize(std::max<size_t>(spec.size(), 2));
    m_mode = stringToUInt16(spec[0]) & 0xFFFF;
    const int states = stringToUInt16(spec[1]) & 0xFFFF;
    const CString captionText = model ? model->helpText() + model->title() : CString();
    const int margin = leftMargin();

    ThreeStateButton* master = nullptr;
    auto* label = new VerticalButton;
    if (m_mode >= 1 && m_mode <= 3) {
        master = new ThreeStateButton;
        master->create(parent, 1, ui::Rect{margin - 38, 1, margin, 20});
        if (m_mode == 3) {
            master->setStateCount(1);
            master->setType(states == 3 ? 5 : 6);
        } else {
            master->setStateCount(2);
            master->setType(m_mode + 2);
        }
        master->setBottomLead(0);
        master->setRightLead(0);
        master->setFont(getFont());
        label->create(parent, nextControlId(), ui::Rect{getLabelLeft(), 0, margin - 40, 17}, ui::toUtf8(captionText));
    } else {
        label->create(parent, nextControlId(), ui::Rect{getLabelLeft(), 0, margin - 2, 17}, ui::toUtf8(captionText));
    }
    label->setFont(getFont());

    // The two characters taken off are the bar and the flag: "0120|1" has six, which leaves four
    // bits. An empty value gives no bit buttons.
    m_bits = model ? std::max(0, model->getValueString().GetLength() - 2) : 0;
    const int groupSize = getItemsPerGroup();
    for (int i = 0; i < m_bits; ++i) {
        int connector = 0;
        // In mode 2 a button is widened over the gap to its right neighbour: with groups of eight,
        // bit 7 spans the group gap and bit 6 the item gap. The last bit has no neighbour to
        // reach.
        if (m_mode == 2 && i != m_bits - 1)
            connector = groupSize > 0 && (i + 1) % groupSize == 0 ? getGroupGap() : getItemGap();
        const int left = childOffset(i);
        auto* b = new ThreeStateButton;
        b->create(parent, kFirstBitId + i, ui::Rect{left, 0, left + getSizeByIndex(i) + connector, 20 + kDrop});
        b->setBottomLead(kDrop);
        b->setRightLead(connector);
        b->setStateCount(states);
        if (m_mode == 3)
            b->setType(states == 3 ? 1 : states == 2 ? 2 : 5);
        else
            b->setType(m_mode);
        b->setFont(getFont());
        addChild(b);
    }
    if (master) {
        addChild(master);
        m_master = master;
    }
    addChild(label);
    // Has to follow the last addChild, as it names the label by its position.
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
}

HorizTreeStateButtonView::~HorizTreeStateButtonView() = default;

ThreeStateButton* HorizTreeStateButtonView::bit(int i) const
{
    return i >= 0 && i < m_bits ? dynamic_cast<ThreeStateButton*>(getChild(i)) : nullptr;
}

VerticalButton* HorizTreeStateButtonView::caption() const
{
    return dynamic_cast<VerticalButton*>(getChild(getChildCount() - 1));
}

CString HorizTreeStateButtonView::getValueString() const
{
    // A model text that has become shorter than the row limits the digits, so the bit part does
    // not outgrow what the model holds.
    const int n = model ? std::min(m_bits, std::max(0, model->getValueString().GetLength() - 2)) : m_bits;
    CString out;
    for (int i = 0; i < n; ++i)
        if (const ThreeStateButton* b = bit(i); b && b->getState() >= 0 && b->getState() <= 2)
            out += static_cast<char>('0' + b->getState());
    // Mode 3 has a master too, but its state does not enter the text; the flag is then 0.
    const bool on = (m_mode == 1 || m_mode == 2) && m_master && m_master->getState() == 1;
    return out + (on ? "|1" : "|0");
}

void HorizTreeStateButtonView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    // An equal text leaves the buttons untouched; the base class has been given the text before
    // this in either case.
    if (text == getValueString())
        return;
    const std::vector<CString> fields = valueText::split(text);
    ApplyScope applying(*this);
    const CString states = fields.empty() ? CString() : fields[0];
    for (int i = 0; i < states.GetLength(); ++i) {
        const char c = states[i];
        // Another character leaves its button as it is, and digits past the last bit are dropped
        // because bit returns null there.
        if (c >= '0' && c <= '2')
            if (ThreeStateButton* b = bit(i))
                b->setState(c - '0', true);
    }
    // A missing flag counts as on; it takes the text "0" to switch the master off.
    if ((m_mode == 1 || m_mode == 2) && m_master)
        m_master->setState(fields.size() > 1 && fields[1] == "0" ? 0 : 1, true);
}

void HorizTreeStateButtonView::setCaption(const CString& text)
{
    if (VerticalButton* c = caption()) {
        c->setText(ui::toUtf8(text));
        c->invalidate();
    }
}
