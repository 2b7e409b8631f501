#pragma once
// "CURRENT_TIME_DATE": read only; the computer's local date and time,
// shifted by the hours of an optional offset part, as the 24 hex digits of
// a 12-byte DLMS date-time.
#include <cstdint>

#include "lpmconvertercat/strategies/GetStrategy.h"

class CurrTimeDate : public GetStrategy {
public:
    // Seconds since 1970; the system clock unless a test sets another.
    using Clock = std::int64_t (*)();
    static void setClock(Clock clock);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;
};
