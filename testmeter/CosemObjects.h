#pragma once
// The objects a test meter holds: each with its class, logical name and
// short name, its attributes' values (A-XDR, as they go on the wire) and
// what a client may do with them; and the object list of a standard meter.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/Conversion.h"

namespace testmeter {

using Obis = std::array<BYTE, 6>;

struct CosemAttribute {
    BYTE index = 0;
    // Empty for what the meter works out when it is read (an association's
    // object list, a profile's buffer).
    ByteArray value;
    bool writable = false;
    // An octet-string written keeps the length it has, as a date-time or a
    // name of fixed size does; otherwise a write may give any length.
    bool fixedLength = true;
    // Written by the clients that write, never read by anyone: a secret, or
    // a value the meter takes and does not give.
    bool secret = false;
    // Only these clients write it, when given.
    std::optional<std::set<int>> writers;
    // Only these clients read it, when given.
    std::optional<std::set<int>> readers;
    // What a version-3 association asks of a client's requests and the
    // meter's responses on it (bits 2-7 of the access mode); the meter
    // itself serves them plain.
    BYTE protection = 0;
};

struct CaptureObject {
    WORD classId = 0;
    Obis logicalName{};
    std::int8_t attribute = 0;
    WORD dataIndex = 0;
};

struct CosemObject {
    WORD classId = 0;
    BYTE version = 0;
    Obis logicalName{};
    // The base name; attribute n is at base + 8 (n - 1).
    WORD shortName = 0;
    // Method n is at base + methodOffset + 8 (n - 1), where the object's
    // class has methods by short names (0: none).
    WORD methodOffset = 0;
    std::vector<CosemAttribute> attributes;
    std::vector<BYTE> methods;
    // What a method returns, encoded; nothing for a method not named.
    std::map<BYTE, ByteArray> returns;
    // A profile: its columns, and its rows of encoded cells.
    std::vector<CaptureObject> captureObjects;
    std::vector<std::vector<ByteArray>> rows;

    CosemAttribute* attribute(int index);
    const CosemAttribute* attribute(int index) const;
};

// The twelve octets of a date-time, the day of the week worked out, no
// deviation given, status 0.
ByteArray dateTime(int year, int month, int day, int hour, int minute, int second);
// Minutes since 2000-01-01 00:00 as a date-time.
ByteArray dateTimeOfMinute(std::int64_t minute);
// Year, month, day, hour, minute, second of a date-time's octets, as one
// number that orders them; fields "not specified" count as 0.
std::int64_t dateTimeKey(const ByteArray& twelveOctets);

// The logical-name text "a.b.c.d.e.f".
std::string obisText(const Obis& name);

// The interface classes of the standard list.
namespace classid {
constexpr WORD kData = 1;
constexpr WORD kRegister = 3;
constexpr WORD kDemandRegister = 5;
constexpr WORD kProfileGeneric = 7;
constexpr WORD kClock = 8;
constexpr WORD kScriptTable = 9;
constexpr WORD kSchedule = 10;
constexpr WORD kAssociationSn = 12;
constexpr WORD kAssociationLn = 15;
constexpr WORD kImageTransfer = 18;
constexpr WORD kIecLocalPortSetup = 19;
constexpr WORD kActivityCalendar = 20;
constexpr WORD kRegisterMonitor = 21;
constexpr WORD kSingleActionSchedule = 22;
} // namespace classid

// Where the standard list keeps what tests look at.
namespace obis {
constexpr Obis kAssociation{0, 0, 40, 0, 0, 255};
constexpr Obis kClock{0, 0, 1, 0, 0, 255};
constexpr Obis kLogicalDeviceName{0, 0, 42, 0, 0, 255};
constexpr Obis kSerialNumber{0, 0, 96, 1, 0, 255};
constexpr Obis kSiteName{0, 0, 96, 1, 1, 255};
// A maker's data object: one number of each integer kind, writable.
constexpr Obis kNumberKinds{0, 0, 96, 50, 0, 255};
constexpr Obis kActiveEnergyImport{1, 0, 1, 8, 0, 255};
constexpr Obis kActiveEnergyExport{1, 0, 2, 8, 0, 255};
constexpr Obis kVoltageL1{1, 0, 32, 7, 0, 255};
constexpr Obis kCurrentL1{1, 0, 31, 7, 0, 255};
constexpr Obis kActivePowerDemand{1, 0, 1, 4, 0, 255};
constexpr Obis kLoadProfile{1, 0, 99, 1, 0, 255};
constexpr Obis kActivePowerL1Average{1, 1, 21, 25, 0, 255};
constexpr Obis kFirmwareId{1, 0, 0, 2, 0, 255};
constexpr Obis kActivityCalendar{0, 0, 13, 0, 0, 255};
constexpr Obis kIecLocalPortSetup{0, 0, 20, 0, 0, 255};
constexpr Obis kRegisterMonitor{0, 0, 16, 1, 0, 255};
constexpr Obis kTariffScripts{0, 0, 10, 0, 100, 255};
constexpr Obis kSingleActionSchedule{0, 0, 15, 0, 0, 255};
constexpr Obis kImageTransfer{0, 0, 44, 0, 0, 255};
constexpr Obis kSchedule{0, 0, 12, 0, 0, 255};
} // namespace obis

namespace shortname {
constexpr WORD kAssociation = 0xFA00;
} // namespace shortname

// A meter's clock, registers with scaler and unit, a demand register, a
// load profile of that many rows at a quarter hour, the association object
// of the referencing, the identity objects and the numbers of every kind;
// and the objects of other classes that meters list and that a client
// reads or writes in ways of their own: an activity calendar, whose active
// set the meter takes from the passive one when that is activated, an IEC
// local port set-up with its passwords (written, never read), a register
// monitor, the tariff's script table, a single action
// schedule, an image transfer and a schedule.
std::vector<CosemObject> standardObjectList(bool shortNames, int profileRows);

// The maker's software identification, three characters, where the
// maker's meters keep it by short names: its value at 0xFF08. Not in the
// standard list: a standard meter gives none.
CosemObject makersSoftwareId(const std::string& id);

// A register that has measured nothing yet, as meters serve one after a
// start: its value, granted for reading, is null-data until a test sets
// one, whose type the client first sees when it reads it then. Not in the
// standard list: a test adds it.
CosemObject unmeasuredRegister(const Obis& name, WORD shortName);

} // namespace testmeter
