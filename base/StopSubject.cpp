/*
 * Ties a hold on a subject's notifications to the life of a guard, which releases just the holds
 * it took itself.
 */
#include "base/StopSubject.h"

StopSubject::StopSubject(Subject* subject, bool onlyIfNotHeld)
{
    if (!subject || (onlyIfNotHeld && subject->isHeld()))
        return;
    m_subject = subject;
    m_subject->holdNotifications();
}

StopSubject::~StopSubject()
{
    if (m_subject)
        m_subject->releaseNotifications();
}

MultiStopSubject::MultiStopSubject(Subject* subject)
{
    add(subject);
}

MultiStopSubject::~MultiStopSubject()
{
    for (int i = 0; i < m_subjects.getCount(); ++i)
        m_subjects.getAt(i)->releaseNotifications();
    m_subjects.removeAll();
}

void MultiStopSubject::add(Subject* subject)
{
    // A subject added twice fails the held test the second time, so it is listed once and released
    // once.
    if (!subject || subject->isHeld())
        return;
    m_subjects.add(subject);
    subject->holdNotifications();
}
