#pragma once
// Reading and writing the parts that the time, tariff and schedule models
// bind. A part that did not resolve is null: it reads as 0 or empty and
// takes no write, so that a description without the objects leaves a model
// inert instead of failing.
#include <cstdint>

#include "platform/CString.h"

class DeviceDescriptionBase;
class MorivaArray;
class MorivaNumValue;
class MorivaObject;
class MorivaPart;
class MorivaVisibleString;

namespace timeParts {

std::int64_t number(const MorivaNumValue* part);
CString text(const MorivaVisibleString* part);
void setNumber(MorivaNumValue* part, std::int64_t value);
void setText(MorivaVisibleString* part, const CString& value);
// A write only where the value changes, so that observers hear only changes.
void setIfDifferent(MorivaNumValue* part, std::int64_t value);
void setIfDifferent(MorivaVisibleString* part, const CString& value);

// The value part of the object's attribute when it is of that kind.
MorivaNumValue* numberMember(const MorivaObject* object, const CString& name);
MorivaVisibleString* textMember(const MorivaObject* object, const CString& name);
MorivaArray* arrayMember(const MorivaObject* object, const CString& name);

// One part by its path; null when it does not resolve or is of another kind.
MorivaPart* resolve(DeviceDescriptionBase* description, const CString& path);
MorivaNumValue* resolveNumber(DeviceDescriptionBase* description, const CString& path);
MorivaVisibleString* resolveText(DeviceDescriptionBase* description, const CString& path);

// A name read from meter data joins a reference path only when it is an
// object name: three capitals and two digits once every "$" is removed.
bool isObjectNameText(CString text);
// The text of the terminal's input signal ("SIT02" gives SIT02's
// InputSignal); empty for a terminal that is no object name or has none.
CString inputSignalOf(DeviceDescriptionBase* description, const CString& terminal);

} // namespace timeParts
