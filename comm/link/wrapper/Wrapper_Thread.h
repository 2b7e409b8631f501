#pragma once
// The wrapper's worker ("WRAPPER-Thread"). It does no work for the callers:
// when its wait runs out, the line has been idle for the keep-alive time and
// it sends the line check the layer above gave it, a request the meter's
// association agreed to; without one it asks nothing. Its time-out is
// infinite while the line is closed, in error or in use.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "base/GeneralThread.h"
#include "comm/layer/IdleLineCheck.h"
#include "comm/link/wrapper/Wrapper_EventHandler.h"

class Tracer;
class WrapperMgmt;
class Wrapper_PhysicalInterfaceHandler;

class Wrapper_Thread : public GeneralThread {
public:
    static constexpr UINT kLineCheckStepText = IdleLineCheck::kStepText;
    // Messages of another exchange that a line check drops while it waits
    // for its own answer; one more is a line out of step.
    static constexpr int kMaxForeignAnswers = 3;

    Wrapper_Thread(Wrapper_PhysicalInterfaceHandler* line, Tracer* tracer, WrapperMgmt* settings);
    ~Wrapper_Thread() override;

    void onEvent(platform::Event* event) override;
    void onTimeout() override;

    // Arms the keep-alive for the settings' time from now.
    void armKeepAlive();
    void stopKeepAlive(bool wake);

    // From any thread; null: no line check may be sent.
    void setLineCheck(std::shared_ptr<const IdleLineCheck> check);
    std::shared_ptr<const IdleLineCheck> getLineCheck() const;
    // Called on this thread, after the line is free again, when a line
    // check failed: the layers above learn of the lost line at once.
    void setLineLostHandler(std::function<void()> handler) { m_lineLost = std::move(handler); }
    // From the line check's request until the layers above were told how
    // it ended.
    bool isLineCheckRunning() const { return m_checking.load(); }

    Wrapper_EventHandler& getEventHandler() { return m_eventHandler; }
    std::uint32_t getKeepAliveCount() const { return m_keepAlives.load(); }

private:
    DWORD keepAliveTime() const;
    // Sends the check and takes its answer off the line; true when the
    // line failed at it.
    bool runLineCheck(const IdleLineCheck& check);

    Wrapper_PhysicalInterfaceHandler* m_line;
    Wrapper_EventHandler m_eventHandler;
    WrapperMgmt* m_settings;
    std::atomic<std::uint64_t> m_armedAtMs{0};
    std::atomic<std::uint32_t> m_keepAlives{0};
    mutable std::mutex m_checkMutex;
    std::shared_ptr<const IdleLineCheck> m_check;
    std::function<void()> m_lineLost;
    std::atomic<bool> m_checking{false};
};
