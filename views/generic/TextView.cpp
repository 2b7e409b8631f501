#include "views/generic/TextView.h"

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/generic/StringModels.h"
#include "viewmodelcat/generic/ValueModels.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/FieldNote.h"
#include "views/controls/LeavingEdit.h"
#include "views/controls/ParsedEdit.h"

namespace {

CString textViewTrimmed(const CString& text)
{
    CString out = text;
    out.Trim();
    return GroupView::dotsToSpaces(out);
}

} // namespace

TextView::TextView(NodeModel* boundModel, ui::Window* parent) : TextView(boundModel, parent, nullptr, 0) {}

TextView::TextView(NodeModel* boundModel, ui::Window* parent, ui::Window* host, int inputMode)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;

    if (!host)
        host = this;
    auto* box = new LeavingEdit<CMWParsedEdit>(byUser([this] { onEditFocusLost(); }), byUser([this] {
        if (m_note)
            m_note->hideFor(kEditId);
    }));
    const ui::Rect editRect{getMarginX(), getMarginY(), getViewWidth() - getGap(), getMarginY() + 23};
    box->create(host, kEditId, editRect, ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
    box->setFont(getFont());
    addChild(box);
    m_edit = box;
    // A password or key is typed and shown masked.
    m_edit->setInputMode(model && model->bindsSecret() ? CMWParsedEdit::kModeMasked : inputMode);

    // The box takes what is typed whole; what its value cannot hold is
    // refused in words when the box is left, never cut as it is typed.
    m_edit->setLimitText(0);
    const std::vector<CString> fields = model ? valueText::split(model->getValueString()) : std::vector<CString>{};
    if (fields.size() >= 2) {
        CString info;
        const auto* numeric = dynamic_cast<const NumValueModel*>(model);
        const auto* visible = dynamic_cast<const VisibleStringModel*>(model);
        if (numeric && numeric->hasRange()) {
            info = "Range: " + int64ToString(numeric->getRangeMin()) + " : " + int64ToString(numeric->getRangeMax());
        } else if (visible && visible->hasRange()) {
            // Whole, however far the range reaches.
            info.Format("Range: %f : %f", visible->getRangeMin(), visible->getRangeMax());
        } else {
            info = "Textlimit = " + fields[1];
            m_limit = stringToInt(fields[1]);
        }
        auto* line = new ui::Static;
        const int top = getControlHeight(0) + getMarginY() + 5;
        line->create(host, kInfoId, ui::Rect{getMarginX(), top, getViewWidth() - getGap(), top + 17}, ui::WS_CHILD,
                     ui::toUtf8(info));
        line->setFont(getFont());
        addChild(line);
        m_info = line;
        m_edit->setText(ui::toUtf8(fields[0]));
    }
    if (model && model->isReadOnly(true, -1, -1, false))
        m_edit->setReadOnly(true);
    resize({getViewWidth(), getHeight()});
    framed = true;
}

TextView::~TextView() = default;

CString TextView::getValueString() const
{
    if (!m_edit)
        return CString();
    // The hints behind the value (limit, range) go back as they came, so an
    // untouched box is never taken for a change.
    std::vector<CString> fields = valueText::split(originalValue);
    if (fields.empty())
        fields.emplace_back();
    fields[0] = textViewTrimmed(ui::toCp1252(m_edit->getText()));
    if (fields.size() == 1 && m_limit != kNoLimit)
        fields.push_back(int32ToString(m_limit));
    return valueText::join(fields);
}

void TextView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_edit)
        return;
    const std::vector<CString> fields = valueText::split(text);
    CString shown = fields.empty() ? CString() : fields[0];
    if (!shown.IsEmpty() && (!model || model->showsBlanksAsDots()))
        shown = spacesToDots(shown);
    ApplyScope applying(*this);
    m_edit->setText(ui::toUtf8(shown));
}

CString TextView::typedText() const
{
    return m_edit ? textViewTrimmed(ui::toCp1252(m_edit->getText())) : CString();
}

CString TextView::refusalOfTyped() const
{
    // What the model shows may be no text it would take (octets of a wrong
    // length): only a change is judged.
    const CString typed = typedText();
    if (!model || !m_edit || typed == valueText::field(model->getValueString(), 0))
        return CString();
    CString refusal = numberEntry::codePageRefusal(m_edit->getText());
    if (refusal.IsEmpty())
        refusal = model->refusalOfTyped(typed);
    // A limit that is no positive number limits nothing.
    if (refusal.IsEmpty() && m_limit > 0)
        refusal = numberEntry::lengthRefusal(typed, m_limit);
    // A secret typed is never shown in clear, not even in the note.
    return model->bindsSecret() ? numberEntry::maskedTyped(refusal, typed) : refusal;
}

bool TextView::isModified() const
{
    // A refused text is never handed to the model, whoever asks first.
    return GroupView::isModified() && refusalOfTyped().IsEmpty();
}

void TextView::onEditFocusLost()
{
    // A refused text leaves the value as it is, shown again.
    if (m_edit && judgeLeftField(*m_edit, refusalOfTyped(), m_note, kNoteId))
        notifyValueChanged();
}

void TextView::hideFieldNotes()
{
    GroupView::hideFieldNotes();
    if (m_note)
        m_note->hideFor(kEditId);
}
