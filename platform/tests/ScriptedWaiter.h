#pragma once
// The program's waiter as a test plays it, for a thread that may not block:
// it notes what waits, tries once more while the other program's lock is
// held, then stops, or lets that program end and tries again.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/file.h>
#include <vector>

#include "platform/OtherProgramWait.h"
#include "platform/OwnedFd.h"

class ScriptedWaiter : public platform::OtherProgramWaiter {
public:
    ScriptedWaiter() { platform::setOtherProgramWaiter(this); }
    ~ScriptedWaiter() override { platform::setOtherProgramWaiter(nullptr); }
    ScriptedWaiter(const ScriptedWaiter&) = delete;
    ScriptedWaiter& operator=(const ScriptedWaiter&) = delete;

    bool mayBlock() override { return false; }
    platform::WaitEnd waitLive(const std::string& what, const std::function<bool()>& tryOnce) override
    {
        told.push_back(what);
        EXPECT_FALSE(tryOnce()) << "tried again while it is held";
        if (stops)
            return platform::WaitEnd::Stopped;
        if (letGo)
            letGo();
        else
            held.close();
        return tryOnce() ? platform::WaitEnd::Done : platform::WaitEnd::TimedOut;
    }
    // The lock of path (made when missing) taken as another program takes it.
    bool hold(const std::string& path)
    {
        held = platform::OwnedFd(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        return held && ::flock(held.get(), LOCK_EX) == 0;
    }

    std::vector<std::string> told;
    platform::OwnedFd held;
    // How the other program ends, where it holds no lock of hold's.
    std::function<void()> letGo;
    bool stops = false;
};
