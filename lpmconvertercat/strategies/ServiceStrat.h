#pragma once
// "SERVICE": write only; writes a numeric part without rounding and marks
// it as set every time.
#include "lpmconvertercat/strategies/SetStrategy.h"

class ServiceStrat : public SetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
