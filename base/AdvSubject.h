#pragma once
// The subject every real subject of the program derives from. Each observer
// has a poster beside it: none means the observer is called on the notifying
// thread; the process-wide InterThreadNotifyPost means the notification is
// queued and the observer is called on the GUI thread.
//
// The observer and poster lists are not locked (one thread at a time per
// subject). The records queued for other threads are: their list and their
// valid flags are guarded by the process-wide notification lock, which is
// never held while an observer runs.
#include "base/AdvObserver.h"
#include "base/Hint.h"
#include "base/Subject.h"
#include "base/TByValueList.h"
#include "platform/Sync.h"

class InterThreadNotifyPost;
class SubjectObserverInfo;

// Guards every subject's queued records and their valid flags. Created during
// static initialisation and never destroyed.
platform::CriticalSection& notificationLock();

class AdvSubject : public Subject {
public:
    AdvSubject() = default;
    // Tells every AdvObserver to forget this subject (without calling it) and
    // invalidates the records of this subject still on their way.
    ~AdvSubject() override;

    // The inherited attach operations attach without a poster, keeping the
    // poster list beside the observers.
    void attach(Observer* observer, bool& added) override;
    void attachObserver(Observer* observer) override;
    void attachFirst(Observer* observer, bool& added) override;

    // Lets the observer forget this subject, invalidates the records queued
    // for it by this subject, then removes it with its poster.
    void detach(Observer* observer) override;

    // This subject as source, no hint.
    void notify() override;
    // The caller keeps the hint; queued deliveries carry a clone. The source
    // may differ from this subject (a composite relays a child's notification).
    // An observer may delete this subject while it is called: the
    // notification then ends there, the observers after it are not called.
    virtual void notify(AdvSubject* source, const Hint* hint);

    // An observer already attached keeps its place and its poster.
    virtual void attach(Observer* observer, InterThreadNotifyPost* poster = nullptr);
    virtual void attachFirst(Observer* observer, InterThreadNotifyPost* poster = nullptr);

    using Subject::releaseNotifications;
    // Ends the hold; a pending notification goes out with this source and hint.
    virtual void releaseNotifications(AdvSubject* source, const Hint* hint);

    // Null for an observer called directly, or an index past the list.
    InterThreadNotifyPost* getPosterAt(int index) const;

    // The records that name this subject and are not delivered yet; both
    // take the notification lock.
    void addQueuedInfo(SubjectObserverInfo* record);
    void removeQueuedInfo(SubjectObserverInfo* record);
    int getQueuedCount() const;

protected:
    // Just before an observer is called on the notifying thread.
    virtual void onDirectDelivery(AdvObserver* observer, AdvSubject* source, const Hint* hint);
    // After an observer was added.
    virtual void onAttached(Observer* observer, InterThreadNotifyPost* poster);
    // While an observer is being detached.
    virtual void onDetached(Observer* observer);
    // For every notification that arrives while held.
    virtual void onHeldNotification(AdvSubject* subject, AdvSubject* source, const Hint* hint);

private:
    void attachWith(Observer* observer, InterThreadNotifyPost* poster, bool atFront, bool& added);
    // Caller holds the notification lock.
    void invalidateQueued(const AdvObserver* onlyFor);

    TByReferenceList<InterThreadNotifyPost> m_posters;
    // Beside the observers too: the AdvObserver of each entry, null for a
    // plain observer, found once at attach, so that a plain observer is
    // never looked into again.
    TByReferenceList<AdvObserver> m_advObservers;
    TByReferenceList<SubjectObserverInfo> m_queued;
    // While notify runs: its flag, which the destructor sets.
    bool* m_goneWhileNotifying = nullptr;
};
