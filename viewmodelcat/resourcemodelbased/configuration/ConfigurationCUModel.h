#pragma once
// The configuration parameter group of a meter's communication unit: the
// configuration id (a short type code) decoded into the board family, the
// kinds of the remote and the local channel, the external pulse inputs and
// a device type text, from which the unit's numeric parameters follow. The
// keyed tables of the decoding are a data file (CommunicationUnitTables);
// without them, or without a part it needs, the model is unavailable and
// writes nothing. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

class CommunicationUnitTables;
class GroupSpec;
class MorivaPart;
class RootViewModel;

class ConfigurationCUModel : public Res2ndGenModel {
public:
    enum Part : int {
        BoardType, ExternalModemSupport, HardwareId, FirmwareVersion, ConfigurationId, SoftwareVersion, Modemtype,
        CommunicationProtocols,
        Num0, Channel1Mode, Num2, Channel1ModemMode, Num5, ModemSelection, PacketRadio, RadioKind, PacketRadioClass,
        Num17,
        DefValTypeOnFacePlate,
        Cst02Num3,
        PartCount
    };

    ConfigurationCUModel(const ModelInfo& references, const CString& specification, RootViewModel* root);
    ~ConfigurationCUModel() override;

    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 377; }
    bool isVisible(bool nodeOnly, int first, int last) const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    // Also false without the tables or a part the model needs.
    bool evaluateAvailable() const override;

    // Six characters each.
    static CString getModemSuffix(const CString& modemType);
    // The device type text of a board: the product prefix, the board's
    // device code and the suffixes of its modem, external modem and
    // generation, padded to twelve characters.
    static CString composeDeviceType(const CommunicationUnitTables& tables, const CString& deviceCode,
                                     const CString& channel1, const CString& modemType, bool externalModem,
                                     bool secondGeneration);

    CString getModemTypeText() const;
    bool hasExternalModem() const;
    bool supportsDlms() const;
    CString getHardwareIdText() const;
    // The board code of the device type text, with the suffix of the
    // alternative radio module; empty for a board in no row.
    CString getBoardCode() const;
    CString getBoardDescription() const;
    // The family's code; the board code's first character when unlisted.
    CString getBoardFamily(const CString& configurationId) const;
    const CString& getChannel1Kind() const { return m_channel1; }
    const CString& getChannel2Kind() const { return m_channel2; }
    const CString& getPulseInputsText() const { return m_pulseInputs; }

    MorivaPart* part(Part which) const { return m_parts[which]; }
    bool hasRequiredParts() const;

private:
    std::int64_t number(Part which) const { return configurationNumber(m_parts[which]); }
    CString text(Part which) const { return configurationText(m_parts[which]); }
    void setNumber(Part which, std::int64_t value) { setConfigurationNumber(m_parts[which], value); }
    void setText(Part which, const CString& value) { setConfigurationText(m_parts[which], value); }

    struct Decoded {
        CString channel1 = "none";
        CString channel2 = "none";
        bool pulseInputs = false;
        CString boardCode;
    };
    // False for a board code in no row.
    bool decodeConfigurationId(const CString& configurationId, Decoded& decoded) const;
    void setBoardFromConfigurationId();
    void setChannelParameters(bool fromApply, int classDigits);
    bool isSecondGenerationLte() const;
    bool isSecondGeneration() const;

    CString printLine(unsigned labelId, const CString& value) const;
    CString printLineWithText(unsigned labelId, unsigned valueId) const;
    CString printSubLine(unsigned labelId, const CString& value) const;
    CString printSubLineWithText(unsigned labelId, unsigned valueId) const;

    RootViewModel* m_root;
    std::shared_ptr<const CommunicationUnitTables> m_tables;
    CString m_objectName;
    MorivaPart* m_parts[PartCount] = {};
    CString m_channel1;
    CString m_channel2;
    CString m_pulseInputs;
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
};
