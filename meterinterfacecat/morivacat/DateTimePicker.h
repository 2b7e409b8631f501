#pragma once
// What the date-time functions need of a date or time picker control: read
// and set its value, and switch it to its unchecked state, in which it shows
// no value. A window-system control implements it around its get and set
// messages; tests and headless code use a plain value holder.
#include "platform/Time.h"

class DateTimePicker {
public:
    DateTimePicker() = default;
    DateTimePicker(const DateTimePicker&) = delete;
    DateTimePicker& operator=(const DateTimePicker&) = delete;
    virtual ~DateTimePicker() = default;

    // The value shown; a null status while the control shows none.
    virtual COleDateTime getTime() const = 0;
    // Shows the value; false when the control refuses it (an invalid value).
    virtual bool setTime(const COleDateTime& value) = 0;
    // Shows no value (unchecked).
    virtual void setNone() = 0;
};
