#pragma once
// The lines a test meter serves on: the DLMS wrapper on TCP, HDLC on TCP or
// a pseudo-terminal, IEC 62056-21 mode E then HDLC on either. Each serves
// on a thread of its own and hands every APDU to the meter.
#include <memory>
#include <string>

#include "testmeter/TestMeter.h"

namespace testmeter {

class MeterModem;

class TestMeter::Line {
public:
    virtual ~Line() = default;
    // False, with the reason, when the line cannot be had.
    virtual bool start(std::string& error) = 0;
    // Ends the call under way and waits for the line's thread.
    virtual void stop() = 0;
    virtual int port() const { return 0; }
    virtual std::string device() const { return std::string(); }
    // The meter ended as a crashed server does: its port refuses new calls
    // before the call under way is closed, as a process's end closes both.
    virtual void endCalls() {}
    // The meter's side of a serial line goes now, as when its process
    // ends: the client's port hangs up whatever is under way.
    virtual void hangUp() {}
    // The modem in front of the meter, when the line has one.
    virtual MeterModem* modem() { return nullptr; }
};

// The line of the meter's configuration.
std::unique_ptr<TestMeter::Line> makeLine(TestMeter& meter);

} // namespace testmeter
