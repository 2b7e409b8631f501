#pragma once
// Meter families and firmware generations, the communication unit, default values and the loss registers.
#include "devicedescriptioncat/meterquery/DD_Area.h"
#include "platform/CString.h"

class DD_Families : public DD_Area {
public:
    static constexpr int kFamilyTableSize = 11;
    static constexpr int kCommunicationUnitFamily = 10;

    using DD_Area::DD_Area;

    // Index 0 to 10; empty otherwise.
    static CString getFamilyName(int index);
    // -1 for an empty or unknown name (letter case counting).
    static int findFamilyIndex(const CString& name);
    // Lets the database requests know the family names.
    static void installFamilyTable();
    static int getFamilyIndexFromVersion(const CString& softwareVersion, const CString& cuVersion,
                                         bool isCommunicationUnit);
    static CString getFirmwareGenerationCode(int entry, int familyIndex);
    static void getBasicCurrentByCode(int code, int familyIndex, float& amperes, CString& text);
    static CString getNominalCurrentCodeText(int code, int familyIndex);
    // The code of "CFG02.FirmwareVersion.0" ("D42" …); "Missing Definition"
    // for a number outside the table; empty without the part.
    CString getCuFirmwareVersionCode() const;
    CString getCuExtendedFirmwareVersion() const;
    CString getCuExtendedFirmwareVersionField() const;
    CString getPisString21() const;
    CString getFacePlateDefaultValueType() const;
    CString getNominalVoltageText() const;
    CString getBasicCurrentString() const;
    CString getCuType() const;
    int getCuHardwareId() const;
    bool isCuKind1To3() const;
    bool isCuKind4() const;
    // A 'D' unit whose configuration id has 'T' at character 6.
    bool cuConfigurationHasT() const;
    // Base name of the configuration's default-value file, or empty.
    CString getConfigDefaultsFileName() const;
    bool applyDefaultValues(const CString& fileName);
    bool hasDemandMonitorObjects() const;
    bool hasLossesEnabled() const;
    CString getLossRegisterCodeList() const;
    // The energy register of the five-character register name ("ERT" and
    // the name's last two characters); with the flag, the register's second
    // and third measured quantities instead, joined by "," (the comma only
    // behind a first one) when both parts exist.
    CString getRegisterMeasuredQuantities(const CString& registerName, bool quantities) const;
    void activateLossRegisters();
    void deactivateLossRegisters();
    void deactivateUnusedSignalSources();
};
