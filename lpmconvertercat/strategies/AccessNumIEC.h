#pragma once
// "NUMIEC": as "NUM" without options; a number written to a numeric part
// has its two low bytes swapped (0x1234 is stored as 0x3412).
#include "lpmconvertercat/strategies/AccessNumVal.h"

class AccessNumIEC : public AccessNumVal {
public:
    AccessNumIEC() : AccessNumVal(kIecTexts) {}
    explicit AccessNumIEC(std::int32_t elementIndex) : AccessNumVal(kIecTexts, elementIndex) {}

protected:
    std::int64_t numericBits(double rounded) const override;

private:
    static constexpr Texts kIecTexts{"lpmconvertercat\\accessnumiec", "NUMIEC get function:", "NUMIEC get  String",
                                     "NUMIEC set  function:", "NUMIEC set  String"};
};
