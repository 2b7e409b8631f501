#pragma once
// What the session tests share: the GUI thread's queue pumped headless and
// the program's string table.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "base/AdvObserver.h"
#include "base/InterThreadNotifyPost.h"
#include "base/ResourceMgmt.h"
#include "base/SubjectObserverInfo.h"
#include "platform/MessageQueue.h"

namespace sessiontest {

// The main window of a test: posted notifications reach their observers
// when the test pumps, on the test's thread, as in the program's GUI thread.
class GuiQueue {
public:
    GuiQueue()
    {
        m_window = platform::createWindow(
            [](UINT message, WPARAM wParam, LPARAM lParam) {
                if (message == UWM_NOTIFY_OBSERVER && lParam == 0)
                    AdvObserver::deliverQueuedNotification(reinterpret_cast<SubjectObserverInfo*>(wParam));
                return LRESULT{0};
            },
            [](UINT message, WPARAM wParam, LPARAM) {
                if (message == UWM_NOTIFY_OBSERVER)
                    InterThreadNotifyPost::discardPostedRecord(wParam);
            });
        InterThreadNotifyPost::setMainWindow(m_window);
    }
    ~GuiQueue()
    {
        InterThreadNotifyPost::destroyInstance();
        DestroyWindow(m_window);
        InterThreadNotifyPost::setMainWindow(nullptr);
    }
    GuiQueue(const GuiQueue&) = delete;
    GuiQueue& operator=(const GuiQueue&) = delete;

    // Handles what arrives for the given time.
    void pumpFor(int ms)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (std::chrono::steady_clock::now() < end) {
            MSG msg;
            if (platform::getMessage(msg, 10) == WAIT_OBJECT_0)
                DispatchMessage(msg);
        }
    }
    bool pumpUntil(const std::function<bool()>& done, int ms = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return false;
            MSG msg;
            if (platform::getMessage(msg, 10) == WAIT_OBJECT_0)
                DispatchMessage(msg);
        }
        return true;
    }

private:
    HWND m_window = nullptr;
};

// The program's own string table, for error texts.
inline void loadStringTable()
{
    static const bool loaded = ResourceMgmt::loadResourceLibrary(QUORLA_APP_DIR "/Quorla.str");
    ASSERT_TRUE(loaded);
}

} // namespace sessiontest
