#pragma once
// How the meter's modem changes between packet data (GPRS) and a data call
// (CSD): the command from GPRS to CSD, and whether the way back is a reset
// of the modem or a command, with that command. The command back holds real
// carriage returns and line feeds; the value text shows them as "<CR>" and
// "<LF>".
//
// checkRules only answers; that the reset clears the command back is stored
// on preparation and after an edit.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GprsCsdSwitchingModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 385;
    // The switching part's codes.
    enum Switching : int { ByCommand = 0, ByReset = 1 };

    GprsCsdSwitchingModel(const ModelInfo& references, const CString& specification);
    ~GprsCsdSwitchingModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override;
    bool checkRules() const override { return true; }
    void onPrepare(bool flag) override;
    CString getOneLineText() const override { return getTitleText(); }
    CString printText() const override;

    // Control characters in the notation of the value text, and back; any
    // other text is kept as it is.
    static CString toNotation(const CString& command);
    static CString fromNotation(const CString& text);

private:
    void applyCorrections();

    MorivaVisibleString* m_csdToGprs = nullptr;
    MorivaVisibleString* m_gprsToCsd = nullptr;
    MorivaNumValue* m_switching = nullptr;
    MorivaNumValue* m_modem = nullptr;
};
