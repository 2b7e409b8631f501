#pragma once
// The process-wide carrier of queued notifications to the GUI thread. A
// subject hands it a record; its worker posts the record's address to the
// main window as UWM_NOTIFY_OBSERVER (wParam = record, lParam = 0), and the
// window's handler passes it to AdvObserver::deliverQueuedNotification.
//
// The main window must also delete records that are discarded undelivered
// (discardPostedRecord in its discard handler), or they leak.
#include <atomic>

#include "base/GeneralWinThread.h"
#include "base/SubjectObserverInfo.h"
#include "base/TByValueList.h"
#include "platform/MessageQueue.h"
#include "platform/Sync.h"

constexpr UINT UWM_NOTIFY_OBSERVER = WM_USER + 202; // 1226

class InterThreadNotifyPost : public GeneralWinThread {
public:
    // The poster, created and started on first use.
    static InterThreadNotifyPost* getInstance();
    // Stops the worker and deletes the poster with the records it still
    // holds; nothing when there is none.
    static void destroyInstance();

    // The application names its main window once that exists. A poster
    // created before looks for the window again when it has records to post.
    static void setMainWindow(HWND window);
    static HWND getMainWindow();

    // For the main window's discard handler: frees a record whose message was
    // never handled.
    static void discardPostedRecord(WPARAM wParam);

    // Takes the record; from any thread.
    void post(SubjectObserverInfo* record);

    void onEvent(platform::Event* event) override;

    HWND getWindow() const { return m_window.load(); }
    UINT getMessage() const { return m_message; }

private:
    InterThreadNotifyPost(HWND window, UINT message);
    // Only through destroyInstance.
    ~InterThreadNotifyPost() override;
    SubjectObserverInfo* takeFirst();

    platform::Event m_workEvent;
    TByValueList<SubjectObserverInfo> m_queue;
    std::atomic<HWND> m_window;
    UINT m_message;
    platform::CriticalSection m_lock;
};
