/*
 * Keeps one list of the live singletons, in the order in which their base constructors ran, and
 * takes them down when destroyAll is called. SingletonBase enters and removes itself through the
 * handler, which is made on demand. The list, the exit functions and the creation of instances
 * share one recursive lock, so a constructor that runs under it can register without blocking
 * itself.
 */
#include "base/Singleton.h"

#include <algorithm>

#include "platform/DebugOutput.h"

namespace {

// Constant-initialised, so usable before and after every dynamic initialiser.
std::atomic<SingletonInstanceHandler*> g_handler{nullptr};

} // namespace

// The base constructor runs before the derived class's own members and constructor body. A
// singleton whose constructor creates another is therefore listed, and later destroyed, before
// that other one.
SingletonBase::SingletonBase()
{
    SingletonInstanceHandler::getInstance()->registerSingleton(this);
}

SingletonBase::~SingletonBase()
{
    SingletonInstanceHandler::getInstance()->unregisterSingleton(this);
}

void SingletonBase::deleteInstance()
{
    OutputDebugString("You shouldn't get here. This op must be overwritten\n");
}

std::recursive_mutex& SingletonInstanceHandler::lock()
{
    static std::recursive_mutex* const mutex = new std::recursive_mutex;
    return *mutex;
}

SingletonInstanceHandler* SingletonInstanceHandler::getInstance()
{
    // The acquire load pairs with the release store below, so a thread that sees the pointer also
    // sees the finished handler. The second load, under the lock, catches a handler that another
    // thread made in between.
    if (SingletonInstanceHandler* h = g_handler.load(std::memory_order_acquire))
        return h;
    std::lock_guard<std::recursive_mutex> guard(lock());
    SingletonInstanceHandler* h = g_handler.load(std::memory_order_acquire);
    if (!h) {
        h = new SingletonInstanceHandler;
        g_handler.store(h, std::memory_order_release);
    }
    return h;
}

SingletonInstanceHandler* SingletonInstanceHandler::peekInstance()
{
    return g_handler.load(std::memory_order_acquire);
}

SingletonInstanceHandler::~SingletonInstanceHandler()
{
    // Only forgets: the singletons and exit functions are not touched.
    m_exitFunctions.clear();
    m_singletons.clear();
}

void SingletonInstanceHandler::registerSingleton(SingletonBase* singleton)
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    m_singletons.push_back(singleton);
}

void SingletonInstanceHandler::unregisterSingleton(SingletonBase* singleton)
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    // A singleton that is not listed is passed over, as when it outlives the handler it registered
    // with and a new one has taken its place.
    auto it = std::find(m_singletons.begin(), m_singletons.end(), singleton);
    if (it != m_singletons.end())
        m_singletons.erase(it);
}

void SingletonInstanceHandler::registerExitFunction(ExitFunction function)
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    m_exitFunctions.push_back(function);
}

std::size_t SingletonInstanceHandler::getSingletonCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    return m_singletons.size();
}

std::size_t SingletonInstanceHandler::getExitFunctionCount() const
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    return m_exitFunctions.size();
}

SingletonBase* SingletonInstanceHandler::front() const
{
    std::lock_guard<std::recursive_mutex> guard(lock());
    return m_singletons.empty() ? nullptr : m_singletons.front();
}

void SingletonInstanceHandler::destroyAll()
{
    SingletonInstanceHandler* handler = peekInstance();
    if (!handler)
        return;

    // The lock is not held while outside code runs: an exit function or a
    // destructor may use other singletons.
    std::vector<ExitFunction> functions;
    {
        std::lock_guard<std::recursive_mutex> guard(lock());
        // Works on a copy: a function registered while these run goes to the handler's list and is
        // not called.
        functions = handler->m_exitFunctions;
    }
    for (auto it = functions.rbegin(); it != functions.rend(); ++it)
        if (*it)
            (*it)();

    // Each deletion unregisters its singleton, so the next one moves to the
    // front. Singletons created meanwhile are not counted.
    const std::size_t n = handler->getSingletonCount();
    // The count ends the loop even if a deleteInstance leaves its singleton at the front, as the
    // base version does. The null test covers a deletion that takes other singletons with it and
    // empties the list early.
    for (std::size_t i = 0; i < n; ++i) {
        SingletonBase* first = handler->front();
        if (!first)
            break;
        first->deleteInstance();
    }

    {
        std::lock_guard<std::recursive_mutex> guard(lock());
        // Cleared before the delete, so that getInstance makes a new handler from here on and does
        // not return the one being deleted.
        g_handler.store(nullptr, std::memory_order_release);
    }
    delete handler;
}
