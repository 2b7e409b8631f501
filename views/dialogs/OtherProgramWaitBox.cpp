/*
 * A modal box polls a callback from a timer until the callback reports success or the user gives
 * up. run() notes the start time and enters the modal loop; onInitDialog() fills and lays out the
 * box and starts the timer, and a tick in onTimer() either ends the box or refreshes the waited
 * time. An exception of the callback is parked in m_failure and leaves through run() once the loop
 * has ended. WindowOtherProgramWaiter builds a new box for each live wait.
 */
#include "views/dialogs/OtherProgramWaitBox.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "base/ResourceMgmt.h"
#include "platform/TextFile.h"
#include "ui/Application.h"
#include "ui/Controls.h"
#include "ui/GuiThread.h"
#include "ui/Text.h"

namespace {

constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;

void registerWaitTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate box;
        box.id = OtherProgramWaitBox::kTemplateId;
        box.cx = 260;
        box.cy = 92;
        box.caption = ui::toUtf8(ResourceMgmt::loadStringOr(30600, "Waiting for another program"));
        box.items = {
            {ui::ItemKind::Static, OtherProgramWaitBox::kWhatId, "", 7, 7, 246, 48, kVisible | ui::SS_LEFT},
            {ui::ItemKind::Static, OtherProgramWaitBox::kWaitedId, "", 7, 58, 246, 10, kVisible | ui::SS_LEFT},
            {ui::ItemKind::Button, ui::IDCANCEL, ui::toUtf8(ResourceMgmt::loadStringOr(30601, "&Stop Waiting")), 183,
             71, 70, 14, kVisible | ui::WS_TABSTOP | ui::BS_DEFPUSHBUTTON},
        };
        ui::registerDialogTemplate(box);
    });
}

} // namespace

OtherProgramWaitBox::OtherProgramWaitBox(std::string what, std::function<bool()> tryOnce, ui::Window* parent)
    : ui::Dialog(kTemplateId, parent), m_what(std::move(what)), m_tryOnce(std::move(tryOnce))
{
    // Registered here so that the template is there before run() can open the box; later boxes
    // find it done.
    registerWaitTemplate();
}

platform::WaitEnd OtherProgramWaitBox::run()
{
    // The user is asked to act: the arrow, whatever cursor the save shows.
    struct Arrow {
        // This initializer runs before the constructor body, so it reads the old cursor before the
        // arrow replaces it. The destructor restores it on the rethrow below as well.
        ui::Cursor before = ui::currentCursor();
        Arrow() { ui::setAppCursor(ui::Cursor::Arrow); }
        ~Arrow() { ui::setAppCursor(before); }
    } arrow;
    // Set before doModal(), because onInitDialog() already computes the waited time from it.
    m_since = std::chrono::steady_clock::now();
    const int result = doModal();
    // Tested before the result: a try that threw also ends the box with IDOK and would otherwise
    // count as Done.
    if (m_failure)
        std::rethrow_exception(m_failure);
    return result == ui::IDOK ? platform::WaitEnd::Done : platform::WaitEnd::Stopped;
}

bool OtherProgramWaitBox::onInitDialog()
{
    ui::Dialog::onInitDialog();
    setItemText(kWhatId, m_what);
    fitToWhat();
    showWaited();
    setTimer(kTryTimerId, kTryEveryMs);
    gotoItem(ui::IDCANCEL);
    // False keeps the focus on the button chosen above.
    return false;
}

void OtherProgramWaitBox::onTimer(int id)
{
    if (id != kTryTimerId) {
        ui::Dialog::onTimer(id);
        return;
    }
    bool done = false;
    // Nothing is thrown through the toolkit's loop: run() throws it.
    try {
        done = m_tryOnce();
    } catch (...) {
        m_failure = std::current_exception();
        done = true;
    }
    if (done) {
        killTimer(kTryTimerId);
        endDialog(ui::IDOK);
        return;
    }
    showWaited();
}

void OtherProgramWaitBox::fitToWhat()
{
    auto* what = getItemAs<ui::Static>(kWhatId);
    ui::Window* waited = getItem(kWaitedId);
    ui::Window* stop = getItem(ui::IDCANCEL);
    if (!what || !waited || !stop)
        return;
    // The words take the lines they need, however many; the rest follows
    // them at the template's spacing, and the box ends below its button.
    const int gap = ui::duToPixelsY(3);
    ui::Rect r = what->getRect();
    r.bottom = r.top + std::max(ui::duToPixelsY(8), what->heightForText());
    what->move(r);
    const ui::Rect line = waited->getRect();
    // The offset is the wanted top minus the present one: with the text ending at 70, a gap of 5
    // and the line at 90, it moves by -15 to 75.
    waited->move(line.offset(0, r.bottom + gap - line.top));
    const ui::Rect button = stop->getRect();
    stop->move(button.offset(0, waited->getRect().bottom + gap - button.top));
    ui::fitHeight(*this, stop, ui::duToPixelsY(7));
}

void OtherProgramWaitBox::showWaited()
{
    const long long seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - m_since).count();
    // The timer ticks about twenty times a second, so the text is set only when the second
    // changes. The initial -1 lets 0 seconds through.
    if (seconds == m_shownSeconds)
        return;
    m_shownSeconds = seconds;
    CString text;
    if (!ResourceMgmt::formatString(text, 30602, {seconds}) || text.IsEmpty())
        text.Format("Waited %lld s so far. Stop Waiting gives it up.", seconds);
    setItemText(kWaitedId, ui::toUtf8(text));
}

bool WindowOtherProgramWaiter::mayBlock()
{
    return !ui::GuiThread::isGuiThread();
}

platform::WaitEnd WindowOtherProgramWaiter::waitLive(const std::string& what, const std::function<bool()>& tryOnce)
{
    // The words name files as the file system names them.
    OtherProgramWaitBox box(ui::toUtf8(platform::fromFileSystemPath(what)), tryOnce, ui::Application::mainWindow());
    return box.run();
}
