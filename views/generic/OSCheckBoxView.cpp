#include "views/generic/OSCheckBoxView.h"

#include "base/Conversion.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace {

// Number and label of an entry "number=label"; false for an empty entry.
bool osBitEntry(const CString& entry, int& number, CString& label)
{
    std::vector<CString> pieces;
    int start = 0;
    while (start <= entry.GetLength()) {
        int at = entry.Find('=', start);
        if (at < 0)
            at = entry.GetLength();
        if (at > start)
            pieces.push_back(entry.Mid(start, at - start));
        start = at + 1;
    }
    if (pieces.empty())
        return false;
    number = stringToUInt16(pieces[0]);
    label = pieces.size() > 1 ? pieces[1] : CString();
    return true;
}

} // namespace

OSCheckBoxView::OSCheckBoxView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const int n = model ? model->getValueString().GetLength() : 0;
    for (int t = 0; t < n; ++t) {
        const int m = static_cast<int>(m_positions.size());
        if (m >= model->getEnumValueCount())
            break;
        int number = 0;
        CString label;
        if (!osBitEntry(model->getEnumValueText(m), number, label) || number != n - 1 - t)
            continue;
        const int h = getHeight();
        auto* b = new ui::Button;
        b->create(this, t + kFirstBoxId,
                  ui::Rect{getMarginX(), h - getRowHeight(), getViewWidth() - getGap(), h - getRowHeight() + 25},
                  ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX, ui::toUtf8(label));
        b->setFont(getFont());
        addChild(b);
        m_positions.push_back(t);
    }
    resize({getViewWidth(), getHeight()});
    framed = true;
}

OSCheckBoxView::~OSCheckBoxView() = default;

int OSCheckBoxView::boxAt(int t) const
{
    for (size_t j = 0; j < m_positions.size(); ++j)
        if (m_positions[j] == t)
            return static_cast<int>(j);
    return -1;
}

CString OSCheckBoxView::getValueString() const
{
    const int n = model ? model->getValueString().GetLength() : 0;
    CString out;
    for (int t = 0; t < n; ++t) {
        const int j = boxAt(t);
        const ui::Button* b = j >= 0 ? box(j) : nullptr;
        out += b && b->getCheck() == 1 ? '1' : '0';
    }
    while (out.GetLength() % 8 != 0)
        out += '0';
    return out;
}

void OSCheckBoxView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    // A text shorter than the boxes clears the boxes it does not reach.
    for (size_t j = 0; j < m_positions.size(); ++j)
        if (ui::Button* b = box(static_cast<int>(j))) {
            const int t = m_positions[j];
            b->setCheck(t < text.GetLength() && text[t] == '1' ? 1 : 0);
        }
}
