/*
 * Shows one matrix row as a line of child controls and converts their states to and from a text of
 * one digit per column, a "|" and the mode. The constructor reads the kind and the number of
 * states from the model's range, and the number of columns from the length of its value. That
 * column count stays fixed and bounds the control ids, the child indexes and the value text.
 * Clicks on columns or the mode button are reported as value changes, while the name goes to the
 * model directly through a dialog.
 */
#include "views/forms/timecontrol/ControlMatrixView.h"

#include <algorithm>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/ControlMatrixModel.h"
#include "views/controls/OwnerDrawnButtons.h"
#include "views/editors/EditDescription.h"
#include "views/framework/ViewsSeams.h"

ControlMatrixView::ControlMatrixView(ControlMatrixModel* model, ui::Window* parent) : m_matrix(model)
{
    setModel(model);
    if (!createView(parent, 1, ui::Rect{0, 0, 100, 20}))
        return;
    std::vector<CString> spec = valueText::split(model ? model->specRange() : CString());
    // A short or empty range is filled up with empty fields, so that reading the first two is
    // valid.
    spec.resize(std::max<size_t>(spec.size(), 2));
    m_kind = stringToUInt16(spec[0]) & 0xFFFF;
    m_states = stringToUInt16(spec[1]) & 0xFFFF;
    const int margin = leftMargin();

    if (m_kind == Or) {
        m_edit = std::make_unique<ui::Button>();
        m_edit->create(this, kEditNameId, ui::Rect{margin - 70, 0, margin - 42, 20},
                       ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP, "Edit");
        m_edit->setFont(getFont());
    }
    // The parts left of the columns are placed back from the margin. With a margin of 200, the
    // edit button takes 130 to 158 and the mode button 162 to 200, and the caption ends at 125. An
    // AND row has no edit button, so its caption runs on to 160.
    auto* caption = new ui::Edit;
    int captionRight = margin - 75;
    if (m_kind == And || m_kind == Or) {
        m_mode = new ThreeStateButton;
        m_mode->create(this, kModeId, ui::Rect{margin - 38, 1, margin, 20});
        m_mode->setStateCount(2);
        m_mode->setType(m_kind + 2);
        m_mode->setBottomLead(0);
        m_mode->setRightLead(0);
        m_mode->setFont(getFont());
        if (m_kind == And)
            captionRight += 35;
    }
    caption->create(this, nextControlId(), ui::Rect{getLabelLeft(), 0, captionRight, 20},
                    ui::WS_CHILD | ui::WS_VISIBLE | ui::ES_AUTOHSCROLL | ui::ES_READONLY);
    caption->setFont(getFont());

    // The value ends with "|" and the mode digit, which are not columns: "0120|1" has six
    // characters and gives four columns. An empty value gives none.
    m_columns = model ? std::max(0, model->getValueString().GetLength() - 2) : 0;
    int right = margin;
    for (int c = 0; c < m_columns; ++c) {
        const int left = childOffset(c);
        auto* b = new ThreeStateButton;
        b->create(this, kFirstColumnId + c, ui::Rect{left, 0, left + getSizeByIndex(c), 20 + kBottomInset});
        b->setBottomLead(kBottomInset);
        b->setRightLead(0);
        b->setStateCount(m_states);
        b->setType(m_kind);
        b->setFont(getFont());
        // The columns are added before the mode button and the caption, so that child i is column
        // i; column() and the value text depend on this order.
        addChild(b);
        right = std::max(right, left + getSizeByIndex(c));
    }
    if (m_mode)
        addChild(m_mode);
    addChild(caption);
    m_caption = caption;
    // The buttons are the view's own children: its window holds the row.
    move(ui::Rect{0, 0, right, 20 + kBottomInset});
}

ControlMatrixView::~ControlMatrixView() = default;

ThreeStateButton* ControlMatrixView::column(int i) const
{
    return i >= 0 && i < m_columns ? dynamic_cast<ThreeStateButton*>(getChild(i)) : nullptr;
}

// Three buttons in the states 1, 0 and 2 with the mode on give "102|1". An inverted row has no
// mode button and ends with "|0".
CString ControlMatrixView::getValueString() const
{
    CString out;
    for (int i = 0; i < m_columns; ++i)
        if (const ThreeStateButton* b = column(i))
            out += static_cast<char>('0' + b->getState());
    const bool on = (m_kind == And || m_kind == Or) && m_mode && m_mode->getState() == 1;
    return out + (on ? "|1" : "|0");
}

void ControlMatrixView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    // The base class gets the text even when the buttons already show it; only the buttons are
    // left alone then.
    if (text == getValueString())
        return;
    ApplyScope applying(*this);
    const std::vector<CString> fields = valueText::split(text);
    const CString states = fields.empty() ? CString() : fields[0];
    // A character other than 0 to 2 leaves its button unchanged, and digits beyond the last column
    // are dropped, because column() returns null for them.
    for (int i = 0; i < states.GetLength(); ++i) {
        const char c = states[i];
        if (c >= '0' && c <= '2')
            if (ThreeStateButton* b = column(i))
                b->setState(c - '0', true);
    }
    // Only an explicit "0" switches the mode off; a missing field counts as on.
    if (m_mode)
        m_mode->setState(fields.size() > 1 && fields[1] == "0" ? 0 : 1, true);
}

void ControlMatrixView::setCaption(const CString& text)
{
    if (!m_caption)
        return;
    CString shown = text;
    // The model's help text is cut off when the caption starts with it: with the help text "Out "
    // the caption "Out Pump" is shown as "Pump", in the tool tip too.
    const CString prefix = model ? model->helpText() : CString();
    if (!prefix.IsEmpty() && shown.Left(prefix.GetLength()) == prefix)
        shown = shown.Mid(prefix.GetLength());
    m_caption->setText(ui::toUtf8(shown));
    m_caption->invalidate();
    m_caption->setToolTip(ui::toUtf8(shown));
}

void ControlMatrixView::applyAccessMask()
{
    HorizView::applyAccessMask();
    // The mode cannot be changed for a signal with an extension type, nor for an AND signal of the
    // PQR family.
    if (m_mode && m_matrix) {
        const DD_Helper* helper = m_matrix->getDDHelper();
        const bool fixed = !m_matrix->getExtType().IsEmpty() ||
                           (helper && helper->isFamilyPQR() && m_matrix->getTypeKeyword() == "AND");
        m_mode->enable(!fixed);
    }
    // The edit button is not among the row's children, so it is switched here and in
    // setAllReadOnly by itself.
    if (m_edit)
        m_edit->enable(true);
    if (m_caption)
        m_caption->setReadOnly(true);
}

void ControlMatrixView::setAllReadOnly()
{
    HorizView::setAllReadOnly();
    if (m_edit)
        m_edit->enable(false);
}

void ControlMatrixView::onEditName()
{
    if (!m_matrix)
        return;
    EditDescription dialog(this);
    dialog.description = m_matrix->title();
    if (dialog.doModal() != ui::IDOK)
        return;
    // The title is written straight to the model and is no part of the value text. A cancelled
    // dialog leaves it untouched.
    m_matrix->setTitle(dialog.description);
    // The tree's refresh may delete this view: it runs after the handler,
    // and nothing here is touched once it is asked for.
    const std::function<void()> refresh = objectWrittenHook();
    // If posting fails, the refresh runs at once. It is called through a local copy and as the
    // last statement, so it may delete the view.
    if (refresh && !ui::GuiThread::post(refresh))
        refresh();
}

bool ControlMatrixView::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED) {
        // After onEditName only a constant is returned, because the view may be gone by then.
        if (n.id == kEditNameId) {
            onEditName();
            return true;
        }
        // Four columns have the ids 22 to 25.
        if ((n.id >= kFirstColumnId && n.id < kFirstColumnId + m_columns) || (m_mode && n.id == kModeId)) {
            notifyValueChanged();
            return true;
        }
    }
    return HorizView::onNotify(n);
}
