#pragma once
// One daily time window: a start and an end time of day that the meter
// stores as COSEM times (eight hex digits, seconds and hundredths FF) and
// the user edits as "hh:mm", and a mode part whose value 4 makes the window
// apply. The node's parts are start, end and mode in that order; with fewer
// the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class TimeWindowModel : public Res2ndGenModel {
public:
    TimeWindowModel(const ModelInfo& references, const CString& specification);
    ~TimeWindowModel() override;

    // "hh:mm|hh:mm"; a time that is not set is an empty field. A text with a
    // field that is no time of day changes nothing; a field as the model
    // shows it keeps its part as it is.
    CString getValueString() const override;
    CString refusalOfTyped(const CString& text) const override;
    void afterValueStringApplied() override;
    std::uint16_t viewTypeCode() const override { return 386; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override { return evaluateAvailable(); }
    // Fills an empty start with 00:00 and an empty end with 23:59.
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

private:
    static CString timeText(const MorivaVisibleString* part);
    // "hh h mm m" from start to end, across midnight; empty unless both are
    // clock times.
    CString durationText() const;

    MorivaVisibleString* m_start = nullptr;
    MorivaVisibleString* m_end = nullptr;
    MorivaNumValue* m_mode = nullptr;
    bool m_refused = false;
};
