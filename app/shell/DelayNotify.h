#pragma once
// Turns a burst of triggers into one notification: each trigger restarts a
// quiet period; when it passes, the observers hear the last trigger's
// subject and hint. The notification comes from the notifier's thread, so
// its observer list is guarded: observers attach and detach on theirs.
#include <memory>
#include <mutex>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/GeneralThread.h"
#include "platform/Sync.h"

class DelayNotify : public GeneralThread, public AdvSubject, public AdvObserver {
public:
    explicit DelayNotify(DWORD delayMs);
    ~DelayNotify() override;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void onEvent(platform::Event* event) override;

    void attach(Observer* observer, bool& added) override;
    void attachObserver(Observer* observer) override;
    void attachFirst(Observer* observer, bool& added) override;
    void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void attachFirst(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void detach(Observer* observer) override;

private:
    platform::Event m_event;
    DWORD m_delayMs;
    // The last trigger, handed from the triggering thread to the notifier's.
    std::mutex m_lock;
    AdvSubject* m_pendingSubject = nullptr;
    std::unique_ptr<Hint> m_pendingHint;
    // Held while the list changes and while it is notified; an observer
    // called directly may detach itself.
    std::recursive_mutex m_observersLock;
};
