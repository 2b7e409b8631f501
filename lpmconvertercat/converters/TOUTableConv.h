#pragma once
// The common form of the tariff table converters (special days, week and
// season tables): the logical side is a table text in an octet string, one
// entry per physical array element, "C<k>=<value>%" fields and "|" after
// each entry; the physical side is the array of structures the meter keeps.
// A subclass gives its texts and how one entry maps to one element.
#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class AccessOStr;
class MorivaArray;
class MorivaStructure;
class StringList;

class TOUTableConv : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    bool updateLogicalPart() override;

    // Leading blanks and zeros removed; "0" when nothing is left.
    static CString trimmed(const CString& token);

    // The messages and shape of one table kind.
    struct Texts {
        const char* source;
        const char* accessError;
        const char* accessError2; // null: one line
        const char* noElement;
        const char* tokenCount;
        const char* partsMissing;
        const char* notStruct;
        const char* notValid;
        const char* writeError;
        const char* defaultEntry;
        int tokens;
        int fixedCount;
    };
    enum class Fill { Converted, ConversionFailed, PartsMissing };
    enum class Entry { Add, End, Invalid };

protected:

    virtual const Texts& texts() const = 0;
    // The tokens of one entry into a new element (not yet in the array).
    virtual Fill fillElement(MorivaStructure& element, const StringList& tokens) = 0;
    // The entry text of element i, without its "|"; Invalid has traced.
    virtual Entry formatEntry(MorivaArray& array, int index, CString& entry) = 0;

    // The structure element i of the array, or null.
    static MorivaStructure* structureAt(MorivaArray& array, int index);
    void traceError(int line, const char* text) const;

private:
    bool access(ByteArray* text, bool* fixedSize, AccessOStr** table, MorivaArray** array);
    void traceAccessError() const;
};
