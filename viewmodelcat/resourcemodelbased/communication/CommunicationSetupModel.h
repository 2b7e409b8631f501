#pragma once
// One communication interface of the meter (optical, electrical, integrated
// or auxiliary, by the TYPE keyword): the protocol it answers with, its
// start and maximum baud rates and its HDLC speed, the IEC time-out, the
// HDLC transmit buffer, the DLMS response time, the M-Bus mode, the
// handshake lines and the access protection, exchanged as one value text of
// 14 fields.
//
// The objects of the node are filed by name: up to three IEC ports, two
// HDLC sides, the modem lines (MCD) and up to two set-up objects (CST). Each
// part is bound on its own; a part the meter lacks is absent.
//
// checkRules only answers; the corrections it implies (the protocol of an
// unused group, the operating-mode derivations, the rates of an HDLC group,
// the handshake lines) and the TYPE preset of the protocol are stored on
// preparation, on a watched change and after an edit.
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class PartCorrections;

class CommunicationSetupModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 350;
    // Protocol codes; NotInUse marks a group that is not used.
    enum Protocol : int { Hdlc = 0, Iec = 1, Autodetect = 2, Dlt645 = 3, Iec60870 = 4, NotInUse = 5 };
    // The group specifications, by index.
    enum Spec : int { BaudRates = 0, InterCharacterTimeouts = 1, MBusModes = 2 };

    CommunicationSetupModel(const ModelInfo& references, const CString& specification);
    ~CommunicationSetupModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    bool checkRules() const override;
    CString getOneLineText() const override;
    CString getLabelText() const override;
    CString printText() const override;
    virtual CString formatPrintLine(bool newLine, unsigned labelId, unsigned valueId, const CString& valueText,
                                    bool indent) const;

    // --- what the form asks
    bool isOpticalInterface() const;
    bool isElectricalType() const;
    bool isElectricalInterface() const;
    bool isAuxInterface() const;
    bool isIecType() const;
    bool isHdlcType() const;
    bool isStomType() const;
    bool isNoAutoType() const;
    // One comma-separated item of TYPE is exactly "AUTO".
    bool isAutoType() const;
    bool isProtocolReadOnly() const;
    // The protocol the TYPE presets and fixes (HDLC 0, IEC 1, AUTO 2, STOM
    // with the STOM feature 4); -1 when it fixes none.
    int getFixedProtocol() const;
    bool isProtocolFixed() const { return getFixedProtocol() >= 0; }
    // The protocol code; NotInUse for a value outside 0..4.
    int getProtocol() const;
    bool hasInterCharacterTimeout() const;
    bool hasHandshakeLines() const;
    bool hasDtrLine() const;
    bool hasCtsLine() const;
    bool hasDsrLine() const;
    bool hasMBusOperatingMode() const;
    bool hasOperatingMode() const;
    std::int64_t getOperatingMode() const;
    bool hasAccessProtection() const;
    bool hasDlmsResponseTime() const;
    bool areLinesSetByExternalDevice() const;
    bool isElectricalInterfaceType7() const;
    // Groups of the baud-rate specification; NotInUse stands for the current
    // protocol.
    int getStartBaudRateGroup(int protocol) const;
    int getCommunicationSpeedGroup(int protocol) const;
    int getMaxBaudRateGroup(int startCode, int protocol) const;
    // The maximum rates of the meter's ports respect each other's limits.
    bool checkPortBaudRates() const;
    int getTransmitBufferRange() const { return m_bufferRange; }
    int getResponseTimeRange() const { return m_responseRange; }

private:
    enum Part : int {
        ProtocolPart,
        ExternalDevice,
        StartRate,
        MaxRate,
        Timeout,
        ActiveInterface,
        MBusMode,
        Speed,
        BufferSize,
        ResponseTime,
        MaxFrameLength,
        OperatingMode,
        UnitExternalDevice,
        Dtr,
        Cts,
        Dsr,
        IecProtection,
        HdlcProtection,
        Port2Max,
        Port2Start,
        Port2Timeout,
        Port3Max,
        Port3Start,
        Port3Timeout,
        Hdlc2Speed,
        Hdlc2Buffer,
        ElectricalInterfacePart,
        PartCount
    };

    void fileObjectNames();
    void bindParts();
    void bindSetupParts();
    MorivaNumValue* resolve(const CString& path) const;
    void watchParts();

    bool typeHas(const char* word) const;
    bool bound(Part part) const { return m_parts[part] != nullptr; }
    // The part's value as the current pass sees it; 0 when it is absent.
    std::int64_t value(Part part) const;
    bool isVersionP05OrP50() const;
    CString comBoardCode() const;
    CString designationChar20() const;

    bool isLimitedTo9600Baud() const;
    std::int64_t getPortMaxBaudRate(int port) const;
    bool usesSetupExternalDevice() const;
    bool hasTransmitBufferSizeLine() const;
    void applyExternalDeviceLines(PartCorrections& pass);
    void applyOperatingMode(PartCorrections& pass);
    void copyThirdPort(PartCorrections& pass);
    void presetProtocol(PartCorrections& pass);
    void reactToWatchedChange();
    // The fields of the value text as the pass sees the parts.
    CString valueText() const;
    // The check; a storing pass writes its corrections as it goes.
    bool check(PartCorrections& pass);
    void applyCorrections();
    // The transmit buffer's range narrowed to the limit; false when the
    // buffer size lies outside it.
    bool narrowBufferRange(std::int64_t limit) const;

    std::unique_ptr<GroupSpec> m_baudRates;
    std::unique_ptr<GroupSpec> m_timeouts;
    std::unique_ptr<GroupSpec> m_mbusModes;
    std::unique_ptr<RangeSpec> m_bufferSizes;
    std::unique_ptr<RangeSpec> m_responseTimes;
    int m_bufferRange = -1;
    int m_responseRange = -1;
    std::array<MorivaNumValue*, PartCount> m_parts{};
    std::array<CString, 3> m_iec;
    std::array<CString, 2> m_hdl;
    std::array<CString, 2> m_setup;
    CString m_mcd;
    // The pass whose kept writes the reads see; none outside a check.
    mutable const PartCorrections* m_pass = nullptr;
    bool m_correcting = false;
};
