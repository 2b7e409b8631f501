#pragma once
// What to tell when a value the meter sent does not fit the part that was to
// take it: the member, the standard's name of the type the part takes and
// of the type that came, found at the innermost part that refused it.
#include "platform/CString.h"

class DLMS_Data;
class MorivaMember;

// Empty when nothing below the member's value refused the data, or when the
// two types cannot be told apart by name.
CString describeWrongType(const MorivaMember& member, const DLMS_Data* data);

// Empty unless the member's value is any-typed and holds nothing after the
// data: the meter sent a value of a type no part holds (null-data, a value
// the meter has not got, is no such value).
CString describeUnheldType(const MorivaMember& member, const DLMS_Data* data);
