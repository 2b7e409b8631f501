#pragma once
// One notification queued for an observer on another thread. It stays listed
// with its subject until it is delivered or invalidated, so that a subject or
// observer that goes away can mark it invalid; an invalid record is dropped
// at delivery without calling anyone.
#include <atomic>

#include "base/Hint.h"

class AdvObserver;
class AdvSubject;

class SubjectObserverInfo {
public:
    // Takes the hint (a clone, or null) and lists the record with the source
    // subject. via is the subject whose notification pass queued the record
    // when that is not the source (a composite relaying a child): the record
    // is listed there too, so that detaching the observer from it or
    // destroying it also invalidates the record.
    SubjectObserverInfo(AdvObserver* observer, AdvSubject* subject, Hint* hint, AdvSubject* via = nullptr);
    SubjectObserverInfo(const SubjectObserverInfo&) = delete;
    SubjectObserverInfo& operator=(const SubjectObserverInfo&) = delete;
    // Deletes the hint and, while still valid, unlists the record.
    virtual ~SubjectObserverInfo();

    AdvObserver* getObserver() const { return m_observer; }
    AdvSubject* getSubject() const { return m_subject; }
    const Hint* getHint() const { return m_hint; }
    bool isValid() const { return m_valid.load(std::memory_order_acquire); }
    // Marks the record invalid and unlists it from its subjects.
    void invalidate();

private:
    AdvObserver* m_observer;
    AdvSubject* m_subject;
    AdvSubject* m_via;
    Hint* m_hint;
    std::atomic<bool> m_valid{true};
};
