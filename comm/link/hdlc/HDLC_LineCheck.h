#pragma once
// The thread ("HDLC-LineCheck") that asks the line check the layer above
// gave an idle client link. Where there is one, the keep-alive asks it in
// place of the RR poll: an exchange of I frames like any other, which a
// meter answers in step where some answer the RR poll out of step. It runs
// here as any caller's exchange does, since the worker that polls is the one
// that carries the exchange's frames. Without a check the link polls with
// its RR.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "base/GeneralThread.h"
#include "comm/layer/IdleLineCheck.h"
#include "platform/Sync.h"

class HDLC_Implementation;

class HDLC_LineCheck : public GeneralThread {
public:
    explicit HDLC_LineCheck(HDLC_Implementation* link);
    // Waits for a check under way, which the link's time-outs bound.
    ~HDLC_LineCheck() override;

    void onEvent(platform::Event* event) override;

    // From any thread; null: the link polls with its RR.
    void setCheck(std::shared_ptr<const IdleLineCheck> check);
    std::shared_ptr<const IdleLineCheck> getCheck() const;
    // From the worker's poll: true when there is a check, which then runs
    // on this thread.
    bool startCheck();
    // From the check's request until the layers above were told how it
    // ended.
    bool isChecking() const { return m_checking.load(); }
    std::uint32_t getCount() const { return m_count.load(); }

private:
    // True when the link was lost at it.
    bool ask(const IdleLineCheck& check);

    HDLC_Implementation* m_link;
    platform::Event m_due;
    mutable std::mutex m_mutex;
    std::shared_ptr<const IdleLineCheck> m_check;
    std::atomic<bool> m_checking{false};
    std::atomic<std::uint32_t> m_count{0};
};
