/*
 * Exercises the notification path between subjects and observers: attaching and detaching, direct
 * delivery, held and released notifications, records queued for later delivery, and the cloning of
 * hints. The observer doubles append to a Log owned by the test, so one comparison shows who was
 * called, in what order and with which source and hint. Their onUpdate callbacks run inside the
 * call, which lets a test re-enter, detach or delete the subject in the middle of a notification.
 * CountingSubject counts the hooks that AdvSubject calls and carries an id by which the log tells
 * sources apart. Observers hold the log by reference, so it must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "base/Subject.h"
#include "base/SubjectObserverInfo.h"
#include "platform/DebugOutput.h"

namespace {

using Log = std::vector<std::string>;

class PlainObserver : public Observer {
public:
    PlainObserver(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void update() override
    {
        // Logged before the callback runs, so the entry is there even when onUpdate detaches this
        // observer or deletes the subject.
        m_log.push_back(m_name);
        if (onUpdate)
            onUpdate();
    }
    // Empty unless a test sets it; update() checks first, because calling an empty std::function
    // throws.
    std::function<void()> onUpdate;

private:
    Log& m_log;
    std::string m_name;
};

// Records each notification as "name:source-id:hint-id".
class Recorder : public AdvObserver {
public:
    Recorder(Log& log, std::string name) : m_log(log), m_name(std::move(name)) {}
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        // A null hint is written as "-": subject 1 without a hint reads "a:1:-", while hint 7
        // relayed for subject 2 reads "a:2:7".
        m_log.push_back(m_name + ":" + std::to_string(idOf(source)) + ":" + (hint ? std::to_string(hint->getId()) : "-"));
        if (onUpdate)
            onUpdate();
    }
    // Defined below CountingSubject, because the dynamic_cast needs the complete type.
    static int idOf(AdvSubject* s);
    std::function<void()> onUpdate;
    // Tests pass the address of this pointer to registerSubjectPointer and then watch it turn null
    // when the subject is destroyed or detaches this observer.
    AdvSubject* watched = nullptr;

private:
    Log& m_log;
    std::string m_name;
};

class CountingSubject : public AdvSubject {
public:
    explicit CountingSubject(int id = 0) : id(id) {}
    int id;
    int held = 0;
    int direct = 0;
    int attached = 0;
    int detached = 0;

protected:
    // Runs for each notification that arrives during a hold, so three of them give 3 although a
    // single delivery follows.
    void onHeldNotification(AdvSubject*, AdvSubject*, const Hint*) override { ++held; }
    // Counts deliveries to advanced observers only: one plain and one advanced observer, notified
    // twice, give 2 and not 4.
    void onDirectDelivery(AdvObserver*, AdvSubject*, const Hint*) override { ++direct; }
    void onAttached(Observer*, InterThreadNotifyPost*) override { ++attached; }
    void onDetached(Observer*) override { ++detached; }
};

int Recorder::idOf(AdvSubject* s)
{
    // The cast yields null for a null source as well as for a subject of another class, so both
    // are logged as -1.
    auto* c = dynamic_cast<CountingSubject*>(s);
    return c ? c->id : -1;
}

// A subject whose AdvSubject part does not start at the object's address.
struct Padding {
    virtual ~Padding() = default;
    long pad = 0;
};
// The order of the bases matters: Padding takes the front of the object and pushes the
// CountingSubject part behind it.
class OffsetSubject : public Padding, public CountingSubject {};

TEST(Subject, AttachKeepsOneEntryAndAttachFirstGoesInFront)
{
    Log log;
    PlainObserver a(log, "a"), b(log, "b"), c(log, "c");
    Subject s;
    bool added = false;
    s.attach(&a, added);
    EXPECT_TRUE(added);
    s.attach(&a, added);
    EXPECT_FALSE(added);
    s.attachObserver(&b);
    s.attachFirst(&c, added);
    EXPECT_TRUE(added);
    // b is attached already, so attachFirst neither adds it again nor moves it, and the order
    // stays c, a, b.
    s.attachFirst(&b, added);
    EXPECT_FALSE(added);
    EXPECT_EQ(s.getObserverCount(), 3);

    s.notify();
    EXPECT_EQ(log, (Log{"c", "a", "b"}));

    s.detach(&a);
    EXPECT_FALSE(s.isAttached(&a));
    log.clear();
    s.notify();
    EXPECT_EQ(log, (Log{"c", "b"}));
}

TEST(Subject, ReentrantNotifyIsDroppedAndSelfDetachSkipsTheNext)
{
    Log log;
    Subject s;
    PlainObserver a(log, "a"), b(log, "b"), c(log, "c");
    s.attachObserver(&a);
    s.attachObserver(&b);
    s.attachObserver(&c);
    a.onUpdate = [&] { s.notify(); };
    // b sits at index 1. Its detach moves c from index 2 to index 1 while the walk goes on to 2,
    // which is now past the end.
    b.onUpdate = [&] { s.detach(&b); };

    s.notify();
    // a's own notify went nowhere; b left, so the walk by index passed over c.
    EXPECT_EQ(log, (Log{"a", "b"}));
    log.clear();
    s.notify();
    EXPECT_EQ(log, (Log{"a", "c"}));
}

TEST(AdvSubject, NotifiesPlainAndAdvancedObserversDirectly)
{
    Log log;
    PlainObserver plain(log, "plain");
    Recorder adv(log, "adv");
    CountingSubject s(1), child(2);
    s.attach(&plain);
    s.attach(&adv);
    EXPECT_EQ(s.attached, 2);
    // Attaching links both ways. The observer lists the subject too, so that whichever of them is
    // destroyed first can take itself out of the other.
    ASSERT_EQ(adv.getSubjectCount(), 1);
    EXPECT_EQ(adv.getSubjectAt(0), &s);

    s.notify();
    Hint hint(7);
    s.notify(&child, &hint); // a composite relaying its child
    EXPECT_EQ(log, (Log{"plain", "adv:1:-", "plain", "adv:2:7"}));
    // Both notifications reached adv through the hook; the two calls to the plain observer are not
    // counted.
    EXPECT_EQ(s.direct, 2);
}

TEST(AdvSubject, ReentryFromAnotherSourceIsDropped)
{
    Log log;
    CountingSubject s(1), other(2);
    Recorder a(log, "a");
    s.attach(&a);
    // Naming another source does not get past the guard: s is still notifying, so the inner call
    // is dropped instead of recursing through a without end.
    a.onUpdate = [&] { s.notify(&other, nullptr); };
    s.notify();
    EXPECT_EQ(log, (Log{"a:1:-"}));
}

// As a document gives its session back when the session reports an error:
// the observer deletes the subject that calls it.
TEST(AdvSubject, AnObserverThatDeletesTheSubjectEndsTheNotification)
{
    Log log;
    Recorder a(log, "a"), b(log, "b");
    PlainObserver p(log, "p");
    // On the heap, because the callback destroys it while its own notify() is still running.
    auto* s = new CountingSubject(1);
    s->attach(&a);
    s->attach(&b);
    a.onUpdate = [&] {
        delete s;
        // s is captured by reference, so a second run of the callback would delete null, which
        // does nothing, and not the freed subject.
        s = nullptr;
    };
    s->notify();
    // b follows a in the list and must not be called: once the callback returns, notify() may
    // touch neither the subject nor its list.
    EXPECT_EQ(log, (Log{"a:1:-"}));
    // The subject's destructor took it off both observers' lists, so their own destructors will
    // not reach for it.
    EXPECT_EQ(a.getSubjectCount(), 0);
    EXPECT_EQ(b.getSubjectCount(), 0);

    log.clear();
    s = new CountingSubject(2);
    Subject& plain = *s;
    plain.attachObserver(&p);
    s->attach(&b);
    // The same deletion, now from a plain observer's update(), so the walk has to notice the end
    // of the subject on that branch as well. b again stays uncalled.
    p.onUpdate = [&] {
        delete s;
        s = nullptr;
    };
    s->notify();
    EXPECT_EQ(log, (Log{"p"}));
}

// advancedRelease picks the overload of releaseNotifications, and expected is the single log entry
// it must produce.
struct HoldCase {
    const char* name;
    bool advancedRelease;
    const char* expected;
};

class HoldRelease : public ::testing::TestWithParam<HoldCase> {};

TEST_P(HoldRelease, ThreeHeldNotificationsBecomeOne)
{
    Log log;
    CountingSubject s(1), source(5);
    Recorder a(log, "a");
    s.attach(&a);
    s.holdNotifications();
    s.holdNotifications(); // holds do not nest
    Hint h1(1), h2(2);
    s.notify(&source, &h1);
    s.notify();
    s.notify(&source, &h2);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.held, 3);

    Hint releaseHint(9);
    // The release decides what the merged notification carries. Without arguments it is the
    // subject itself and no hint, "a:1:-"; with them it is the given source and hint, "a:5:9". The
    // held h1 and h2 are not replayed.
    if (GetParam().advancedRelease)
        s.releaseNotifications(&source, &releaseHint);
    else
        s.releaseNotifications();
    EXPECT_EQ(log, (Log{GetParam().expected}));
    EXPECT_FALSE(s.isHeld());
    EXPECT_FALSE(s.isPending());

    // Nothing pending: a release says nothing.
    s.holdNotifications();
    // The first release also cleared the pending mark, so this one delivers nothing and the log
    // stays at one entry.
    s.releaseNotifications();
    EXPECT_EQ(log.size(), 1u);
}

// The name of each case becomes part of the test's name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Release, HoldRelease,
                         ::testing::Values(HoldCase{"plain", false, "a:1:-"}, HoldCase{"withSourceAndHint", true, "a:5:9"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdvSubject, DestroyedSubjectIsForgottenWithoutCallingTheObserver)
{
    Log log;
    Recorder a(log, "a");
    // Declared outside the block so that it outlives s, whose destruction writes null through the
    // registered address.
    OffsetSubject* typed = nullptr;
    {
        OffsetSubject s;
        s.attach(&a);
        a.watched = &s;
        typed = &s;
        a.registerSubjectPointer(&a.watched);
        // Cleared through its own type, although its AdvSubject part sits
        // at another address.
        a.registerSubjectPointer(&typed);
        ASSERT_EQ(a.getSubjectCount(), 1);
    }
    EXPECT_EQ(a.getSubjectCount(), 0);
    EXPECT_EQ(a.watched, nullptr);
    EXPECT_EQ(typed, nullptr);
    EXPECT_TRUE(log.empty());
}

TEST(AdvSubject, DetachClearsRegisteredPointerAndObserverLeavesAllOnDestruction)
{
    Log log;
    CountingSubject s1(1), s2(2);
    {
        Recorder a(log, "a");
        a.watched = &s1;
        a.registerSubjectPointer(&a.watched);
        s1.attach(&a);
        s2.attach(&a);
        s2.attach(&a); // once only
        EXPECT_EQ(a.getSubjectCount(), 2);

        // Detaching alone is enough to null the registered pointer; s1 itself lives on.
        s1.detach(&a);
        EXPECT_EQ(s1.detached, 1);
        EXPECT_EQ(a.watched, nullptr);
        EXPECT_EQ(a.getSubjectCount(), 1);
        // Attached again, so that the observer's destructor has two subjects to leave.
        s1.attach(&a);
    }
    EXPECT_EQ(s1.getObserverCount(), 0);
    EXPECT_EQ(s2.getObserverCount(), 0);
    // The observer is gone by now; an entry left in either list would make these calls use a dead
    // object.
    s1.notify();
    s2.notify();
    EXPECT_TRUE(log.empty());
}

// An observer of many subjects (a pane of a long buffer's rows) loses them
// from the front as the rows go, from the back as it leaves them, and here
// and there: it keeps the others in the order attached, and on its way out
// leaves exactly those.
TEST(AdvSubject, AnObserverOfManySubjectsKeepsTheOthersInOrderWhateverGoes)
{
    Log log;
    constexpr int kCount = 300;
    // Held by pointer, so that single subjects can be destroyed while the others keep their
    // addresses and indices.
    std::vector<std::unique_ptr<CountingSubject>> subjects;
    for (int i = 0; i < kCount; ++i)
        subjects.push_back(std::make_unique<CountingSubject>(i));
    std::vector<bool> gone(kCount, false);
    {
        Recorder a(log, "a");
        for (auto& s : subjects)
            s->attach(&a);
        // Every third destroyed, the others detached.
        const auto goes = [&](int i) {
            gone[static_cast<size_t>(i)] = true;
            // Mixing both ways of leaving covers the subject's destructor and detach() in one run:
            // 0 is destroyed, 1 and 2 are detached, 3 is destroyed.
            if (i % 3 == 0)
                subjects[static_cast<size_t>(i)].reset();
            else
                subjects[static_cast<size_t>(i)]->detach(&a);
        };
        for (int i = 0; i < 120; ++i) // the front, past where the list closes up
            goes(i);
        for (int i = kCount - 1; i >= kCount - 40; --i) // the back
            goes(i);
        for (int i = 150; i < 160; ++i) // the middle
            goes(i);
        goes(200);
        // Gone by now are 120 + 40 + 10 + 1 = 171 subjects, none counted twice, so 129 remain. The
        // index order of the vector is the order in which they were attached.
        std::vector<AdvSubject*> left;
        for (int i = 0; i < kCount; ++i)
            if (!gone[static_cast<size_t>(i)])
                left.push_back(subjects[static_cast<size_t>(i)].get());
        ASSERT_EQ(a.getSubjectCount(), static_cast<int>(left.size()));
        for (size_t k = 0; k < left.size(); ++k)
            EXPECT_EQ(a.getSubjectAt(static_cast<int>(k)), left[k]) << k;
    }
    for (int i = 0; i < kCount; ++i) {
        if (!subjects[static_cast<size_t>(i)])
            continue;
        EXPECT_EQ(subjects[static_cast<size_t>(i)]->getObserverCount(), 0) << i;
        // One detachment for each survivor: either earlier through goes() or just now by the
        // observer's destructor, but not both.
        EXPECT_EQ(subjects[static_cast<size_t>(i)]->detached, 1) << i;
    }
    EXPECT_TRUE(log.empty());
}

TEST(AdvSubject, InheritedAttachRegistersTheObserverToo)
{
    Log log;
    CountingSubject s(1);
    {
        Recorder a(log, "a");
        // Takes the route of a caller that knows only Subject. The observer must still learn of
        // the subject, or its destructor could not detach it.
        Subject& plain = s;
        plain.attachObserver(&a);
        EXPECT_EQ(a.getSubjectCount(), 1);
        EXPECT_EQ(s.getPosterAt(0), nullptr);
    }
    // The observer's destructor found the subject, so nothing dangles.
    EXPECT_EQ(s.getObserverCount(), 0);
}

TEST(Observer, BaseUpdatesComplainOnTheDebuggerOutput)
{
    std::string out;
    platform::ScopedDebugOutputCapture capture([&](std::string_view t) { out += t; });
    Observer plain;
    plain.update();
    AdvObserver adv;
    adv.updateWithHint(nullptr, nullptr);
    // The captured pieces are joined without a separator, so the line break has to come from the
    // first message itself.
    EXPECT_EQ(out, "You shouldn't get here. This op must be overwritten\nAdvObserver::update");
}

class PayloadHint : public Hint {
public:
    PayloadHint(int id, std::string text) : Hint(id), text(std::move(text)) {}
    // A hint class with members of its own has to override this, or the copy would be cut down to
    // the base and lose them. The caller owns the returned object.
    PayloadHint* clone() const override { return new PayloadHint(*this); }
    std::string text;
};

TEST(Hint, CloneKeepsTypeAndPayload)
{
    Hint plain;
    EXPECT_EQ(plain.getId(), 0);
    plain.setId(4);
    std::unique_ptr<Hint> copy(plain.clone());
    EXPECT_EQ(copy->getId(), 4);

    PayloadHint rich(3, "line");
    // Cloned through the base reference, so the result shows that the virtual call picked
    // PayloadHint's version.
    const Hint& asBase = rich;
    std::unique_ptr<Hint> richCopy(asBase.clone());
    auto* typed = dynamic_cast<PayloadHint*>(richCopy.get());
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->getId(), 3);
    EXPECT_EQ(typed->text, "line");
}

// Queued records, delivered by hand as the main window would.
class QueuedRecord : public ::testing::Test {
protected:
    Log log;
};

TEST_F(QueuedRecord, ValidRecordIsDeliveredOnceAndUnlisted)
{
    CountingSubject s(1);
    Recorder a(log, "a");
    s.attach(&a);
    // The record enters itself in the subject's queue when constructed. The test then hands it,
    // with its hint, to deliverQueuedNotification and does not touch it again.
    auto* record = new SubjectObserverInfo(&a, &s, new PayloadHint(6, "x"));
    EXPECT_EQ(s.getQueuedCount(), 1);
    EXPECT_TRUE(record->isValid());
    AdvObserver::deliverQueuedNotification(record);
    EXPECT_EQ(log, (Log{"a:1:6"}));
    EXPECT_EQ(s.getQueuedCount(), 0);
    AdvObserver::deliverQueuedNotification(nullptr);
}

TEST_F(QueuedRecord, GoneSubjectOrDetachedObserverMakesItInvalid)
{
    Recorder a(log, "a");
    SubjectObserverInfo* fromGone = nullptr;
    {
        CountingSubject gone(1);
        gone.attach(&a);
        fromGone = new SubjectObserverInfo(&a, &gone, nullptr);
    }
    // Destroying the subject invalidates the record but does not free it, so its holder can still
    // ask.
    EXPECT_FALSE(fromGone->isValid());

    CountingSubject s(2);
    s.attach(&a);
    auto* forDetached = new SubjectObserverInfo(&a, &s, new Hint(1));
    // With no observer named, the detaching of a does not concern this record. It stays queued,
    // which leaves one of the two.
    auto* forOther = new SubjectObserverInfo(nullptr, &s, nullptr);
    s.detach(&a);
    EXPECT_FALSE(forDetached->isValid());
    EXPECT_TRUE(forOther->isValid());
    EXPECT_EQ(s.getQueuedCount(), 1);

    AdvObserver::deliverQueuedNotification(fromGone);
    AdvObserver::deliverQueuedNotification(forDetached);
    AdvObserver::deliverQueuedNotification(forOther); // names no observer
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(s.getQueuedCount(), 0);
}

TEST_F(QueuedRecord, RelayedRecordDiesWithTheRelayingSubjectToo)
{
    CountingSubject child(1);
    Recorder a(log, "a");
    SubjectObserverInfo* record = nullptr;
    {
        CountingSubject composite(2);
        composite.attach(&a);
        // The fourth argument is the relaying subject. The record is listed with both subjects,
        // and the loss of either one invalidates it.
        record = new SubjectObserverInfo(&a, &child, nullptr, &composite);
        EXPECT_EQ(child.getQueuedCount(), 1);
        EXPECT_EQ(composite.getQueuedCount(), 1);
    }
    EXPECT_FALSE(record->isValid());
    // Losing composite also took the record out of the queue of child, which is still alive.
    EXPECT_EQ(child.getQueuedCount(), 0);
    AdvObserver::deliverQueuedNotification(record);
    EXPECT_TRUE(log.empty());
}

} // namespace
