#include "comm/link/hdlc/HDLC_LineCheck.h"

#include "base/ResourceMgmt.h"
#include "comm/link/hdlc/HDLC_Implementation.h"

HDLC_LineCheck::HDLC_LineCheck(HDLC_Implementation* link) : GeneralThread("HDLC-LineCheck", link->getTracer()), m_link(link)
{
    addEvent(&m_due);
    resetEvents();
    start();
}

HDLC_LineCheck::~HDLC_LineCheck() { stop(); }

void HDLC_LineCheck::setCheck(std::shared_ptr<const IdleLineCheck> check)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_check = std::move(check);
}

std::shared_ptr<const IdleLineCheck> HDLC_LineCheck::getCheck() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_check;
}

bool HDLC_LineCheck::startCheck()
{
    if (!getCheck())
        return false;
    m_due.set();
    return true;
}

void HDLC_LineCheck::onEvent(platform::Event* event)
{
    if (event != &m_due)
        return;
    event->reset();
    const std::shared_ptr<const IdleLineCheck> check = getCheck();
    if (!check)
        return;
    m_checking.store(true);
    // The layers above learn of it now, not at the next command.
    if (ask(*check))
        m_link->notify(m_link, nullptr);
    m_checking.store(false);
}

bool HDLC_LineCheck::ask(const IdleLineCheck& check)
{
    const auto exchange = m_link->takeExchange();
    // A caller's exchange came first: the line is not idle, or was lost.
    if (m_link->isStopping() || !m_link->isOpen() || m_link->hasError())
        return false;
    m_count.fetch_add(1);
    m_link->trace("line check: " + check.describe(), 1);
    ByteArray request = check.request();
    ByteArray response;
    m_link->sendReceive(&request, &response);
    if (m_link->hasError()) {
        m_link->noteErrorStep(
            ResourceMgmt::loadStringOr(IdleLineCheck::kStepText, "At the line check of the idle connection."));
        return true;
    }
    // The meter answered in step, which is all the check asks; whatever
    // else it said is no answer of a later exchange, which has frames of
    // its own.
    if (!check.isAnswer(response))
        m_link->trace("line check: answered with another message", 1);
    return false;
}
