/*
 * Follows notifications from the thread that calls notify() to an observer on the thread that
 * pumps messages. An observer attached with a poster is not called on the spot: a record with a
 * clone of the hint is queued, posted to the main window and delivered when the window handles the
 * message. The fixture plays that window and counts the records that reach it, whether or not an
 * observer is called in the end. The tests check order, thread and content, and that records are
 * freed when a subject, an observer or the window is gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/Hint.h"
#include "base/InterThreadNotifyPost.h"
#include "base/StopSubject.h"
#include "base/SubjectObserverInfo.h"
#include "platform/MessageQueue.h"
#include "platform/Sync.h"
#include "platform/Thread.h"

namespace {

// A hint with content of its own, to show that the whole derived object travels with a record and
// not just its id.
class NumberHint : public Hint {
public:
    NumberHint(int id, std::string text) : Hint(id), text(std::move(text)) {}
    // Returns a new object that the caller owns. The copy includes text, so it stays valid after
    // the hint given to notify() has been destroyed.
    NumberHint* clone() const override { return new NumberHint(*this); }
    std::string text;
};

// Only ever called on the pumping thread, so plain members suffice.
class GuiObserver : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint* hint) override
    {
        threads.push_back(GetCurrentThreadId());
        sources.push_back(source);
        // The cast gives null both for a missing hint and for one of another type; the id tells
        // them apart, being -1 when there was no hint. The four vectors grow together, so one
        // index describes one notification.
        auto* n = dynamic_cast<const NumberHint*>(hint);
        ids.push_back(hint ? hint->getId() : -1);
        texts.push_back(n ? n->text : std::string());
    }
    std::vector<DWORD> threads;
    std::vector<AdvSubject*> sources;
    std::vector<int> ids;
    std::vector<std::string> texts;
};

// The main window of a test: hands every posted record on as the main frame
// does and counts what reached it.
class PosterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = platform::createWindow(
            [this](UINT message, WPARAM wParam, LPARAM lParam) {
                if (message == UWM_NOTIFY_OBSERVER && lParam == 0) {
                    // Counted before delivery, so a record whose observer has gone counts too. The
                    // pointer to the record travels in wParam.
                    ++handled;
                    AdvObserver::deliverQueuedNotification(reinterpret_cast<SubjectObserverInfo*>(wParam));
                }
                return LRESULT{0};
            },
            [](UINT message, WPARAM wParam, LPARAM) {
                // This second callback frees the record a message carries without calling an
                // observer.
                if (message == UWM_NOTIFY_OBSERVER)
                    InterThreadNotifyPost::discardPostedRecord(wParam);
            });
        // Set before the first getInstance(), so that the poster has a window to post to from the
        // start.
        InterThreadNotifyPost::setMainWindow(m_window);
        poster = InterThreadNotifyPost::getInstance();
        ASSERT_NE(poster, nullptr);
    }

    void TearDown() override
    {
        // The poster goes first, so that nothing posts to the window once it is destroyed.
        // Clearing the main window last keeps the stale handle from the next test.
        InterThreadNotifyPost::destroyInstance();
        DestroyWindow(m_window);
        InterThreadNotifyPost::setMainWindow(nullptr);
    }

    // Pumps until `count` records reached the window (or a generous limit
    // passed, which fails the test at its checks).
    void pumpUntilHandled(int count)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handled < count && std::chrono::steady_clock::now() < limit) {
            MSG msg;
            // Waits at most 50 ms for a message, so the time limit is looked at even when none
            // arrives. Other messages are dispatched too but do not raise the count.
            if (platform::getMessage(msg, 50) == WAIT_OBJECT_0)
                DispatchMessage(msg);
        }
    }

    // Runs body on a worker thread and waits for it.
    static void onWorker(const std::function<void()>& body)
    {
        std::thread worker(body);
        // After the join every notify() made in body has returned, so the test knows how many
        // records to expect.
        worker.join();
    }

    InterThreadNotifyPost* poster = nullptr;
    int handled = 0;

private:
    HWND m_window = nullptr;
};

TEST_F(PosterTest, InstanceIsOneAndKeepsTheMainWindow)
{
    EXPECT_EQ(InterThreadNotifyPost::getInstance(), poster);
    EXPECT_EQ(poster->getWindow(), InterThreadNotifyPost::getMainWindow());
    EXPECT_EQ(poster->getMessage(), 1226u);
}

TEST_F(PosterTest, WorkerNotificationsArriveInOrderOnThePumpingThreadWithTheirHints)
{
    AdvSubject subject;
    GuiObserver gui;
    subject.attach(&gui, poster);
    std::atomic<bool> calledOnWorker{false};

    onWorker([&] {
        for (int i = 0; i < 20; ++i) {
            auto hint = std::make_unique<NumberHint>(i, "line " + std::to_string(i));
            subject.notify(&subject, hint.get());
            // The caller's hint goes at once; the record carries a clone.
        }
        subject.notify();
        // Would be true if notify() had called the observer directly. Reading the vector here is
        // free of races, since the pumping thread is blocked in the join.
        calledOnWorker = !gui.ids.empty();
    });
    EXPECT_FALSE(calledOnWorker);
    // Twenty notifications with a hint and one without, which arrives last with id -1.
    pumpUntilHandled(21);

    ASSERT_EQ(gui.ids.size(), 21u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(gui.ids[i], i);
        EXPECT_EQ(gui.texts[i], "line " + std::to_string(i));
    }
    EXPECT_EQ(gui.ids[20], -1);
    for (DWORD t : gui.threads)
        EXPECT_EQ(t, GetCurrentThreadId());
    EXPECT_EQ(subject.getQueuedCount(), 0);
}

TEST_F(PosterTest, RecordsFromTwoWorkersKeepTheOrderInWhichTheyWereQueued)
{
    AdvSubject first, second;
    GuiObserver gui;
    first.attach(&gui, poster);
    second.attach(&gui, poster);
    constexpr int kRounds = 50;
    // The workers take turns, so the queue order is known: 0, 1, 2, ...
    platform::Event firstTurn, secondTurn;
    // This worker queues the even ids and the other one the odd ids. It queues 0 and waits, the
    // other queues 1 and signals back, then comes 2, and so on up to 99.
    std::thread a([&] {
        for (int i = 0; i < kRounds; ++i) {
            NumberHint h(2 * i, "a");
            first.notify(&first, &h);
            secondTurn.set();
            firstTurn.wait(INFINITE);
        }
    });
    std::thread b([&] {
        for (int i = 0; i < kRounds; ++i) {
            secondTurn.wait(INFINITE);
            NumberHint h(2 * i + 1, "b");
            second.notify(&second, &h);
            firstTurn.set();
        }
    });
    a.join();
    b.join();
    pumpUntilHandled(2 * kRounds);

    ASSERT_EQ(gui.ids.size(), static_cast<size_t>(2 * kRounds));
    for (int i = 0; i < 2 * kRounds; ++i) {
        EXPECT_EQ(gui.ids[i], i);
        EXPECT_EQ(gui.sources[i], i % 2 == 0 ? &first : &second);
    }
}

// What disappears while records are still on their way. With ObserverOfRelay the notification
// names a source other than the subject the observer is attached to.
enum class Gone { Subject, Observer, ObserverOfRelay, ObserverDetached };

std::string goneName(Gone gone)
{
    switch (gone) {
    case Gone::Subject:
        return "subjectDestroyed";
    case Gone::Observer:
        return "observerDestroyed";
    case Gone::ObserverOfRelay:
        return "observerOfRelayDestroyed";
    case Gone::ObserverDetached:
        return "observerDetached";
    }
    return "unknown";
}

class DroppedRecords : public PosterTest, public ::testing::WithParamInterface<Gone> {};

TEST_P(DroppedRecords, AreDeletedWithoutCallingTheObserver)
{
    auto subject = std::make_unique<AdvSubject>();
    AdvSubject child;
    auto gui = std::make_unique<GuiObserver>();
    subject->attach(gui.get(), poster);
    const bool relay = GetParam() == Gone::ObserverOfRelay;
    onWorker([&] {
        NumberHint h(1, "x");
        for (int i = 0; i < 5; ++i)
            subject->notify(relay ? &child : subject.get(), &h);
    });
    // The records may still be in the poster's queue or already posted.
    std::vector<int>* seen = &gui->ids;
    std::vector<int> none;
    switch (GetParam()) {
    case Gone::Subject:
        subject.reset();
        break;
    case Gone::Observer:
    case Gone::ObserverOfRelay:
        gui.reset();
        seen = &none;
        break;
    case Gone::ObserverDetached:
        subject->detach(gui.get());
        break;
    }
    // Dropped records still travel to the window, so all five are handled there; they merely no
    // longer lead to a call.
    pumpUntilHandled(5);
    EXPECT_EQ(handled, 5);
    EXPECT_TRUE(seen->empty());
    EXPECT_EQ(child.getQueuedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(When, DroppedRecords,
                         ::testing::Values(Gone::Subject, Gone::Observer, Gone::ObserverOfRelay, Gone::ObserverDetached),
                         [](const auto& info) { return goneName(info.param); });

TEST_F(PosterTest, PostersStayBesideTheirObserversAfterAttachFirstAndDetach)
{
    AdvSubject subject;
    GuiObserver queuedLast, queuedFirst, directGone;
    GuiObserver direct;
    subject.attach(&directGone);
    subject.attach(&queuedLast, poster);
    subject.attachFirst(&direct);
    subject.attachFirst(&queuedFirst, poster);
    subject.attach(&queuedLast); // already there: keeps its poster
    // The list was queuedFirst, direct, directGone, queuedLast. Removing an entry from the middle
    // must leave each poster with its observer: queuedFirst and queuedLast queued, direct called
    // on the spot.
    subject.detach(&directGone);

    subject.notify();
    // Only the observer without poster was called on the spot.
    EXPECT_EQ(direct.ids.size(), 1u);
    EXPECT_TRUE(queuedFirst.ids.empty());
    EXPECT_TRUE(queuedLast.ids.empty());
    pumpUntilHandled(2);
    EXPECT_EQ(queuedFirst.ids.size(), 1u);
    EXPECT_EQ(queuedLast.ids.size(), 1u);
    EXPECT_TRUE(directGone.ids.empty());
}

TEST_F(PosterTest, HeldSubjectQueuesOneNotificationOnRelease)
{
    AdvSubject subject;
    GuiObserver gui;
    subject.attach(&gui, poster);
    onWorker([&] {
        // While this object lives, notifications are held back and no record is queued. Its end at
        // the close of the worker's body sends a single one without a hint, in place of the four.
        StopSubject hold(&subject);
        for (int i = 0; i < 4; ++i) {
            NumberHint h(i, "held");
            subject.notify(&subject, &h);
        }
        EXPECT_EQ(subject.getQueuedCount(), 0);
    });
    pumpUntilHandled(1);
    // Give a wrongly second record the time to show up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    platform::pumpMessages();
    EXPECT_EQ(handled, 1);
    ASSERT_EQ(gui.ids.size(), 1u);
    EXPECT_EQ(gui.ids[0], -1);
}

TEST(PosterWithoutWindow, FreesRecordsItCannotPost)
{
    InterThreadNotifyPost::setMainWindow(nullptr);
    InterThreadNotifyPost* poster = InterThreadNotifyPost::getInstance();
    ASSERT_NE(poster, nullptr);
    AdvSubject subject;
    GuiObserver gui;
    subject.attach(&gui, poster);
    NumberHint h(1, "x");
    // Called on the test's own thread, yet still queued: the poster given at attach decides, not
    // the calling thread.
    subject.notify(&subject, &h);
    // Stopping waits for the worker, which has freed or still holds the
    // record; either way the destruction leaves none listed.
    InterThreadNotifyPost::destroyInstance();
    EXPECT_EQ(subject.getQueuedCount(), 0);
    EXPECT_TRUE(gui.ids.empty());
    InterThreadNotifyPost::destroyInstance(); // none left: nothing happens
}

} // namespace
