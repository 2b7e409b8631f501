#pragma once
// The observer every real observer of the program derives from. It knows the
// subjects it is attached to, so that it can leave them all when it goes, and
// it can have its own subject pointers cleared when such a subject goes away.
#include <cstddef>
#include <vector>

#include "base/Hint.h"
#include "base/Observer.h"
#include "base/TByValueList.h"

class AdvSubject;
class SubjectObserverInfo;

class AdvObserver : public Observer {
public:
    AdvObserver() = default;
    AdvObserver(const AdvObserver&) = delete;
    AdvObserver& operator=(const AdvObserver&) = delete;
    // Detaches from every subject, the last attached first. Notifications
    // still queued for this observer are dropped when they arrive.
    ~AdvObserver() override;

    // The base only complains on the debugger output.
    void update() override;
    // The subject no longer knows this observer (detached or destroyed):
    // forget it and clear the registered pointers that point to it.
    virtual void subjectGone(AdvSubject* subject);
    // The subject is being destroyed (it does not detach); the base calls
    // subjectGone.
    virtual void subjectDestroyed(AdvSubject* subject) { subjectGone(subject); }
    // The entry point of notifications; the base calls update().
    virtual void updateWithHint(AdvSubject* source, const Hint* hint);

    // Called by the subject's attach operations.
    void addSubject(AdvSubject* subject);

    // Registers one of this observer's own members that points to a subject;
    // it is set to null when that subject goes away from this observer.
    template <class T>
    void registerSubjectPointer(T** member)
    {
        addSubjectPointer(SubjectPointer{member, &pointsTo<T>, &clear<T>});
    }

    // Attaches this observer to the subject, called on the notifying thread.
    void attachTo(AdvSubject* subject);
    void detachFromAll();

    int getSubjectCount() const { return static_cast<int>(m_subjects.size() - m_firstSubject); }
    AdvSubject* getSubjectAt(int index) const
    {
        return m_subjects.at(m_firstSubject + static_cast<std::size_t>(index));
    }

    // The GUI-thread end of a queued notification: calls the observer when
    // the record is still valid, then deletes the record in every case.
    static void deliverQueuedNotification(SubjectObserverInfo* record);

private:
    struct SubjectPointer {
        void* member;
        bool (*pointsTo)(void* member, AdvSubject* subject);
        void (*clear)(void* member);
    };

    template <class T>
    static bool pointsTo(void* member, AdvSubject* subject)
    {
        T* p = *static_cast<T**>(member);
        return p != nullptr && static_cast<AdvSubject*>(p) == subject;
    }
    template <class T>
    static void clear(void* member)
    {
        *static_cast<T**>(member) = nullptr;
    }

    void addSubjectPointer(const SubjectPointer& pointer);
    void forgetSubject(AdvSubject* subject);

    // In the order attached, from m_firstSubject on. An observer of a long
    // array's rows loses them in that order, the first first, and leaves
    // them the last first: a subject that goes is looked for from both ends
    // and the shorter side moves, so neither costs a walk of all the others.
    std::vector<AdvSubject*> m_subjects;
    std::size_t m_firstSubject = 0;
    TByValueList<SubjectPointer> m_subjectPointers;
};
