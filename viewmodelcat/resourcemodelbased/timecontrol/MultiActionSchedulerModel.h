#pragma once
// One scheduler object of the meter: the script it runs and up to six
// execution times of day (COSEM time patterns, FF bytes as wildcards). The
// user edits a schedule (never, every N minutes, every N hours, daily, plus
// an offset) that the model turns into the six patterns and back. With any
// other number than one object the model is inert. GUI thread.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class GroupSpec;
class MorivaNumValue;
class MorivaVisibleString;

class MultiActionSchedulerModel : public Res2ndGenModel {
public:
    static constexpr const char* kUnused = "FFFFFFFF";

    // The schedule behind six stored times.
    struct Schedule {
        int mode = 0;
        int interval = 0;
        CString offset = "00000000";
    };

    MultiActionSchedulerModel(const ModelInfo& references, const CString& specification);
    ~MultiActionSchedulerModel() override;

    // "script|mode|interval|offset".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 381; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    bool isAvailable() const override { return isBound() && Res2ndGenModel::isAvailable(); }
    void applyValueString(const CString& text) override;
    // Empty times become unused and the script is the object's number.
    void onPrepare(bool flag) override;

    // The six times of a schedule; empty unless the offset has eight
    // characters.
    static std::vector<CString> timesFromSchedule(int mode, int interval, const CString& offset);
    static Schedule scheduleFromTimes(const std::array<CString, 6>& times);

private:
    bool isBound() const { return m_script != nullptr; }
    std::array<CString, 6> storedTimes() const;

    CString m_objectName;
    MorivaNumValue* m_script = nullptr;
    std::array<MorivaVisibleString*, 6> m_times {};
    std::vector<std::unique_ptr<GroupSpec>> m_groupSpecs;
};
