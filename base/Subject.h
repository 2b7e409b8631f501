#pragma once
// The plain subject: an ordered list of observers, notified one after the
// other on the calling thread. Notifications can be held; a release then
// notifies once for everything that arrived meanwhile.
//
// Not locked: attach, detach and notify of one subject must stay on one
// thread at a time.
#include "base/Observer.h"
#include "base/TByValueList.h"

class Subject {
public:
    Subject() = default;
    Subject(const Subject&) = delete;
    Subject& operator=(const Subject&) = delete;
    // Forgets the observers without telling them.
    virtual ~Subject();

    // Appends the observer unless it is attached already (added = false then).
    virtual void attach(Observer* observer, bool& added);
    virtual void attachObserver(Observer* observer);
    // Removes every occurrence of the observer.
    virtual void detach(Observer* observer);
    // Calls every observer's update(); dropped while held (then pending) and
    // while a pass of this subject is running.
    virtual void notify();
    // Holds are a flag, not a count: one release ends any number of holds.
    virtual void holdNotifications();
    // Ends the hold and, when something arrived meanwhile, notifies once.
    virtual void releaseNotifications();
    // Inserts the observer at the front unless it is attached already.
    virtual void attachFirst(Observer* observer, bool& added);

    bool isAttached(const Observer* observer) const;
    bool isHeld() const { return m_held; }
    bool isPending() const { return m_pending; }
    bool isNotifying() const { return m_notifying; }
    int getObserverCount() const { return m_observers.getCount(); }
    Observer* getObserverAt(int index) const { return m_observers.getAt(index); }

protected:
    // The list work behind attach and attachFirst; true when added.
    bool addObserver(Observer* observer, bool atFront);

    TByReferenceList<Observer> m_observers;
    bool m_pending = false;
    bool m_held = false;
    bool m_notifying = false;
};
