#pragma once
// Keyword "ResetAction": the six execution times of a reset action, built
// from eight numbers (index, reset source twice, year, two months, day,
// weekday). It writes towards the meter only.
#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MorivaArray;

class ResetActionConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override { return false; }

    // Puts time and date into the entry at index; false when the entry is
    // missing or lacks its "Time" or "Date".
    bool writeEntry(BYTE index, const ByteArray& time, const ByteArray& date, MorivaArray* array);
};
