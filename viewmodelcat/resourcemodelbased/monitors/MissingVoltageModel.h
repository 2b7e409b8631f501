#pragma once
// The missing-voltage monitors, in three ways of working: plain (45 %,
// clearing at 50 %; only the delay is edited), ABT (the percentage edited
// within 55 to 90 %, the delays held at 1 s, the monitors switched with the
// group) and threshold detection (firmware H03 to H89 in a four-wire
// network with the configuration's detection switched on: the percentage
// edited within 5 to 45 % of a tenth of the nominal voltage).
//
// checkRules only answers; the delays of an ABT group and the percentages a
// detection switched to 1 brings (5 %, 7 %) are stored when the model is
// prepared, when the detection changes and when a value is applied.
// Notifications before the preparation are dropped. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/resourcemodelbased/monitors/MissingBaseModel.h"

class MissingVoltageModel : public MissingBaseModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 335;
    // "%s\tNominal Voltage %i V\n\tMissing Voltage %i %% (%.2f V)"
    static constexpr unsigned kPrintId = 14560;
    static constexpr int kOffThreshold = 45;
    static constexpr int kOffClear = 50;
    static constexpr int kOnThreshold = 5;
    static constexpr int kOnClear = 7;

    MissingVoltageModel(const ModelInfo& references, const CString& specification);
    ~MissingVoltageModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    float getThresholdBase() const override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    bool isThresholdDetectionActive() const;
    MorivaNumValue* getDetectionPart() const { return m_detection; }
    // Stores what the rule check expects.
    void applyCorrections();

private:
    std::int64_t detectionValue() const;
    // A detection switched to 1 since it was last looked at.
    bool isDetectionSwitchedOn() const;

    RangeSpec m_abtRange{"INT=55;90", false, true};
    MorivaNumValue* m_detection = nullptr;
    RangeSpec m_detectionRange{"INT=5;45", false, true};
    std::int64_t m_lastDetection = 0;
    bool m_correcting = false;
};
