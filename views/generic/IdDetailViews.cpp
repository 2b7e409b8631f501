/*
 * Builds the two forms of the entry view and converts between their controls and the value text.
 * Both forms add their children in the same order, register text, identification, logical name,
 * then the check boxes, and the shared part finds the controls by that child index. An edit that
 * is left goes through judge, which asks refusal for a reason and, if there is one, puts the held
 * text back and shows a note. read asks refusal again, so a refused text stays out of the value
 * even if it is read before the field was left.
 */
#include "views/generic/IdDetailViews.h"

#include <optional>
#include <vector>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/controls/FieldNote.h"
#include "views/controls/LeavingEdit.h"
#include "views/controls/OwnerDrawnButtons.h"

namespace {

constexpr ui::Style kIdEditStyle = ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL;

// Fields split at "|", empty ones dropped.
std::vector<CString> idDetailTokens(const CString& text)
{
    // Dropping empty fields moves the later ones up: in "A||B" the text B has index 1.
    std::vector<CString> out;
    for (const CString& f : valueText::split(text))
        if (!f.IsEmpty())
            out.push_back(f);
    return out;
}

// The count is the fifth field of the value, so "128||Energy|5|3" gives three boxes. A missing
// model or a value with fewer fields gives none.
int boxCountOf(const NodeModel* model)
{
    if (!model)
        return 0;
    const std::vector<CString> fields = valueText::split(model->getValueString());
    return fields.size() > 4 ? (stringToUInt16(fields[4]) & 0xFFFF) : 0;
}

// The caller passes in the new control, so plain and judged edits get the same style, font and
// read-only state.
ui::Edit* makeIdEdit(ui::Edit* e, ui::Window* parent, int id, const ui::Rect& r, const NodeModel* model,
                     std::string_view text = {})
{
    e->create(parent, id, r, kIdEditStyle, text);
    if (parent)
        e->setFont(parent->getFont());
    if (model && model->isReadOnly(true, -1, -1, false))
        e->setReadOnly(true);
    return e;
}

// The field of the value text that a judged edit shows.
int valueFieldOf(int field)
{
    // Controls and value fields are ordered differently: identification is child 1 but value field
    // 0, and the logical name is child 2 but value field 1.
    return field == IdDetailFields::kIdentification ? 0 : 1;
}

} // namespace

IdDetailFields::IdDetailFields() = default;

IdDetailFields::~IdDetailFields() = default;

// The field number is also the child index under which judge and refusal look the edit up, so the
// caller must add the edit at exactly that position. The callbacks keep references to the view and
// to this object, so the edit must not outlive them.
ui::Edit* IdDetailFields::makeJudgedEdit(GroupView& view, int field, ui::Window* parent, int id, const ui::Rect& r,
                                         std::string_view text)
{
    // What is typed is judged whole when the field is left, never cut as
    // it is typed.
    auto* e = new LeavingEdit<ui::Edit>([this, &view, field] { judge(view, field); }, [this, field] {
        // Typing again takes the refusal's note away, as in the other fields.
        if (FieldNote* note = (field == kIdentification ? m_idNote : m_nameNote).get())
            note->hideFor(note->getFieldId());
    });
    return makeIdEdit(e, parent, id, r, view.getModel(), text);
}

CString IdDetailFields::refusal(const GroupView& view, int field)
{
    const auto* e = dynamic_cast<const ui::Edit*>(view.getChild(field));
    if (!e)
        return CString();
    const std::string utf8 = e->getText();
    const CString typed = ui::toCp1252(utf8);
    // The held text is accepted unchecked, so a value that would fail the tests below can be left
    // alone without a refusal.
    if (typed == valueText::field(view.getOriginalValue(), valueFieldOf(field)))
        return CString();
    // The check gets the UTF-8 text, not the converted one, because characters the code page lacks
    // can still be recognised there.
    if (field == kIdentification)
        return numberEntry::textRefusal(utf8, kIdentificationLimit);
    // The six octets of a logical name, or none.
    const std::optional<ByteArray> octets = numberEntry::readOctets(typed);
    // No result means the text could not be read as octets. An empty field passes; eight hex
    // digits make four octets and are refused.
    if (octets && (octets->empty() || octets->size() == 6))
        return CString();
    return numberEntry::refusalWords(kNameNotTakenTextId,
                                     "\"%s\" is not taken: enter the logical name as its six octets, twelve hex "
                                     "digits.",
                                     {numberEntry::namedTyped(typed)});
}

// Leaves an accepted text as it is and takes an earlier note away. A refused text is replaced by
// the held one, and the note beside the edit then gives the reason.
void IdDetailFields::judge(GroupView& view, int field)
{
    auto* e = dynamic_cast<ui::Edit*>(view.getChild(field));
    if (!e)
        return;
    std::unique_ptr<FieldNote>& note = field == kIdentification ? m_idNote : m_nameNote;
    // The words are fetched before the text is put back, since refusal reads the edit and would
    // find nothing wrong with the held text.
    const CString words = refusal(view, field);
    if (words.IsEmpty()) {
        if (note)
            note->hideFor(note->getFieldId());
        return;
    }
    e->setText(ui::toUtf8(valueText::field(view.getOriginalValue(), valueFieldOf(field))));
    // The note is made at the first refusal and reused for later ones.
    if (!note)
        note = std::make_unique<FieldNote>(field == kIdentification ? kIdNoteId : kNameNoteId);
    note->showFor(*e, ui::toUtf8(words));
}

void IdDetailFields::hideNotes()
{
    // Either pointer may be null, as a note does not exist before its field's first refusal.
    for (FieldNote* note : {m_nameNote.get(), m_idNote.get()})
        if (note)
            note->hideFor(note->getFieldId());
}

// Builds the value text from the controls. Although the method is const, it may change what the
// identification edit shows, see the trimming below.
CString IdDetailFields::read(const GroupView& view, int boxes, int form) const
{
    auto text = [&](int i) {
        const auto* e = dynamic_cast<const ui::Edit*>(view.getChild(i));
        return e ? ui::toCp1252(e->getText()) : CString();
    };
    const bool idTaken = refusal(view, kIdentification).IsEmpty();
    const CString id = idTaken ? text(kIdentification) : valueText::field(view.getOriginalValue(), 0);
    CString trimmed = id;
    // Trailing commas and spaces are cut one by one, so "1,2,8, ," becomes "1,2,8".
    while (!trimmed.IsEmpty() && (trimmed[trimmed.GetLength() - 1] == ',' || trimmed[trimmed.GetLength() - 1] == ' '))
        trimmed = trimmed.Left(trimmed.GetLength() - 1);
    // The trimmed form is shown in the edit too, but not after a refusal: then it comes from the
    // held value, and the typed text is left for judge to handle.
    if (idTaken && trimmed != id)
        if (auto* e = dynamic_cast<ui::Edit*>(view.getChild(kIdentification)))
            e->setText(ui::toUtf8(trimmed));
    // This follows the write-back on purpose of order: the edit keeps its inner commas, and just
    // the value loses them. "1,2,8" is read as "128" in form 0 and as "1,2,8" in the others.
    if (form == 0) {
        trimmed.Remove(',');
        trimmed = GroupView::dotsToSpaces(trimmed);
    }
    unsigned mask = 0;
    // Box k supplies bit k, so boxes 0 and 2 checked give 1 + 4 = 5. The mask has 16 bits; boxes
    // beyond that add nothing to it.
    for (int k = 0; k < boxes && k < 16; ++k)
        if (const auto* b = dynamic_cast<const ui::Button*>(view.getChild(kFirstBox + k)); b && b->getCheck() == 1)
            mask |= 1u << k;
    const CString name = refusal(view, kLogicalName).IsEmpty() ? text(kLogicalName)
                                                               : valueText::field(view.getOriginalValue(), 1);
    // The order here is that of the value text, not of the controls. The register text goes in
    // unjudged, and the box count is passed through so that boxCountOf can read it from the
    // result.
    return valueText::join({trimmed, name, text(kRegisterText), uint32ToString(mask),
                            uint32ToString(static_cast<std::uint32_t>(boxes))});
}

void IdDetailFields::write(GroupView& view, int boxes, const CString& text)
{
    std::vector<CString> f = valueText::split(text);
    // Missing fields become empty ones, so the five fixed indexes below are valid for a short text
    // too.
    f.resize(std::max<size_t>(f.size(), 5));
    const unsigned mask = static_cast<unsigned>(stringToUInt16(f[3]) & 0xFFFF);
    const int count = stringToUInt16(f[4]) & 0xFFFF;
    auto put = [&](int i, const CString& t) {
        if (auto* e = dynamic_cast<ui::Edit*>(view.getChild(i)))
            e->setText(ui::toUtf8(t));
    };
    put(kIdentification, f[0]);
    put(kLogicalName, f[1]);
    put(kRegisterText, f[2]);
    // Both limits are needed: boxes is what the view has, count is what the text describes. A mask
    // of 5 with a count of 3 checks boxes 0 and 2 and clears box 1; boxes past the count keep
    // their state.
    for (int k = 0; k < boxes && k < count; ++k)
        if (auto* b = dynamic_cast<ui::Button*>(view.getChild(kFirstBox + k)))
            b->setCheck(k < 16 && (mask >> k & 1) != 0 ? 1 : 0);
}

// --- VerticalIdDetailView

VerticalIdDetailView::VerticalIdDetailView(NodeModel* boundModel, ui::Window* parent, int form) : m_form(form)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    // These widths are what getSizeByIndex is expected to give the three edits below, so they have
    // to be set before the edits are made.
    setColumnWidths(model ? idDetailTokens(model->getOrCreateShape()->text) : std::vector<CString>{});
    // The first three labels belong to the edits and the rest to the check boxes. A label that is
    // missing becomes an empty text.
    const std::vector<CString> labels = idDetailTokens(model ? model->specTail() : CString());
    auto labelText = [&](size_t i) { return i < labels.size() ? labels[i] : CString(); };
    const int x = getMarginX();
    // The labels are collected here and added as children after the boxes. Added row by row, they
    // would shift the indexes that read, write, box and rowLabel count on.
    std::vector<ui::Static*> rowLabels;
    auto makeLabel = [&](size_t i, const ui::Rect& r) {
        auto* s = new ui::Static;
        s->create(parent, 65535, r, ui::WS_CHILD, ui::toUtf8(labelText(i)));
        s->setFont(getFont());
        rowLabels.push_back(s);
    };
    int h = getHeight();
    addChild(makeIdEdit(new ui::Edit, parent, 3, ui::Rect{x, h - 20, x + getSizeByIndex(0), h}, model));
    makeLabel(0, ui::Rect{x + 120, h - 20, x + 220, h});
    // The height is read anew once the previous row is complete, and an edit and its label use the
    // same reading, so they stay level.
    h = getHeight();
    addChild(makeJudgedEdit(*this, kIdentification, parent, 3, ui::Rect{x, h - 10, x + getSizeByIndex(1), h + 10}));
    makeLabel(1, ui::Rect{x + 120, h - 10, x + 220, h + 10});
    h = getHeight();
    addChild(
        makeJudgedEdit(*this, kLogicalName, parent, 4, ui::Rect{x, h - 10, x + getSizeByIndex(2), h + 10}, "DLMS"));
    makeLabel(2, ui::Rect{x + 120, h - 10, x + 280, h + 10});
    m_boxes = boxCountOf(model);
    for (int k = 0; k < m_boxes; ++k) {
        h = getHeight();
        auto* b = new ui::Button;
        b->create(parent, k + 2, ui::Rect{x, h - 10, x + 150, h + 5}, ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX,
                  ui::toUtf8(labelText(static_cast<size_t>(k) + 3)));
        b->setFont(getFont());
        addChild(b);
    }
    // Read before the labels become children, so they have no part in the height the view is
    // given.
    h = getHeight();
    for (ui::Static* s : rowLabels)
        addChild(s);
    resize({getViewWidth(), h});
}

VerticalIdDetailView::~VerticalIdDetailView() = default;

void VerticalIdDetailView::hideFieldNotes()
{
    // The base class hides its own notes; the two kept by the shared part have to be hidden
    // separately.
    GroupView::hideFieldNotes();
    hideNotes();
}

void VerticalIdDetailView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    // Passing the number of boxes made by the constructor keeps write away from the labels that
    // follow them in the child list.
    write(*this, m_boxes, text);
}

// --- HorizIdDetailView

HorizIdDetailView::HorizIdDetailView(NodeModel* boundModel, ui::Window* parent, int form) : m_form(form)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() + model->expandLinkText() : CString();
    if (!createView(parent, 1, ui::Rect{0, 0, 0, 20}, caption))
        return;
    const int heights[] = {21, 22, 21};
    for (int i = 0; i < 3; ++i) {
        // The position comes from the shared row layout, which has to be set before this view is
        // made; unlike the tall form, this one sets no widths itself.
        const int left = childOffset(i);
        const ui::Rect r{left, 0, left + getSizeByIndex(i), heights[i]};
        // The loop index doubles as the field number, so adding the edits in this order gives them
        // the child indexes the shared part expects.
        addChild(i == kRegisterText ? makeIdEdit(new ui::Edit, parent, 2 + i, r, model)
                                    : makeJudgedEdit(*this, i, parent, 2 + i, r));
    }
    m_boxes = boxCountOf(model);
    for (int k = 0; k < m_boxes; ++k) {
        const int left = childOffset(kFirstBox + k);
        auto* b = new ui::Button;
        b->create(parent, k + 2, ui::Rect{left, 1, left + getSizeByIndex(kFirstBox + k), 20},
                  ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX);
        b->setFont(getFont());
        addChild(b);
    }
    // The caption is added last, since caption() takes the last child and the boxes must follow
    // the edits directly.
    auto* label = new VerticalButton;
    label->create(parent, nextControlId(), ui::Rect{getLabelLeft(), 2, leftMargin() - 2, 19},
                  ui::toUtf8(model ? model->helpText() + model->title() : CString()));
    label->setFont(getFont());
    addChild(label);
    // The index of the caption just added: three edits, four boxes and the caption make eight
    // children, so it is 7.
    growIndex = static_cast<std::int8_t>(getChildCount() - 1);
    growsLeft = true;
}

HorizIdDetailView::~HorizIdDetailView() = default;

void HorizIdDetailView::hideFieldNotes()
{
    HorizView::hideFieldNotes();
    hideNotes();
}

VerticalButton* HorizIdDetailView::caption() const
{
    // The cast gives null when the last child is some other control, and setCaption then does
    // nothing.
    return dynamic_cast<VerticalButton*>(getChild(getChildCount() - 1));
}

void HorizIdDetailView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    ApplyScope applying(*this);
    write(*this, m_boxes, text);
}

void HorizIdDetailView::setCaption(const CString& text)
{
    if (VerticalButton* c = caption()) {
        c->setText(ui::toUtf8(text));
        c->invalidate();
    }
}
