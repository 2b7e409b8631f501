#pragma once
// One hour counter: the measured quantity it counts, the control signal
// that enables it and its rate, kept in value group E of its logical name.
// The node of TYPE "TOTAL" is the total counter, which runs without a
// switching signal. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class CurrentHourModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 361;
    static constexpr int kFieldCount = 3;

    CurrentHourModel(const ModelInfo& references, const CString& specification);
    ~CurrentHourModel() override;

    // Fields 1 to 3: measured quantity, control signal, rate (-1 none).
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    void writeDefaultValues(bool force) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    // Read by position: an empty field leaves its part alone, and a text of
    // fewer than three fields changes nothing.
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    bool isTotalCounter() const { return getTypeKeyword() == "TOTAL"; }

private:
    CString firstMeasured() const;
    void setRate(int rate);

    MorivaVisibleString* m_controlSignal = nullptr;
    MorivaVisibleString* m_measuredQuantity = nullptr;
    MorivaNumValue* m_secondaryValues = nullptr;
};
