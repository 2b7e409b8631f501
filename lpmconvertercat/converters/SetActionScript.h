#pragma once
// Keyword "SetActionScript": points the up and down actions of an action
// set at scripts 1 and 2 of the fixed script table 0-0:10.1.1.255. It
// writes towards the meter only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class SetActionScript : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }
};
