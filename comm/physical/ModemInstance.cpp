#include "comm/physical/ModemInstance.h"

#include "comm/physical/Modem.h"

SingletonSlot<ModemInstance> ModemInstance::s_slot;

ModemInstance* ModemInstance::getInstance()
{
    return s_slot.getOrCreate([] { return new ModemInstance; });
}

void ModemInstance::deleteInstance()
{
    s_slot.destroy();
}

ModemInstance::~ModemInstance() = default;

void ModemInstance::setModem(Modem* modem)
{
    m_modem.set(modem);
}
