#include "comm/physical/CallbackHandler.h"

#include "comm/physical/Modem.h"
#include "platform/DebugOutput.h"

SingletonSlot<CallbackHandler> CallbackHandler::s_slot;

CallbackHandler* CallbackHandler::getInstance()
{
    return s_slot.getOrCreate([] { return new CallbackHandler; });
}

CallbackHandler* CallbackHandler::peekInstance()
{
    return s_slot.get();
}

void CallbackHandler::deleteInstance()
{
    s_slot.destroy();
}

CallbackHandler::~CallbackHandler()
{
    m_modems.removeAll();
}

void CallbackHandler::addModem(Modem* modem)
{
    if (modem != nullptr && !m_modems.contains(modem))
        m_modems.add(modem);
}

void CallbackHandler::removeModem(Modem* modem)
{
    int index = -1;
    if (m_modems.find(modem, index))
        m_modems.removeAt(index);
}

bool CallbackHandler::dispatch(const platform::TelephonyLine* line, const platform::LineEvent& event)
{
    if (event.kind == platform::LineEvent::Kind::CallState && event.state == platform::CallState::Offering)
        platform::debugOutput("*** modemCallbackFunc message LINECALLSTATE_OFFERING: Incomming Call\n");
    // A modem may go while it acts on an event; the count is read anew each time.
    for (int i = 0; i < m_modems.getCount(); ++i)
        if (m_modems.getAt(i)->onLineEvent(line, event))
            return true;
    platform::debugOutput("*** modemCallbackFunc message ignored\n");
    return false;
}

int CallbackHandler::pumpEvents()
{
    int handled = 0;
    for (int i = 0; i < m_modems.getCount(); ++i)
        handled += m_modems.getAt(i)->processLineEvents();
    return handled;
}
