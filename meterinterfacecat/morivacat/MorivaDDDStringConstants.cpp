#include "meterinterfacecat/morivacat/MorivaDDDStringConstants.h"

#include <utility>

namespace {
using Renaming = std::pair<const char*, const char*>;

// Order matters: each replacement runs over the result of the one before.
constexpr Renaming kElementNames[] = {
    {"NumberOfDigits(incl.Fraction)", "NumberOfDigits(inclFraction)"},
    {"Max.BaudRate", "MaxBaudRate"},
    {"L1..L3", "L1L3"},
    {"Article-No(ASN)Incl.Index", "Article-No(ASN)InclIndex"},
    {"ID1.1", "ID11"},
    {"ID1.2", "ID12"},
    {"ID1.3", "ID13"},
    {"ID1.4", "ID14"},
    {"ID1.5", "ID15"},
    {"ID1.6", "ID16"},
    {"ID1.7", "ID17"},
    {"ID1.8", "ID18"},
    {"ID2.1", "ID21"},
    {"ID2.2", "ID22"},
};

// The same identifiers written as the hex digits of their characters.
constexpr Renaming kHexElementNames[] = {
    {"4944312E31", "49443131"}, {"4944312E32", "49443132"}, {"4944312E33", "49443133"},
    {"4944312E34", "49443134"}, {"4944312E35", "49443135"}, {"4944312E36", "49443136"},
    {"4944312E37", "49443137"}, {"4944312E38", "49443138"}, {"4944322E31", "49443231"},
    {"4944322E32", "49443232"},
};

template <std::size_t N>
void applyAll(CString& text, const Renaming (&table)[N])
{
    for (const Renaming& renaming : table)
        text.Replace(renaming.first, renaming.second);
}
} // namespace

void MorivaDDDStringConstants::removeDots(CString& text)
{
    text.Remove('.');
}

void MorivaDDDStringConstants::normaliseElementNames(CString& text)
{
    applyAll(text, kElementNames);
}

void MorivaDDDStringConstants::normaliseHexElementNames(CString& text)
{
    applyAll(text, kHexElementNames);
}
