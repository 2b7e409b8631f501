#pragma once
// The over- and under-frequency monitors. The limits are kept as distances
// from the nominal frequency (50 or 60 Hz, chosen by the node's first part),
// so that they move with it; the clear limits lie 0.10 Hz inside.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class FrequencyMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 333;

    FrequencyMonitorModel(const ModelInfo& references, const CString& specification);
    ~FrequencyMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    void onPrepare(bool flag) override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // The four limits from the nominal frequency and the distances.
    void writeThresholds();
    // In hundredths of a hertz: 6000 with the selector at 1, else 5000.
    int getNominal() const;
    // Hundredths of a hertz from the text's decimal digits: "50.15" gives
    // 5015, "49.995" 4999 (the third digit is cut, never rounded).
    static int parseHundredths(const CString& text);

private:
    enum Part { UpperLimit, UpperClear, UpperDelay, LowerLimit, LowerClear, LowerDelay, PartCount };

    void readDeviations();

    CString m_upper;
    CString m_lower;
    MorivaNumValue* m_selector = nullptr;
    MorivaNumValue* m_parts[PartCount] = {};
    int m_over = 0;
    int m_under = 0;
    RangeSpec m_delayRange{"INT=1;3600", false, true};
};
