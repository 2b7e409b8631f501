#include "comm/link/hdlc/HDLC_LineCheck.h"

#include "comm/link/hdlc/HDLC_Implementation.h"
#include "comm/link/hdlc/HDLC_StateMachine.h"
#include "comm/link/hdlc/HDLC_Thread.h"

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
    // The layers above learn of it now, not at the next command; until they
    // have, the link's check runs for whoever else watches the line.
    if (ask(*check))
        m_link->tellLineLost();
    m_link->setLineCheckRunning(false);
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
    m_link->setLineCheckRunning(true);
    m_link->sendReceive(&request, &response);
    // The frames were in step, but the meter gave no answer.
    if (!m_link->hasError() && response.empty()) {
        m_link->trace("line check: no answer", 1);
        if (HDLC_Thread* worker = m_link->getThread())
            worker->runStep([this] { m_link->getStateMachine()->toError(HDLC_Implementation::ERR_TIMEOUT); });
    }
    const bool lost = m_link->hasError();
    // A meter that answered in step with another message is there, which
    // is all the check asks; a later exchange has frames of its own.
    if (!lost && !check.isAnswer(response))
        m_link->trace("line check: answered with another message", 1);
    return lost;
}
