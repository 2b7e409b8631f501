#include "lpmconvertercat/strategies/AccessTime.h"

#include <stdio.h>

#include <memory>
#include <sstream>

#include "base/Conversion.h"
#include "base/StringList.h"
#include "dlms/types/DLMS_Data.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kAccessTimeSource = "lpmconvertercat\\accesstime";
constexpr const char* kWrongNode = "TIME set function: MorivaStructure (LogicalUTC) or MorivaVisibleString expected";
constexpr std::size_t kDateTimeBytes = 12;

MorivaNumValue* numberElement(MorivaStructure& structure, const char* name)
{
    return dynamic_cast<MorivaNumValue*>(structure.findByPath(name));
}

template <class T>
void readElement(MorivaStructure& structure, const char* name, T& field)
{
    if (MorivaNumValue* element = numberElement(structure, name))
        field = static_cast<T>(element->getValue64());
}

void writeElement(MorivaStructure& structure, const char* name, std::int64_t value)
{
    if (MorivaNumValue* element = numberElement(structure, name))
        element->setValue64(value);
}

CString structureDump(const char* head, const MorivaStructure& structure)
{
    std::ostringstream out;
    structure.writeToStream(out, 2);
    return CString(head) + CString(out.str().c_str()) + "\n";
}

CString field(const char* format, int value, bool present)
{
    if (!present)
        return CString();
    char text[16];
    snprintf(text, sizeof text, format, value);
    return CString(text);
}

} // namespace

long double AccessTime::getNumber(bool& ok)
{
    return strategyTrace::refusedNumber(kAccessTimeSource, __LINE__, ok);
}

bool AccessTime::setNumber(double)
{
    return strategyTrace::refused(kAccessTimeSource, __LINE__);
}

bool AccessTime::boundNodes(MorivaStructure*& structure, MorivaVisibleString*& text) const
{
    structure = nullptr;
    text = nullptr;
    if (MorivaAttribute* attribute = getAttributeAt(0)) {
        structure = dynamic_cast<MorivaStructure*>(attribute->getValuePart());
        if (structure == nullptr) {
            strategyTrace::error(kAccessTimeSource, __LINE__, "%s", kWrongNode);
            return false;
        }
    }
    if (MorivaPart* part = firstPart()) {
        text = dynamic_cast<MorivaVisibleString*>(part);
        if (text == nullptr) {
            strategyTrace::error(kAccessTimeSource, __LINE__, "%s", kWrongNode);
            return false;
        }
    }
    if (structure == nullptr && text == nullptr) {
        strategyTrace::error(kAccessTimeSource, __LINE__, "%s", kWrongNode);
        return false;
    }
    return true;
}

CString AccessTime::getString(bool& ok)
{
    ok = false;
    MorivaStructure* structure = nullptr;
    MorivaVisibleString* visible = nullptr;
    if (!boundNodes(structure, visible))
        return CString();
    if (structure != nullptr)
        readStructure(*structure);
    else if (!parseTimeText(visible->getValue()))
        return CString();
    const CString result = physicalText();
    ok = true;
    return result;
}

void AccessTime::readStructure(MorivaStructure& structure)
{
    if (LPMTracer::getInstance().isEnabled())
        strategyTrace::info(kAccessTimeSource, __LINE__, "%s",
                            structureDump("TIME: Processing the following LogicalUTC:\n\n", structure).GetString());
    m_year = 0;
    m_month = m_day = m_hour = m_minute = m_second = 0;
    m_dayOfWeek = 0xFF;
    m_validDate = m_validTime = m_clockStatus = m_validDeviation = 0;
    m_deviation = 0;
    m_extendedForm = 0;
    m_dateInvalid = m_timeInvalid = 1;
    readElement(structure, "Year", m_year);
    readElement(structure, "Month", m_month);
    readElement(structure, "Day", m_day);
    readElement(structure, "Hour", m_hour);
    readElement(structure, "Minute", m_minute);
    readElement(structure, "Second", m_second);
    m_dateInvalid = m_year == 0 || m_month == 0 || m_day == 0 || m_month > 12 || m_day > 31;
    m_timeInvalid = m_hour > 24 || m_minute > 59 || m_second > 59;
    if (structure.findByPath("ValidDate") != nullptr) {
        m_extendedForm = 1;
        readElement(structure, "ValidDate", m_validDate);
        readElement(structure, "ValidTime", m_validTime);
        readElement(structure, "ClockStatus", m_clockStatus);
        readElement(structure, "Deviation", m_deviation);
        readElement(structure, "ValidDeviation", m_validDeviation);
        readElement(structure, "DayOfWeek", m_dayOfWeek);
    }
}

bool AccessTime::parseTimeText(const CString& text)
{
    strategyTrace::info(kAccessTimeSource, __LINE__, "TIME: processing the following time string: \"%s\"", text.GetString());
    m_year = 0xFFFF;
    m_month = m_day = m_hour = m_minute = m_second = m_dayOfWeek = 0xFF;
    m_validDate = m_validTime = 1;
    m_clockStatus = 0;
    m_deviation = 0;
    m_validDeviation = 0;
    m_extendedForm = 1;
    m_dateInvalid = m_timeInvalid = 0;
    const StringList fields(text, "-: ", false);
    if (fields.getCount() < 6) {
        strategyTrace::error(kAccessTimeSource, __LINE__,
                             "TIME: At least something like \"2001-01-01 15:00:00\" or \"-01-01 ::\" required");
        return false;
    }
    if (!fields.getAt(0).IsEmpty())
        m_year = stringToUInt16(fields.getAt(0));
    std::uint8_t* const bytes[] = {&m_month, &m_day, &m_hour, &m_minute, &m_second};
    for (int i = 0; i < 5; ++i)
        if (!fields.getAt(i + 1).IsEmpty())
            *bytes[i] = stringToUInt8(fields.getAt(i + 1));
    return true;
}

CString AccessTime::physicalText() const
{
    ByteArray bytes(kDateTimeBytes, 0xFF);
    const bool datePresent = m_extendedForm ? m_validDate != 0 : m_dateInvalid == 0;
    const bool timePresent = m_extendedForm ? m_validTime != 0 : m_timeInvalid == 0;
    if (datePresent) {
        bytes[0] = static_cast<BYTE>(m_year >> 8);
        bytes[1] = static_cast<BYTE>(m_year);
        bytes[2] = m_month;
        bytes[3] = m_day;
        bytes[4] = m_dayOfWeek;
    }
    if (timePresent) {
        bytes[5] = m_hour;
        bytes[6] = m_minute;
        bytes[7] = m_second;
    }
    if (m_extendedForm && m_validDeviation) {
        const auto deviation = static_cast<std::uint16_t>(m_deviation);
        bytes[9] = static_cast<BYTE>(deviation >> 8);
        bytes[10] = static_cast<BYTE>(deviation);
    } else {
        bytes[9] = 0x80;
        bytes[10] = 0x00;
    }
    bytes[11] = m_clockStatus;
    const CString text = byteArrayToHexString(bytes);
    strategyTrace::info(kAccessTimeSource, __LINE__, "TIME: generated the following physical UTC: %s", text.GetString());
    return text;
}

bool AccessTime::parsePhysical(const CString& text)
{
    ByteArray bytes;
    hexStringToByteArray(text, bytes);
    if (bytes.size() < kDateTimeBytes) {
        strategyTrace::error(kAccessTimeSource, __LINE__, "TIME set function: invalid date-time: \"%s\"", text.GetString());
        return false;
    }
    m_year = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
    m_month = bytes[2];
    m_day = bytes[3];
    m_dayOfWeek = bytes[4];
    m_hour = bytes[5];
    m_minute = bytes[6];
    m_second = bytes[7];
    m_deviation = static_cast<std::int16_t>((bytes[9] << 8) | bytes[10]);
    m_clockStatus = bytes[11];
    // Each parse starts from valid fields, so an unspecified part of one
    // write does not carry over to the next.
    m_validDate = m_validTime = m_validDeviation = 1;
    if (m_extendedForm) {
        if (m_year == 0xFFFF && m_month == 0xFF && m_day == 0xFF && m_dayOfWeek == 0xFF)
            m_validDate = 0;
        if (m_hour == 0xFF && m_minute == 0xFF && m_second == 0xFF)
            m_validTime = 0;
        if (static_cast<std::uint16_t>(m_deviation) == 0x8000)
            m_validDeviation = 0;
    }
    return true;
}

bool AccessTime::setString(const CString& text)
{
    MorivaStructure* structure = nullptr;
    MorivaVisibleString* visible = nullptr;
    if (!boundNodes(structure, visible))
        return false;
    if (structure == nullptr) {
        m_extendedForm = 0;
        if (!parsePhysical(text))
            return false;
        writeTimeText(*visible);
        return true;
    }
    m_extendedForm = structure->findByPath("ValidDate") != nullptr ? 1 : 0;
    std::unique_ptr<MorivaPart> fresh(MorivaDescrManager::findDescrByName(m_extendedForm ? "LogicalUTC2" : "LogicalUTC"));
    auto* record = dynamic_cast<MorivaStructure*>(fresh.get());
    if (record == nullptr) {
        strategyTrace::error(kAccessTimeSource, __LINE__, "%s", kWrongNode);
        return false;
    }
    if (!parsePhysical(text))
        return false;
    writeStructure(*record);
    const std::unique_ptr<DLMS_Data> data(record->toDlmsData());
    structure->setFromDlmsData(data.get());
    return true;
}

void AccessTime::writeStructure(MorivaStructure& structure) const
{
    writeElement(structure, "Year", m_year);
    writeElement(structure, "Month", m_month);
    writeElement(structure, "Day", m_day);
    writeElement(structure, "Hour", m_hour);
    writeElement(structure, "Minute", m_minute);
    writeElement(structure, "Second", m_second);
    if (m_extendedForm) {
        writeElement(structure, "ValidDate", m_validDate);
        writeElement(structure, "ValidTime", m_validTime);
        writeElement(structure, "ClockStatus", m_clockStatus);
        writeElement(structure, "Deviation", m_deviation);
        writeElement(structure, "ValidDeviation", m_validDeviation);
        writeElement(structure, "DayOfWeek", m_dayOfWeek);
    }
    strategyTrace::info(kAccessTimeSource, __LINE__, "%s",
                        structureDump("TIME setString() strategy generated the following logicalUTC:\n\n", structure)
                            .GetString());
}

void AccessTime::writeTimeText(MorivaVisibleString& visible) const
{
    char text[64];
    snprintf(text, sizeof text, "%s-%s-%s %s:%s:%s", field("%04i", m_year, m_year != 0xFFFF).GetString(),
             field("%02i", m_month, m_month != 0xFF).GetString(), field("%02i", m_day, m_day != 0xFF).GetString(),
             field("%02i", m_hour, m_hour != 0xFF).GetString(), field("%02i", m_minute, m_minute != 0xFF).GetString(),
             field("%02i", m_second, m_second != 0xFF).GetString());
    const CString written(text);
    if (visible.getValue() != written) {
        markChanged(&visible);
        visible.setValue(written);
    }
    strategyTrace::info(kAccessTimeSource, __LINE__, "TIME setString() function: wrote the following time visible string: \"%s\"",
                        written.GetString());
}
