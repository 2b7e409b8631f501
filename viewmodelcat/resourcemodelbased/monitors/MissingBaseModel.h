#pragma once
// The base of the missing-current, missing-voltage and QJ current monitor
// groups: per-phase monitors ("IMC") whose threshold the user gives as a
// percentage of a nominal value. The model turns the percentages into
// thresholds and clear thresholds in the meter's units (the threshold base
// is what 100 % stands for) and writes them, with the delay and the
// monitors' other settings, into every monitor of the group.
//
// Without its threshold, delay or nominal part the model is disabled: its
// value text is empty and it writes nothing. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MissingBaseModel : public Res2ndGenModel {
public:
    // "%s\tPrimary Current %i A\n\tThreshold %i %%\n\tActivation Delay %i s"
    static constexpr unsigned kUnbalancedPrintId = 15110;
    // "%s\tNominal Voltage %i V\n\tThreshold %i %% (%.2f V)"
    static constexpr unsigned kAbtPrintId = 15101;

    MissingBaseModel(const ModelInfo& references, const CString& specification, int thresholdPercent,
                     int clearPercent, unsigned printFormatId, float phaseFactor);
    ~MissingBaseModel() override;

    CString getValueString() const override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool force) override;
    void applyValueString(const CString& text) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // 1000 to the power of the unit scaler, 10 to the power of the digits
    // after the point; 1 without the part.
    virtual double getUnitMultiplier() const;
    virtual double getDigitsMultiplier() const;
    virtual bool isAbt() const;
    virtual float getThresholdBase() const;

    bool isUnbalanced() const;
    // The clear threshold 2 % above.
    void setThresholdPercent(int percent);
    // From the threshold part; the clear percentage stays.
    void recomputeThresholdPercent();
    // Into every monitor of the group; 0 into those the meter type lacks.
    void writeActivationDelays(const CString& delay);
    MorivaNumValue* getThresholdPart() const { return m_threshold; }
    int getThresholdPercent() const { return m_thresholdPercent; }
    int getClearPercent() const { return m_clearPercent; }
    bool isBound() const { return m_threshold && m_delay && m_nominal; }

protected:
    // What one monitor gets; "written" parts take their value whatever they
    // hold, "switched" ones only over the off value.
    struct MonitorSettings {
        CString delay;
        bool delaySwitched = false;
        CString threshold;
        CString clearThreshold;
        CString controlTableInput;
    };
    void writeMonitor(const CString& name, bool on, const MonitorSettings& settings);
    void setPercentages(int threshold, int clear);
    // p % of the threshold base (1 when that is 0), as the parts take it.
    CString thresholdText(int percent) const;
    MorivaNumValue* getNominalPart() const { return m_nominal; }
    MorivaNumValue* getDelayPart() const { return m_delay; }
    std::int64_t nominalValue() const;
    // The monitors of the group the print text names.
    CString summaryTexts() const;

private:
    MorivaNumValue* m_nominal = nullptr;
    MorivaNumValue* m_delay = nullptr;
    int m_thresholdPercent;
    int m_clearPercent;
    unsigned m_printFormatId;
    float m_phaseFactor;
    MorivaNumValue* m_threshold = nullptr;
    MorivaNumValue* m_postPointDigits = nullptr;
    MorivaNumValue* m_unitScaler = nullptr;
};
