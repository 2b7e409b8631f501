/*
 * Delivers notifications in two ways: an observer with a poster gets a queued record, the others
 * are called on the notifying thread. notify() sorts them under the mutex, then calls the direct
 * ones with it released. While notifications are held, notify() marks one as pending and calls a
 * hook instead, and releaseNotifications() makes the delivery up. A per-thread chain of marks
 * tells notify() that it was called from within a pass of the same subject.
 */
#include "base/GuardedSubject.h"

#include <vector>

#include "base/InterThreadNotifyPost.h"
#include "base/SubjectObserverInfo.h"

namespace {

// The subjects whose direct-delivery pass runs on this thread: a notification
// made by one of their observers is not handed to the observers again.
struct PassMark {
    const GuardedSubject* subject;
    PassMark* outer;
};
thread_local PassMark* t_passes = nullptr;

// The whole chain is searched because passes of different subjects nest: an observer of A notifies
// B, and an observer of B notifies A again. A's mark is then not the innermost one.
bool passRunningHere(const GuardedSubject* subject)
{
    for (const PassMark* mark = t_passes; mark; mark = mark->outer) {
        if (mark->subject == subject)
            return true;
    }
    return false;
}

// t_passes points into the scope object itself, so the object must not be copied, and scopes must
// end in reverse order, as local variables do. The destructor also takes the mark off when an
// observer throws.
class PassScope {
public:
    explicit PassScope(const GuardedSubject* subject) : m_mark{subject, t_passes} { t_passes = &m_mark; }
    ~PassScope() { t_passes = m_mark.outer; }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

private:
    PassMark m_mark;
};

} // namespace

void GuardedSubject::attach(Observer* observer, bool& added)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::attach(observer, added);
}

void GuardedSubject::attachObserver(Observer* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::attachObserver(observer);
}

void GuardedSubject::attachFirst(Observer* observer, bool& added)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::attachFirst(observer, added);
}

void GuardedSubject::attach(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::attach(observer, poster);
}

void GuardedSubject::attachFirst(Observer* observer, InterThreadNotifyPost* poster)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::attachFirst(observer, poster);
}

void GuardedSubject::detach(Observer* observer)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::detach(observer);
}

void GuardedSubject::notify(AdvSubject* source, const Hint* hint)
{
    std::vector<Observer*> direct;
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (m_held) {
            m_pending = true;
            onHeldNotification(this, source, hint);
            return;
        }
        // A nested call ends before the loop, so observers with a poster get no record from it
        // either.
        if (passRunningHere(this))
            return;
        for (int i = 0; i < getObserverCount(); ++i) {
            Observer* observer = getObserverAt(i);
            auto* adv = dynamic_cast<AdvObserver*>(observer);
            InterThreadNotifyPost* poster = adv ? getPosterAt(i) : nullptr;
            if (poster) {
                // Made under the lock, so that a detach on the GUI thread
                // either comes first or invalidates the record.
                poster->post(new SubjectObserverInfo(adv, source, hint ? hint->clone() : nullptr, this));
            } else {
                direct.push_back(observer);
            }
        }
    }
    if (direct.empty())
        return;
    PassScope pass(this);
    for (Observer* observer : direct) {
        {
            // One detached by an earlier observer of this pass is not called.
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            if (!isAttached(observer))
                continue;
        }
        if (auto* adv = dynamic_cast<AdvObserver*>(observer)) {
            onDirectDelivery(adv, source, hint);
            adv->updateWithHint(source, hint);
        } else {
            observer->update();
        }
    }
}

void GuardedSubject::holdNotifications()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    AdvSubject::holdNotifications();
}

void GuardedSubject::releaseNotifications()
{
    releaseNotifications(this, nullptr);
}

void GuardedSubject::releaseNotifications(AdvSubject* source, const Hint* hint)
{
    bool pending = false;
    {
        // Both flags change under one lock, so a notification on another thread is either seen
        // here as pending or finds the hold ended. However many were held, one notify() follows,
        // with the source and hint given here. It runs after this block because the mutex must be
        // free while observers are called.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_held = false;
        pending = m_pending;
        m_pending = false;
    }
    if (pending)
        notify(source, hint);
}
