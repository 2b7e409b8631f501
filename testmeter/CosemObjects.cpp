#include "testmeter/CosemObjects.h"

#include "testmeter/Axdr.h"

namespace testmeter {

namespace {

// Units of the scaler_unit enumeration.
constexpr BYTE kWatt = 27;
constexpr BYTE kWattHour = 30;
constexpr BYTE kAmpere = 33;
constexpr BYTE kVolt = 35;

constexpr std::int64_t kDaysFrom1970To2000 = 10957;

// The civil date of a day counted from 1970-01-01.
void civilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

constexpr std::int64_t daysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The clock's time, 2024-06-01 12:00; the profile's last row is a quarter
// hour before.
constexpr std::int64_t kClockMinute = (daysFromCivil(2024, 6, 1) - kDaysFrom1970To2000) * 24 * 60 + 12 * 60;

void add(CosemObject& to, const ByteArray& value, bool writable = false)
{
    CosemAttribute attribute;
    attribute.index = static_cast<BYTE>(to.attributes.size() + 1);
    attribute.value = value;
    attribute.writable = writable;
    to.attributes.push_back(attribute);
}

CosemObject object(WORD classId, BYTE version, const Obis& name, WORD shortName)
{
    CosemObject made;
    made.classId = classId;
    made.version = version;
    made.logicalName = name;
    made.shortName = shortName;
    add(made, DataWriter().octetString(ByteArray(name.begin(), name.end())).octets());
    return made;
}

ByteArray scalerUnit(std::int8_t scaler, BYTE unit)
{
    return DataWriter().structure(2).integer(scaler).enumValue(unit).octets();
}

// Integer, long, double-long, long64 and their unsigned kinds.
ByteArray numberKinds()
{
    return DataWriter()
        .structure(8)
        .integer(-5)
        .longValue(-300)
        .doubleLong(-70000)
        .long64(-5000000000)
        .unsigned8(200)
        .longUnsigned(60000)
        .doubleLongUnsigned(4000000000)
        .long64Unsigned(10000000000000000000u)
        .octets();
}

ByteArray timeValue(std::int64_t minute) { return DataWriter().octetString(dateTimeOfMinute(minute)).octets(); }

CosemObject association(bool shortNames)
{
    if (shortNames) {
        CosemObject list = object(classid::kAssociationSn, 2, obis::kAssociation, shortname::kAssociation);
        add(list, ByteArray()); // object_list
        // Its version's access_rights_list and security_setup_reference,
        // which the meter does not give.
        add(list, ByteArray());
        add(list, ByteArray());
        return list;
    }
    CosemObject view = object(classid::kAssociationLn, 1, obis::kAssociation, 0);
    for (int i = 2; i <= 8; ++i)
        add(view, ByteArray());
    view.attributes[6].secret = true; // the low-level secret
    return view;
}

CosemObject registerOf(const Obis& name, WORD shortName, const ByteArray& value, std::int8_t scaler, BYTE unit)
{
    CosemObject made = object(classid::kRegister, 0, name, shortName);
    add(made, value);
    add(made, scalerUnit(scaler, unit));
    made.methods = {1};
    return made;
}

CosemObject loadProfile(WORD shortName, int rows)
{
    CosemObject profile = object(classid::kProfileGeneric, 1, obis::kLoadProfile, shortName);
    profile.captureObjects = {{classid::kClock, obis::kClock, 2, 0},
                              {classid::kRegister, obis::kActiveEnergyImport, 2, 0}};
    const std::int64_t first = kClockMinute - 15LL * rows;
    for (int i = 0; i < rows; ++i)
        profile.rows.push_back({timeValue(first + 15LL * i),
                                DataWriter().doubleLongUnsigned(static_cast<DWORD>(100000 + 7 * i)).octets()});
    add(profile, ByteArray());                                     // buffer
    add(profile, ByteArray());                                     // capture_objects
    add(profile, DataWriter().doubleLongUnsigned(900).octets());   // capture_period
    add(profile, DataWriter().enumValue(1).octets());              // sort_method: first in, first out
    add(profile, DataWriter()                                      // sort_object: none
                     .structure(4)
                     .longUnsigned(0)
                     .octetString(ByteArray(6, 0))
                     .integer(0)
                     .longUnsigned(0)
                     .octets());
    add(profile, ByteArray());                                           // entries_in_use
    add(profile, DataWriter().doubleLongUnsigned(static_cast<DWORD>(rows)).octets()); // profile_entries
    profile.methods = {1, 2};
    return profile;
}

// Octets of a date-time, a date and a time whose fields are given; 0xFF or
// 0xFFFF where one is "not specified".
ByteArray dateOctets(WORD year, BYTE month, BYTE day)
{
    return {static_cast<BYTE>(year >> 8), static_cast<BYTE>(year), month, day, 0xFF};
}

ByteArray timeOctets(BYTE hour, BYTE minute) { return {hour, minute, 0x00, 0x00}; }

ByteArray logicalName(const Obis& name) { return ByteArray(name.begin(), name.end()); }

// The tariff's scripts, which the calendar's day profiles run.
constexpr Obis kTariffScripts = obis::kTariffScripts;

// A calendar's set of four: its name, seasons, weeks and days; the passive
// set another than the active.
void addCalendarSet(CosemObject& calendar, const std::string& name, const std::string& week, BYTE secondDayFirstHour)
{
    const ByteArray weekName(week.begin(), week.end());
    add(calendar, DataWriter().octetString(ByteArray(name.begin(), name.end())).octets(), true);
    calendar.attributes.back().fixedLength = false;
    add(calendar,
        DataWriter()
            .array(2)
            .structure(3)
            .octetString({'S', 'U', 'M'})
            .octetString({0xFF, 0xFF, 0x04, 0x01, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00})
            .octetString(weekName)
            .structure(3)
            .octetString({'W', 'I', 'N'})
            .octetString({0xFF, 0xFF, 0x0A, 0x01, 0xFF, 0x00, 0x00, 0x00, 0xFF, 0x80, 0x00, 0x00})
            .octetString(weekName)
            .octets(),
        true);
    add(calendar,
        DataWriter()
            .array(1)
            .structure(8)
            .octetString(weekName)
            .unsigned8(1)
            .unsigned8(1)
            .unsigned8(1)
            .unsigned8(1)
            .unsigned8(1)
            .unsigned8(2)
            .unsigned8(2)
            .octets(),
        true);
    DataWriter days;
    days.array(2);
    days.structure(2).unsigned8(1).array(2);
    days.structure(3).octetString(timeOctets(6, 0)).octetString(logicalName(kTariffScripts)).longUnsigned(1);
    days.structure(3).octetString(timeOctets(22, 0)).octetString(logicalName(kTariffScripts)).longUnsigned(2);
    days.structure(2).unsigned8(2).array(1);
    days.structure(3)
        .octetString(timeOctets(secondDayFirstHour, 0))
        .octetString(logicalName(kTariffScripts))
        .longUnsigned(2);
    add(calendar, days.octets(), true);
}

CosemObject activityCalendar(WORD shortName)
{
    CosemObject calendar = object(classid::kActivityCalendar, 0, obis::kActivityCalendar, shortName);
    addCalendarSet(calendar, "ACTIVE01", "WEEKA", 0);
    addCalendarSet(calendar, "PASSIV02", "WEEKP", 1);
    // activate_passive_calendar_time: not yet.
    add(calendar, DataWriter().octetString(dateTime(2030, 1, 1, 0, 0, 0)).octets(), true);
    calendar.methodOffset = 0x50;
    calendar.methods = {1};
    return calendar;
}

CosemObject iecLocalPortSetup(WORD shortName)
{
    CosemObject port = object(classid::kIecLocalPortSetup, 1, obis::kIecLocalPortSetup, shortName);
    add(port, DataWriter().enumValue(0).octets(), true); // default_mode: IEC 62056-21
    add(port, DataWriter().enumValue(0).octets(), true); // default_baud: 300
    add(port, DataWriter().enumValue(5).octets(), true); // prop_baud: 9600
    add(port, DataWriter().enumValue(0).octets(), true); // response_time: 20 ms
    add(port, DataWriter().octetString({'1', '2', '3', '4', '5', '6', '7', '8'}).octets(), true); // device_addr
    for (const char* password : {"PASSP1xx", "PASSP2xx", "PASSW5xx"}) {
        add(port, DataWriter().octetString(ByteArray(password, password + 8)).octets(), true);
        port.attributes.back().secret = true;
    }
    return port;
}

ByteArray scriptReference(WORD selector)
{
    return DataWriter().structure(2).octetString(logicalName(kTariffScripts)).longUnsigned(selector).octets();
}

CosemObject registerMonitor(WORD shortName)
{
    CosemObject monitor = object(classid::kRegisterMonitor, 0, obis::kRegisterMonitor, shortName);
    add(monitor, DataWriter().array(2).doubleLongUnsigned(150000).doubleLongUnsigned(250000).octets(), true);
    add(monitor,
        DataWriter()
            .structure(3)
            .longUnsigned(classid::kRegister)
            .octetString(logicalName(obis::kActiveEnergyImport))
            .integer(2)
            .octets(),
        true);
    add(monitor,
        DataWriter()
            .array(2)
            .structure(2)
            .encoded(scriptReference(1))
            .encoded(scriptReference(2))
            .structure(2)
            .encoded(scriptReference(3))
            .encoded(scriptReference(4))
            .octets(),
        true);
    return monitor;
}

// The tariff's scripts: one writes the register activation's mask, one
// activates the calendar's passive set, one captures the profile (a method
// without a parameter of its own, as meters list it: null-data).
CosemObject tariffScripts(WORD shortName)
{
    CosemObject scripts = object(classid::kScriptTable, 0, kTariffScripts, shortName);
    DataWriter list;
    list.array(3);
    list.structure(2).longUnsigned(1).array(1).structure(5).enumValue(1).longUnsigned(6)
        .octetString({0, 0, 14, 0, 0, 255}).integer(4).octetString({'T', '1'});
    list.structure(2).longUnsigned(2).array(1).structure(5).enumValue(2).longUnsigned(classid::kActivityCalendar)
        .octetString(logicalName(obis::kActivityCalendar)).integer(1).integer(0);
    list.structure(2).longUnsigned(3).array(1).structure(5).enumValue(2).longUnsigned(classid::kProfileGeneric)
        .octetString(logicalName(obis::kLoadProfile)).integer(2).null();
    add(scripts, list.octets(), true);
    scripts.methodOffset = 0x20;
    scripts.methods = {1};
    return scripts;
}

CosemObject singleActionSchedule(WORD shortName)
{
    CosemObject schedule = object(classid::kSingleActionSchedule, 0, obis::kSingleActionSchedule, shortName);
    add(schedule, scriptReference(1), true);           // executed_script
    add(schedule, DataWriter().enumValue(1).octets(), true); // type: one time
    add(schedule,
        DataWriter()
            .array(1)
            .structure(2)
            .octetString(timeOctets(0, 0))
            .octetString(dateOctets(0xFFFF, 0xFF, 0xFF))
            .octets(),
        true);
    return schedule;
}

CosemObject imageTransfer(WORD shortName)
{
    CosemObject image = object(classid::kImageTransfer, 0, obis::kImageTransfer, shortName);
    add(image, DataWriter().doubleLongUnsigned(192).octets());        // image_block_size
    add(image, DataWriter().bitString("1110000000").octets());         // image_transferred_blocks_status
    add(image, DataWriter().doubleLongUnsigned(3).octets());          // image_first_not_transferred_block_number
    add(image, DataWriter().boolean(true).octets(), true);            // image_transfer_enabled
    add(image, DataWriter().enumValue(1).octets());                   // image_transfer_status: initiated
    add(image, DataWriter().array(0).octets());                       // image_to_activate_info
    image.methodOffset = 0x40;
    image.methods = {1, 2, 3, 4};
    return image;
}

CosemObject schedule(WORD shortName)
{
    CosemObject table = object(classid::kSchedule, 0, obis::kSchedule, shortName);
    add(table,
        DataWriter()
            .array(1)
            .structure(10)
            .longUnsigned(1)                         // index
            .boolean(true)                           // enable
            .octetString(logicalName(kTariffScripts)) // script_logical_name
            .longUnsigned(1)                         // script_selector
            .octetString(timeOctets(6, 0))           // switch_time
            .longUnsigned(0xFFFF)                    // validity_window
            .bitString("1111100")                    // exec_weekdays
            .bitString("00000000")                   // exec_specdays
            .octetString(dateOctets(0xFFFF, 0xFF, 0xFF)) // begin_date
            .octetString(dateOctets(0xFFFF, 0xFF, 0xFF)) // end_date
            .octets(),
        true);
    table.methodOffset = 0x20;
    table.methods = {1, 2, 3};
    return table;
}

} // namespace

CosemAttribute* CosemObject::attribute(int index)
{
    for (CosemAttribute& a : attributes)
        if (a.index == index)
            return &a;
    return nullptr;
}

const CosemAttribute* CosemObject::attribute(int index) const
{
    return const_cast<CosemObject*>(this)->attribute(index);
}

ByteArray dateTime(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = daysFromCivil(year, month, day);
    // 1970-01-01 was a Thursday; Monday is 1.
    const int weekDay = static_cast<int>(((days % 7) + 7 + 3) % 7) + 1;
    return {static_cast<BYTE>(year >> 8), static_cast<BYTE>(year), static_cast<BYTE>(month), static_cast<BYTE>(day),
            static_cast<BYTE>(weekDay), static_cast<BYTE>(hour), static_cast<BYTE>(minute), static_cast<BYTE>(second),
            0x00, 0x80, 0x00, 0x00};
}

ByteArray dateTimeOfMinute(std::int64_t minute)
{
    int year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(kDaysFrom1970To2000 + minute / (24 * 60), year, month, day);
    const int ofDay = static_cast<int>(minute % (24 * 60));
    return dateTime(year, month, day, ofDay / 60, ofDay % 60, 0);
}

std::int64_t dateTimeKey(const ByteArray& octets)
{
    if (octets.size() < 8)
        return 0;
    auto field = [](int value, int unspecified) { return value == unspecified ? 0 : value; };
    const std::int64_t year = field((octets[0] << 8) | octets[1], 0xFFFF);
    std::int64_t key = year;
    for (int at : {2, 3, 5, 6, 7})
        key = key * 100 + field(octets[static_cast<std::size_t>(at)], 0xFF);
    return key;
}

std::string obisText(const Obis& name)
{
    std::string text;
    for (std::size_t i = 0; i < name.size(); ++i)
        text += (i ? "." : "") + std::to_string(name[i]);
    return text;
}

CosemObject makersSoftwareId(const std::string& id)
{
    CosemObject made = object(classid::kData, 0, obis::kFirmwareId, 0xFF00);
    add(made, DataWriter().visibleString(id).octets());
    return made;
}

std::vector<CosemObject> standardObjectList(bool shortNames, int profileRows)
{
    std::vector<CosemObject> list;
    list.push_back(association(shortNames));

    CosemObject deviceName = object(classid::kData, 0, obis::kLogicalDeviceName, 0x0100);
    add(deviceName, DataWriter().octetString(ByteArray{'Q', 'T', 'M', '0', '0', '0', '0', '0', '0', '0', '0', '1',
                                                       '2', '3', '4', '5'})
                        .octets());
    list.push_back(deviceName);

    CosemObject clock = object(classid::kClock, 0, obis::kClock, 0x0200);
    add(clock, timeValue(kClockMinute), true);                             // time
    add(clock, DataWriter().longValue(-60).octets(), true);                // time_zone
    add(clock, DataWriter().unsigned8(0).octets());                        // status
    add(clock, DataWriter().octetString(dateTime(2024, 3, 31, 2, 0, 0)).octets());  // daylight_savings_begin
    add(clock, DataWriter().octetString(dateTime(2024, 10, 27, 3, 0, 0)).octets()); // daylight_savings_end
    add(clock, DataWriter().integer(60).octets());                         // daylight_savings_deviation
    add(clock, DataWriter().boolean(true).octets());                       // daylight_savings_enabled
    add(clock, DataWriter().enumValue(1).octets());                        // clock_base: internal crystal
    list.push_back(clock);

    CosemObject serial = object(classid::kData, 0, obis::kSerialNumber, 0x0300);
    add(serial, DataWriter().visibleString("12345678").octets());
    list.push_back(serial);

    CosemObject site = object(classid::kData, 0, obis::kSiteName, 0x0400);
    add(site, DataWriter().visibleString("Site A").octets(), true);
    list.push_back(site);

    CosemObject numbers = object(classid::kData, 0, obis::kNumberKinds, 0x0B00);
    add(numbers, numberKinds(), true);
    list.push_back(numbers);

    list.push_back(registerOf(obis::kActiveEnergyImport, 0x0500, DataWriter().doubleLongUnsigned(113993).octets(), 0,
                              kWattHour));
    list.push_back(registerOf(obis::kActiveEnergyExport, 0x0600, DataWriter().doubleLongUnsigned(2210).octets(), 0,
                              kWattHour));
    list.push_back(registerOf(obis::kVoltageL1, 0x0700, DataWriter().longUnsigned(2301).octets(), -1, kVolt));
    list.push_back(registerOf(obis::kCurrentL1, 0x0800, DataWriter().longUnsigned(512).octets(), -2, kAmpere));

    CosemObject demand = object(classid::kDemandRegister, 0, obis::kActivePowerDemand, 0x0900);
    add(demand, DataWriter().doubleLongUnsigned(1234).octets());           // current_average_value
    add(demand, DataWriter().doubleLongUnsigned(1180).octets());           // last_average_value
    add(demand, scalerUnit(0, kWatt));                                      // scaler_unit
    add(demand, DataWriter().unsigned8(0).octets());                        // status
    add(demand, timeValue(kClockMinute - 15));                              // capture_time
    add(demand, timeValue(kClockMinute - 15));                              // start_time_current
    add(demand, DataWriter().doubleLongUnsigned(900).octets(), true);       // period
    add(demand, DataWriter().longUnsigned(1).octets());                     // number_of_periods
    demand.methods = {1, 2};
    list.push_back(demand);

    list.push_back(loadProfile(0x0A00, profileRows));

    // Names below 0x1000, where tests add objects of their own.
    list.push_back(activityCalendar(0x0C00));
    list.push_back(schedule(0x0C80));
    list.push_back(iecLocalPortSetup(0x0D00));
    list.push_back(registerMonitor(0x0E00));
    list.push_back(tariffScripts(0x0E80));
    list.push_back(singleActionSchedule(0x0F00));
    list.push_back(imageTransfer(0x0F80));
    return list;
}

CosemObject unmeasuredRegister(const Obis& name, WORD shortName)
{
    return registerOf(name, shortName, DataWriter().null().octets(), -1, kWatt);
}

} // namespace testmeter
