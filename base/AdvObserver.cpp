/*
 * Keeps the observer's side of the link to its subjects. A subject enters the list through
 * addSubject when its attach succeeds and leaves through subjectGone, which also nulls the
 * registered pointers to it. Live entries start at m_firstSubject; the slots below it are spent.
 * Queued notifications enter at deliverQueuedNotification and reach the observer through
 * updateWithHint, as direct ones do.
 */
#include "base/AdvObserver.h"

#include <algorithm>

#include "base/AdvSubject.h"
#include "base/SubjectObserverInfo.h"
#include "platform/DebugOutput.h"

AdvObserver::~AdvObserver()
{
    // The derived part is already destroyed here, so the subjectGone calls made by detach run the
    // base version and not an override.
    detachFromAll();
}

void AdvObserver::update()
{
    OutputDebugString("AdvObserver::update");
}

void AdvObserver::forgetSubject(AdvSubject* subject)
{
    // A subject is listed once (attach adds an observer once).
    const std::size_t end = m_subjects.size();
    std::size_t found = end;
    // Looks from the back and the front in turn: four live entries are checked in the order 3, 0,
    // 2, 1.
    for (std::size_t front = m_firstSubject, back = end; front < back; ++front) {
        if (m_subjects[--back] == subject) {
            found = back;
            break;
        }
        if (m_subjects[front] == subject) {
            found = front;
            break;
        }
    }
    if (found == end)
        return;
    const auto at = m_subjects.begin() + static_cast<std::ptrdiff_t>(found);
    // Moves the shorter side. With five live entries from 0, index 1 has one before and three
    // after, so entry 0 moves up and m_firstSubject becomes 1; index 2 has two on both sides and
    // is erased.
    if (found - m_firstSubject < end - 1 - found) {
        std::move_backward(m_subjects.begin() + static_cast<std::ptrdiff_t>(m_firstSubject), at, at + 1);
        ++m_firstSubject;
    } else {
        m_subjects.erase(at);
    }
    if (m_firstSubject == m_subjects.size()) {
        m_subjects.clear();
        m_firstSubject = 0;
    } else if (m_firstSubject > 64 && m_firstSubject * 2 > m_subjects.size()) {
        // Drops the spent slots once they exceed both 64 and half the vector: 65 spent of 129 are
        // dropped, 65 of 130 are not yet.
        m_subjects.erase(m_subjects.begin(), m_subjects.begin() + static_cast<std::ptrdiff_t>(m_firstSubject));
        m_firstSubject = 0;
    }
}

void AdvObserver::subjectGone(AdvSubject* subject)
{
    forgetSubject(subject);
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
        m_subjects.push_back(subject);
}

void AdvObserver::addSubjectPointer(const SubjectPointer& pointer)
{
    for (int i = 0; i < m_subjectPointers.getCount(); ++i) {
        // One entry for a member is enough, because pointsTo reads the member's current value at
        // the time a subject goes.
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
    while (m_subjects.size() > m_firstSubject) {
        const std::size_t last = m_subjects.size() - 1;
        AdvSubject* subject = m_subjects[last];
        subject->detach(this);
        // A subject that did not call back must not stall the loop.
        if (m_subjects.size() > last && m_subjects[last] == subject)
            m_subjects.pop_back();
    }
    m_subjects.clear();
    m_firstSubject = 0;
}

void AdvObserver::deliverQueuedNotification(SubjectObserverInfo* record)
{
    if (!record)
        return;
    AdvObserver* observer = nullptr;
    {
        // The valid flag and the observer are read in one hold of the lock, since detach and the
        // subject's destructor invalidate records under it.
        platform::CriticalSectionLock lock(notificationLock());
        if (record->isValid())
            observer = record->getObserver();
    }
    // Outside the lock: the observer may notify, attach or detach.
    if (observer)
        observer->updateWithHint(record->getSubject(), record->getHint());
    // Deleted only after the call, which takes its source and hint from the record.
    delete record;
}
