#pragma once
// A test short message through the meter's GSM modem: the complete send
// command, the chain-init check box and the transmission status the meter
// reports (1 sent, 0 or above failed, below 0 none yet). The view sends it
// and reads the status after the delays here.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class SMSTestModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 353;
    static constexpr const char* kSettingsSection = "ViewmodelCat";
    static constexpr DWORD kDefaultInitialDelay = 5500;
    static constexpr DWORD kDefaultStatusDelay = 1000;
    // From a tenth of a second to a minute: the view's jobs wait this long.
    static constexpr DWORD kMinDelay = 100;
    static constexpr DWORD kMaxDelay = 60000;

    SMSTestModel(const ModelInfo& references, const CString& specification);

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void collectParts(ModelInfo& /*target*/) const override {}
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    int getImageIndex() const override;
    CString getOneLineText() const override { return getTitleText(); }
    CString printText() const override;

    DWORD getInitialStatusDelay() const { return m_initialDelay; }
    DWORD getStatusDelay() const { return m_statusDelay; }
    MorivaVisibleString* getTestStringPart() const { return m_testString; }
    MorivaNumValue* getStatusPart() const { return m_status; }

private:
    MorivaVisibleString* m_testString = nullptr;
    MorivaNumValue* m_status = nullptr;
    MorivaVisibleString* m_callingString = nullptr;
    std::int32_t m_chainInit = 0;
    DWORD m_initialDelay = kDefaultInitialDelay;
    DWORD m_statusDelay = kDefaultStatusDelay;
};
