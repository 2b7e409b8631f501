#pragma once
// The present value of one value object (data, register, extended or demand
// register), with its capture time, average values and period, shown read
// only. The node's TYPE names the object's interface class. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class RegisterValueModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 355;
    // "Capture Time", "Current Average Value", "Last Average Value ", "Start
    // of Capture Period", "Period Length", "Number of Subintervals".
    static constexpr unsigned kCaptureTimeTextId = 14814;
    static constexpr unsigned kCurrentAverageTextId = 14815;
    static constexpr unsigned kLastAverageTextId = 14816;
    static constexpr unsigned kStartOfPeriodTextId = 14817;
    static constexpr unsigned kPeriodLengthTextId = 14818;
    static constexpr unsigned kSubintervalsTextId = 14819;

    RegisterValueModel(const ModelInfo& references, const CString& specification);
    ~RegisterValueModel() override;

    // Current value, capture time, last average, start of period, period
    // length, subintervals.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool evaluateAvailable() const override;
    CString getCaptionText() const override;
    void applyValueString(const CString& /*text*/) override {}

    // The power of ten the shown value is divided by, 0 to 9.
    int getDisplayShift() const;
    CString formatValue(const CString& text) const;

private:
    CString getPeriodLengthText() const;
    CString getSubintervalCountText() const;
    CString labelledLine(unsigned textId, const CString& value, bool newline) const;

    CString m_type;
    MorivaVisibleString* m_logicalName = nullptr;
    MorivaVisibleString* m_currentValue = nullptr;
    MorivaNumValue* m_unit = nullptr;
    MorivaNumValue* m_scaler = nullptr;
    MorivaVisibleString* m_captureTime = nullptr;
    MorivaVisibleString* m_lastAverage = nullptr;
    MorivaVisibleString* m_startOfPeriod = nullptr;
    MorivaNumValue* m_periodLength = nullptr;
    MorivaNumValue* m_subintervals = nullptr;
};
