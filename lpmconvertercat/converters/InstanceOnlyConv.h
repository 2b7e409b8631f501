#pragma once
// Keyword "INSTANCE_ONLY": converts nothing; its strategies still bind their parts and take part in marking and flag runs.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class InstanceOnlyConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;
};
