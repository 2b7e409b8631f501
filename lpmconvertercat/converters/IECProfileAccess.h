#pragma once
// Access by member name to the profile buffer of an IEC profile converter:
// the first part of strategy 0 of the converter's left list, a structure
// with a "Header" list and date-time structures.
#include <cstdint>

#include "base/Conversion.h"
#include "base/TByValueList.h"
#include "platform/CString.h"

class ElementAccessStrategy;
class MorivaArray;
class MorivaPart;
class MorivaStructure;

class IECProfileAccess {
public:
    using StrategyList = TByValueList<ElementAccessStrategy>;
    struct DateTime {
        std::uint16_t year;
        std::uint8_t month, day, hour, minute, second;
    };
    virtual ~IECProfileAccess() = default;

    // The 12-byte COSEM date-time of a structure's "Year" … "Second"; a
    // missing structure or element keeps the given value.
    static ByteArray dateTimeOctets(MorivaPart* structure, DateTime value);
    // Part 0 of the list's only strategy as a structure; null unless the
    // list holds exactly one strategy.
    static MorivaStructure* onlyStructure(const StrategyList& list);

    // ok means handled: true with a null result for an element that is no
    // structure. Read mode grows the list up to i; append mode empties it at
    // i = 0 and appends a new element when it has the member.
    MorivaPart* getHeaderElement(const StrategyList& list, const CString& name, int i, bool& ok, bool append) const;
    MorivaPart* getBufferElement(const StrategyList& list, const CString& name) const;
    // The 12-byte date-times of "DateTimeFrom" and "DateTimeUntil"
    // (defaults 1990-01-01 and 2100-01-01); true.
    bool readDateRange(const StrategyList& list, ByteArray& from, ByteArray& until) const;
    int getHeaderCount(const StrategyList& list) const;
    // A time stamp "syymmddhhmm[ss]": season in the high byte, 1 in the low
    // byte when read.
    std::uint16_t setDateTimeFromText(MorivaStructure* structure, const CString& text) const;

    // A new element of the header list, appended when it has the member
    // (the list emptied first at i = 0); ok set then. Shared with the DLMS
    // profile converters.
    static MorivaPart* appendHeaderElement(MorivaArray& header, const CString& name, int i, bool& ok);

private:
    MorivaStructure* profileBuffer(const StrategyList& list) const;
};
