#pragma once
// Keyword "DisplayMap": the logical display list of entry texts ("name" or
// "name-SV" for the stored value) and the meter's virtual-name list, both
// ways, linked through the set's "DisplayObject" lines.
#include "lpmconvertercat/DisplayListConverter.h"

class MorivaArray;

class DisplayMAPConverter : public DisplayListConverter {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // Writes the name ("-SV" appended when stored) at `index`, or appends
    // it; false for an empty name or an unchanged element.
    static bool setListElement(CString name, MorivaArray* array, int& index, bool stored);
};
