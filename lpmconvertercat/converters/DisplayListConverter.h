#pragma once
// Keyword "DisplayList": the meter's display list (FE FF, 16-bit virtual
// names low byte first, FF FF) computed from the logical list of display
// object names. Its link maps also serve the display map converters.
#include <cstdint>
#include <map>

#include "base/Conversion.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class DeviceDescription;

class DisplayListConverter : public ConversionPartStrategy {
public:
    bool updatePhysicalPart() override;
    // Logical to physical only: changes nothing, false.
    bool updateLogicalPart() override;

    // Names of the stored registers; always true.
    bool loadStoredRegisters();
    // Links of the set's "DisplayObject" lines; false for a doubly mapped
    // object (the first link stays). `both` rebuilds the reverse map too.
    bool buildLinkMaps(bool both);
    static void appendVirtualName(ByteArray& list, std::uint16_t code);
    // -1 for an empty or unlinked name.
    int getVirtualName(const CString& name) const;
    // Empty when the number has no name.
    CString getLogicalObjectName(std::uint16_t number) const;

protected:
    DeviceDescription* logicalDescription() const;
    // FE FF, the bytes, FF FF (the end mark only when asked) as hex text.
    static CString framedList(const ByteArray& bytes, bool endMark);

    std::map<CString, std::uint16_t> storedRegisters;
    std::map<CString, std::uint16_t> virtualNames;
    std::map<std::uint16_t, CString> logicalObjectNames;
    bool enableE = false;
    bool enableTE = false;
    bool enableR = false;
    CString selectAttributeName;
    bool enableDR = false;
    bool enablePF = false;
};
