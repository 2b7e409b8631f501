#pragma once
// One coincidental demand register with its cumulative twin: it captures one
// measured quantity at the moments of a monitored register, by default the
// maximum-demand register of the same number. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaVisibleString;

class CoincidentalDemandRegisterModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 382;
    static constexpr int kFieldCount = 3;
    // "Capture:" and "Coincidental to:".
    static constexpr unsigned kCaptureTextId = 15169;
    static constexpr unsigned kCoincidentalTextId = 15170;

    CoincidentalDemandRegisterModel(const ModelInfo& references, const CString& specification);
    ~CoincidentalDemandRegisterModel() override;

    // Fields 1 to 3: monitored register, captured quantity, rate number.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override { return true; }
    // A text of fewer than three fields changes nothing; an empty field
    // leaves its part alone.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    CString getMonitoredValueChoices() const;
    CString getCaptureChoices() const;
    const CString& getCoincidentalRegisterName() const { return m_coincidentalName; }
    const CString& getCumulativeRegisterName() const { return m_cumulativeName; }

private:
    CString m_coincidentalName;
    CString m_cumulativeName;
    MorivaVisibleString* m_monitored = nullptr;
    MorivaVisibleString* m_captured = nullptr;
    MorivaVisibleString* m_controlSignal = nullptr;
};
