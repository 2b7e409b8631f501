#pragma once
// The date and time to be written to the meter's clock, as the 24 hex
// digits of a COSEM date-time in the node's first part, or the marker that
// the PC's current time is to be sent. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaVisibleString;

class DateTimeModel : public Res2ndGenModel {
public:
    // The meter is to get the PC's current date and time.
    static constexpr const char* kSystemTimeMarker = "FF00FFFFFFFFFFFFFF8000FF";

    DateTimeModel(const ModelInfo& references, const CString& specification);
    ~DateTimeModel() override;

    // The stored text, or the marker when it is empty or there is no part.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 352; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void applyValueString(const CString& text) override;
    void afterValueStringApplied() override { }

private:
    MorivaVisibleString* m_dateTime = nullptr;
};
