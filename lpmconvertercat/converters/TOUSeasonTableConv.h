#pragma once
// Keyword "TOUSeasonTableConv": the season table text and the season
// profile table, both ways. Entry: "C0=" number "%C1=" week name "%C2="
// first day dd.mm "%C3=" last day dd.mm "%"; the last day is the next
// season's first day (31.12 for the last) and is never read back.
#include "lpmconvertercat/converters/TOUTableConv.h"

class TOUSeasonTableConv : public TOUTableConv {
public:
    // dd.mm of a 12-octet COSEM date-time; "00.00" for another length.
    static CString formatDayMonth(const ByteArray& octets);

protected:
    const Texts& texts() const override;
    Fill fillElement(MorivaStructure& element, const StringList& tokens) override;
    Entry formatEntry(MorivaArray& array, int index, CString& entry) override;
};
