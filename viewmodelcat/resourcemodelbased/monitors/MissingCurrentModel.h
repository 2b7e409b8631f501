#pragma once
// The missing-current monitors: an alarm when a phase current falls below a
// small percentage of the nominal current (3 %, clearing at 5 %; 2 % and
// 4 % with firmware H03 to H89). GUI thread.
#include <cstdint>

#include "viewmodelcat/resourcemodelbased/monitors/MissingBaseModel.h"

class MissingCurrentModel : public MissingBaseModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 334;
    // "%s\tNominal Current %i A\n\tMissing Current %i %% (%.2f A)\n\tActivation Delay %i s"
    static constexpr unsigned kPrintId = 14559;

    MissingCurrentModel(const ModelInfo& references, const CString& specification);

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
};
