#pragma once
// What the threshold monitors share around their parts: the parts of one
// object resolved at once, null-safe reads, and the texts that end their
// printed group texts.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "base/TextFormat.h"
#include "platform/CString.h"
#include "viewmodelcat/framework/ValueText.h"

class DD_Helper;
class DeviceDescriptionBase;
class ModelInfo;
class MorivaNumValue;
class MorivaObject;
class MorivaPart;
class MorivaVisibleString;

namespace monitorParts {

// name + "." + attribute + ".0" for each attribute, in order; empty unless
// every one resolves.
std::vector<MorivaPart*> resolve(DeviceDescriptionBase* description, const CString& name,
                                 std::initializer_list<const char*> attributes);
MorivaNumValue* number(MorivaPart* part);
MorivaVisibleString* text(MorivaPart* part);

// fallback without the part.
std::int64_t valueOf(const MorivaNumValue* part, std::int64_t fallback = 0);
CString textOf(const MorivaVisibleString* part);
// Writes only into a part that is there.
void set(MorivaNumValue* part, std::int64_t value);
void set(MorivaVisibleString* part, const CString& value);

// Field i of a value text split by position; empty past its end.
using valueText::fieldAt;

// The names of the model information's objects, in order.
std::vector<CString> objectNames(const ModelInfo* info);
// Part i that the model information names itself, when it is a number.
MorivaNumValue* numberPart(const ModelInfo* info, int index);

// The string-table text filled with as many of the leading arguments as it
// has placeholders; empty when none fits.
CString formatResource(unsigned id, std::initializer_list<textFormat::Arg> args);

// separator + the summary text of each object that has one.
CString summaryLines(const DD_Helper& helper, const std::vector<MorivaObject*>& objects, const char* separator = "\n\t");

} // namespace monitorParts
