#include "app/options/PersistentPropertyPage.h"

#include <sstream>

#include "app/options/CQorOptions.h"
#include "app/sessions/ConnectionSettings.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "views/controls/FieldNote.h"
#include "views/controls/RegistryControls.h"
#include "views/dialogs/MessageBoxA.h"

void registerPageTemplate(int id, int cx, int cy, const char* caption, std::vector<ui::DialogItem> items)
{
    if (ui::findDialogTemplate(id))
        return;
    ui::DialogTemplate t;
    t.id = id;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.style = ui::WS_CHILD;
    t.items = std::move(items);
    ui::registerDialogTemplate(t);
}

PersistentPropertyPage::PersistentPropertyPage(int templateId, const CString& pageName, CQorOptions* sheet, int group)
    : ui::PropertyPage(templateId), m_pageName(pageName), m_sheet(sheet), m_reportSheet(sheet), m_group(group)
{
}

PersistentPropertyPage::PersistentPropertyPage() : ui::PropertyPage(0) {}

PersistentPropertyPage::~PersistentPropertyPage() = default;

void PersistentPropertyPage::writeSectionLine(CString& out, const CString& section, bool currentUser)
{
    out += "\n";
    out += currentUser ? "[HKEY_CURRENT_USER|" : "[HKEY_LOCAL_MACHINE|";
    out += section;
    out += "]\n";
}

void PersistentPropertyPage::writeValueLine(CString& out, const CString& valueName, bool dword, const CString& text)
{
    CString line;
    if (dword)
        line.Format("\"%s\"=dword:%s\n", valueName.GetString(), text.GetString());
    else
        line.Format("\"%s\"=\"%s\"\n", valueName.GetString(), text.GetString());
    out += line;
}

bool PersistentPropertyPage::isAvailable(const CString&)
{
    return true;
}

void PersistentPropertyPage::exportRegistryText(CString&) {}

bool PersistentPropertyPage::validate()
{
    for (const auto& [id, range] : m_ranges)
        if (!checkNumber(id, true))
            return false;
    return true;
}

bool PersistentPropertyPage::checkNumber(int id, bool refuse)
{
    const auto found = m_ranges.find(id);
    ui::Window* field = hasWindow() ? getItem(id) : nullptr;
    if (found == m_ranges.end() || !field || isHiddenControl(id) || !changedByUser(id)) {
        clearNote(id);
        return true;
    }
    const NumberRange& range = found->second;
    // The checked reading takes only what the stored conversion reads the
    // same way, so the number kept is the one the box shows; it would read
    // an empty text as 0.
    const CString text = ui::toCp1252(field->getText());
    bool ok = false;
    const long long value = text.IsEmpty() ? 0 : convertToInt64(text, ok);
    if (ok && value >= range.low && value <= range.high) {
        clearNote(id);
        return true;
    }
    CString reason;
    ResourceMgmt::formatString(reason, range.textId, {range.low, range.high});
    if (refuse)
        return refuseField(id, reason);
    noteField(id, reason);
    return false;
}

bool PersistentPropertyPage::changedByUser(int id) const
{
    const auto shown = m_shownTexts.find(id);
    const ui::Window* field = hasWindow() ? getItem(id) : nullptr;
    return shown == m_shownTexts.end() || !field || field->getText() != shown->second;
}

void PersistentPropertyPage::noteField(int id, const CString& reason)
{
    ui::Window* field = hasWindow() ? getItem(id) : nullptr;
    if (!field)
        return;
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(*field, ui::toUtf8(reason));
}

void PersistentPropertyPage::clearNote(int id)
{
    if (m_note)
        m_note->hideFor(id);
}

bool PersistentPropertyPage::refuseField(int id, UINT textId)
{
    CString reason;
    ResourceMgmt::loadString(reason, textId);
    return refuseField(id, reason, textId);
}

bool PersistentPropertyPage::refuseField(int id, const CString& reason, UINT helpId)
{
    if (!hasWindow() || !getItem(id)) {
        MessageBoxA::showMessageBox(reason, 0, MessageBoxA::IconExclamation, helpId);
        return false;
    }
    // The focus first: the field it leaves is checked on its way out.
    gotoItem(id);
    noteField(id, reason);
    return false;
}

void PersistentPropertyPage::focusRefusedField()
{
    if (m_note && m_note->getFieldId())
        if (ui::Window* field = getItem(m_note->getFieldId()))
            field->setFocus();
}

bool PersistentPropertyPage::onNotify(const ui::Notification& n)
{
    if (n.code == ui::EN_KILLFOCUS && m_ranges.count(n.id))
        checkNumber(n.id, false);
    else if (n.code == ui::EN_CHANGE)
        clearNote(n.id);
    return ui::PropertyPage::onNotify(n);
}

int PersistentPropertyPage::verticalOffset(int idA, int idB) const
{
    const ui::Window* a = getItem(idA);
    const ui::Window* b = getItem(idB);
    if (!a || !b)
        return 0;
    return a->getRect().top - b->getRect().top;
}

void PersistentPropertyPage::moveDlgItemBy(int id, int dy)
{
    moveWindowBy(getItem(id), dy);
}

void PersistentPropertyPage::moveWindowBy(ui::Window* window, int dy)
{
    if (!window)
        return;
    ui::Rect r = window->getRect();
    r.top += dy;
    r.bottom += dy;
    window->move(r);
}

void PersistentPropertyPage::beforeSave() {}

void PersistentPropertyPage::fitHeight(ui::Window* below)
{
    if (hasWindow())
        ui::fitHeight(*this, below);
}

bool PersistentPropertyPage::persists() const
{
    return !m_sheet || m_sheet->persistsPages();
}

ConnectionSettings* PersistentPropertyPage::session() const
{
    return m_sheet && !m_sheet->persistsPages() ? m_sheet->getSessionOptions() : nullptr;
}

namespace {

// Each value line with the section it stands in, so that one name in two
// sections stays two lines.
template <class Visit>
void forEachLine(const CString& text, Visit visit)
{
    std::string section;
    std::istringstream in(text.str());
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() == '[')
            section = line;
        visit(section, line);
    }
}

} // namespace

void PersistentPropertyPage::keepShownValues()
{
    m_shownLines.clear();
    m_shownTexts.clear();
    if (!hasWindow())
        return;
    for (ui::Window* child : getChildren())
        if (child->getId() > 0 && child->getClassName() == "Edit")
            m_shownTexts[child->getId()] = child->getText();
    if (!session())
        return;
    CString text;
    exportSessionText(text);
    forEachLine(text, [this](const std::string& section, const std::string& line) {
        m_shownLines.insert(section + "\n" + line);
    });
}

void PersistentPropertyPage::applyToSession()
{
    ConnectionSettings* settings = session();
    if (!settings)
        return;
    CString text;
    exportSessionText(text);
    std::string changed;
    forEachLine(text, [&](const std::string& section, const std::string& line) {
        if (line.empty() || line.front() == '[' || !m_shownLines.count(section + "\n" + line))
            changed += line + "\n";
    });
    settings->parse(CString(changed.c_str()), false);
}

void PersistentPropertyPage::setReadThroughAll(bool readThrough)
{
    for (const Bound& b : m_bound)
        b.reg->setReadWithoutWindow(readThrough);
}

void PersistentPropertyPage::noteSaveFailure()
{
    if (m_reportSheet)
        m_reportSheet->noteSaveFailure();
}

void PersistentPropertyPage::enableUnlessReadOnly(int id, bool enable)
{
    enableItem(id, enable && !m_readOnly);
}

CString PersistentPropertyPage::numberText(int value)
{
    return int32ToString(value);
}

CRegEdit& PersistentPropertyPage::ownEdit(int id, const CString& section, const CString& valueName, bool number,
                                          const CString& defaultText, int inputMode)
{
    auto* edit = new CRegEdit;
    m_owned.emplace_back(edit);
    if (number)
        edit->bindNumber(section, valueName, stringToInt(defaultText));
    else
        edit->bindText(section, valueName, defaultText);
    if (inputMode)
        edit->setInputMode(inputMode);
    bindControl(id, *edit);
    return *edit;
}

CRegButton& PersistentPropertyPage::ownCheck(int id, const CString& section, const CString& valueName,
                                             int defaultNumber)
{
    auto* button = new CRegButton;
    m_owned.emplace_back(button);
    button->bindNumber(section, valueName, defaultNumber);
    bindControl(id, *button);
    return *button;
}

CRegCheckableGroupBox& PersistentPropertyPage::ownGroupCheck(int id, const CString& section, const CString& valueName,
                                                             int defaultNumber)
{
    auto* box = new CRegCheckableGroupBox;
    m_owned.emplace_back(box);
    box->bindNumber(section, valueName, defaultNumber);
    bindControl(id, *box);
    return *box;
}

CRegComboBox& PersistentPropertyPage::ownCombo(int id, const CString& section, const CString& valueName,
                                               int defaultNumber, bool textMode, std::vector<std::string> items)
{
    auto* combo = new CRegComboBox;
    m_owned.emplace_back(combo);
    combo->setValueMode(textMode ? CRegComboBox::TextMode : CRegComboBox::IndexMode);
    combo->bindNumber(section, valueName, defaultNumber);
    bindControl(id, *combo, std::move(items));
    return *combo;
}

CRegWnd* PersistentPropertyPage::boundAt(int id) const
{
    for (const Bound& b : m_bound)
        if (b.id == id)
            return b.reg;
    return nullptr;
}

CString PersistentPropertyPage::boundText(int id) const
{
    CRegWnd* reg = boundAt(id);
    if (!reg)
        return CString();
    if (reg->isNumber())
        return int32ToString(reg->getControlNumber());
    return reg->getControlText();
}

void PersistentPropertyPage::writeBound(CString& out, int id, bool dword) const
{
    if (CRegWnd* reg = boundAt(id))
        writeValueLine(out, reg->getValueName(), dword, boundText(id));
}

bool PersistentPropertyPage::onInitDialog()
{
    ui::PropertyPage::onInitDialog();
    for (const Bound& b : m_bound) {
        subclassItem(b.id, *b.window);
        if (auto* combo = dynamic_cast<CRegComboBox*>(b.reg)) {
            combo->resetContent();
            for (const std::string& item : b.items)
                combo->addString(item);
        }
        if (auto* box = dynamic_cast<CRegCheckableGroupBox*>(b.reg))
            box->createCheckBox(ui::BS_AUTOCHECKBOX);
    }
    if (persists())
        for (const Bound& b : m_bound)
            if (!isHiddenControl(b.id))
                b.reg->load();
    for (const std::set<int>* ids : {&m_hidden, &m_ruled})
        for (int id : *ids)
            showItem(id, false);
    for (ui::Window* child : getChildren())
        child->enable(!m_readOnly);
    return true;
}

void PersistentPropertyPage::onOK()
{
    beforeSave();
    if (!persists() || !hasWindow())
        return;
    for (const Bound& b : m_bound)
        if (!isHiddenControl(b.id) && savesControl(b.id) && !b.reg->save())
            noteSaveFailure();
}
