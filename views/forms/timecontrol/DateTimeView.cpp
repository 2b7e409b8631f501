/*
 * Sets the meter clock either to the PC's time, sent as a fixed marker, or to a time from the
 * manual editor. A refresh decides which of the two a model text means, fills the editor and ticks
 * the matching button. The ticked button then decides what getValueString returns. A timer keeps
 * the two clock labels running, independently of the value. "Set now" first reports the form's
 * value and then has the document carry out the communication.
 */
#include "views/forms/timecontrol/DateTimeView.h"

#include <cstdlib>
#include <ctime>

#include "viewmodelcat/framework/ComSpec.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "platform/Clock.h"
#include "platform/Time.h"
#include "ui/Dialog.h"
#include "ui/Text.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/DateTimeModel.h"
#include "views/framework/FormDocument.h"

namespace {

// Gives an empty text when the time cannot be converted. The result has to fit into 31 characters.
CString localText(std::int64_t seconds, const char* pattern)
{
    std::tm local {};
    const __time64_t t = seconds;
    if (_localtime64_s(&local, &t) != 0)
        return CString();
    char buffer[32] = {};
    std::strftime(buffer, sizeof buffer, pattern, &local);
    return CString(buffer);
}

} // namespace

void DateTimeView::registerTemplate()
{
    using ui::ItemKind;
    constexpr ui::Style shown = ui::WS_CHILD | ui::WS_VISIBLE;
    constexpr ui::Style input = shown | ui::WS_TABSTOP;
    ui::DialogTemplate t;
    t.id = kTemplateId;
    t.cx = 280;
    t.cy = 62;
    t.style = ui::WS_CHILD;
    // The placeholder is created without WS_VISIBLE: it only marks the place where the constructor
    // puts the manual editor.
    t.items = {
        {ItemKind::Static, ui::IDC_STATIC, "Set meter clock", 4, 4, 120, 8, shown},
        {ItemKind::Button, kCurrentTimeId, "to current system time and date", 4, 16, 130, 10,
         input | ui::WS_GROUP | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Static, kDateLabelId, "dd.mm.yyyy", 140, 17, 44, 8, shown},
        {ItemKind::Static, kTimeLabelId, "hh:mm:ss", 190, 17, 40, 8, shown},
        {ItemKind::Button, kManualId, "manually as follows", 4, 32, 130, 10, input | ui::BS_AUTORADIOBUTTON},
        {ItemKind::Static, kPlaceholderId, "Date Time Manual", 140, 30, 134, 14, ui::WS_CHILD},
        {ItemKind::Button, kSetNowId, "Set now", 4, 46, 50, 14, input | ui::BS_PUSHBUTTON},
    };
    ui::registerDialogTemplate(t);
}

DateTimeView::DateTimeView(DateTimeModel* model, ui::Window* parent) : Res2ndGenView(model, parent, false)
{
    if (!model || !getContentDialog())
        return;
    getContentDialog()->checkButton(kCurrentTimeId, ui::BST_CHECKED);
    refreshClockLabels();
    // The editor has to be in place before refreshFromModel fills it and switches it on or off.
    placeSubDialog(&m_editor, DtsDateTimeManualSubDlg::kTemplateId, kPlaceholderId);
    setTimer(kClockTimerId, 1000);
    ApplyScope applying(*this);
    refreshFromModel(model->getValueString());
}

DateTimeView::~DateTimeView()
{
    // The constructor may have returned before the timer was set, and the window may be gone
    // already.
    if (hasWindow())
        killTimer(kClockTimerId);
}

void DateTimeView::onTimer(int id)
{
    if (id == kClockTimerId) {
        refreshClockLabels();
        return;
    }
    Res2ndGenView::onTimer(id);
}

void DateTimeView::refreshClockLabels()
{
    // The clock is read once for both labels, so that around midnight the date and the time belong
    // to the same second.
    const std::int64_t now = platform::wallClockSeconds();
    setItemText(kDateLabelId, localText(now, "%d.%m.%Y"));
    setItemText(kTimeLabelId, localText(now, "%H:%M:%S"));
}

int DateTimeView::getMode() const
{
    // With neither button ticked the mode is 0, the PC's time.
    return isChecked(kManualId) ? 1 : 0;
}

void DateTimeView::setMode(int mode)
{
    if (MessDialog* content = getContentDialog()) {
        content->checkButton(kCurrentTimeId, mode == 0 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
        content->checkButton(kManualId, mode == 1 ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    }
    m_editor.enable(m_enabled && mode != 0);
}

CString DateTimeView::getValueString() const
{
    return getMode() == 1 ? m_editor.getValueText() : CString(kCurrentTimeMarker);
}

// An empty text and the marker count as current without being decoded. Otherwise the text is
// decoded into m_working, which changes that member. A difference of exactly 60 seconds in either
// direction still counts, 61 does not.
bool DateTimeView::isCurrentTime(const CString& text)
{
    if (text.IsEmpty() || text == kCurrentTimeMarker)
        return true;
    // A text of another length leaves the fields as they were.
    m_working.fromHexString(text);
    try {
        const std::int64_t difference = m_working.toTime64() - platform::wallClockSeconds();
        return std::llabs(difference) <= kClockTolerance;
    } catch (const CHResultException&) {
        // A date the PC's clock cannot express is the user's own.
        return false;
    }
}

void DateTimeView::refreshFromModel(const CString& text)
{
    const bool current = isCurrentTime(text);
    // In the current mode the editor is filled with the PC's time as well, so a switch to manual
    // starts from the time of the last refresh.
    if (current)
        m_working.setFromTime64(platform::wallClockSeconds());
    else
        m_working.fromHexString(text);
    m_editor.setValueText(m_working.toHexString());
    // The mode is set before the change is posted, because getValueString looks at it to choose
    // the marker. A text that already is the marker is not posted again, so the exchange comes to
    // an end.
    setMode(current ? 0 : 1);
    // A time near the PC's goes back as the marker; posted, so that the
    // model is not written from inside its own notification. A manual time
    // is only shown: what the editor cannot hold must not replace it.
    if (current && text != kCurrentTimeMarker && checkAllModelElements())
        postValueChanged();
}

void DateTimeView::enableControls(bool enable)
{
    m_enabled = enable;
    enableItem(kCurrentTimeId, enable);
    enableItem(kManualId, enable);
    enableItem(kSetNowId, enable);
    // The editor needs both an enabled form and the manual mode; setMode and the click handler
    // apply the same rule.
    m_editor.enable(enable && getMode() != 0);
}

bool DateTimeView::onContentNotify(const ui::Notification& n)
{
    if (n.code != ui::BN_CLICKED)
        return true;
    if (n.id == kCurrentTimeId || n.id == kManualId) {
        // The radio buttons switch themselves, so getMode already gives the new choice here.
        m_editor.enable(m_enabled && getMode() != 0);
        notifyValueChanged();
    } else if (n.id == kSetNowId) {
        onSetNow();
    }
    return true;
}

void DateTimeView::onSetNow()
{
    // The value is reported first, so that the model can take it over before its parts are
    // collected. Without a document or a model nothing is sent.
    notifyValueChanged();
    FormDocument* document = getDocument();
    const NodeModel* clock = getModel();
    if (!document || !clock)
        return;
    // The job and its parts are local, so they do not depend on the view while the communication
    // runs.
    ModelInfo parts;
    clock->collectParts(parts);
    ServiceTreeComSpec job(0, 0, 0, 1);
    for (int i = 0; i < parts.getPartCount(); ++i)
        job.addPart(parts.getPart(i));
    // The run may rebuild the tree and delete this view: nothing after it.
    document->executeCommunication(job);
}
