/*
 * Checks in which order lazily created singletons are torn down by their shared handler, and what
 * happens when one is created again, refuses to go or is first used by many threads at once. Each
 * probe class logs its letter from its destructor, so comparing the log with an expected sequence
 * shows the order of destruction. Slots, hooks, counters, log and handler are all static state,
 * which is why the fixture empties them around each test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/Singleton.h"
#include "platform/DebugOutput.h"

namespace {

std::vector<std::string>& events()
{
    static std::vector<std::string> log;
    return log;
}

// A singleton class per name; its destructor logs and may run a hook.
template <char Name>
class Probe : public SingletonBase {
public:
    // The lambda may call the private constructor because it stands inside a member function. The
    // slot is a class of its own and gets its access from the friend declaration below.
    static Probe* getInstance() { return s_slot.getOrCreate([] { return new Probe; }); }
    // Reads the slot without creating anything, so a test can ask whether the object exists.
    static Probe* peek() { return s_slot.get(); }
    void deleteInstance() override { s_slot.destroy(); }

    static inline void (*onDestroy)() = nullptr;
    // Counts constructions and never goes down; atomic because getInstance is called from several
    // threads in the last test.
    static inline std::atomic<int> constructed{0};

private:
    friend class SingletonSlot<Probe>;
    Probe() { ++constructed; }
    ~Probe() override
    {
        events().push_back(std::string(1, Name));
        // Runs after the letter is logged, so whatever the hook does comes later in the log.
        if (onDestroy)
            onDestroy();
    }
    static SingletonSlot<Probe> s_slot;
};

template <char Name>
SingletonSlot<Probe<Name>> Probe<Name>::s_slot;

using A = Probe<'A'>;
using B = Probe<'B'>;
using C = Probe<'C'>;

// A singleton that does not override deleteInstance.
class Forgetful : public SingletonBase {};

class Singletons : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Probes left over log their letters as they go, so the log is cleared only after this.
        SingletonInstanceHandler::destroyAll();
        events().clear();
        A::onDestroy = B::onDestroy = C::onDestroy = nullptr;
    }
    void TearDown() override
    {
        // The hooks go first: one left in place could create a singleton again while the handler
        // is being emptied.
        A::onDestroy = B::onDestroy = C::onDestroy = nullptr;
        SingletonInstanceHandler::destroyAll();
    }
};

std::vector<std::string> seq(std::initializer_list<const char*> items)
{
    return std::vector<std::string>(items.begin(), items.end());
}

TEST_F(Singletons, FirstCreatedIsFirstDestroyed)
{
    A* a = A::getInstance();
    B::getInstance();
    C::getInstance();
    EXPECT_EQ(A::getInstance(), a);
    EXPECT_EQ(SingletonInstanceHandler::getInstance()->getSingletonCount(), 3u);

    SingletonInstanceHandler::destroyAll();
    EXPECT_EQ(events(), seq({"A", "B", "C"}));
    EXPECT_EQ(A::peek(), nullptr);
    EXPECT_EQ(SingletonInstanceHandler::peekInstance(), nullptr);
    SingletonInstanceHandler::destroyAll(); // nothing left: does nothing
    EXPECT_EQ(events().size(), 3u);
}

TEST_F(Singletons, RecreatedSingletonGoesToTheEnd)
{
    A::getInstance();
    B::getInstance();
    // Takes A off the front of the order, so the later getInstance registers it behind C. It also
    // logs an "A", which the clear below removes before the real sequence is compared.
    A::getInstance()->deleteInstance();
    EXPECT_EQ(A::peek(), nullptr);
    C::getInstance();
    A::getInstance();
    events().clear();

    SingletonInstanceHandler::destroyAll();
    EXPECT_EQ(events(), seq({"B", "C", "A"}));
}

TEST_F(Singletons, ExitFunctionsRunLastToFirstBeforeTheSingletons)
{
    // Static, so that the lambdas can use it without capturing anything.
    static std::vector<std::string>* log = &events();
    A::getInstance();
    auto* handler = SingletonInstanceHandler::getInstance();
    handler->registerExitFunction([] { log->push_back("exit1"); });
    handler->registerExitFunction([] { log->push_back("exit2"); });

    SingletonInstanceHandler::destroyAll();
    EXPECT_EQ(events(), seq({"exit2", "exit1", "A"}));
}

TEST_F(Singletons, SingletonCreatedDuringShutdownIsNotDestroyed)
{
    // B's destructor uses A after A was destroyed: A is created again,
    // registered at the end, and outlives the sequence.
    A::getInstance();
    B::getInstance();
    B::onDestroy = [] { A::getInstance(); };

    SingletonInstanceHandler::destroyAll();
    EXPECT_EQ(events(), seq({"A", "B"}));
    // A was destroyed first and logged once; the hook in B's destructor then created the object
    // seen here, which the ending sequence no longer reached.
    ASSERT_NE(A::peek(), nullptr);
    EXPECT_EQ(SingletonInstanceHandler::peekInstance(), nullptr);

    // Its late destructor finds a new, empty handler and unregisters nothing.
    A::peek()->deleteInstance();
    ASSERT_NE(SingletonInstanceHandler::peekInstance(), nullptr);
    EXPECT_EQ(SingletonInstanceHandler::peekInstance()->getSingletonCount(), 0u);
}

TEST_F(Singletons, UnregisteringAnUnknownObjectChangesNothing)
{
    A::getInstance();
    auto* handler = SingletonInstanceHandler::getInstance();
    // The address belongs to no singleton and serves only as a value that matches no entry; a
    // virtual call through it would be undefined.
    handler->unregisterSingleton(reinterpret_cast<SingletonBase*>(&events()));
    EXPECT_EQ(handler->getSingletonCount(), 1u);
}

TEST_F(Singletons, BaseDeleteInstanceLeavesTheObject)
{
    // Without an override nothing is deleted; the sequence still ends.
    std::string debugText;
    platform::ScopedDebugOutputCapture capture([&](std::string_view t) { debugText += t; });
    // Made with plain new and held by no slot, so the test keeps ownership and must delete it
    // itself.
    auto* forgetful = new Forgetful;
    A::getInstance();
    SingletonInstanceHandler::destroyAll();
    EXPECT_TRUE(events().empty()); // A stood behind the object that stayed first
    EXPECT_EQ(debugText, "You shouldn't get here. This op must be overwritten\n"
                         "You shouldn't get here. This op must be overwritten\n");
    delete forgetful;
    // The sequence stopped before reaching A, so A still exists and is removed by hand.
    A::getInstance()->deleteInstance();
}

TEST_F(Singletons, ConcurrentFirstUseCreatesOneInstance)
{
    C::constructed = 0;
    // Sized before the threads start: each writes its own element and the vector never reallocates
    // under them.
    std::vector<C*> seen(16, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = C::getInstance(); });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(C::constructed.load(), 1);
    for (C* p : seen)
        EXPECT_EQ(p, seen[0]);
    EXPECT_EQ(SingletonInstanceHandler::getInstance()->getSingletonCount(), 1u);
}

} // namespace
