#pragma once
// The process's one modem, owned here; the connection dialog makes it when
// there is none.
#include "base/Singleton.h"
#include "base/TOptionalByValue.h"
#include "comm/physical/Modem.h"

class ModemInstance : public SingletonBase {
public:
    // Made on first use, without a modem.
    static ModemInstance* getInstance();
    // Deletes the modem with the instance.
    void deleteInstance() override;

    Modem* getModem() const { return m_modem.get(); }
    // Deletes the modem held before.
    void setModem(Modem* modem);

private:
    friend class SingletonSlot<ModemInstance>;
    ModemInstance() = default;
    ~ModemInstance() override;

    TOptionalByValue<Modem> m_modem;
    static SingletonSlot<ModemInstance> s_slot;
};
