#pragma once
// The progress window of long jobs: up to three lines of status, a bar
// between two icons and Cancel; while it is shown the main window is
// disabled. Jobs on worker threads call it directly: every call that changes
// what is shown is queued to the GUI thread (in call order), and the flags
// both sides read are atomic. runInGuiThread hands a job to the GUI thread
// (message 1229) and waits for it. It is the program's progress of its
// runs: as an observer it takes the notifications of protocol layers and
// jobs; as a subject it tells its observers of Cancel.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "base/GeneralThread.h"
#include "base/RunProgress.h"
#include "base/Singleton.h"
#include "base/VisitorBase.h"
#include "platform/CString.h"
#include "platform/MessageQueue.h"
#include "platform/Sync.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"

class StatusDialog : public ui::Dialog, public RunProgress, public SingletonBase {
public:
    static constexpr int kTemplateId = 5035;
    static constexpr int kProgressId = 5037;
    static constexpr int kStatusId = 5051;
    static constexpr int kCancelId = 5049;
    static constexpr int kLeftIconId = 5044;
    static constexpr int kRightIconId = 5271;
    static constexpr int kStepTimerId = 1246;

    // The singleton whatever the arguments when it exists; otherwise a new
    // one when create is set, with its window when createWindow is set.
    static StatusDialog* getInstance(bool create = false, bool createWindow = false);
    // A job's own dialog; the main window is the one it disables.
    explicit StatusDialog(ui::Window* mainWindow = nullptr);
    ~StatusDialog() override;
    void deleteInstance() override;

    // Makes the window (modeless, hidden) on the GUI thread.
    bool createWindow();
    bool hasDialogWindow() const { return m_windowExists.load(); }

    void showDialog(bool show) override;
    bool isShown() const override { return m_showRequested.load(); }
    // The visibility last applied to the window.
    bool isVisible() const { return m_visible.load(); }
    void setTitle(const CString& text);
    void setRightIcon(UINT iconId);

    void setProgressRange(int lower, int upper, int step, bool rescale) override;
    // A run that places the bar itself (a whole read: objects done of the
    // objects known) keeps it from the layers' activity until the next range.
    void setProgressPos(int position) override;
    void stepIt() override;
    void resetProgress();
    void startTimedProgress(bool timerMode, int intervalMs, int lower, int upper, int step, bool closeAtEnd,
                            bool waitForTimedRun);

    void setStatusText(UINT stringId) override;
    void setStatusText(const CString& text) override;
    void addStatusLine(const CString& text) override;
    void addStatusLine(UINT stringId) override;
    void setTextLocked(bool locked) { m_textLocked.store(locked); }

    void enableCancel(bool enable) override;
    void setCancelLocked(bool locked) { m_cancelLocked.store(locked); }
    void setCancelPressed(bool pressed) { m_cancelPressed.store(pressed); }
    bool isCancelPressed() const override { return m_cancelPressed.load(); }
    // The singleton goes (on the GUI thread).
    void close() override { deleteInstance(); }

    // Runs the job's visit hook on the GUI thread and answers whether it
    // ran: inline on the GUI thread; from a worker the worker waits while
    // the GUI thread's loop goes on. False at once without a window or a
    // job, and false when stop is set (or the window goes) before the job
    // started.
    bool runInGuiThread(VisitorBase* job, HEVENT stop = nullptr);

    // The observer entry: hint 0 ends the job's part (detach, close), 1 and
    // 2 enable and disable Cancel (not a Cancel the job enabled), any other
    // id is a string id of a line to add; every notification steps the bar.
    void updateWithHint(AdvSubject* subject, const Hint* hint) override;

    // What is shown, for the GUI thread.
    int getProgressPos() const;
    void getProgressRange(int& lower, int& upper) const;
    CString getShownStatusText() const;
    bool isCancelEnabled() const;
    bool isTimerRunning() const { return m_timerId.load() != -1; }
    int getStoredLower() const { return m_lower.load(); }
    int getStoredUpper() const { return m_upper.load(); }
    int getStoredStep() const { return m_step.load(); }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onTimer(int id) override;
    void onPaint(ui::Painter& painter) override;
    void onDestroy() override;

protected:
    // Called on the GUI thread after the shown state changed.
    virtual void onDisplayChanged() {}

private:
    struct Token {};
    template <class F>
    void onGui(F&& call);

    void applyRange(int lower, int upper, int step, bool rescale, int previousUpper);
    void doStepIt();
    void showStatusLines(const CString& text);
    // The text's lines shown whole: the window and its controls laid out
    // anew from the template's places.
    void fitToStatusText(const std::vector<CString>& lines);
    void doAddStatusLine(const CString& text);
    void doEnableCancel(bool enable);
    void doShowDialog(bool show);
    void startStepTimer();
    void killStepTimer();
    void onCancelPressed();

    ui::ProgressBar* bar() const;
    ui::Static* statusStatic() const;
    ui::Window* cancelButton() const;

    ui::Window* m_mainWindow;
    ui::Image m_leftIcon;
    ui::Image m_rightIcon;
    std::atomic<bool> m_windowExists{false};
    std::atomic<bool> m_textPending{false};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_showRequested{false};
    std::atomic<bool> m_textLocked{false};
    std::atomic<bool> m_cancelLocked{false};
    std::atomic<bool> m_cancelPressed{false};
    std::atomic<bool> m_timerMode{false};
    std::atomic<bool> m_endReached{false};
    std::atomic<bool> m_cancelEnableDeferred{false};
    std::atomic<bool> m_placedByRun{false};
    std::atomic<bool> m_cancelEnableRequested{true};
    // The job enabled Cancel (until it disables it or the window shows anew).
    std::atomic<bool> m_cancelHeldByJob{false};
    std::atomic<bool> m_closeAtEnd{true};
    std::atomic<bool> m_waitForTimedRun{true};
    mutable std::mutex m_textMutex;
    CString m_statusText;
    CString m_title;
    std::atomic<int> m_step{1};
    std::atomic<int> m_upper{250};
    std::atomic<int> m_lower{0};
    int m_fixedLineCount = 0; // GUI thread only
    // The template's client size and places of the text, the bar and
    // Cancel, which the text's fit starts from; GUI thread only.
    struct Layout {
        int clientWidth = 0;
        int clientHeight = 0;
        ui::Rect status;
        ui::Rect bar;
        ui::Rect cancel;
        bool known = false;
    };
    Layout m_layout;
    std::atomic<int> m_timerId{-1};
    std::atomic<int> m_timerInterval{0};
    ui::Rect m_normalPosition{0, 0, 100, 100};
    std::atomic<HWND> m_jobWindow{nullptr};
    Delay m_delay;
    std::shared_ptr<Token> m_token = std::make_shared<Token>();

    friend class SingletonSlot<StatusDialog>;
    static SingletonSlot<StatusDialog> s_slot;
};

// The application's entry to the singleton: kind 0, 1 or 2 picks the right
// icon (5271, 5278, 5279); kinds 1 and 2 make the window.
StatusDialog* openStatusDialog(int kind, bool create);
// Hides it when shown, deletes it and activates the main window.
void closeStatusDialog();
