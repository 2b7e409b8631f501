#pragma once
// The wrapper's worker ("WRAPPER-Thread"). It does no work for the callers:
// when its wait runs out, the line has been idle for the keep-alive time and
// it sends a keep-alive request. Its time-out is infinite while the line is
// closed, in error or in use.
#include <atomic>
#include <cstdint>

#include "base/GeneralThread.h"
#include "comm/link/wrapper/Wrapper_EventHandler.h"

class Tracer;
class WrapperMgmt;
class Wrapper_PhysicalInterfaceHandler;

class Wrapper_Thread : public GeneralThread {
public:
    // A short-name ReadRequest of 0xFA00, the current association's
    // logical name, which every short-name meter lists: a name it does not
    // list can bring it down. The answer is dropped.
    static constexpr const char* kKeepAliveRequest = "050102FA00";
    // "At the line check of the idle connection.": what an error the
    // keep-alive met adds to its text.
    static constexpr UINT kLineCheckStepText = 29941;

    Wrapper_Thread(Wrapper_PhysicalInterfaceHandler* line, Tracer* tracer, WrapperMgmt* settings);
    ~Wrapper_Thread() override;

    void onEvent(platform::Event* event) override;
    void onTimeout() override;

    // Arms the keep-alive for the settings' time from now.
    void armKeepAlive();
    void stopKeepAlive(bool wake);

    Wrapper_EventHandler& getEventHandler() { return m_eventHandler; }
    std::uint32_t getKeepAliveCount() const { return m_keepAlives.load(); }

private:
    DWORD keepAliveTime() const;

    Wrapper_PhysicalInterfaceHandler* m_line;
    Wrapper_EventHandler m_eventHandler;
    WrapperMgmt* m_settings;
    std::atomic<std::uint64_t> m_armedAtMs{0};
    std::atomic<std::uint32_t> m_keepAlives{0};
};
