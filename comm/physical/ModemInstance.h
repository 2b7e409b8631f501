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
    // The instance when one exists; makes none (for destructors at the end).
    static ModemInstance* peekInstance();
    // Deletes the modem with the instance.
    void deleteInstance() override;

    Modem* getModem() const { return m_modem.get(); }
    // Deletes the modem held before; the watcher observes the new one.
    void setModem(Modem* modem);
    // Observes every modem held from now on (the one held now too), as the
    // poster delivers; null stops that. Not owned.
    void setWatcher(AdvObserver* watcher, InterThreadNotifyPost* poster);

private:
    friend class SingletonSlot<ModemInstance>;
    ModemInstance() = default;
    ~ModemInstance() override;

    TOptionalByValue<Modem> m_modem;
    AdvObserver* m_watcher = nullptr;
    InterThreadNotifyPost* m_poster = nullptr;
    static SingletonSlot<ModemInstance> s_slot;
};
