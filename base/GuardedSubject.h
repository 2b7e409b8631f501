#pragma once
// A subject that notifies on one thread while its observers attach and
// detach on another (a protocol worker's tracer and the GUI thread's trace
// window): its observer list is guarded by a lock of its own. The lock is
// never held while an observer is called: observers attached with a poster
// only get a queued record; observers without a poster are called on the
// notifying thread after the lock is released, and must live on that
// thread. A notification that such an observer makes of the same subject
// during that pass is not handed to the observers again.
#include <mutex>

#include "base/AdvSubject.h"

class GuardedSubject : public AdvSubject {
public:
    void attach(Observer* observer, bool& added) override;
    void attachObserver(Observer* observer) override;
    void attachFirst(Observer* observer, bool& added) override;
    void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void attachFirst(Observer* observer, InterThreadNotifyPost* poster = nullptr) override;
    void detach(Observer* observer) override;

    using AdvSubject::notify;
    void notify(AdvSubject* source, const Hint* hint) override;
    void holdNotifications() override;
    void releaseNotifications() override;
    void releaseNotifications(AdvSubject* source, const Hint* hint) override;

protected:
    // Recursive: an observer's subjectGone, run during detach, may notify.
    // A derived subject may guard its own state with it too.
    mutable std::recursive_mutex m_mutex;
};
