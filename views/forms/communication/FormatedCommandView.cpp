/*
 * Edits a protection level and its password as a value text of three fields: level, password and
 * an empty one. Typing runs checkPassword, which turns digits to upper case and frames a wrong
 * entry; leaving the field runs takeTypedPassword, which reports the entry or puts back the
 * model's password with a note. m_cleaning marks text the view sets itself, so that such changes
 * are not handled as typing. Until an entry is accepted, getValueString keeps giving the password
 * the model holds.
 */
#include "views/forms/communication/FormatedCommandView.h"

#include "base/Conversion.h"
#include "base/SecretEntry.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/FormatedCommandModel.h"
#include "views/controls/FieldNote.h"

namespace {

// The exact number of digits for a static (1) or keyed (2) password. -1 means there is no password
// to check, and callers test for a positive length.
int lengthOf(int protection)
{
    return protection == 1 ? 8 : protection == 2 ? 32 : -1;
}

} // namespace

void FormatedCommandView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style radio = shown | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 260;
    t.cy = 62;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Button, kNoneId, "no password (P0)", 4, 4, 150, 10, radio | ui::WS_GROUP},
        {ItemKind::Button, kStaticId, "static password (P1)", 4, 16, 150, 10, radio},
        {ItemKind::Button, kKeyedId, "keyed password (P2) ", 4, 28, 150, 10, radio},
        {ItemKind::Static, kPasswordLabelId, "AMR Password", 4, 46, 60, 8, shown},
        {ItemKind::Edit, kPasswordId, "", 70, 44, 180, 12,
         shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_GROUP},
    };
    ui::registerDialogTemplate(t);
}

// Defined here because the header only declares FieldNote, and destroying the unique_ptr needs the
// full type.
FormatedCommandView::~FormatedCommandView() = default;

FormatedCommandView::FormatedCommandView(FormatedCommandModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false)
{
    if (MessDialog* content = getContentDialog(); model && content && m_password.subclass(*content, kPasswordId))
        m_password.setPasswordChar(0x2022);
}

// No radio checked counts as level 0.
int FormatedCommandView::protection() const
{
    return isChecked(kKeyedId) ? 2 : isChecked(kStaticId) ? 1 : 0;
}

// Level 0 has no length, so nothing is refused there and the empty text is returned at once.
CString FormatedCommandView::passwordRefusal(const CString& typed, int protection)
{
    const int most = lengthOf(protection);
    if (most <= 0)
        return CString();
    return secretEntry::refusal(ui::toUtf8(typed), secretEntry::Form::MakerDigits, most, false);
}

CString FormatedCommandView::heldPassword() const
{
    return model ? valueText::field(model->getValueString(), 1) : CString();
}

// A text equal to the held password is taken without a check, so a stored one that breaks the
// rules still goes back unchanged. The || binds before the ?, so either condition picks the typed
// text.
CString FormatedCommandView::takenPassword() const
{
    const CString typed = m_password.getText();
    return typed == heldPassword() || passwordRefusal(typed, protection()).IsEmpty() ? typed : heldPassword();
}

CString FormatedCommandView::getValueString() const
{
    return valueText::join({int64ToString(protection()), takenPassword(), CString()});
}

void FormatedCommandView::refreshFromModel(const CString& text)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    const std::vector<CString> fields = valueText::split(text);
    const int p = stringToInt(valueText::fieldAt(fields, 0));
    content->checkButton(kNoneId, p == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kStaticId, p == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    content->checkButton(kKeyedId, p == 2 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    m_password.setText(valueText::fieldAt(fields, 1));
    // Stored text is judged by its length alone: 8 digits are valid for level 1 but framed for
    // level 2, which needs 32. For level 0 the frame is left as it is.
    if (const int most = lengthOf(p); most > 0)
        m_password.setValid(m_password.getText().GetLength() == most);
}

void FormatedCommandView::enableControls(bool enable)
{
    // Kept for onContentNotify, so choosing a protection does not open the password field in a
    // disabled form.
    m_enabled = enable;
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    for (int id : {kNoneId, kStaticId, kKeyedId})
        content->enableItem(id, enable);
    m_password.enable(enable && protection() != 0);
}

void FormatedCommandView::checkPassword()
{
    const CString typed = m_password.getText();
    const int p = protection();
    // The digits go as upper-case letters, the value they are; nothing
    // typed is dropped or cut.
    const CString upper = secretEntry::upperHex(typed);
    if (upper != typed && !m_cleaning) {
        int start = 0;
        int end = 0;
        m_password.getSel(start, end);
        // Setting the text can raise a change notice, which would lead back here; the flag makes
        // onContentNotify skip it. The selection is read before and restored after, so typing goes
        // on at the same place.
        m_cleaning = true;
        m_password.setText(upper);
        m_password.setSel(start, end);
        m_cleaning = false;
    }
    if (const int most = lengthOf(p); most > 0)
        m_password.setValid(upper.GetLength() == most && passwordRefusal(upper, p).IsEmpty());
}

// An unchanged password is never refused. A refused one is not reported, so the model keeps what
// it has.
void FormatedCommandView::takeTypedPassword()
{
    const CString typed = m_password.getText();
    const CString refusal = typed == heldPassword() ? CString() : passwordRefusal(typed, protection());
    if (refusal.IsEmpty()) {
        if (m_note)
            m_note->hideFor(kPasswordId);
        notifyValueChanged();
        return;
    }
    // The field shows the password held again; the note says why, never
    // what was typed.
    m_cleaning = true;
    m_password.setText(heldPassword());
    m_cleaning = false;
    // The change notice was skipped while the flag was set, so the frame is worked out here for
    // the restored text. The note is shown after that, as an ordinary change would hide it.
    checkPassword();
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(m_password, ui::toUtf8(refusal));
}

bool FormatedCommandView::onContentNotify(const ui::Notification& n)
{
    switch (n.id) {
    case kNoneId:
        if (n.code == ui::BN_CLICKED) {
            // Reports level 0 with the password still in the field, then again once it is empty.
            // The empty text is accepted because level 0 checks nothing.
            notifyValueChanged();
            m_password.setText(CString());
            m_password.enable(false);
            notifyValueChanged();
        }
        break;
    case kStaticId:
    case kKeyedId:
        if (n.code == ui::BN_CLICKED) {
            // The new level is reported with the password as it stands, and checkPassword then
            // frames it if the length no longer fits, such as 8 digits after a change to keyed.
            m_password.enable(m_enabled);
            notifyValueChanged();
            checkPassword();
        }
        break;
    case kPasswordId:
        // Taken as a whole when the field is left: a password half typed is
        // none the meter should get.
        if (n.code == ui::EN_CHANGE && !m_cleaning) {
            if (m_note)
                m_note->hideFor(kPasswordId);
            checkPassword();
        } else if (n.code == ui::EN_KILLFOCUS) {
            takeTypedPassword();
        }
        break;
    default:
        break;
    }
    return true;
}
