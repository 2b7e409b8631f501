#pragma once
// "TIME": a logical time (a "LogicalUTC" or "LogicalUTC2" structure held by
// an attribute, or a visible string like "2001-01-01 15:00:00") as the 24
// hex digits of a 12-byte date-time, and back.
#include <cstdint>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class MorivaStructure;
class MorivaVisibleString;

class AccessTime : public SetGetStrategy {
public:
    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    // False, nothing written, for a text of fewer than 12 bytes.
    bool setString(const CString& text) override;

private:
    // The bound structure or visible string (at most one non-null); false,
    // traced, when the bound node is neither.
    bool boundNodes(MorivaStructure*& structure, MorivaVisibleString*& text) const;
    void readStructure(MorivaStructure& structure);
    bool parseTimeText(const CString& text);
    CString physicalText() const;
    bool parsePhysical(const CString& text);
    void writeStructure(MorivaStructure& structure) const;
    void writeTimeText(MorivaVisibleString& visible) const;

    std::uint16_t m_year = 0;
    std::uint8_t m_month = 0;
    std::uint8_t m_day = 0;
    std::uint8_t m_hour = 0;
    std::uint8_t m_minute = 0;
    std::uint8_t m_second = 0;
    std::uint8_t m_dayOfWeek = 0;
    std::uint8_t m_validDate = 1;
    std::uint8_t m_validTime = 1;
    std::uint8_t m_clockStatus = 0;
    std::int16_t m_deviation = 0;
    std::uint8_t m_validDeviation = 1;
    std::uint8_t m_extendedForm = 0;
    std::uint8_t m_dateInvalid = 1;
    std::uint8_t m_timeInvalid = 1;
};
