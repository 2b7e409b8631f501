/*
 * Shows one terminal through an embedded editor chosen by the terminal's kind, with up to two
 * short user texts below it. The value text is a list of "~" fields: the kind and the editor's
 * part come first, the user texts last. refreshFromModel takes such a text apart and
 * getValueString puts it together again. The constructor settles the editor, the visible fields
 * and the layout once, and later calls rely on m_type and m_userTexts from there. While the model
 * is not valid, a note replaces the editor, but the user texts can stay on the form.
 */
#include "views/forms/timecontrol/TerminalView.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TerminalModel.h"
#include "views/forms/TextFieldLimit.h"

namespace {

constexpr int kUserTextIds[] = {TerminalView::kDesignationId, TerminalView::kDiagramTextId,
                                TerminalView::kDesignationLabelId, TerminalView::kDiagramLabelId};

// Kinds are compared exactly, and several of them share one editor. An unlisted kind gets
// NoEditor, for which the constructor creates nothing and hides the placeholder.
int editorTypeOf(const CString& kind)
{
    if (kind == "IN")
        return TerminalView::Input;
    for (const char* k : {"OUT", "PUL", "SOT"})
        if (kind == k)
            return TerminalView::Output;
    for (const char* k : {"COM", "GND", "MBUS", "RIN", "AUX1a", "AUX1b", "AUX2a", "AUX2b"})
        if (kind == k)
            return TerminalView::Ground;
    return TerminalView::NoEditor;
}

// The last "~" field of a value text: the two user texts, whose "~" and "|"
// are escaped in the text.
CString userTextsOf(const CString& text)
{
    return valueText::split(text, '~').back();
}

// The fields before it: the kind and its editor's part, which hold no "~"
// of their own.
CString kindPartOf(const CString& text)
{
    std::vector<CString> fields = valueText::split(text, '~');
    // The user texts are dropped and the rest is joined as it was: "OUT~a~b~users" gives
    // "OUT~a~b". A text of one field leaves an empty head.
    fields.pop_back();
    CString head;
    for (std::size_t i = 0; i < fields.size(); ++i)
        head += (i ? "~" : "") + fields[i];
    return head;
}

} // namespace

void TerminalView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style edit = shown | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 380;
    t.cy = 143;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, kPlaceholderId, "Replace", 0, 3, 380, 118, shown},
        {ItemKind::Static, kDesignationLabelId, "Designation", 7, 126, 50, 8, shown},
        {ItemKind::Edit, kDesignationId, "", 60, 124, 20, 12, edit},
        {ItemKind::Static, kDiagramLabelId, "Text in Connection Diagram", 100, 126, 100, 8, shown},
        {ItemKind::Edit, kDiagramTextId, "", 204, 124, 20, 12, edit},
        {ItemKind::Static, kDisabledNoteId,
         "This element is disabled. Click the check box in the upper left corner to enable it.", 7, 60, 300, 8,
         shown},
    };
    ui::registerDialogTemplate(t);
}

TerminalView::TerminalView(TerminalModel* model, ui::Window* parent)
    : Res2ndGenView(model, parent, false), m_terminal(model)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    // The editors report while they are made and filled; nothing has changed.
    ApplyScope building(*this);
    DD_Helper* helper = getDeviceDescriptionHelper();
    const CString kind = model ? model->getTerminalKind() : CString();
    // Without a model the type stays NoEditor, so the branches below for a real editor may use
    // model without another test.
    m_type = model ? editorTypeOf(kind) : NoEditor;
    switch (m_type) {
    case Output:
        m_output = std::make_unique<TRM_OTP>();
        m_output->setModel(model);
        m_output->setupChildren(getMeasuredText(), helper);
        m_output->setupStaticChild(getOutputSignalsText(), helper);
        placeSubDialog(m_output.get(), TRM_OTP::kTemplateId, kPlaceholderId);
        m_output->setDesignationClearer([this] { setItemText(kDesignationId, CString()); });
        break;
    case Input:
        m_input = std::make_unique<TRM_INP>();
        m_input->setup(getInputSignalsText(), helper);
        m_input->setModel(model, this, helper);
        placeSubDialog(m_input.get(), TRM_INP::kTemplateId, kPlaceholderId);
        break;
    case Ground:
        m_ground = std::make_unique<TRM_GND>();
        placeSubDialog(m_ground.get(), TRM_GND::kTemplateId, kPlaceholderId);
        break;
    default:
        content->showItem(kPlaceholderId, false);
        break;
    }
    // The editor starts hidden. showEditorOrNote shows it on a refresh, once it is known whether
    // the model is valid.
    if (SubDlgView* e = editor())
        e->show(false);
    m_userTexts = model && model->getExtType().CompareNoCase("LORNE") == 0;

    auto* diagram = contentControl(kDiagramTextId);
    // A pulse output keeps at most its designation, and a terminal without an editor shows no user
    // text. The other kinds are laid out in the branch below.
    if (m_type == NoEditor || kind == "PUL") {
        for (int id : {kDiagramTextId, kDiagramLabelId})
            content->showItem(id, false);
        const bool designation = kind == "PUL" && m_userTexts;
        for (int id : {kDesignationId, kDesignationLabelId})
            content->showItem(id, designation);
        if (designation && editor())
            for (int id : {kDesignationId, kDesignationLabelId})
                shiftSubDialog(contentControl(id), getVerticalOffset(editor(), diagram) + editor()->getRect().height() + 10);
        fitDialogHeight(designation ? contentControl(kDesignationId) : editor());
    } else {
        // These two kinds go without user texts even where the meter type has them. The flag must
        // be cleared before the loop that shows the fields, and it also steers applyVisibilityMask
        // and getHeight later.
        if (kind == "AUX1b" || kind == "AUX2b")
            m_userTexts = false;
        for (int id : kUserTextIds)
            content->showItem(id, m_userTexts);
        // This has to follow the loop above, which would otherwise show the diagram text and its
        // label again.
        if (helper && helper->isFamilyI() && model->isRs485Terminal())
            for (int id : {kDiagramTextId, kDiagramLabelId})
                content->showItem(id, false);
        if (m_userTexts) {
            // The distance is measured once, before the loop moves the diagram field that it is
            // measured from. For "COM" a fixed 30 stands in for the editor's height plus 10.
            const int h = kind == "COM" ? getVerticalOffset(m_ground.get(), diagram) + 30
                                        : getVerticalOffset(editor(), diagram) + editor()->getRect().height() + 10;
            for (int id : kUserTextIds)
                shiftSubDialog(contentControl(id), h);
            fitDialogHeight(diagram);
        } else {
            fitDialogHeight(editor());
        }
    }
    if (kind == "IN")
        shiftSubDialog(contentControl(kDisabledNoteId), -50);
    // A longer text is refused when its field is left, never cut as it is
    // typed.
    m_designationLimit = std::make_unique<TextFieldLimit>(kDesignationId, kDesignationNoteId, kUserTextLength, false);
    m_diagramLimit = std::make_unique<TextFieldLimit>(kDiagramTextId, kDiagramNoteId, kUserTextLength, false);
    for (int id : {kDesignationId, kDiagramTextId})
        if (auto* e = dynamic_cast<ui::Edit*>(contentControl(id)))
            e->setLimitText(0);
    if (model && !model->isAvailable())
        refreshFromModel(model->getValueString());
}

TerminalView::~TerminalView() = default;

SubDlgView* TerminalView::editor() const
{
    switch (m_type) {
    case Output: return m_output.get();
    case Input: return m_input.get();
    case Ground: return m_ground.get();
    default: return nullptr;
    }
}

// Output and input editors give their part without the kind, so it is put in front here. The
// ground editor's text is taken as it is, matching refreshFromModel, which hands that editor the
// whole head, kind included.
CString TerminalView::getValueString() const
{
    CString kindPart;
    if (m_output && m_terminal)
        kindPart = CString(m_terminal->isPulseKind() ? "PUL~" : m_terminal->isStaticKind() ? "SOT~" : "OUT~") +
                   m_output->getValueText();
    else if (m_input)
        kindPart = "IN~" + m_input->getValueText();
    else if (m_ground)
        kindPart = m_ground->getValueText();
    const CString users = valueText::join({takenText(kDesignationId), takenText(kDiagramTextId)});
    // The two user texts are joined into one field first, and that field is then joined again with
    // '~' as separator, so that a "~" typed by the user is escaped and cannot be taken for the
    // start of another field.
    return kindPart + "~" + valueText::join({users}, '~');
}

// Null for any id but the two user text fields. onContentNotify uses this to tell their
// notifications from those meant for the base.
TextFieldLimit* TerminalView::limitOf(int fieldId) const
{
    return fieldId == kDesignationId ? m_designationLimit.get()
           : fieldId == kDiagramTextId ? m_diagramLimit.get()
                                       : nullptr;
}

FieldNote* TerminalView::userTextNote(int fieldId) const
{
    const TextFieldLimit* limit = limitOf(fieldId);
    return limit ? limit->note() : nullptr;
}

CString TerminalView::heldText(int fieldId) const
{
    if (!m_terminal)
        return CString();
    return valueText::field(userTextsOf(m_terminal->getValueString()), fieldId == kDesignationId ? 0 : 1);
}

// Keeps a refused text out of the value string even while it still stands in the field. With two
// characters allowed, "ABC" typed over a held "A1" still yields "A1". Before the limits exist, the
// field's text is returned unchecked.
CString TerminalView::takenText(int fieldId) const
{
    const TextFieldLimit* limit = limitOf(fieldId);
    const CString held = heldText(fieldId);
    return limit && !limit->refusal(*this, held).IsEmpty() ? held : itemText(fieldId);
}

void TerminalView::showEditorOrNote()
{
    const bool valid = isModelValid();
    if (SubDlgView* e = editor())
        e->show(valid);
    if (MessDialog* content = getContentDialog())
        content->showItem(kDisabledNoteId, !valid);
}

void TerminalView::refreshFromModel(const CString& text)
{
    const CString head = kindPartOf(text);
    const std::vector<CString> users = valueText::split(userTextsOf(text));
    showEditorOrNote();
    if (m_output && m_terminal) {
        // For a transmitting contact the editor's lists are set up anew from the contact's present
        // quantity. That comes before setValueText, so the value is set on the new lists.
        if (m_terminal->isTransmittingContact())
            m_output->setupChildren(m_terminal->getContactQuantity(), getDeviceDescriptionHelper());
        m_output->enable(checkAllModelElements() && m_terminal->checkRules());
        m_output->setValueText(text);
    } else if (m_input) {
        m_input->setValueText(text);
    } else if (m_ground) {
        m_ground->setValueText(head);
    }
    // The user texts go in as stored: the editor's part is never re-split.
    setItemText(kDesignationId, valueText::fieldAt(users, 0));
    setItemText(kDiagramTextId, valueText::fieldAt(users, 1));
}

void TerminalView::afterRefresh()
{
    if (m_output)
        m_output->refreshHook();
    else if (m_input)
        m_input->refreshHook();
}

void TerminalView::enableControls(bool enable)
{
    ui::Button* box = getGroupCheckBox();
    if (box && m_terminal) {
        const DD_Helper* helper = getDeviceDescriptionHelper();
        bool on = enable && !m_terminal->isServiceTreeOnly() && m_type != Ground;
        if (helper && ((helper->isFamilyI() && m_terminal->isRs485Terminal()) || helper->isFamilyT()))
            on = false;
        box->enable(on);
    }
    enableItem(kDesignationId, enable);
    enableItem(kDiagramTextId, enable);
}

// With user texts the form must stay visible even when the model is not valid, so the base's
// handling is bypassed. The form is shown, sized to its content plus a margin, and then shows
// either the editor or the note.
void TerminalView::applyVisibilityMask()
{
    if (!m_userTexts) {
        if (MessDialog* content = getContentDialog())
            content->showItem(kDisabledNoteId, false);
        Res2ndGenView::applyVisibilityMask();
        return;
    }
    MessDialog* content = getContentDialog();
    if (!content || !hasWindow())
        return;
    show(true);
    content->show(true);
    const ui::Rect r = content->getRect();
    ui::Rect own = getRect();
    own.right = own.left + r.right + 20;
    own.bottom = own.top + r.bottom + 10;
    move(own);
    showEditorOrNote();
}

// While the model is not valid the editor is hidden, so a difference in its part does not count
// and only the user texts are compared.
bool TerminalView::isModified() const
{
    if (isModelValid())
        return Res2ndGenView::isModified();
    return m_terminal && userTextsOf(getValueString()) != userTextsOf(m_terminal->getValueString());
}

void TerminalView::reloadSubDialogLists()
{
    if (m_input)
        m_input->afterUpdateHook();
}

// On the classic family the entry IMC stands for a group and is replaced by its members, without
// IMC60 and IMC86. Taking both out of "IMC1,IMC60,IMC86,IMC2" leaves "IMC1,,,IMC2". One pass over
// the commas still leaves two, hence the loop; Trim then removes a comma left at either end.
CString TerminalView::getOutputSignalsText() const
{
    CString text = Res2ndGenView::getOutputSignalsText();
    const DD_Helper* helper = getDeviceDescriptionHelper();
    if (!helper || !helper->isClassicFamily() || (text.Find("IMC,") < 0 && text.Right(3) != "IMC"))
        return text;
    CString available = helper->objects().expandObjectList("IMC", true);
    for (const char* gone : {"IMC60", "IMC86"}) {
        available.Replace(gone, "");
        while (available.Replace(",,", ",") > 0) {
        }
    }
    available.Trim(',');
    text.Replace("IMC", available);
    return text;
}

// Goes with applyVisibilityMask: a form kept visible for its user texts needs the content's full
// height although the model is not valid.
int TerminalView::getHeight() const
{
    if (!isModelValid() && m_userTexts && getContentDialog())
        return getContentDialog()->getRect().height();
    return Res2ndGenView::getHeight();
}

bool TerminalView::onContentNotify(const ui::Notification& n)
{
    if (TextFieldLimit* limit = limitOf(n.id)) {
        // Texts set by the form itself also raise notifications. Ending here keeps them from being
        // judged as typing, and keeps the restored text below from hiding the note that judge has
        // just put up.
        if (isApplying())
            return true;
        // Typing again takes the refusal's note away.
        if (n.code == ui::EN_CHANGE)
            limit->hideNote();
        if (n.code != ui::EN_KILLFOCUS)
            return true;
        const CString held = heldText(n.id);
        if (limit->judge(*this, held)) {
            notifyValueChanged();
        } else {
            // The field shows the text held again.
            ApplyScope applying(*this);
            setItemText(n.id, held);
        }
        return true;
    }
    return Res2ndGenView::onContentNotify(n);
}
