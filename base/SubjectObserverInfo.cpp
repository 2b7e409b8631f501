#include "base/SubjectObserverInfo.h"

#include "base/AdvSubject.h"

SubjectObserverInfo::SubjectObserverInfo(AdvObserver* observer, AdvSubject* subject, Hint* hint, AdvSubject* via)
    : m_observer(observer), m_subject(subject), m_via(via == subject ? nullptr : via), m_hint(hint)
{
    platform::CriticalSectionLock lock(notificationLock());
    if (m_subject)
        m_subject->addQueuedInfo(this);
    if (m_via)
        m_via->addQueuedInfo(this);
}

SubjectObserverInfo::~SubjectObserverInfo()
{
    invalidate();
    delete m_hint;
}

void SubjectObserverInfo::invalidate()
{
    platform::CriticalSectionLock lock(notificationLock());
    if (!m_valid.load(std::memory_order_relaxed))
        return;
    m_valid.store(false, std::memory_order_release);
    if (m_subject)
        m_subject->removeQueuedInfo(this);
    if (m_via)
        m_via->removeQueuedInfo(this);
}
