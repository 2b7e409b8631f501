#include "base/AdvObserver.h"

#include "base/AdvSubject.h"
#include "base/SubjectObserverInfo.h"
#include "platform/DebugOutput.h"

AdvObserver::~AdvObserver()
{
    detachFromAll();
    m_subjects.removeAll();
}

void AdvObserver::update()
{
    OutputDebugString("AdvObserver::update");
}

void AdvObserver::subjectGone(AdvSubject* subject)
{
    // A subject is listed once (attach adds an observer once). Searched from
    // the end: detachFromAll leaves the last first, and an observer of a long
    // array goes with thousands of subjects.
    for (int i = m_subjects.getCount(); i-- > 0;) {
        if (m_subjects.getAt(i) == subject) {
            m_subjects.removeAt(i);
            break;
        }
    }
    for (int i = 0; i < m_subjectPointers.getCount(); ++i) {
        SubjectPointer* p = m_subjectPointers.getAt(i);
        if (p->pointsTo(p->member, subject))
            p->clear(p->member);
    }
}

void AdvObserver::updateWithHint(AdvSubject*, const Hint*)
{
    update();
}

void AdvObserver::addSubject(AdvSubject* subject)
{
    if (subject)
        m_subjects.add(subject);
}

void AdvObserver::addSubjectPointer(const SubjectPointer& pointer)
{
    for (int i = 0; i < m_subjectPointers.getCount(); ++i) {
        if (m_subjectPointers.getAt(i)->member == pointer.member)
            return;
    }
    m_subjectPointers.add(new SubjectPointer(pointer));
}

void AdvObserver::attachTo(AdvSubject* subject)
{
    if (subject)
        subject->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
}

void AdvObserver::detachFromAll()
{
    // Each detach calls back subjectGone, which shrinks the list.
    while (m_subjects.getCount() > 0) {
        const int last = m_subjects.getCount() - 1;
        AdvSubject* subject = m_subjects.getAt(last);
        subject->detach(this);
        // A subject that did not call back must not stall the loop.
        if (m_subjects.getCount() > last && m_subjects.getAt(last) == subject)
            m_subjects.removeAt(last);
    }
}

void AdvObserver::deliverQueuedNotification(SubjectObserverInfo* record)
{
    if (!record)
        return;
    AdvObserver* observer = nullptr;
    {
        platform::CriticalSectionLock lock(notificationLock());
        if (record->isValid())
            observer = record->getObserver();
    }
    // Outside the lock: the observer may notify, attach or detach.
    if (observer)
        observer->updateWithHint(record->getSubject(), record->getHint());
    delete record;
}
