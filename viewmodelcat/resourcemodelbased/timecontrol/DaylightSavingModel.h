#pragma once
// Daylight saving of the meter clock: whether it is on, the begin and end
// of summer time as COSEM date-time patterns ("FF" fields are wildcards; a
// recurring rule has year FFFF), and the shift in minutes. Meters of the
// variant letter F also keep three one-off periods and a mode between the
// rule and the periods. The node's first object is the clock. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaObject;
class MorivaVisibleString;

class DaylightSavingModel : public Res2ndGenModel {
public:
    static constexpr const char* kNotSpecified = "FFFFFFFFFFFFFFFFFF8000FF";

    DaylightSavingModel(const ModelInfo& references, const CString& specification);
    ~DaylightSavingModel() override;

    // Recurring: "begin|end|shift" (and four empty fields on P/Q/R meters);
    // one-off: "begin1|end1|shift|begin2|end2|begin3|end3".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 321; }
    CString printText() const override;
    // Available while daylight saving is switched on.
    bool isAvailable() const override;
    // Enabling switches it on, disabling off, each with the defaults of
    // the meter's calendar.
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool checkRules() const override { return m_rulesValid; }
    CString getFullTitle() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    void setRulesValid(bool valid) { m_rulesValid = valid; }
    static CString defaultRule(bool gregorian);
    // "+1 h", "+2 h", "-1 h", "-2 h" for 60, 120, -60, -120; else empty.
    static CString shiftText(int minutes);

private:
    bool isBound() const { return m_begin && m_end && m_shift; }
    bool isOneOff() const;
    void clearPeriods();
    // A Gregorian meter keeps no Jalali default rule; a Jalali one uses
    // no one-off periods.
    void repairRules();
    CString oneOffText(const std::vector<CString>& fields) const;
    CString recurringText(const std::vector<CString>& fields) const;
    // The begin or end of a recurring rule; the raw pattern for a date that
    // has no month and day to show.
    CString ruleText(const CString& pattern, bool begin, bool gregorian, const CString& shift) const;

    MorivaObject* m_object = nullptr;
    MorivaVisibleString* m_begin = nullptr;
    MorivaVisibleString* m_end = nullptr;
    MorivaNumValue* m_shift = nullptr;
    MorivaNumValue* m_enable = nullptr;
    MorivaNumValue* m_deviation = nullptr;
    MorivaVisibleString* m_periods[6] = {};
    MorivaNumValue* m_mode = nullptr;
    bool m_rulesValid = true;
};
