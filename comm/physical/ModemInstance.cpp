/*
 * Keeps modem and watcher paired whichever is set first: the watcher is remembered here and
 * attached to each modem that setModem takes in.
 */
#include "comm/physical/ModemInstance.h"

#include "comm/physical/Modem.h"

SingletonSlot<ModemInstance> ModemInstance::s_slot;

ModemInstance* ModemInstance::getInstance()
{
    return s_slot.getOrCreate([] { return new ModemInstance; });
}

ModemInstance* ModemInstance::peekInstance() { return s_slot.get(); }

void ModemInstance::deleteInstance()
{
    s_slot.destroy();
}

ModemInstance::~ModemInstance() = default;

void ModemInstance::setModem(Modem* modem)
{
    m_modem.set(modem);
    if (modem && m_watcher)
        modem->attach(m_watcher, m_poster);
}

void ModemInstance::setWatcher(AdvObserver* watcher, InterThreadNotifyPost* poster)
{
    if (Modem* modem = m_modem.get()) {
        // The old watcher goes first, so that setting the same one again doesn't leave it attached
        // twice.
        if (m_watcher)
            modem->detach(m_watcher);
        if (watcher)
            modem->attach(watcher, poster);
    }
    m_watcher = watcher;
    m_poster = poster;
}
