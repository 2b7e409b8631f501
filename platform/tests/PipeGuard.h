#pragma once
// Keeps a test of an opener that must refuse a named pipe at once from
// hanging when it waits for the pipe's other end after all: once the bound
// has passed, a watchdog closes the writer the test fed the pipe through
// and opens both ends of the pipe, again and again, taking what is
// written, so that the opener goes on; the test then fails on stop()
// instead of never ending.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class PipeGuard {
public:
    explicit PipeGuard(std::string pipe, std::chrono::milliseconds bound = std::chrono::seconds(10))
        : m_pipe(std::move(pipe)), m_watch([this, bound] { watch(bound); })
    {
    }
    ~PipeGuard()
    {
        stop();
        closeFed();
    }
    PipeGuard(const PipeGuard&) = delete;
    PipeGuard& operator=(const PipeGuard&) = delete;

    // Writes bytes into the pipe and keeps a writer on it while the guard
    // lives, so that a reader's open would not wait, but its read would.
    void feed(const std::string& bytes)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_fed < 0)
            m_fed = ::open(m_pipe.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (m_fed >= 0 && ::write(m_fed, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            closeFedLocked();
    }
    // Ends the watch; true when the bound passed before, as it does only
    // for an opener that waited.
    bool stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopped = true;
        }
        m_wake.notify_all();
        if (m_watch.joinable())
            m_watch.join();
        return m_waited;
    }
    // What the pipe still holds of what was fed, taken out (after stop()).
    std::string left()
    {
        std::string out;
        char bytes[4096];
        ssize_t n = 0;
        while (m_fed >= 0 && (n = ::read(m_fed, bytes, sizeof bytes)) > 0)
            out.append(bytes, static_cast<size_t>(n));
        return out;
    }

private:
    void closeFedLocked()
    {
        if (m_fed >= 0)
            ::close(m_fed);
        m_fed = -1;
    }
    void closeFed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        closeFedLocked();
    }
    void watch(std::chrono::milliseconds bound)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, bound, [this] { return m_stopped; }))
            return;
        m_waited = true;
        closeFedLocked();
        struct stat st {};
        if (::stat(m_pipe.c_str(), &st) != 0 || !S_ISFIFO(st.st_mode)) {
            m_wake.wait(lock, [this] { return m_stopped; });
            return;
        }
        // A writer that got its reader and then lost it must fail, not end
        // the test process.
        ::signal(SIGPIPE, SIG_IGN);
        while (!m_stopped) {
            lock.unlock();
            const int reader = ::open(m_pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            const int writer = ::open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            char taken[4096];
            for (int i = 0; i < 10 && reader >= 0; ++i) {
                while (::read(reader, taken, sizeof taken) > 0) {
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            if (writer >= 0)
                ::close(writer);
            if (reader >= 0)
                ::close(reader);
            lock.lock();
            m_wake.wait_for(lock, std::chrono::milliseconds(20), [this] { return m_stopped; });
        }
    }

    std::string m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopped = false;
    std::atomic<bool> m_waited{false};
    int m_fed = -1;
    std::thread m_watch;
};
