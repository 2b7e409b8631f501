/*
 * Delivers a subject's notifications, directly or through a poster, and keeps the bookkeeping for
 * both. The attach operations all end in attachWith, which keeps m_posters and m_advObservers in
 * step with m_observers, so that one index names one attachment in all three. notify walks those
 * lists and either calls the observer or posts a SubjectObserverInfo record. Detaching an
 * AdvObserver or destroying the subject invalidates the records still listed in m_queued, under
 * the process-wide lock.
 */
#include "base/AdvSubject.h"

#include "base/InterThreadNotifyPost.h"
#include "base/SubjectObserverInfo.h"

namespace {

// Spin count 0: a plain lock. Never destroyed, as records may be deleted on
// the GUI thread until the very end.
platform::CriticalSection& theNotificationLock()
{
    // Made on the first call, so another file's static initialiser that asks early still gets a
    // constructed lock.
    static platform::CriticalSection* lock = new platform::CriticalSection;
    return *lock;
}

// Created during static initialisation, before any thread can notify.
[[maybe_unused]] platform::CriticalSection& g_notificationLock = theNotificationLock();

} // namespace

platform::CriticalSection& notificationLock()
{
    return theNotificationLock();
}

AdvSubject::~AdvSubject()
{
    // An observer called by notify may be deleting this subject; the flag lives in that notify's
    // stack frame and tells it to return without reading a member.
    if (m_goneWhileNotifying)
        *m_goneWhileNotifying = true;
    for (int i = 0; i < m_advObservers.getCount(); ++i) {
        if (AdvObserver* adv = m_advObservers.getAt(i))
            adv->subjectDestroyed(this);
    }
    {
        platform::CriticalSectionLock lock(notificationLock());
        // Null selects the records of every observer.
        invalidateQueued(nullptr);
    }
    m_posters.removeAll();
    m_advObservers.removeAll();
}

void AdvSubject::attach(Observer* observer, bool& added)
{
    attachWith(observer, nullptr, false, added);
}

void AdvSubject::attachObserver(Observer* observer)
{
    bool added = false;
    attachWith(observer, nullptr, false, added);
}

void AdvSubject::attachFirst(Observer* observer, bool& added)
{
    attachWith(observer, nullptr, true, added);
}

void AdvSubject::attach(Observer* observer, InterThreadNotifyPost* poster)
{
    bool added = false;
    attachWith(observer, poster, false, added);
}

void AdvSubject::attachFirst(Observer* observer, InterThreadNotifyPost* poster)
{
    bool added = false;
    attachWith(observer, poster, true, added);
}

void AdvSubject::attachWith(Observer* observer, InterThreadNotifyPost* poster, bool atFront, bool& added)
{
    // An observer already attached must add nothing to the side lists, or every later index would
    // be off by one against m_observers.
    added = addObserver(observer, atFront);
    if (!added)
        return;
    auto* adv = dynamic_cast<AdvObserver*>(observer);
    // Poster and AdvObserver are stored even when null, at the same end as the observer, to keep
    // the indices equal.
    if (atFront) {
        m_posters.insertAt(poster, 0);
        m_advObservers.insertAt(adv, 0);
    } else {
        m_posters.add(poster);
        m_advObservers.add(adv);
    }
    if (adv)
        adv->addSubject(this);
    // Called last, so an override finds the lists complete and this subject known to the observer.
    onAttached(observer, poster);
}

void AdvSubject::detach(Observer* observer)
{
    // There is no check that the observer is attached: forgetSubject ignores an unlisted subject,
    // but registered pointers to this subject are cleared all the same.
    if (auto* adv = dynamic_cast<AdvObserver*>(observer)) {
        adv->subjectGone(this);
        onDetached(observer);
        // Taken after subjectGone and onDetached, so that neither runs under the lock.
        platform::CriticalSectionLock lock(notificationLock());
        invalidateQueued(adv);
    }
    int index = 0;
    // The search resumes at the index just removed, because the next entry has slid into it.
    while (m_observers.find(observer, index, index)) {
        m_observers.removeAt(index);
        if (index < m_posters.getCount())
            m_posters.removeAt(index);
        if (index < m_advObservers.getCount())
            m_advObservers.removeAt(index);
    }
}

void AdvSubject::invalidateQueued(const AdvObserver* onlyFor)
{
    int i = 0;
    while (i < m_queued.getCount()) {
        SubjectObserverInfo* record = m_queued.getAt(i);
        if (onlyFor && record->getObserver() != onlyFor) {
            ++i;
            continue;
        }
        // Unlists the record from this subject (and any other it is listed with).
        record->invalidate();
        // Removes the record only if invalidate left it in place. With records r1 and r2,
        // unlisting r1 puts r2 at index 0; removing blindly would drop r2 while it is still valid.
        // The index stays, so r2 is looked at next.
        if (i < m_queued.getCount() && m_queued.getAt(i) == record)
            m_queued.removeAt(i);
    }
}

void AdvSubject::notify()
{
    notify(this, nullptr);
}

void AdvSubject::notify(AdvSubject* source, const Hint* hint)
{
    // However many notifications arrive during a hold, one flag remembers them, and
    // releaseNotifications sends a single one.
    if (m_held) {
        m_pending = true;
        onHeldNotification(this, source, hint);
        return;
    }
    // A notification raised by an observer during the walk is dropped, not queued, which also
    // keeps the walk from recursing.
    if (m_notifying)
        return;
    m_notifying = true;
    // A local and not a member, because it must still be readable after an observer has deleted
    // this subject.
    bool gone = false;
    m_goneWhileNotifying = &gone;
    // The count is read on every pass, since an observer may attach or detach during its call.
    for (int i = 0; i < m_observers.getCount(); ++i) {
        // An entry that bypassed AdvSubject's attach has no side entries.
        AdvObserver* adv = i < m_advObservers.getCount() ? m_advObservers.getAt(i) : dynamic_cast<AdvObserver*>(m_observers.getAt(i));
        // A plain observer gets update() on this thread, without source or hint, even if it was
        // attached with a poster.
        if (!adv) {
            m_observers.getAt(i)->update();
            if (gone)
                return;
            continue;
        }
        InterThreadNotifyPost* poster = getPosterAt(i);
        if (poster) {
            // Listed with its subjects before the poster sees it.
            auto* record = new SubjectObserverInfo(adv, source, hint ? hint->clone() : nullptr, this);
            poster->post(record);
        } else {
            onDirectDelivery(adv, source, hint);
            adv->updateWithHint(source, hint);
            // The observer deleted this subject (a document that gives its
            // session back on the session's error): nothing of it is left.
            if (gone)
                return;
        }
    }
    // Reset before the local flag goes out of scope; otherwise the destructor would later write
    // through a dangling pointer.
    m_goneWhileNotifying = nullptr;
    m_notifying = false;
}

void AdvSubject::releaseNotifications(AdvSubject* source, const Hint* hint)
{
    // The hold ends before notify is called, which would otherwise only set m_pending again.
    m_held = false;
    if (m_pending) {
        m_pending = false;
        notify(source, hint);
    }
}

InterThreadNotifyPost* AdvSubject::getPosterAt(int index) const
{
    if (index < 0 || index >= m_posters.getCount())
        return nullptr;
    return m_posters.getAt(index);
}

void AdvSubject::addQueuedInfo(SubjectObserverInfo* record)
{
    platform::CriticalSectionLock lock(notificationLock());
    // Listed at most once, so the single removal in removeQueuedInfo leaves no second entry.
    if (!m_queued.contains(record))
        m_queued.add(record);
}

void AdvSubject::removeQueuedInfo(SubjectObserverInfo* record)
{
    platform::CriticalSectionLock lock(notificationLock());
    int index = 0;
    if (m_queued.find(record, index, 0))
        m_queued.removeAt(index);
}

int AdvSubject::getQueuedCount() const
{
    platform::CriticalSectionLock lock(notificationLock());
    // A snapshot: the count may change as soon as the lock is released.
    return m_queued.getCount();
}

void AdvSubject::onDirectDelivery(AdvObserver*, AdvSubject*, const Hint*) {}
void AdvSubject::onAttached(Observer*, InterThreadNotifyPost*) {}
void AdvSubject::onDetached(Observer*) {}
void AdvSubject::onHeldNotification(AdvSubject*, AdvSubject*, const Hint*) {}
