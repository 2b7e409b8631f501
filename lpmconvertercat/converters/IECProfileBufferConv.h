#pragma once
// Keyword "IECProfileBufferConv": a profile read over IEC 62056-21 (header
// texts, capture period, answer rows) becomes the logical profile
// structure; each row's leading time-stamp text becomes a LogicalUTC2
// structure. Physical to logical only.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/converters/IECProfileAccess.h"

class IECProfileBufferConv : public ConversionPartStrategy, public IECProfileAccess {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override;
};
