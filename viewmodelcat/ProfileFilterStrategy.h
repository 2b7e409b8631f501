#pragma once
// The row writer through which a load profile becomes export text, cell by
// cell, into its text buffer. The writers themselves belong to the load
// profiles.
#include <cstdint>

#include "base/CStringBuffer.h"
#include "platform/CString.h"

class ProfileModelStrategy;

class ProfileFilterStrategy {
public:
    ProfileFilterStrategy() = default;
    ProfileFilterStrategy(const ProfileFilterStrategy&) = delete;
    ProfileFilterStrategy& operator=(const ProfileFilterStrategy&) = delete;
    virtual ~ProfileFilterStrategy() = default;

    // Takes the separators and settings of the profile strategy.
    virtual void setUp(ProfileModelStrategy* strategy) = 0;
    virtual void addDateTimeCell(int day, int month, int year, int hour, int minute, int second) = 0;
    // Preceded by the separator the row state asks for.
    virtual void addTextCell(const CString& text) = 0;
    virtual void addNumberCell(std::uint32_t number) = 0;
    // A negative scaler gives that many digits after the point.
    virtual void addValueCell(double value, int scaler) = 0;
    // The next cell starts a new row.
    virtual void startRow() = 0;
    // The text built so far; the buffer is empty afterwards.
    virtual CString takeText() = 0;

protected:
    CStringBuffer m_output;
};
