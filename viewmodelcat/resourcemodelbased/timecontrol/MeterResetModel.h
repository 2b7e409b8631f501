#pragma once
// When the meter closes its billing period: a schedule of up to eighteen
// COSEM date-time patterns, whether a reset missed in a power failure is
// made up, whether a demand reset goes with it and how many resets a
// billing period may hold. The node's first object is the reset schedule.
// The view sees 6 or 12 entries; the meter may store 18. GUI thread.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaArray;
class MorivaNumValue;

class MeterResetModel : public Res2ndGenModel {
public:
    static constexpr const char* kFreeEntry = "000000000000000000000000";
    static constexpr const char* kFreeEntryWithDeviation = "0000000000000000008000FF";

    MeterResetModel(const ModelInfo& references, const CString& specification);
    ~MeterResetModel() override;

    // "recovery|demandReset|maxResets$e1|...|eN"; an entry that is no
    // recurring pattern (year FFFF) is an empty field.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 320; }
    CString printText() const override;
    void writeDefaultValues(bool enabled) override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    virtual void setFromValueText(const CString& text, bool fromView);
    // 6, or 12 for the P/Q/R family and B31+; stored: 18 from P05 and P50.
    int getScheduleEntryCount(bool fromView) const;

private:
    bool isBound() const;
    // Element i of the schedule; empty when there is none.
    CString storedEntry(int i) const;
    std::vector<CString> scheduleFields() const;
    void setSchedule(const CString& text, int n);
    void fitScheduleLength();
    // What the meter family and calendar allow, kept in the stored values
    // after every change: the checks read what is stored.
    void keepScheduleConsistent();
    void switchOffEmptySchedule();

    MorivaArray* m_stamps = nullptr;
    MorivaNumValue* m_internalReset = nullptr;
    MorivaNumValue* m_recovery = nullptr;
    MorivaNumValue* m_demandReset = nullptr;
    MorivaNumValue* m_maxResets = nullptr;
    bool m_gregorian = true;
    bool m_keeping = false;
    std::unique_ptr<GroupSpec> m_resetCounts;
};
