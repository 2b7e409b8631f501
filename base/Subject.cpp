#include "base/Subject.h"

Subject::~Subject()
{
    m_observers.removeAll();
}

bool Subject::addObserver(Observer* observer, bool atFront)
{
    if (!observer || isAttached(observer))
        return false;
    if (atFront)
        m_observers.insertAt(observer, 0);
    else
        m_observers.add(observer);
    return true;
}

void Subject::attach(Observer* observer, bool& added)
{
    added = addObserver(observer, false);
}

void Subject::attachObserver(Observer* observer)
{
    bool added = false;
    attach(observer, added);
}

void Subject::attachFirst(Observer* observer, bool& added)
{
    added = addObserver(observer, true);
}

void Subject::detach(Observer* observer)
{
    int index = 0;
    while (m_observers.find(observer, index, index))
        m_observers.removeAt(index);
}

bool Subject::isAttached(const Observer* observer) const
{
    return m_observers.contains(observer);
}

void Subject::notify()
{
    if (m_held) {
        m_pending = true;
        return;
    }
    if (m_notifying)
        return;
    m_notifying = true;
    // By index, with the length read anew: observers may detach during the pass.
    for (int i = 0; i < m_observers.getCount(); ++i)
        m_observers.getAt(i)->update();
    m_notifying = false;
}

void Subject::holdNotifications()
{
    m_held = true;
}

void Subject::releaseNotifications()
{
    m_held = false;
    if (m_pending) {
        // Cleared first, so that a notification held again during the pass
        // stays pending.
        m_pending = false;
        notify();
    }
}
