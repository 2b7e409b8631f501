// A table file of the communication unit, read and, when accepted, asked
// for every kind of row it holds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CommunicationUnitTables tables;
    CString error;
    // A rejected table is not queried at all.
    if (!tables.parse(text, error))
        return 0;
    (void)tables.classValues();
    (void)tables.familyValues();
    for (const CString& prefix : tables.getHardwarePrefixes()) {
        (void)tables.hardwareIndexOf(prefix);
        // The board code is the third and fourth character of the prefix: "ABCDE" gives "CD". An
        // unknown board skips the family and description lookups only.
        const CString board = prefix.Mid(2, 2);
        if (const CommunicationUnitTables::Board* found = tables.findBoard(board)) {
            (void)tables.findFamily(found->family);
            (void)tables.describe(found->deviceCode + tables.getAlternativeSuffix());
        }
        (void)tables.toGprsBoard(board);
    }
    // Runs one step past both ends: three prefixes give -1 to 3. The size is cast to signed
    // because against an unsigned one -1 would compare as huge and the loop would never start.
    for (std::int64_t i = -1; i <= static_cast<std::int64_t>(tables.getHardwarePrefixes().size()); ++i)
        (void)tables.hardwarePrefixAt(i);
    for (const auto& entry : tables.getClasses())
        (void)tables.classNumberOf(entry.code);
    return 0;
}
