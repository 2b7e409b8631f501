#pragma once
// Reading and writing the parts the configuration models bind: a missing
// part or one of another kind reads as 0 or empty, and a write that would
// not change the value is left out, so that observers hear only changes.
#include <cstdint>

#include "platform/CString.h"

class DeviceDescriptionBase;
class MorivaPart;
class Res2ndGenModel;

std::int64_t configurationNumber(const MorivaPart* part);
CString configurationText(const MorivaPart* part);
void setConfigurationNumber(MorivaPart* part, std::int64_t value);
void setConfigurationText(MorivaPart* part, const CString& value);
// One part by its path; null when it does not resolve.
MorivaPart* resolveConfigurationPart(DeviceDescriptionBase* description, const CString& path);
// The configuration object's name: the spec's resource, else the first
// object of the node.
CString configurationObjectName(const Res2ndGenModel& model);
