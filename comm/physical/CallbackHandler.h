#pragma once
// The live modems of the process, and the road of a line event to the modem
// whose line and call it concerns.
#include "base/Singleton.h"
#include "base/TByValueList.h"
#include "platform/Telephony.h"

class Modem;

class CallbackHandler : public SingletonBase {
public:
    static CallbackHandler* getInstance();
    // The handler when one exists; creates none (for destructors at exit).
    static CallbackHandler* peekInstance();
    void deleteInstance() override;

    // Not owned; each modem adds itself when made and removes itself when it goes.
    void addModem(Modem* modem);
    void removeModem(Modem* modem);
    int getModemCount() const { return m_modems.getCount(); }

    // Offers the event to the modems in turn until one claims it.
    bool dispatch(const platform::TelephonyLine* line, const platform::LineEvent& event);
    // Acts on the queued events of every modem's line; returns how many.
    int pumpEvents();

private:
    friend class SingletonSlot<CallbackHandler>;
    CallbackHandler() = default;
    ~CallbackHandler() override;

    TByReferenceList<Modem> m_modems;
    static SingletonSlot<CallbackHandler> s_slot;
};
