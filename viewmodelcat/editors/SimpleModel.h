#pragma once
// One parameter value whose behaviour the node specification chooses: a
// text, a number, a real number, a password or an address, optionally with
// an automatic value derived from other parts. The value text is: value,
// automatic flag ("1"/"0"), automatic value, password-check flag.
//
// Queries write no part: what the automatic value, the password type or
// the meter's logical name force onto the parts is written when the model
// is prepared, when a watched part changes and when a value is applied.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaPart;

class SimpleModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 322;

    enum class Type : std::uint8_t {
        None,
        NominalVoltage,
        PowerFactorThreshold,
        Par,
        Lay,
        Pld,
        Password,
        IecIdent,
        Idn,
        ErrCorrection,
        CheckModem,
        AnswerModem,
        DlmsResponse,
        ResetModem,
        ResetTcp,
        AliveInterval,
        TcpApn,
        TcpUsername,
        TcpPassword,
        LossesInscription,
        IpAddress,
    };

    SimpleModel(const ModelInfo& references, const CString& specification);
    ~SimpleModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isValid() const override;
    bool isAvailable() const override { return evaluateAvailable(); }
    bool isEqualTo(NodeModel* other) override;
    void writeDefaults() override {}
    void writeDefaultsSoft() override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    CString getCaptionText() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool afterLoad) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The group view's accessors.
    std::int64_t getPasswordType() const;
    CString getRangeText() const;
    CString getRangeSpecText() const;
    CString getKindWord() const;

    Type getType() const { return m_type; }
    bool isAutomatic() const { return m_automatic; }
    bool isHexText() const { return m_hexText; }
    // The value without the automatic value put in.
    CString getCurrentText() const;
    // Empty when the type and keys give none.
    CString getAutomaticValue() const;
    // The power-factor threshold as raw part value, and the raw value as
    // displayed number text.
    std::int64_t thresholdToRaw(const CString& value) const;
    CString rawToThreshold(std::int64_t raw) const;

private:
    void readValueKinds();
    // Kind and range chosen by the communication unit (ALIVE_INTERVAL and
    // the TCP settings); nothing for the other types.
    void refreshFamilyRange() const;
    void refreshResponseRange() const;
    void refreshAutoFlag();
    // The writes that queries leave to this model's own steps.
    void enforceParts();
    CString formatValue() const;
    CString scalerValue() const;
    CString nominalVoltageValue() const;
    // The maximum primary power the threshold is limited to.
    double thresholdMaximum() const;
    // Field 0 rendered for print and one-line texts.
    CString renderedValue() const;
    CString valueFromPart() const;
    void writeValue(const CString& value);
    bool isVersionRPositive() const;

    MorivaPart* part(int i) const;

    Type m_type = Type::None;
    bool m_hasFormat = false;
    bool m_hasScaler = false;
    bool m_formatByEnumValues = false;
    bool m_hexText = false;
    bool m_hex = false;
    bool m_automatic = false;
    bool m_passwordCheck = false;
    bool m_enforcing = false;
    std::int64_t m_lastEnableValue = -1;
    mutable CString m_kindWord;
    mutable CString m_rangeText;
    CString m_defaultResponseRange;
    CString m_formatPattern;
};
