/*
 * Checks the guards that hold a subject's notifications for the length of a scope. However often a
 * held subject notifies, its listener hears it once, at the release. The fixture attaches one
 * listener to two named subjects, so the recorded names show who was released and in which order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/StopSubject.h"

namespace {

class Named : public AdvSubject {
public:
    explicit Named(std::string name) : name(std::move(name)) {}
    std::string name;
};

class Listener : public AdvObserver {
public:
    void updateWithHint(AdvSubject* source, const Hint*) override
    {
        // The cast holds because only Named subjects are ever attached to this listener.
        heard.push_back(static_cast<Named*>(source)->name);
    }
    std::vector<std::string> heard;
};

class Guards : public ::testing::Test {
protected:
    Guards()
    {
        a.attach(&listener);
        b.attach(&listener);
    }
    // Declared before the listener, so both subjects are still alive when it is destroyed.
    Named a{"a"}, b{"b"};
    Listener listener;
};

TEST_F(Guards, InnerGuardTakingNoHoldLeavesTheReleaseToTheOuter)
{
    {
        StopSubject outer(&a);
        {
            // With the flag set, a subject already held is left alone; the null subject shows that
            // this guard has nothing to release.
            StopSubject inner(&a, true);
            EXPECT_EQ(inner.getSubject(), nullptr);
            a.notify();
        }
        EXPECT_TRUE(a.isHeld());
        EXPECT_TRUE(listener.heard.empty());
        a.notify();
    }
    EXPECT_FALSE(a.isHeld());
    // Two notify calls under the hold arrive as one.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"a"}));
}

TEST_F(Guards, InnerGuardWithoutTheFlagReleasesEarly)
{
    {
        StopSubject outer(&a, false);
        {
            StopSubject inner(&a, false);
            a.notify();
        }
        // Holds are not counted: the inner release ended the outer guard's hold as well.
        EXPECT_FALSE(a.isHeld());
        EXPECT_EQ(listener.heard, (std::vector<std::string>{"a"}));
    }
    // Nothing was pending at the second release.
    EXPECT_EQ(listener.heard.size(), 1u);
}

TEST_F(Guards, MultiGuardHoldsEachSubjectOnceAndReleasesInOrder)
{
    Named c("c");
    c.attach(&listener);
    c.holdNotifications(); // held by someone else: left to them
    {
        MultiStopSubject guard(&b);
        guard.add(&a);
        guard.add(&b);
        guard.add(&c);
        guard.add(nullptr);
        // Only b, from the constructor, and a are held; the second b, the already held c and the
        // null are passed over.
        EXPECT_EQ(guard.getCount(), 2);
        a.notify();
        b.notify();
        c.notify();
        a.notify();
        EXPECT_TRUE(listener.heard.empty());
    }
    // The order is that of adding, b before a, although a notified first.
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"b", "a"}));
    EXPECT_TRUE(c.isHeld());
    c.releaseNotifications();
    EXPECT_EQ(listener.heard.back(), "c");
}

TEST(StopSubject, NullSubjectHoldsNothing)
{
    StopSubject guard(nullptr);
    MultiStopSubject multi;
    EXPECT_EQ(guard.getSubject(), nullptr);
    EXPECT_EQ(multi.getCount(), 0);
}

} // namespace
