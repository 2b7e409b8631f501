#pragma once
// Turns a burst of triggers into one notification: each trigger restarts a
// quiet period; when it passes, the observers hear the last trigger's
// subject and hint. The notification comes from the notifier's thread while
// observers attach and detach on theirs (a guarded subject).
#include <memory>
#include <mutex>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/GeneralThread.h"
#include "base/GuardedSubject.h"
#include "platform/Sync.h"

class DelayNotify : public GeneralThread, public GuardedSubject, public AdvObserver {
public:
    explicit DelayNotify(DWORD delayMs);
    ~DelayNotify() override;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void onEvent(platform::Event* event) override;

private:
    platform::Event m_event;
    DWORD m_delayMs;
    // The last trigger, handed from the triggering thread to the notifier's.
    std::mutex m_lock;
    AdvSubject* m_pendingSubject = nullptr;
    std::unique_ptr<Hint> m_pendingHint;
};
