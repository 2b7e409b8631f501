#pragma once
// Scope guards that hold a subject's notifications while they live, so that
// a batch of changes reaches the observers once, when the batch is over.
#include "base/Subject.h"
#include "base/TByValueList.h"

class StopSubject {
public:
    // With onlyIfNotHeld, a subject that is held already is left alone, so
    // its hold ends with the guard that took it.
    explicit StopSubject(Subject* subject, bool onlyIfNotHeld = false);
    StopSubject(const StopSubject&) = delete;
    StopSubject& operator=(const StopSubject&) = delete;
    // Releases the subject it holds, which delivers what was pending.
    virtual ~StopSubject();

    Subject* getSubject() const { return m_subject; }

private:
    Subject* m_subject = nullptr;
};

class MultiStopSubject {
public:
    explicit MultiStopSubject(Subject* subject = nullptr);
    MultiStopSubject(const MultiStopSubject&) = delete;
    MultiStopSubject& operator=(const MultiStopSubject&) = delete;
    // Releases every held subject in the order they were held.
    virtual ~MultiStopSubject();

    // Holds the subject unless it is held already.
    void add(Subject* subject);
    int getCount() const { return m_subjects.getCount(); }

private:
    TByReferenceList<Subject> m_subjects;
};
