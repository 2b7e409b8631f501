#pragma once
// "UTCSPLIT": a structure of two octet strings, a 4-byte time and a 5-byte
// date, as the 24 hex digits of one date-time.
#include "lpmconvertercat/strategies/SetGetStrategy.h"

class MorivaOctetString;

class UTCSplit : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // A text of 17 characters or fewer fails and leaves both strings as they
    // are.
    bool setString(const CString& text) override;

private:
    // The time and date strings of the bound structure; false when it is not
    // one.
    bool timeAndDate(MorivaOctetString*& time, MorivaOctetString*& date) const;
};
