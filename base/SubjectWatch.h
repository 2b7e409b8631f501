#pragma once
// A pointer to a subject that becomes null when the subject goes, for code
// that keeps a subject across something that may delete it (a meter run
// that rebuilds the tree).
#include "base/AdvObserver.h"
#include "base/AdvSubject.h"

template <class T>
class SubjectWatch : public AdvObserver {
public:
    explicit SubjectWatch(T* subject) : m_subject(subject)
    {
        if (m_subject == nullptr)
            return;
        registerSubjectPointer(&m_subject);
        attachTo(m_subject);
    }

    T* get() const { return m_subject; }

    // What the subject tells is not this watch's business.
    void updateWithHint(AdvSubject*, const Hint*) override {}

private:
    T* m_subject;
};
