/*
 * Shows an identification with commas between its characters and gives it back without them.
 * setValueString puts the commas in, getValueString takes them out. When the user leaves the
 * field, refusalOfTyped judges the whole text, and isModified uses the same judgement, so a
 * refused text does not count as a change.
 */
#include "views/generic/IdStringView.h"

#include "base/NumberEntry.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/controls/FieldNote.h"
#include "views/controls/LeavingEdit.h"
#include "views/controls/ParsedEdit.h"

ui::Font IdStringView::lcdFont()
{
    ui::Font f;
    f.face = "MeltaLCD";
    f.pointSize = 12; // 16 pixels high
    return f;
}

// "128" becomes "1,2,8" and "12.3" becomes "1,2.3". The text should hold no commas of its own, as
// they would be separated like any other character.
CString IdStringView::withCommas(const CString& text)
{
    if (text.GetLength() <= 1)
        return text;
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (i > 0) {
            const char a = text[i - 1];
            const char b = text[i];
            if (a != '.' && a != ':' && b != '.' && b != ':')
                out += ',';
        }
        out += text[i];
    }
    return out;
}

IdStringView::IdStringView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{0, 0, 0, getLineHeight()}, caption))
        return;
    // The note is looked up when the callbacks run, not when they are made, because it does not
    // exist until a text is refused.
    auto* e = new LeavingEdit<CMWParsedEdit>(byUser([this] { onEditLeft(); }), byUser([this] {
        if (m_note)
            m_note->hideFor(kEditId);
    }));
    const int y = getMarginY();
    e->create(parent, kEditId, ui::Rect{100, y, 190, y + getLineHeight() + 1},
              ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
    if (model && model->isReadOnly(true, -1, -1, false))
        e->setReadOnly(true);
    e->setFont(lcdFont());
    e->setInputMode(CMWParsedEdit::kModeLcd);
    // Typed as on the meter's display, shown masked.
    if (model && model->bindsSecret())
        e->setPasswordChar('*');
    // The display's keys stop at its cells; a paste is held whole and
    // judged when the field is left, never cut to the limit.
    e->setLimitText(0);
    addChild(e);
    m_edit = e;
    resize({getViewWidth(), getHeight()});
}

IdStringView::~IdStringView() = default;

CString IdStringView::refusalOfTyped() const
{
    // The base version is named explicitly: the override calls this method, so a virtual call
    // would recurse without end. An unmodified field is not judged at all.
    if (!m_edit || !GroupView::isModified())
        return CString();
    const std::string typed = m_edit->getText();
    const CString words = numberEntry::textRefusal(typed, kLimit);
    // The words can quote what was typed, so for a secret they are masked before they can appear
    // in a note.
    return model && model->bindsSecret() ? numberEntry::maskedTyped(words, ui::toCp1252(typed)) : words;
}

bool IdStringView::isModified() const
{
    return GroupView::isModified() && refusalOfTyped().IsEmpty();
}

void IdStringView::onEditLeft()
{
    if (m_edit)
        judgeLeftField(*m_edit, refusalOfTyped(), m_note, kNoteId);
}

void IdStringView::hideFieldNotes()
{
    HorizView::hideFieldNotes();
    if (m_note)
        m_note->hideFor(kEditId);
}

CString IdStringView::getValueString() const
{
    if (!m_edit)
        return CString();
    CString text = ui::toCp1252(m_edit->getText());
    // All commas go, whether withCommas put them in or the user typed them: "1,2,8" reads as
    // "128".
    text.Remove(',');
    return dotsToSpaces(text);
}

void IdStringView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_edit)
        return;
    ApplyScope applying(*this);
    m_edit->setText(ui::toUtf8(withCommas(text)));
}

void IdStringView::setCaption(const CString& text)
{
    if (!hasWindow())
        return;
    // The width is measured from the same text that is shown, so the two must be changed together.
    captionWidth = measureText(text);
    setText(ui::toUtf8(text));
}
