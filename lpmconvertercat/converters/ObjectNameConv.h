#pragma once
// Keyword "ObjectNameConv": the DLMS short name of an object (or of one
// attribute) copied between the two descriptions.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class ObjectNameConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

private:
    bool copyShortName(const TByValueList<ElementAccessStrategy>& from, const TByValueList<ElementAccessStrategy>& to);
};
