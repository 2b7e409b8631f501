#pragma once
// The time of day at which a meter reset starts: an hour and a minute in
// two numeric parts, the node's first two. Only meters of certain software
// versions have it; on the others it is kept at 00:00. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;

class ResetStartTimeModel : public Res2ndGenModel {
public:
    ResetStartTimeModel(const ModelInfo& references, const CString& specification);
    ~ResetStartTimeModel() override;

    // "hh|mm"; "0|0" without both parts.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 393; }
    CString printText() const override;
    CString getOneLineText() const override;
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

private:
    CString clockText() const;

    MorivaNumValue* m_hour = nullptr;
    MorivaNumValue* m_minute = nullptr;
};
