#pragma once
// One port of the meter's communication unit (the CST object's number): its
// protocol, baud rates and speed (or the modem speed), IEC time-out, DLMS
// response time, address protection, parity, M-Bus mode and handshake
// lines, exchanged as one value text of 12 fields. What a port offers
// follows the unit's hardware id, configuration id, unit kind and four
// thresholds of its software version.
//
// checkRules only answers; the corrections it implies are stored on
// preparation, on a change of the external device and after an edit.
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class DD_CUConfigAnalyzer;
class PartCorrections;

class CommunicationSetupCUModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 394;
    // The four version codes of the unit's software from which the later
    // rules hold; an empty code is never reached.
    enum Threshold : int { A, B, C, D };
    using VersionThresholds = std::array<CString, 4>;
    static const VersionThresholds& getVersionThresholds();
    // Gives the table its codes; the earlier table back.
    static VersionThresholds setVersionThresholds(const VersionThresholds& codes);

    CommunicationSetupCUModel(const ModelInfo& references, const CString& specification);
    ~CommunicationSetupCUModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool checkRules() const override;
    CString getOneLineText() const override;
    CString getLabelText() const override { return getOneLineText(); }
    CString printText() const override;
    virtual CString formatPrintLine(bool newLine, unsigned labelId, unsigned valueId, const CString& valueText,
                                    bool indent) const;

    // --- what the form asks; a protocol of -1 is the current one
    int getSetupObjectNumber() const { return m_port; }
    int getStartBaudRateGroup() const;
    int getMaxBaudRateGroup(int startCode) const { return startCode + getStartBaudRateGroup(); }
    bool usesModemSpeed() const;
    unsigned getSpeedLabelText() const;
    bool hasStartBaudRate(int protocol) const;
    bool hasMaxBaudRate(int protocol) const;
    bool hasSpeed(int protocol) const;
    bool hasInterCharacterTimeout(int protocol) const;
    bool hasResponseDelay(int protocol) const;
    int getMBusModeKind() const;
    int getAccessProtectionKind() const;
    int getParityKind() const;
    bool hasHandshakeLines() const;
    bool isHardwareId30() const;
    bool isProtocolChoiceOpen() const;
    bool isNotHardwareId30Idle() const;
    bool isAutodetectAllowed() const;
    bool isAccessProtectionShown() const;
    bool hasAccessProtectionWithoutOffProtocol() const;
    bool isOffProtocol(int protocol = -1) const;
    bool isParityShown() const;
    bool isThresholdReached(Threshold threshold) const;

private:
    enum Part : int {
        Protocol,
        StartRate,
        MaxRate,
        Speed,
        IecTimeout,
        DlmsTimeout,
        ExternalDevice,
        ResponseTime,
        IecProtection,
        HdlcProtection,
        OperatingMode,
        Parity,
        ModemSpeed,
        Dtr,
        Cts,
        PartCount
    };

    void bindParts();
    bool bound(Part part) const { return m_parts[part] != nullptr; }
    // The part's value as the current pass sees it; 0 when it is absent.
    std::int64_t value(Part part) const;
    int protocolOf(int protocol) const { return protocol == -1 ? static_cast<int>(value(Protocol)) : protocol; }
    // The unit's analyser, asked of the helper each time: a new object set
    // brings a new one.
    const DD_CUConfigAnalyzer* analyzer() const;
    int hardwareId() const;
    int unitKind() const;
    bool isInSetA() const;
    bool isConfigIdD5() const;
    bool isConfigIdM4() const;
    bool isOperatingModeIdle() const;
    bool check(PartCorrections& pass);
    void applyCorrections();

    std::unique_ptr<GroupSpec> m_baudRates;
    std::unique_ptr<GroupSpec> m_modemRates;
    std::unique_ptr<RangeSpec> m_responseTimes;
    std::array<MorivaNumValue*, PartCount> m_parts{};
    CString m_setup;
    CString m_mcd;
    int m_port = -1;
    // The pass whose kept writes the reads see; none outside a check.
    mutable const PartCorrections* m_pass = nullptr;
    bool m_correcting = false;
};
