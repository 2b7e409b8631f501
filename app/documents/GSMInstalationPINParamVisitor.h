#pragma once
// Sets the PIN of a GSM communication unit through the groups marked for
// field parametrisation, then follows the unit's PIN state until it has
// taken the PIN (or a round limit) and tells the user what to do.
#include "app/documents/ServiceTreeFieldParamVisitor.h"

class MorivaNumValue;

class GSMInstalationPINParamVisitor : public ServiceTreeFieldParamVisitor {
public:
    enum : UINT {
        kPowerCycleForStatusText = 6026,
        kPowerCycleForPinText = 6027,
        kSimLockedText = 6028,
        kWrongPinText = 6029,
        kReadingStatusText = 6030,
    };
    static constexpr int kPollRounds = 50;
    static constexpr DWORD kPollPauseMs = 1000;

    GSMInstalationPINParamVisitor(DLMS_Interface* layer, bool readMode, const CString& expectedSoftware);

    void runSteps() override;

    // Rounds of the last run's polling of the PIN state.
    int getPollRounds() const { return m_pollRounds; }

protected:
    // Part 1 of the element "Pin" of the object "GSM" of the tree, when it
    // is an enumeration; null for none.
    virtual MorivaNumValue* findPinState();

private:
    void inform(UINT textId);

    int m_pollRounds = 0;
};
