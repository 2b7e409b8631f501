#pragma once
// The attributes that the tariff exports write: every touched member of a
// physical description, pass by pass (write-sequence numbers 1 to 10) and
// within a pass object by object, each as the octets of one short-name
// WriteRequest behind the LLC header (E6 E6 00). Members of the active
// calendar are never exported.
#include <vector>

#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescription;
class MorivaMember;
class MorivaObject;

struct TouExportBlock {
    CString line; // "* " object name "." member name
    ByteArray octets;
};

class TouExportBlocks {
public:
    static constexpr int kFirstPass = 1;
    static constexpr int kLastPass = 10;

    // The line of a member; an exported member's line never holds "_active".
    static CString commentLine(const MorivaObject& object, const MorivaMember& member);
    static bool isActiveCalendarLine(const CString& line);
    // Empty when the member has no value to write.
    static ByteArray writeRequestOctets(const MorivaMember& member);

    // Collects the blocks of the description in export order. A member
    // whose value cannot be encoded gets no block; its line is kept in
    // getFailedLines() so that the export can report it.
    void collect(DeviceDescription& physical);

    const std::vector<TouExportBlock>& getBlocks() const { return m_blocks; }
    const std::vector<CString>& getFailedLines() const { return m_failed; }

private:
    // Whether some object has a touched member of the pass; clears the
    // flagged mark on every object first, as the description's pass test does.
    static bool passHasWork(DeviceDescription& physical, int pass);

    std::vector<TouExportBlock> m_blocks;
    std::vector<CString> m_failed;
};
