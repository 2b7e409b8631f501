#pragma once
// The plain observer: called without arguments by a plain subject.

class Observer {
public:
    Observer() = default;
    Observer(const Observer&) = default;
    Observer& operator=(const Observer&) = default;
    virtual ~Observer() = default;

    // Called by Subject::notify. The base only complains on the debugger
    // output: every observer that is notified must say what it does.
    virtual void update();
};
