/*
 * Edits the ID string of one device object and shows its OBIS code and display form beside it. The
 * editor is in one of two states, told by the check box: automatic, where the string comes from
 * the file and the edit is locked, or manual, where the object's own string can be typed.
 * attachObject binds an object; after that, model updates, clicks and leaving the edit lead back
 * to refreshDisplay or to applyFile and manualMode. Writes go through writeIdString and
 * syncLogicalName, which set m_writing so that the editor ignores the notification it causes
 * itself.
 */
#include "views/editors/GeneralEditID.h"

#include <mutex>

#include "base/GuiThreadCheck.h"
#include "base/Hint.h"
#include "base/ToolKind.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IdStringValidation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ModelRunHold.h"
#include "views/dialogs/MessageBoxA.h"
#include "views/framework/GroupView.h"
#include "views/framework/ViewsSeams.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
// Serves as the mask colour, so no ink may use this exact red.
constexpr ui::Color kTransparent{255, 0, 0, 255};

// The template is shared by the editors of this type, so call_once keeps a second constructor from
// registering it again. The check box isn't part of it; onInitDialog creates that.
void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        SubDlgView::registerChildTemplate(GeneralEditID::kTemplateId, 208, 49, {
            {ui::ItemKind::Button, GeneralEditID::kGroupId, "Associated Total Register", 0, 0, 208, 46,
             kVisible | ui::BS_GROUPBOX},
            {ui::ItemKind::Static, 25221, "OBIS code", 7, 12, 40, 8, kVisible},
            {ui::ItemKind::Static, GeneralEditID::kObisId, "1-1:1.8.0", 50, 12, 80, 8, kVisible},
            {ui::ItemKind::Static, 25222, "ID String", 7, 28, 40, 8, kVisible},
            {ui::ItemKind::Edit, GeneralEditID::kEditId, "", 50, 26, 64, 12,
             kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::WS_TABSTOP},
            {ui::ItemKind::Static, GeneralEditID::kDisplayId, "1.8.0", 120, 24, 62, 16, kVisible},
        });
    });
}

// The check box's two pictures, red standing for the background: a hand
// (typed) and a sheet (from the file).
ui::Image automaticPicture(bool checked)
{
    std::vector<ui::Color> pixels(16 * 16, kTransparent);
    const ui::Color ink = checked ? ui::Color{0, 128, 0, 255} : ui::Color{96, 96, 96, 255};
    // The frame spans x 3 to 12 and y 2 to 13. Checked, three lines at y 5, 8 and 11 fill it;
    // unchecked, two diagonals do, which meet the right side at y 11 and y 4 because the frame is
    // higher than wide.
    for (int y = 2; y < 14; ++y)
        for (int x = 3; x < 13; ++x) {
            const bool frame = y == 2 || y == 13 || x == 3 || x == 12;
            const bool line = checked && (y == 5 || y == 8 || y == 11) && x > 4 && x < 11;
            const bool cross = !checked && (x - 3 == y - 2 || x - 3 == 13 - y);
            if (frame || line || cross)
                pixels[y * 16 + x] = ink;
        }
    return ui::Image::fromPixels(16, 16, pixels).withMask(kTransparent);
}

} // namespace

// Enter moves the focus to the check box, and losing the focus is what makes the editor take over
// the typed text. The release is swallowed as well, so neither half of the key reaches the base.
bool GeneralEditID::IdEdit::onKey(const ui::KeyEvent& e)
{
    if (e.key == ui::VK_RETURN) {
        if (!e.release)
            if (ui::Window* next = getParent() ? getParent()->getItem(kAutomaticId) : nullptr)
                next->setFocus();
        return true;
    }
    return StatusEdit::onKey(e);
}

GeneralEditID::GeneralEditID() : SubDlgView(kTemplateId)
{
    registerTemplate();
    registerSubjectPointer(&m_object);
}

GeneralEditID::~GeneralEditID()
{
    // Updates held back during a model run refer to this editor and must not outlive it.
    modelRunHold::forgetModel(this);
}

bool GeneralEditID::onInitDialog()
{
    SubDlgView::onInitDialog();
    m_edit.subclass(*this, kEditId);
    m_automatic.create(this, kAutomaticId, ui::dialogUnitsToPixels(186, 24, 16, 16), automaticPicture(false),
                       automaticPicture(true));
    m_automatic.show();
    ui::Font lcd;
    lcd.face = "MeltaLCD";
    lcd.pointSize = 12;
    if (ui::Window* display = getItem(kDisplayId))
        display->setFont(lcd);
    addSizeInfo(kGroupId, 2, 0);
    return true;
}

// A true result also means that helper and object exist; syncLogicalName and compareWithFile use
// both pointers without further tests on that ground.
bool GeneralEditID::isShown() const
{
    return isInitiallyVisible() && m_helper && m_object && m_helper->objects().isObjectAvailable(m_object->getName());
}

bool GeneralEditID::isAutomatic() const
{
    const auto* box = getItemAs<ui::BitmapCheckButton>(kAutomaticId);
    return box && box->isChecked();
}

void GeneralEditID::enable(bool on)
{
    enableControl(kEditId, on);
    enableControl(kAutomaticId, on);
}

// Gathers what the validation returns. The second form has two uses: it can be the display form,
// and for a wrong text it is the proposal offered in onEditLeft.
GeneralEditID::Check GeneralEditID::check(const CString& text, bool freeText) const
{
    Check c;
    c.valid = IdStringValidation::checkIdString(text, c.normalised, c.first, c.second, freeText, m_helper,
                                                m_object ? m_object->getName() : CString());
    return c;
}

bool GeneralEditID::hasIdStringPart() const
{
    MorivaVisibleString* part = nullptr;
    return getIdStringPart(m_object, part);
}

void GeneralEditID::attachObject(const CString& objectName, DD_Helper* helper)
{
    // The old object is released first, together with its held-back updates; otherwise they could
    // still arrive for an object no longer edited.
    if (m_object) {
        m_object->detach(this);
        modelRunHold::forgetSource(this, m_object);
    }
    m_object = nullptr;
    m_helper = helper;
    DeviceDescription* description = helper ? helper->getDeviceDescription() : nullptr;
    if (description)
        m_object = description->findObjectByName(objectName);
    if (m_object)
        m_object->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    syncLogicalName();
    showObisText();
    // Has to be set before refreshDisplay, which chooses between the file's string and the
    // object's own by it.
    m_endOfList = objectName == kEndOfListName;
    refreshDisplay();
    if (helper && !helper->isFamilyM() && !helper->hasUserConfiguration())
        showOrHide();
}

void GeneralEditID::showOrHide()
{
    show(isShown());
}

// Brings the object's logical name in line with the OBIS code its helper expects. An empty
// expectation or an equal name leaves the object untouched, so opening the editor doesn't write
// needlessly.
void GeneralEditID::syncLogicalName()
{
    if (m_keepsLogicalName || !isShown() || !isHostModelWritable())
        return;
    const CString expected = m_helper->objects().getObisCode(m_object->getName(), false, true);
    if (expected.IsEmpty() || getDynamicNameText(m_object) == expected)
        return;
    if (isVisible() && m_helper->objects().getMeasuredQuantity1(m_object->getName()).Left(3) == "MQE")
        return;
    MorivaVisibleString* part = nullptr;
    if (!getDynamicNamePart(m_object, part))
        return;
    // The object notifies this editor of the change; the flag makes updateWithHint drop that call.
    m_writing = true;
    part->setValue(expected);
    m_writing = false;
    if (objectWrittenHook())
        objectWrittenHook()();
}

void GeneralEditID::showObisText()
{
    if (!m_object)
        return;
    const bool imc = m_helper && m_helper->isClassicFamily() && m_object->getName().Left(3) == "IMC";
    const LogicalNameAnalyser analyser(getDynamicNameText(m_object));
    setItemText(kObisId, ui::toUtf8(analyser.getObisText(-1, imc)));
}

// Blanks are removed from the displayed copy; the string in the object keeps them.
void GeneralEditID::showInEdit(const CString& text)
{
    CString shown = text;
    shown.Remove(' ');
    if (m_edit.hasWindow())
        m_edit.setText(shown);
}

CString GeneralEditID::editText() const
{
    return ui::toCp1252(getItemText(kEditId));
}

void GeneralEditID::showDisplayForm(const Check& c)
{
    setItemText(kDisplayId, ui::toUtf8(m_registerCodeDisplay ? c.second : c.first));
}

void GeneralEditID::refreshDisplay()
{
    if (!m_helper || !m_object)
        return;
    const CString own = getIdStringText(m_object, false);
    const Check c = check(own, m_textMode != 0);
    // The object's own string is shown first; compareWithFile at the end may replace it with the
    // file's and sets the state of the box.
    m_edit.setValid(c.valid);
    showInEdit(own);
    showDisplayForm(c);
    const CString caption = m_helper->texts().getObisReferenceText(m_object->getName());
    setItemText(kGroupId, ui::toUtf8(caption));
    if (m_captionView)
        m_captionView->setCaption(caption);
    compareWithFile();
}

// Chooses the state from the data. The object's string is compared with the normalised file
// string, so a file entry spelled differently still counts as equal. Text mode and the end-of-list
// object go to applyFile even when the strings differ.
void GeneralEditID::compareWithFile()
{
    if (!isShown())
        return;
    const Check file = check(m_helper->objects().lookupIdString(m_object, CString()), m_textMode != 0);
    if (getIdStringText(m_object, false) == file.normalised || m_textMode || m_endOfList)
        applyFile(true);
    else
        manualMode();
}

// Takes the file's string over and locks the edit. Forced means the call follows from the data,
// not from a click on the box.
void GeneralEditID::applyFile(bool forced)
{
    if (!canEdit())
        return;
    const CString fileString = m_helper->objects().lookupIdString(m_object, CString());
    Check c = check(fileString, m_textMode != 0);
    if (m_helper->isClassicFamily() || m_helper->hasUserConfiguration() || m_helper->isFamilyPQR()) {
        // The forced end-of-list case shows the object's own string and writes nothing. In the
        // database edition the box is checked when that string equals the file's; with other tools
        // it is checked regardless.
        if (forced && m_endOfList) {
            const CString own = getIdStringText(m_object, false);
            setAutomatic(getToolKind() != ToolKind::DatabaseEdition || own == fileString);
            showInEdit(own);
            m_edit.setEditable(false);
            return;
        }
        // On a click the end-of-list object is checked strictly even in text mode, because free
        // text is then switched off.
        c = check(fileString, forced ? m_textMode != 0 : m_textMode != 0 && !m_endOfList);
    }
    m_edit.setValid(c.valid);
    writeIdString(c.normalised);
    // A read-only host keeps the object's string: the edit shows the
    // file's, so the difference is seen.
    showInEdit(c.normalised);
    showDisplayForm(c);
    setAutomatic(true);
    m_edit.setEditable(false);
}

void GeneralEditID::manualMode()
{
    setAutomatic(false);
    // On a read-only host the manual state still shows the object's string, but it can't be typed
    // over.
    m_edit.setEditable(isHostModelWritable());
    const CString own = getIdStringText(m_object, false);
    const Check c = check(own, m_textMode != 0);
    m_edit.setValid(c.valid);
    showInEdit(own);
    showDisplayForm(c);
}

void GeneralEditID::setAutomatic(bool on)
{
    if (auto* box = getItemAs<ui::BitmapCheckButton>(kAutomaticId))
        box->setChecked(on);
}

// Writes only to a writable host whose object has an ID string part. An equal value isn't set
// again, yet the hook still runs.
void GeneralEditID::writeIdString(const CString& text)
{
    MorivaVisibleString* part = nullptr;
    if (!isHostModelWritable() || !getIdStringPart(m_object, part))
        return;
    if (part->getValue() != text) {
        m_writing = true;
        part->setValue(text);
        m_writing = false;
    }
    if (objectWrittenHook())
        objectWrittenHook()();
}

void GeneralEditID::onAutomaticClicked()
{
    // Outside the database edition the end-of-list object can't leave the automatic state, so the
    // click is undone.
    if (m_endOfList && getToolKind() != ToolKind::DatabaseEdition) {
        setAutomatic(true);
        return;
    }
    if (isAutomatic() || m_textMode || m_endOfList)
        applyFile(false);
    else
        manualMode();
}

// Commits what was typed. A valid text is written in its normalised form and shown afresh, which
// may turn the state automatic if it equals the file's. A wrong one raises a question: Yes takes
// the proposal, No the text noted when the edit got the focus, and other answers write nothing.
void GeneralEditID::onEditLeft()
{
    // A read-only edit holds nothing typed; the question box takes the focus
    // away once more while it is open.
    if (m_asking || !canEdit() || !m_edit.hasWindow() || m_edit.isReadOnly())
        return;
    const Check typed = check(editText(), m_textMode != 0);
    if (typed.valid) {
        writeIdString(typed.normalised);
        refreshDisplay();
        return;
    }
    // Set around the box alone, so a later loss of focus is handled again.
    m_asking = true;
    const int answer = MessageBoxA::showMessageBoxF(kWrongFormatQuestionId, MessageBoxA::ButtonsYesNoCancel,
                                                    MessageBoxA::IconQuestion, {typed.second});
    m_asking = false;
    if (answer != MessageBoxA::AnswerYes && answer != MessageBoxA::AnswerNo) {
        m_edit.setFocus();
        return;
    }
    const CString chosen = answer == MessageBoxA::AnswerYes ? typed.second : m_focusText;
    const Check c = check(chosen, m_textMode != 0);
    writeIdString(c.valid ? c.normalised : chosen);
    refreshDisplay();
}

bool GeneralEditID::onNotify(const ui::Notification& n)
{
    if (n.id == kEditId) {
        if (n.code == ui::EN_SETFOCUS) {
            m_focusText = editText();
        } else if (n.code == ui::EN_KILLFOCUS) {
            onEditLeft();
        } else if (n.code == ui::EN_CHANGE && canEdit() && !m_edit.isReadOnly()) {
            // Typing updates the display form alone; the object is written when the edit is left.
            // A locked edit is passed over, since its text was set by the program.
            showDisplayForm(check(editText(), m_textMode != 0));
        }
        return true;
    }
    if (n.id == kAutomaticId && n.code == ui::BN_CLICKED) {
        onAutomaticClicked();
        return true;
    }
    return SubDlgView::onNotify(n);
}

void GeneralEditID::onOK()
{
    // Enter belongs to the edit, never to a dialog around the editor.
}

void GeneralEditID::onShowWindow(bool shown)
{
    SubDlgView::onShowWindow(shown);
    if (shown && isShown())
        compareWithFile();
}

void GeneralEditID::updateWithHint(AdvSubject* source, const Hint* hint)
{
    // Drops the echo of the editor's own writes and hints other than a value change; a missing
    // hint counts as a change.
    if (m_writing || (hint && hint->getId() != HINT_VALUE_CHANGED))
        return;
    // During a model run the update is held back, so nothing below may be relied on to have
    // happened when the call returns.
    if (modelRunHold::defer(this, source, hint))
        return;
    if (!isShown())
        return;
    if (m_textMode || m_endOfList)
        applyFile(true);
    // The name is brought in line before the OBIS text is shown, which is read from that name.
    syncLogicalName();
    showObisText();
    refreshDisplay();
    if (m_helper && !m_helper->isFamilyM())
        showOrHide();
    invalidate();
}
