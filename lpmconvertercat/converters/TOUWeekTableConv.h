#pragma once
// Keyword "TOUWeekTableConv": the week table text and the week profile
// table, both ways. Entry: "C0=" week name, then "%C1=" ... "%C7=" the day
// profile ids of Monday to Sunday, and "%".
#include "lpmconvertercat/converters/TOUTableConv.h"

class TOUWeekTableConv : public TOUTableConv {
protected:
    const Texts& texts() const override;
    Fill fillElement(MorivaStructure& element, const StringList& tokens) override;
    Entry formatEntry(MorivaArray& array, int index, CString& entry) override;
};
