#pragma once
// Keyword "TOUDayTableConv": the day profiles of the activity calendar as
// one text per day profile (an array of octet strings) and as the physical
// day profile table, both ways. A day text holds one entry per switching
// action: "C0=" number, "%C1=" ... "%C16=" each followed by "X" when that
// switching signal is set, "%C17=" start hh:mm, "%C18=" end hh:mm, "%|".
#include <cstdint>

#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class MorivaArray;
class MorivaStructure;

class TOUDayTableConv : public ConversionPartStrategy {
public:
    static constexpr int kDayProfiles = 8;
    static constexpr int kActions = 10;

    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // Action a of day text d; false on a syntax error or without the texts.
    bool parseAction(int day, int action, std::uint16_t& selector, ByteArray& start, CString& timeText,
                     bool& hasContent);
    bool buildDayProfiles();
    // Element d of the physical table, grown to it; null without a table or
    // when it is no structure.
    MorivaStructure* getDayProfile(int day);
    // hh:mm of 4 time octets, hour at most 23 and minute at most 59; empty
    // for another length.
    static CString formatTime(const ByteArray& octets);

private:
    MorivaArray* logicalTexts() const;
    MorivaArray* physicalTable() const;

    bool m_fillTable = false;
};
