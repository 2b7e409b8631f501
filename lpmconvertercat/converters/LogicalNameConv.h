#pragma once
// Keyword "LogicalNameConv": an OBIS name as text (A-B:C.D.E*F) and as the
// six octets the meter stores.
#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class LogicalNameConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // False for a text of another syntax.
    static bool parseObisText(const CString& text, ByteArray& octets);
    // Six octets only.
    static CString formatObisText(const ByteArray& octets);
};
