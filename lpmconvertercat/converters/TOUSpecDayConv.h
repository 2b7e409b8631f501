#pragma once
// Keyword "TOUSpecDayConv": the special-day table text and the entries of
// the special days table, both ways. Entry: "C0=" index "%C1=" day id
// "%C2=" dd.mm.yyyy "%", "xx" / "xxxx" for a field not specified.
#include "lpmconvertercat/converters/TOUTableConv.h"

class TOUSpecDayConv : public TOUTableConv {
public:
    // dd.mm.yyyy of a 5-octet COSEM date; empty for another length.
    static CString formatDate(const ByteArray& octets);

protected:
    const Texts& texts() const override;
    Fill fillElement(MorivaStructure& element, const StringList& tokens) override;
    Entry formatEntry(MorivaArray& array, int index, CString& entry) override;
};
