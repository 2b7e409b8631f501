#pragma once
// Keyword "ResetCaptureObjects": re-arms the capture-objects cache, so that
// the next "CaptureObjects" line starts a new array.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class ResetCaptureObjectsConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
