#pragma once
// The hour of the day at which the meter takes its daily snapshot: the
// SnapshotTime of the node's first object, shown as a full hour. Without
// the object or the attribute the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class DailyResetModel : public Res2ndGenModel {
public:
    DailyResetModel(const ModelInfo& references, const CString& specification);
    ~DailyResetModel() override;

    // The hour, "%i".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 370; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool isAvailable() const override { return m_snapshot && Res2ndGenModel::isAvailable(); }
    // Disabling stores hour 0; enabling keeps the hour. The group's objects
    // follow the state.
    void writeDefaultValues(bool enabled) override;
    void applyValueString(const CString& text) override;

private:
    MorivaNumValue* m_snapshot = nullptr;
};
