#pragma once
// Process-wide services are singletons created on first use and destroyed
// together at exit, in the order in which they were first created.
//
// Pattern of a singleton class:
//
//   class Foo : public SingletonBase {
//   public:
//       static Foo* getInstance() { return s_slot.getOrCreate([] { return new Foo; }); }
//       void deleteInstance() override { s_slot.destroy(); }
//   private:
//       friend class SingletonSlot<Foo>;   // when the destructor is private
//       Foo() = default;
//       static SingletonSlot<Foo> s_slot;
//   };
//
// The slot must be constant-initialised (SingletonSlot has a constexpr
// constructor), so an accessor works from other static initialisers.
#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

class SingletonBase {
public:
    SingletonBase();
    virtual ~SingletonBase();
    // Deletes this class's single instance and clears its instance pointer.
    virtual void deleteInstance();

    SingletonBase(const SingletonBase&) = delete;
    SingletonBase& operator=(const SingletonBase&) = delete;
};

class SingletonInstanceHandler {
public:
    using ExitFunction = void (*)();

    // The handler, created on first use.
    static SingletonInstanceHandler* getInstance();
    // The handler when one exists, else null; creates nothing.
    static SingletonInstanceHandler* peekInstance();

    void registerSingleton(SingletonBase* singleton);
    void unregisterSingleton(SingletonBase* singleton);
    void registerExitFunction(ExitFunction function);

    // Exit functions last to first, then the singletons that exist now, first
    // created first destroyed; then deletes the handler.
    static void destroyAll();

    std::size_t getSingletonCount() const;
    std::size_t getExitFunctionCount() const;

    // Guards creation of every singleton and the registry itself; recursive
    // because a singleton's constructor may use another singleton. Never
    // destroyed, so it stays usable in destructors that run at exit.
    static std::recursive_mutex& lock();

    virtual ~SingletonInstanceHandler();

private:
    SingletonInstanceHandler() = default;
    SingletonBase* front() const;

    std::vector<ExitFunction> m_exitFunctions;
    std::vector<SingletonBase*> m_singletons;
};

// The instance pointer of one singleton class, with thread-safe creation.
template <class T>
class SingletonSlot {
public:
    constexpr SingletonSlot() noexcept = default;
    SingletonSlot(const SingletonSlot&) = delete;
    SingletonSlot& operator=(const SingletonSlot&) = delete;

    T* get() const noexcept { return m_instance.load(std::memory_order_acquire); }

    // The existing instance, or the one that make() returns, stored first.
    template <class Make>
    T* getOrCreate(Make make)
    {
        if (T* p = get())
            return p;
        std::lock_guard<std::recursive_mutex> guard(SingletonInstanceHandler::lock());
        T* p = get();
        if (!p) {
            p = make();
            m_instance.store(p, std::memory_order_release);
        }
        return p;
    }

    // Clears the pointer before deleting, so that a destructor that asks the
    // accessor again gets a new instance, not the one being destroyed.
    void destroy()
    {
        T* p;
        {
            std::lock_guard<std::recursive_mutex> guard(SingletonInstanceHandler::lock());
            p = m_instance.exchange(nullptr, std::memory_order_acq_rel);
        }
        delete p;
    }

    // Hands the instance to the caller and clears the pointer.
    T* release()
    {
        std::lock_guard<std::recursive_mutex> guard(SingletonInstanceHandler::lock());
        return m_instance.exchange(nullptr, std::memory_order_acq_rel);
    }

private:
    std::atomic<T*> m_instance{nullptr};
};
