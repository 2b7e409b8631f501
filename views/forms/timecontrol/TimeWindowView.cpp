/*
 * Edits a daily time window through two combo boxes and shows the length between them in a
 * read-only field. m_start and m_end hold the last accepted times, and the boxes may for a while
 * show something else. readControls copies valid box texts into the two members, and writeControls
 * puts the members back into the boxes. A picked entry is taken at once, a typed one when its box
 * loses the focus. Code that changes a member has to call writeControls before notifyValueChanged,
 * because the latter reads the boxes again.
 */
#include "views/forms/timecontrol/TimeWindowView.h"

#include <optional>
#include <utility>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeWindowModel.h"
#include "views/controls/FieldNote.h"

namespace {

// Out-of-range parts wrap instead of failing: "24:00" counts as 0 and "07:75" as 7 * 60 + 15 =
// 435.
int minutesOfDay(const CString& time)
{
    const std::vector<CString> fields = valueText::split(time, ':');
    const int hour = stringToUInt16(valueText::fieldAt(fields, 0)) % 24;
    const int minute = stringToUInt16(valueText::fieldAt(fields, 1)) % 60;
    return hour * 60 + minute;
}

} // namespace

void TimeWindowView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style box = shown | ui::WS_TABSTOP | ui::WS_VSCROLL | ui::CBS_DROPDOWN;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 200;
    t.cy = 54;
    t.style = ui::WS_CHILD;
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Start GSM Time", 4, 6, 70, 8, shown},
        {ItemKind::ComboBox, kStartId, "", 80, 4, 50, 120, box},
        {ItemKind::Static, ui::IDC_STATIC, "End GSM Time", 4, 22, 70, 8, shown},
        {ItemKind::ComboBox, kEndId, "", 80, 20, 50, 120, box},
        {ItemKind::Static, ui::IDC_STATIC, "Duration", 4, 38, 70, 8, shown},
        {ItemKind::Edit, kDurationId, "", 80, 36, 60, 12, shown | ui::WS_BORDER | ui::ES_READONLY},
    };
    ui::registerDialogTemplate(t);
}

TimeWindowView::TimeWindowView(TimeWindowModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    MessDialog* content = getContentDialog();
    if (!model || !content)
        return;
    for (int id : {kStartId, kEndId})
        if (auto* box = content->getItemAs<ui::ComboBox>(id))
            for (int i = 0; i < 48; ++i) {
                CString text;
                // Two entries per hour: i = 1 gives "00:30" and the last, i = 47, gives "23:30".
                text.Format("%02d:%02d", i / 2, i % 2 * 30);
                box->addString(ui::toUtf8(text));
            }
}

TimeWindowView::~TimeWindowView() = default;

CString TimeWindowView::durationText(const CString& start, const CString& end)
{
    int minutes = minutesOfDay(end) - minutesOfDay(start);
    // An end before the start lies on the next day. From "22:00" to "06:00" is 360 - 1320 = -960,
    // plus 1440 makes 480, shown as "08 h 00 m". Equal times give zero, not a full day.
    if (minutes < 0)
        minutes += 24 * 60;
    CString text;
    text.Format("%02d h %02d m", minutes / 60, minutes % 60);
    return text;
}

// Called from the const getValueString, which is why the two times are mutable. A text that is no
// time of day leaves the held time untouched.
void TimeWindowView::readControls() const
{
    for (auto [id, time] : {std::pair{kStartId, &m_start}, std::pair{kEndId, &m_end}})
        if (ui::Window* box = contentControl(id))
            if (const CString text = ui::toCp1252(box->getText()); numberEntry::readTimeOfDay(text))
                *time = text;
}

void TimeWindowView::takeTyped(int id)
{
    ui::Window* box = contentControl(id);
    CString& held = id == kStartId ? m_start : m_end;
    if (!box)
        return;
    const CString typed = ui::toCp1252(box->getText());
    if (typed == held)
        return;
    if (const std::optional<int> time = numberEntry::readTimeOfDay(typed)) {
        held = numberEntry::timeOfDayText(*time);
        // The boxes must show the normalised time before the change is reported, or readControls
        // would fetch the text as it was typed.
        writeControls();
        if (m_note)
            m_note->hideFor(id);
        notifyValueChanged();
        return;
    }
    // Refused: the box goes back to the held time, while the note is worded from the text that was
    // typed.
    box->setText(ui::toUtf8(held));
    if (!m_note)
        m_note = std::make_unique<FieldNote>(kNoteId);
    m_note->showFor(*box, ui::toUtf8(numberEntry::timeRefusal(typed)));
}

void TimeWindowView::writeControls()
{
    if (ui::Window* start = contentControl(kStartId))
        start->setText(ui::toUtf8(m_start));
    if (ui::Window* end = contentControl(kEndId))
        end->setText(ui::toUtf8(m_end));
    if (ui::Window* duration = contentControl(kDurationId)) {
        duration->setText(ui::toUtf8(durationText(m_start, m_end)));
        duration->invalidate();
    }
}

CString TimeWindowView::getValueString() const
{
    readControls();
    return valueText::join({m_start, m_end});
}

void TimeWindowView::refreshFromModel(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    m_start = valueText::fieldAt(fields, 0);
    m_end = valueText::fieldAt(fields, 1);
    writeControls();
}

void TimeWindowView::enableControls(bool enable)
{
    MessDialog* content = getContentDialog();
    if (!content)
        return;
    content->enableItem(kStartId, enable);
    content->enableItem(kEndId, enable);
    // The duration is derived from the other two fields and so stays disabled in either case.
    content->enableItem(kDurationId, false);
}

void TimeWindowView::notifyValueChanged()
{
    // The times are brought up to date before the base reports the change, and the duration
    // follows from the same values.
    readControls();
    Res2ndGenView::notifyValueChanged();
    if (ui::Window* duration = contentControl(kDurationId))
        duration->setText(ui::toUtf8(durationText(m_start, m_end)));
}

bool TimeWindowView::onContentNotify(const ui::Notification& n)
{
    if (n.id != kStartId && n.id != kEndId)
        return true;
    if (n.code == ui::CBN_EDITCHANGE && m_note)
        m_note->hideFor(n.id);
    if (n.code == ui::CBN_KILLFOCUS)
        takeTyped(n.id);
    if (n.code != ui::CBN_SELCHANGE)
        return true;
    const auto* box = getContentDialog()->getItemAs<ui::ComboBox>(n.id);
    if (!box || box->getCurSel() < 0 || box->getCount() < 2)
        return true;
    // Takes over what stands in the other box first, since writeControls below overwrites both.
    // The picked time then comes from the list entry and not from the box's text.
    readControls();
    (n.id == kStartId ? m_start : m_end) = ui::toCp1252(box->getLBText(box->getCurSel()));
    writeControls();
    notifyValueChanged();
    return true;
}
