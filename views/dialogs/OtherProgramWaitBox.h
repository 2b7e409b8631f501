#pragma once
// The window's wait for a lock another program holds (its copy into a file
// of several names, its change of the settings, its write of the store): a
// box that says what waits and how long it has waited, with Stop Waiting;
// the windows behind it go on painting. The lock is tried again from the
// box's timer on the window's thread, which never blocks meanwhile.
#include <chrono>
#include <exception>
#include <functional>
#include <string>

#include "platform/OtherProgramWait.h"
#include "ui/Dialog.h"

class OtherProgramWaitBox : public ui::Dialog {
public:
    static constexpr int kTemplateId = 30600;
    static constexpr int kWhatId = 30601;
    static constexpr int kWaitedId = 30602;
    static constexpr int kTryTimerId = 1;
    static constexpr int kTryEveryMs = 50;

    // what: UTF-8. tryOnce: true once the lock is taken.
    OtherProgramWaitBox(std::string what, std::function<bool()> tryOnce, ui::Window* parent);

    // Shows the box until a try goes through (Done) or the user stops
    // waiting (Stopped); an exception of a try comes out of it.
    platform::WaitEnd run();

    bool onInitDialog() override;
    void onTimer(int id) override;

private:
    void fitToWhat();
    void showWaited();

    std::string m_what;
    std::function<bool()> m_tryOnce;
    std::chrono::steady_clock::time_point m_since;
    long long m_shownSeconds = -1;
    std::exception_ptr m_failure;
};

// The program's waiter: the window's thread waits in the box, with the
// main window behind it; every other thread pauses between its tries.
class WindowOtherProgramWaiter : public platform::OtherProgramWaiter {
public:
    bool mayBlock() override;
    platform::WaitEnd waitLive(const std::string& what, const std::function<bool()>& tryOnce) override;
};
