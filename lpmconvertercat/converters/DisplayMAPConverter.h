#pragma once
// Keyword "DisplayMap": the logical display list of entry texts ("name" or
// "name-SV" for the stored value) and the meter's virtual-name list, both
// ways, linked through the set's "DisplayObject" lines.
#include "lpmconvertercat/converters/DisplayListConverter.h"

class MorivaArray;

class DisplayMAPConverter : public DisplayListConverter {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // Writes the name ("-SV" appended when stored) at `index`, or appends
    // it; false for an empty name or an unchanged element.
    static bool setListElement(CString name, MorivaArray* array, int& index, bool stored);

protected:
    // Where the customer variant differs.
    virtual const char* traceSource() const;
    virtual CString messagePrefix() const { return "DisplayMAP: error: "; }
    // The reset register's stored value has a fixed code both ways.
    virtual bool hasResetStoredRule() const { return true; }
    // The entry text once the "$" are gone.
    virtual CString entryText(const CString& text) const { return text; }
    // The list ends without FF FF.
    virtual bool hasOpenEnd(int entries, const CString& listName) const;
    // The name read back for a linked name.
    virtual CString readName(const CString& name, bool /*stored*/) const { return name; }

private:
    void traceError(int line, const CString& rest) const;
};

// Keyword "DisplayMapSorvik": a customer's display map, whose clock stored
// value reads as "GDO05-SV" and whose lists DPL03 and DPL04 never end
// with FF FF.
class DisplayMAPSorvikConverter : public DisplayMAPConverter {
protected:
    const char* traceSource() const override;
    CString messagePrefix() const override { return "DisplayMAPSorvik: error: "; }
    bool hasResetStoredRule() const override { return false; }
    CString entryText(const CString& text) const override;
    bool hasOpenEnd(int entries, const CString& listName) const override;
    CString readName(const CString& name, bool stored) const override;
};
