#pragma once
// Keywords "LOAD_PROFILE_BUFFER" and "PROFILE_BUFFER": the rows of a DLMS
// profile buffer, as read, become the "Data" of the logical profile
// structure: time-stamp cells as LogicalUTC2 structures, capture times of
// maxima as readable texts; every header column is marked active.
// Physical to logical only.
#include <cstdint>

#include "base/Conversion.h"
#include "lpmconvertercat/converters/LoadProfileBase.h"

class DLMS_Data;

class LoadProfileBufferConv : public LoadProfileBase {
public:
    // The mode the keyword gave; it changes nothing in the conversion.
    explicit LoadProfileBufferConv(int mode = 0) : m_mode(mode) {}

    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override;

    // The DLMS data of a new LogicalUTC2 structure from a COSEM date-time
    // (owned by the caller); null for fewer than 8 octets or when the type
    // is unknown.
    static DLMS_Data* makeLogicalUtc(const ByteArray& octets);
    // "DD.MM.YYYY hh:mm:ss" of a COSEM date-time; empty for fewer than 8
    // octets.
    static CString formatDateTime(const ByteArray& octets);

    int getMode() const { return m_mode; }

private:
    int m_mode;
};
