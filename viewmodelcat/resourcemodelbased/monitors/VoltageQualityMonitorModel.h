#pragma once
// The voltage-quality supervision of the P/Q/R family: four limits per
// phase (lower voltage limit, minimum and maximum qualification voltage,
// upper voltage limit) as percentages of the nominal voltage, one
// integrated occurrence duration and the dedicated event log. The first
// phase group's four percentages are the value text; every supported group
// takes the same limits, as percentages and in tenths of a volt.
//
// checkRules only answers; the limits in volts, the upper limit's range
// (narrowed so that it stays within 300 V) and the switched monitors are
// stored when the model is prepared and when a value is applied. A nominal
// voltage of 0 leaves the stored limits as they are. GUI thread.
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class VoltageQualityMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 366;
    // The range indices the view reads.
    static constexpr int lowerLimitRangeIndex = 0;
    static constexpr int upperLimitRangeIndex = 1;
    static constexpr int minQualificationRangeIndex = 2;
    static constexpr int maxQualificationRangeIndex = 3;
    static constexpr int durationRangeIndex = 4;
    // Percentages in volts may not exceed this.
    static constexpr int kHighestVolts = 300;

    // One monitor object; a part that did not resolve stays null and the
    // monitor keeps its place.
    struct Monitor {
        CString name;
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* percent = nullptr;
        MorivaNumValue* duration = nullptr;
    };

    VoltageQualityMonitorModel(const ModelInfo& references, const CString& specification);
    ~VoltageQualityMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    CString printText() const override;
    CString getParameterList() const override;
    CString getOneLineText() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;

    virtual void writeObjectDefaults(const CString& name, bool force);

    void thresholdsFromPercent(bool force);
    void percentFromThresholds();
    // The volts of a whole-number percentage; empty for any other text.
    CString percentToVoltsText(const CString& text) const;
    // Stores what the rule check expects.
    void applyCorrections();

    const std::vector<Monitor>& getMonitors() const { return m_monitors; }
    // The default percentage of a monitor by its number: 55, 90, 110, 115.
    static int defaultPercent(const CString& name);

private:
    std::int64_t percentOf(size_t monitor) const;
    std::int64_t durationOf(size_t monitor) const;
    int nominalVoltage() const;
    bool isSupportedAt(size_t position) const;
    // The upper limit's range for the percentages of the value text.
    CString upperLimitRange() const;

    std::vector<CString> m_objectNames;
    std::vector<Monitor> m_monitors;
    CString m_logObject;
    MorivaNumValue* m_logDestination = nullptr;
    MorivaNumValue* m_logEnabled = nullptr;
    CString m_networkType;
    std::vector<std::unique_ptr<RangeSpec>> m_ranges;
    bool m_correcting = false;
};
