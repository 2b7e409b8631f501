#pragma once
// The unbalance supervision: a voltage-unbalance and a current-unbalance
// monitor (monitor pairs, voltage first), each with a threshold from 0 to
// 10 % in half steps and a delay; 999 % marks a monitor that is switched
// off. The meter keeps a threshold twice, as a 16.16 percentage and in
// thousandths of a percent. The current monitor counts only with
// instantaneous values.
//
// checkRules only answers; the thousandths are stored when the model is
// prepared and when a value is applied. GUI thread.
#include <cstdint>
#include <vector>

#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class UnbalanceMonitorModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 396;
    static constexpr int kScale = 65536;
    static constexpr int kOffMark = 999;

    struct Monitor {
        CString name;
        MorivaVisibleString* idString = nullptr;
        MorivaNumValue* threshold = nullptr;
        MorivaNumValue* delay = nullptr;
        MorivaNumValue* fineThreshold = nullptr;
    };

    UnbalanceMonitorModel(const ModelInfo& references, const CString& specification);
    ~UnbalanceMonitorModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void writeDefaultValues(bool force) override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    CString getParameterList() const override;
    CString getOneLineText() const override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;
    CString printText() const override;

    bool isUnbalanced() const;
    // Rounded to a half: below .25 down, from .75 up, else ".5".
    static CString formatHalfStep(float percent);
    float getVoltageThreshold() const { return m_voltageThreshold; }
    float getCurrentThreshold() const { return m_currentThreshold; }
    const std::vector<Monitor>& getMonitors() const { return m_monitors; }
    // Stores what the rule check expects.
    void applyCorrections();

private:
    bool hasInstantaneousValues() const;
    void readThresholds();
    std::int64_t thresholdOf(size_t monitor) const;

    std::vector<Monitor> m_monitors;
    float m_voltageThreshold = -1.0f;
    float m_currentThreshold = -1.0f;
    RangeSpec m_delayRange{"INT=2;3600", false, true};
    RangeSpec m_thresholdRange{"REAL=0;10", false, true};
    GroupSpec m_steps{"0~0.5~1~1.5~2~2.5~3~3.5~4~4.5~5~5.5~6~6.5~7~7.5~8~8.5~9~9.5~10",
                      "0|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|18|19|20"};
};
