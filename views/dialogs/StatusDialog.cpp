/*
 * Drives a modeless progress window from worker threads as well as from the GUI thread. Calls keep
 * what must outlast them in atomics or under m_textMutex and hand the widget work to onGui(),
 * which runs it at once on the GUI thread and posts it from elsewhere. The one instance sits in
 * s_slot, is made and deleted on the GUI thread, and owns a token by which posted calls learn
 * whether it still exists. A job that needs the GUI thread goes through runInGuiThread() and a
 * separate job window instead. Progress reports arrive in updateWithHint(), where the hint's id
 * closes the dialog, switches Cancel or names a line to add.
 */
#include "views/dialogs/StatusDialog.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include "base/Hint.h"
#include "base/ResourceMgmt.h"
#include "ui/Application.h"
#include "ui/GuiThread.h"
#include "ui/Painter.h"
#include "ui/Text.h"
#include "views/dialogs/WindowTitle.h"

namespace {

constexpr int kRightIconMeter = 5278;
constexpr int kRightIconModem = 5279;

using ui::Color;
using ui::Point;
using ui::Rect;

// The icons are drawn here; a picture registered under the id wins.
ui::Image drawIcon(int id)
{
    // onPaint() places the icons by this size of 32 by 32, so the two must change together.
    ui::Image image = ui::Image::blank(32, 32, {0, 0, 0, 0});
    auto p = ui::paintOn(image);
    const Color dark{64, 64, 64};
    p->setPen(dark, 1);
    switch (id) {
    case StatusDialog::kLeftIconId: // the computer
        p->setBrush({200, 200, 200});
        p->drawRect(Rect::fromSize(3, 4, 26, 19));
        p->fillRect(Rect::fromSize(6, 7, 20, 13), {40, 90, 170});
        p->fillRect(Rect::fromSize(13, 23, 6, 3), {150, 150, 150});
        p->setBrush({180, 180, 180});
        p->drawRect(Rect::fromSize(7, 26, 18, 3));
        break;
    case kRightIconMeter: // the meter
        p->setBrush({225, 225, 215});
        p->drawRect(Rect::fromSize(5, 2, 22, 28));
        p->fillRect(Rect::fromSize(8, 6, 16, 7), {30, 80, 40});
        p->fillRect(Rect::fromSize(10, 8, 12, 3), {150, 220, 120});
        p->setBrush({220, 40, 40});
        p->drawEllipse(Rect::fromSize(9, 18, 5, 5));
        p->setBrush({60, 60, 60});
        p->drawEllipse(Rect::fromSize(18, 18, 5, 5));
        break;
    case kRightIconModem: // the modem
        p->setBrush({210, 210, 220});
        p->drawRect(Rect::fromSize(3, 14, 26, 12));
        p->fillRect(Rect::fromSize(7, 19, 3, 3), {40, 180, 60});
        p->fillRect(Rect::fromSize(12, 19, 3, 3), {40, 180, 60});
        p->fillRect(Rect::fromSize(17, 19, 3, 3), {230, 160, 30});
        p->drawLine(Point{24, 14}, Point{24, 3});
        p->drawLine(Point{20, 6}, Point{28, 6});
        break;
    // An id without a case of its own lands here, so drawIcon() has a picture for any number.
    default: // the document
        p->setBrush({250, 250, 250});
        {
            // The corner between (20,2) and (26,8) is cut off; the two lines after the polygon
            // draw the fold there.
            const Point page[] = {{7, 2}, {20, 2}, {26, 8}, {26, 30}, {7, 30}};
            p->drawPolygon(page, 5);
        }
        p->drawLine(Point{20, 2}, Point{20, 8});
        p->drawLine(Point{20, 8}, Point{26, 8});
        for (int y = 12; y <= 26; y += 4)
            p->drawLine(Point{10, y}, Point{23, y});
        break;
    }
    return image;
}

ui::Image iconOf(int id)
{
    ui::Image image = ui::Image::fromResource(id);
    return image.isEmpty() ? drawIcon(id) : image;
}

void registerTemplate()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate t;
        t.id = StatusDialog::kTemplateId;
        t.cx = 178;
        t.cy = 95;
        t.style = ui::WS_POPUP | ui::WS_CAPTION | ui::DS_MODALFRAME; // no system menu
        t.fontFace = "MS Sans Serif";
        t.fontSize = 8;
        t.items = {
            {ui::ItemKind::Static, StatusDialog::kStatusId, "", 22, 8, 134, 24,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::SS_CENTER},
            {ui::ItemKind::Progress, StatusDialog::kProgressId, "", 34, 44, 110, 10,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER},
            {ui::ItemKind::Button, StatusDialog::kCancelId, "Cancel", 64, 72, 50, 14,
             ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_PUSHBUTTON},
        };
        ui::registerDialogTemplate(t);
    });
}

// Splits at line feeds and drops empty pieces: "\nA\n\nB" gives A and B. doAddStatusLine() relies
// on this, since the text it reads back may start with the blank line that showStatusLines() put
// there.
std::vector<CString> linesOf(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    for (;;) {
        const int end = text.Find('\n', start);
        const CString piece = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
        if (!piece.IsEmpty())
            lines.push_back(piece);
        if (end < 0)
            break;
        start = end + 1;
    }
    return lines;
}

// True also while no GUI thread is attached: there is nowhere to post to then, so the calling
// thread does the work itself.
bool onGuiNow()
{
    return ui::GuiThread::isGuiThread() || !ui::GuiThread::isAttached();
}

} // namespace

SingletonSlot<StatusDialog> StatusDialog::s_slot;

// A posted call may run after the caller has returned, so the callables passed here capture their
// arguments by value.
template <class F>
void StatusDialog::onGui(F&& call)
{
    if (onGuiNow()) {
        call();
        return;
    }
    // Only a weak reference travels with the call; the destructor drops the strong one, and a call
    // that arrives later does nothing.
    std::weak_ptr<Token> alive = m_token;
    ui::GuiThread::post([alive, call = std::forward<F>(call)]() mutable {
        // The dialog is deleted on the GUI thread too, so it cannot go
        // while this runs.
        if (alive.lock())
            call();
    });
}

// An existing instance is returned whatever the flags say, so createWindow counts only for the
// call that has to make the dialog.
StatusDialog* StatusDialog::getInstance(bool create, bool createWindow)
{
    if (StatusDialog* existing = s_slot.get())
        return existing;
    if (!create)
        return nullptr;
    StatusDialog* dialog = nullptr;
    // Captures dialog by reference: the pointer is read below, after the GUI thread has run this.
    auto make = [&] {
        dialog = s_slot.getOrCreate([] { return new StatusDialog(ui::Application::mainWindow()); });
        if (createWindow)
            dialog->createWindow();
    };
    // The dialog's widgets belong to the GUI thread.
    if (onGuiNow())
        make();
    else
        ui::GuiThread::runInGuiThread(make);
    return dialog ? dialog : s_slot.get();
}

StatusDialog::StatusDialog(ui::Window* mainWindow)
    : ui::Dialog(kTemplateId, nullptr), m_mainWindow(mainWindow)
{
    registerTemplate();
    // Without an application no icon is loaded or drawn.
    if (ui::Application::exists()) {
        m_leftIcon = iconOf(kLeftIconId);
        m_rightIcon = iconOf(kRightIconId);
    }
}

StatusDialog::~StatusDialog()
{
    // The token goes first, so that calls still queued find the dialog gone.
    m_token.reset();
    killStepTimer();
    destroyWindow();
    // onDestroy() also clears this handle. The exchange hands it to one of the two, so the window
    // is not destroyed twice.
    if (HWND w = m_jobWindow.exchange(nullptr))
        DestroyWindow(w);
}

// Deletion happens on the GUI thread, where the posted calls run too, so it cannot fall into the
// middle of one.
void StatusDialog::deleteInstance()
{
    if (onGuiNow())
        s_slot.destroy();
    else
        ui::GuiThread::runInGuiThread([] { s_slot.destroy(); });
}

bool StatusDialog::createWindow()
{
    // From another thread the method calls itself on the GUI thread and brings the result back
    // through the captured flag.
    if (!onGuiNow()) {
        bool made = false;
        ui::GuiThread::runInGuiThread([&] { made = createWindow(); });
        return made;
    }
    if (hasWindow())
        return true;
    if (!createModeless())
        return false;
    m_jobWindow.store(platform::createWindow(
        [](UINT message, WPARAM wParam, LPARAM) {
            if (message == ui::UWM_RUN_GUI_JOB)
                ui::GuiThread::handlePostedCall(wParam);
            return LRESULT{0};
        },
        [](UINT message, WPARAM wParam, LPARAM) {
            if (message == ui::UWM_RUN_GUI_JOB)
                ui::GuiThread::dropPostedCall(wParam); // releases the waiting worker
        }));
    // Raised last: once runInGuiThread() sees the flag, the handle of the job window has been
    // stored.
    m_windowExists.store(true);
    return true;
}

void StatusDialog::onDestroy()
{
    // Lowered before the job window goes, so that runInGuiThread() turns new jobs away from here
    // on.
    m_windowExists.store(false);
    // Back to "no timer", or startStepTimer() would refuse to start one in a window made later.
    m_timerId.store(-1);
    if (HWND w = m_jobWindow.exchange(nullptr))
        DestroyWindow(w);
}

ui::ProgressBar* StatusDialog::bar() const
{
    return getItemAs<ui::ProgressBar>(kProgressId);
}

ui::Static* StatusDialog::statusStatic() const
{
    return getItemAs<ui::Static>(kStatusId);
}

ui::Window* StatusDialog::cancelButton() const
{
    return getItem(kCancelId);
}

bool StatusDialog::onInitDialog()
{
    ui::Dialog::onInitDialog();
    centerOver(m_mainWindow);
    setPaintMode(ui::PaintMode::After);
    // Values set before the window existed are applied now. Without rescaling the previous upper
    // bound is not used, and the bar starts at 0.
    applyRange(m_lower.load(), m_upper.load(), m_step.load(), false, m_upper.load());
    CString text;
    CString title;
    {
        // Copied out so that the lock is released before showStatusLines(), which may lock the
        // same non-recursive mutex.
        std::lock_guard<std::mutex> lock(m_textMutex);
        text = m_statusText;
        title = m_title;
    }
    if (!text.IsEmpty() && !m_textLocked.load())
        showStatusLines(text);
    WindowTitle::setTitle(this, title, CString());
    if (m_timerMode.load())
        if (ui::Window* cancel = cancelButton())
            cancel->enable(false);
    return true;
}

// Visibility and look

void StatusDialog::showDialog(bool show)
{
    if (show) {
        // A new showing forgets who moved the bar and who offered Cancel before, so hints may do
        // both again until the run or the job takes over.
        m_placedByRun.store(false);
        m_cancelHeldByJob.store(false);
    }
    onGui([this, show] { doShowDialog(show); });
}

void StatusDialog::doShowDialog(bool show)
{
    // A repeated request to show just brings the window to the front; the state below is left as
    // it is.
    if (m_showRequested.load() && show) {
        activate();
    } else {
        // Kept even when there is no window, since the main window is enabled or disabled by the
        // request and not by what is on screen.
        m_showRequested.store(show);
        if (hasWindow() && show != m_visible.load()) {
            m_visible.store(show);
            if (show) {
                // Its place; its size is the text's.
                if (!m_normalPosition.isEmpty() && m_normalPosition != Rect{0, 0, 100, 100})
                    setPosition(m_normalPosition.topLeft());
                Window::show(true);
            } else {
                // Read before hiding, so the next showing can start from this place.
                m_normalPosition = getRect();
                Window::show(false);
            }
            centerOver(m_mainWindow);
        }
    }
    const bool requested = m_showRequested.load();
    if (m_mainWindow && m_mainWindow->hasWindow()) {
        // The main window takes no input while the dialog is wanted, which makes this modeless
        // window behave like a modal one. It is enabled again before it is activated.
        m_mainWindow->enable(!requested);
        if (!requested)
            m_mainWindow->activate();
    }
    enable(requested);
    onDisplayChanged();
}

void StatusDialog::setTitle(const CString& text)
{
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        // Stored besides being shown, so that onInitDialog() can set a title given before there
        // was a window.
        m_title = text;
    }
    onGui([this, text] { WindowTitle::setTitle(this, text, CString()); });
}

void StatusDialog::setRightIcon(UINT iconId)
{
    onGui([this, iconId] {
        m_rightIcon = iconOf(static_cast<int>(iconId));
        invalidate();
        onDisplayChanged();
    });
}

void StatusDialog::onPaint(ui::Painter& painter)
{
    ui::ProgressBar* b = bar();
    if (!b)
        return;
    const Rect r = b->getRect();
    // Centres the icon on the bar: a bar at top 100 with height 20 gives 100 + (20 - 32) / 2 = 94.
    const int y = r.top + (r.height() - 32) / 2;
    painter.drawImage(Point{r.right + 10, y}, m_rightIcon);
    // 42 is the icon's width of 32 plus the same gap of 10 that the right icon has.
    painter.drawImage(Point{r.left - 42, y}, m_leftIcon);
}

// Progress

void StatusDialog::setProgressRange(int lower, int upper, int step, bool rescale)
{
    // A new range hands the bar back to the hints until setProgressPos() is called again.
    m_placedByRun.store(false);
    // Swaps in the new bound and fetches the old one in one step; rescaling needs the old one as
    // its scale.
    const int previousUpper = m_upper.exchange(upper);
    m_lower.store(lower);
    m_step.store(step);
    onGui([=, this] { applyRange(lower, upper, step, rescale, previousUpper); });
}

// Keeps the bar's share of the range when rescaling: position 30 of an upper bound of 60 becomes
// 30 / 60 * 120 = 60 for a new bound of 120. When the range does not grow, the position stays as
// it is; without rescaling, or with a position outside the new range, the bar restarts at 0.
void StatusDialog::applyRange(int lower, int upper, int step, bool rescale, int previousUpper)
{
    ui::ProgressBar* b = bar();
    if (!b)
        return;
    int p = b->getPos();
    bool rescaling = false;
    if (rescale && lower <= p && p < upper) {
        rescaling = true;
        // A stored bound of 0 or less gives no scale; the position stays.
        if (previousUpper > 0 && previousUpper < upper)
            p = static_cast<int>(static_cast<float>(p) / static_cast<float>(previousUpper) * static_cast<float>(upper));
    }
    // Equal bounds span nothing, so the old range stays; swapped bounds are put in order.
    if (lower != upper)
        b->setRange(std::min(lower, upper), std::max(lower, upper));
    // A step of 0 or less keeps the one the bar already has.
    if (step > 0)
        b->setStep(step);
    // Set after the range, so that the position is measured against the new bounds.
    b->setPos(rescaling ? p : 0);
    onDisplayChanged();
}

void StatusDialog::setProgressPos(int position)
{
    // From now on updateWithHint() leaves the bar alone, as the run sets the position itself.
    m_placedByRun.store(true);
    onGui([this, position] {
        if (ui::ProgressBar* b = bar()) {
            b->setPos(position);
            onDisplayChanged();
        }
    });
}

void StatusDialog::stepIt()
{
    onGui([this] { doStepIt(); });
}

void StatusDialog::doStepIt()
{
    ui::ProgressBar* b = bar();
    if (!hasWindow() || !b)
        return;
    b->stepIt();
    if (m_timerMode.load()) {
        // The end takes two steps: the one that reaches the upper bound only sets m_endReached,
        // and the next one stops the timer and closes the dialog if that was asked for.
        if (m_endReached.load()) {
            killStepTimer();
            if (m_closeAtEnd.load())
                onOK();
        }
        int lower = 0;
        int upper = 0;
        b->getRange(lower, upper);
        if (b->getPos() >= upper)
            m_endReached.store(true);
    }
    // Makes up for a Cancel switch that came while there was no button to apply it to.
    if (m_cancelEnableDeferred.load())
        doEnableCancel(m_cancelEnableRequested.load());
    onDisplayChanged();
}

void StatusDialog::resetProgress()
{
    onGui([this] {
        if (ui::ProgressBar* b = bar()) {
            b->setPos(0);
            onDisplayChanged();
        }
    });
}

void StatusDialog::startStepTimer()
{
    // -1 means that no timer runs. A second start leaves a running timer and its interval
    // untouched.
    if (m_timerId.load() == -1 && hasWindow()) {
        setTimer(kStepTimerId, m_timerInterval.load());
        m_timerId.store(kStepTimerId);
    }
}

void StatusDialog::killStepTimer()
{
    // The exchange lets one caller see the old id, so repeated calls kill the timer once.
    if (m_timerId.exchange(-1) != -1)
        killTimer(kStepTimerId);
}

void StatusDialog::onTimer(int)
{
    if (m_timerMode.load())
        doStepIt();
}

// Sets the mode and the range, starts or stops the timer, and with waitForTimedRun stays here for
// as long as the run should take. The calling thread decides how it waits: the GUI thread keeps
// its loop going, since the ticks arrive there, and another thread simply sleeps.
void StatusDialog::startTimedProgress(bool timerMode, int intervalMs, int lower, int upper, int step, bool closeAtEnd,
                                      bool waitForTimedRun)
{
    m_timerMode.store(timerMode);
    m_timerInterval.store(intervalMs);
    m_closeAtEnd.store(closeAtEnd);
    m_waitForTimedRun.store(waitForTimedRun);
    setProgressRange(lower, upper, step, false);
    onGui([this, timerMode] {
        if (timerMode) {
            startStepTimer();
            // Clears the end mark of an earlier run, which would otherwise stop the new one at its
            // first step.
            m_endReached.store(false);
        } else {
            killStepTimer();
        }
    });
    if (!waitForTimedRun)
        return;
    const int span = std::abs(upper - lower);
    // One interval for each whole step: 0 to 100 by 5 at 200 ms is 20 steps, or 4000 ms. With no
    // positive step, the upper bound itself is taken as the milliseconds. The product is formed in
    // 64 bits, so it does not overflow an int.
    const long long duration = step > 0 ? static_cast<long long>(intervalMs) * (span / step) : upper;
    // The first step is asked for right away and does not wait for the first tick.
    stepIt();
    // Bounded before the cast, so a long run cannot wrap to a short one; a negative duration
    // becomes 0.
    const DWORD ms = duration > 0 ? static_cast<DWORD>(std::min<long long>(duration, 0x7FFFFFFE)) : 0;
    if (ui::GuiThread::isGuiThread()) {
        // The GUI thread's own timer moves the bar, so its loop runs on,
        // with no command meanwhile.
        const ui::Application::InputHold hold;
        ui::GuiThread::waitWithLoop(m_delay.getWakeEvent()->handle(), ms);
    } else {
        m_delay.sleep(ms);
    }
    // The wait is over, so the timer stops even if the bar has not reached its end.
    onGui([this] { killStepTimer(); });
}

int StatusDialog::getProgressPos() const
{
    ui::ProgressBar* b = bar();
    return b ? b->getPos() : 0;
}

void StatusDialog::getProgressRange(int& lower, int& upper) const
{
    lower = upper = 0;
    if (ui::ProgressBar* b = bar())
        b->getRange(lower, upper);
}

// Status text

void StatusDialog::setStatusText(UINT stringId)
{
    if (m_textLocked.load())
        return;
    CString text;
    if (!ResourceMgmt::loadString(text, stringId)) {
        // Missing text: what was set stays and is shown again.
        std::lock_guard<std::mutex> lock(m_textMutex);
        text = m_statusText;
    }
    // Asked again, because the text may have been locked while the string was loaded.
    if (m_textLocked.load())
        return;
    // Called after the mutex is released, as the other overload may take it again on this very
    // thread.
    setStatusText(text);
}

void StatusDialog::setStatusText(const CString& text)
{
    if (m_textLocked.load())
        return;
    // Stored and shown in the same call, so the kept text follows the order in which posted calls
    // run.
    onGui([this, text] {
        {
            std::lock_guard<std::mutex> lock(m_textMutex);
            m_statusText = text;
        }
        showStatusLines(text);
    });
}

void StatusDialog::showStatusLines(const CString& text)
{
    ui::Static* s = statusStatic();
    if (!hasWindow() || !s) {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_statusText = text;
        // Marks the text as still to be shown; updateWithHint() does so once a window is there.
        m_textPending.store(true);
        return;
    }
    // An empty text changes nothing: the lines on screen stay.
    if (text.IsEmpty())
        return;
    std::vector<CString> lines = linesOf(text);
    // Counted before the cut to three. These lines are the fixed part, which doAddStatusLine()
    // repeats above its own line.
    m_fixedLineCount = static_cast<int>(lines.size());
    // The static has room for three lines: more show the last three.
    if (lines.size() > 3)
        lines.erase(lines.begin(), lines.end() - 3);
    CString shown;
    // The blank line in front moves one or two lines down in the space for three.
    if (lines.size() == 1)
        shown = "\n" + lines[0];
    else if (lines.size() == 2)
        shown = "\n" + lines[0] + "\n" + lines[1];
    else if (lines.size() == 3)
        shown = lines[0] + "\n" + lines[1] + "\n" + lines[2];
    s->setText(ui::toUtf8(shown));
    fitToStatusText(lines);
    onDisplayChanged();
}

void StatusDialog::fitToStatusText(const std::vector<CString>& lines)
{
    ui::Static* s = statusStatic();
    ui::Window* b = bar();
    ui::Window* c = cancelButton();
    if (!s || !b || !c)
        return;
    // Measured once, before anything has been moved. Each later fit starts from these sizes, so
    // growth does not add up and the window can shrink again for shorter text.
    if (!m_layout.known)
        m_layout = {getClientRect().width(), getClientRect().height(), s->getRect(), b->getRect(), c->getRect(), true};
    // A line is never cut nor wrapped where the screen has room: the window
    // widens for the longest, and deepens for what wraps all the same.
    int widest = 0;
    for (const CString& line : lines)
        widest = std::max(widest, s->textExtent(ui::toUtf8(line)).cx);
    const int frameWidth = getRect().width() - getClientRect().width();
    // Never negative, because std::clamp() needs its upper limit to be no less than its lower one.
    const int room = std::max(0, ui::Application::workArea().width() - frameWidth - m_layout.clientWidth);
    // With a longest line of 300, a margin of 6 and a static 200 wide, the window grows by 106, or
    // by the room left on the screen if that is less.
    const int grow = std::clamp(widest + ui::duToPixelsX(4) - m_layout.status.width(), 0, room);
    Rect status = m_layout.status;
    status.right += grow;
    // Moved to its new width first, since heightForText() depends on where the lines wrap at that
    // width.
    s->move(status);
    const int deepen = std::max(0, s->heightForText() - status.height());
    status.bottom += deepen;
    s->move(status);
    // Half of the growth on each side keeps the bar and the button in the middle.
    b->move(m_layout.bar.offset(grow / 2, deepen));
    c->move(m_layout.cancel.offset(grow / 2, deepen));
    const Rect before = getRect();
    const int width = m_layout.clientWidth + grow;
    const int height = m_layout.clientHeight + deepen;
    // With the size unchanged the window is not moved, so it stays where the user put it.
    if (getClientRect().width() == width && getClientRect().height() == height)
        return;
    resize({width, height});
    // About the same middle as before.
    const Rect after = getRect();
    // Half of the growth goes to each side: a window at left 400 that widens from 200 to 260 moves
    // to 370.
    setPosition({before.left - (after.width() - before.width()) / 2, before.top - (after.height() - before.height()) / 2});
    invalidate();
}

void StatusDialog::addStatusLine(const CString& text)
{
    onGui([this, text] { doAddStatusLine(text); });
}

void StatusDialog::addStatusLine(UINT stringId)
{
    CString text;
    ResourceMgmt::loadString(text, stringId);
    addStatusLine(text);
}

// The added line stands below the fixed lines and replaces the one added before. With "Reading"
// fixed, adding A shows Reading and A, and adding B then shows Reading and B.
void StatusDialog::doAddStatusLine(const CString& text)
{
    ui::Static* s = hasWindow() ? statusStatic() : nullptr;
    CString current;
    if (s) {
        current = ui::toCp1252(s->getText());
    } else {
        std::lock_guard<std::mutex> lock(m_textMutex);
        current = m_statusText;
    }
    // Remembered here because showStatusLines() counts the added line too; the last statement puts
    // the old count back, or added lines would pile up as fixed ones.
    const int fixed = m_fixedLineCount;
    const std::vector<CString> lines = linesOf(current);
    CString next;
    // With no fixed lines the new text is the whole text.
    if (fixed < 1) {
        next = text;
    } else {
        for (int i = 0; i < fixed && i < static_cast<int>(lines.size()); ++i)
            next += "\n" + lines[static_cast<size_t>(i)];
        next += "\n" + text;
    }
    if (s)
        showStatusLines(next);
    {
        std::lock_guard<std::mutex> lock(m_textMutex);
        m_statusText = next;
    }
    m_fixedLineCount = fixed;
}

CString StatusDialog::getShownStatusText() const
{
    ui::Static* s = statusStatic();
    return s ? ui::toCp1252(s->getText()) : CString();
}

// Cancel

void StatusDialog::enableCancel(bool enable)
{
    if (m_cancelLocked.load())
        return;
    // While this is set, hints cannot switch Cancel; see updateWithHint().
    m_cancelHeldByJob.store(enable);
    // Kept for the case that no button exists yet; doStepIt() or updateWithHint() applies it
    // later.
    m_cancelEnableRequested.store(enable);
    onGui([this, enable] { doEnableCancel(enable); });
}

void StatusDialog::doEnableCancel(bool enable)
{
    // Checked again, since Cancel may have been locked while this call was queued.
    if (m_cancelLocked.load())
        return;
    ui::Window* cancel = hasWindow() ? cancelButton() : nullptr;
    if (!cancel) {
        m_cancelEnableDeferred.store(true);
        return;
    }
    cancel->enable(enable);
    m_cancelEnableDeferred.store(false);
    onDisplayChanged();
}

bool StatusDialog::isCancelEnabled() const
{
    ui::Window* cancel = cancelButton();
    return cancel && cancel->isEnabled();
}

bool StatusDialog::onNotify(const ui::Notification& n)
{
    // The click ends here and does not reach the base class: pressing Cancel is recorded and
    // reported, and what follows is up to the observers.
    if (n.id == kCancelId && n.code == ui::BN_CLICKED) {
        onCancelPressed();
        return true;
    }
    return ui::Dialog::onNotify(n);
}

void StatusDialog::onCancelPressed()
{
    // Set before notify(), so an observer that asks during the call already finds it true.
    m_cancelPressed.store(true);
    AdvSubject::notify();
}

// The GUI-thread hand-shake

bool StatusDialog::runInGuiThread(VisitorBase* job, HEVENT stop)
{
    // False tells the caller that the job has not run, as there is no window to run it through.
    if (!job || !m_windowExists.load())
        return false;
    auto run = [this, job] {
        // The result is dropped; the call is made for what the job does in it.
        job->getVisitorKind();
        updateNow();
    };
    if (onGuiNow()) {
        run();
        return true;
    }
    // Sent to the job window and not through post(); the handlers given in createWindow() take it
    // up there, and the stop event goes along.
    return ui::GuiThread::runVia(m_jobWindow.load(), ui::UWM_RUN_GUI_JOB, run, stop);
}

// Notifications

void StatusDialog::updateWithHint(AdvSubject* subject, const Hint* hint)
{
    const int id = hint ? hint->getId() : -1;
    // The job's part ends: leave the subject on its own thread, now.
    if (hint && id == 0 && subject && subject != this)
        subject->detach(this);
    // Only the id and whether there was a hint are captured, since the hint may be gone by the
    // time a posted call runs.
    onGui([this, hint = hint != nullptr, id] {
        if (!hasWindow())
            return;
        CString pending;
        {
            std::lock_guard<std::mutex> lock(m_textMutex);
            pending = m_statusText;
        }
        // Text that came before the window is shown first, so that a line added below joins it.
        if (m_textPending.load() && !pending.IsEmpty()) {
            showStatusLines(pending);
            m_textPending.store(false);
        }
        if (hint) {
            if (id == 0) {
                onCancel(); // closed as the window's close does
                return;
            }
            // A layer's opening or closing switches Cancel only while the
            // job has not offered it itself: the job's Cancel holds for as
            // long as the job says, whatever its line does meanwhile.
            if (id == 1 || id == 2) {
                if (!m_cancelHeldByJob.load())
                    doEnableCancel(id == 1);
                return;
            }
            // Any other id is taken as the id of a string to add as a line; after that the bar may
            // step as well.
            CString line;
            ResourceMgmt::loadString(line, static_cast<UINT>(id));
            doAddStatusLine(line);
        }
        // The layers' activity moves the bar unless the run places it.
        if (!m_placedByRun.load()) {
            // doStepIt() also applies a deferred Cancel switch; the branch below does it when the
            // bar is not stepped.
            doStepIt();
        } else if (m_cancelEnableDeferred.load()) {
            doEnableCancel(m_cancelEnableRequested.load());
        }
    });
}

// The application's entry

StatusDialog* openStatusDialog(int kind, bool create)
{
    // Kinds 1 and 2 ask for the window at once; another kind gets the object alone, which keeps
    // its settings until a window is made.
    StatusDialog* dialog = StatusDialog::getInstance(create, kind == 1 || kind == 2);
    if (!dialog)
        return nullptr;
    dialog->setRightIcon(kind == 1 ? kRightIconMeter : kind == 2 ? kRightIconModem : StatusDialog::kRightIconId);
    return dialog;
}

void closeStatusDialog()
{
    StatusDialog* dialog = StatusDialog::getInstance(false, false);
    if (!dialog)
        return;
    auto close = [dialog] {
        // Hidden before it is deleted, because hiding is what enables the main window again. This
        // runs on the GUI thread, so showDialog() has finished when it returns.
        if (dialog->isVisible())
            dialog->showDialog(false);
        // The pointer is dead after this call, so nothing below may use it.
        dialog->deleteInstance();
        if (ui::Window* main = ui::Application::mainWindow())
            main->activate();
    };
    if (onGuiNow())
        close();
    else
        ui::GuiThread::runInGuiThread(close);
}
