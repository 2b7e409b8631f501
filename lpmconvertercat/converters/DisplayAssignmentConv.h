#pragma once
// Keyword "DisplayAssignment": up to six 16-bit display assignments as one
// text of four hex digits each, joined with "|".
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DisplayAssignmentConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
