#pragma once
// The network wiring, the compensated losses and a few single meter settings.
#include <cstdint>
#include <optional>

#include "platform/CString.h"

class DD_Helper;
class DD_PartReader;
class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DD_Network {
public:
    DD_Network(DD_Helper& helper, DD_PartReader& parts);
    DD_Network(const DD_Network&) = delete;
    DD_Network& operator=(const DD_Network&) = delete;

public:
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

private:
    DD_Helper& m_helper;
    DD_PartReader& m_parts;
};
