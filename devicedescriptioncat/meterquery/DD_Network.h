#pragma once
// The network wiring, the compensated losses and a few single meter settings.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class MorivaObject;

class DD_Network : public DD_Area {
public:
    using DD_Area::DD_Area;

    // The network letter: "M" four-wire, "F" three-wire, "Y" switchable
    // (resolved by the setting unless keepSwitchable), "C"; empty for none.
    CString getNetworkType(bool keepSwitchable) const;
    bool isFourWire() const;
    bool isThreeWire() const;
    bool isTwoWire() const;
    bool isNWire() const;
    bool hasLosses() const;
    bool hasTotalLossesActive() const;
    bool hasTotalLossesReactive() const;
    bool hasPositiveNetActive() const;
    bool hasNegativeNetActive() const;
    bool hasPositiveNetReactive() const;
    bool hasNegativeNetReactive() const;
    CString getRelatedEnergyRegisters(const CString& name, bool follow) const;
    // 50, 60 or 16 Hz; 0 when unknown.
    int getNominalFrequency() const;
    bool isEmbeddedCoil2() const;
    bool isDaylightSavingEnabled() const;
    CString findInputSignalObject(const CString& signal) const;
    CString getResetSourceText(MorivaObject* object) const;

private:
    bool lossSwitchOn(const char* path) const;
};
