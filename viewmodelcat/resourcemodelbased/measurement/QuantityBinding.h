#pragma once
// What the measured-quantity and register models share in binding their
// node: the roles of the node's objects, found by the group code in their
// names, and parts resolved path by path, so that one missing object or
// member leaves only its own parts unbound.
#include <initializer_list>
#include <vector>

#include "platform/CString.h"

class DeviceDescriptionBase;
class ModelInfo;
class MorivaPart;

namespace quantityBinding {

struct Role {
    const char* code;
    CString* name;
};

// Each object of the node takes the first role whose code its name
// contains; a later object replaces an earlier one of the same role.
void takeRoleNames(const ModelInfo* node, std::initializer_list<Role> roles);

// One part per path (null where the path does not resolve, names no part,
// or is empty).
std::vector<MorivaPart*> resolveEach(DeviceDescriptionBase* description, const std::vector<CString>& paths);

// Whether the text equals one entry of the comma list.
bool isOneOf(const CString& text, const char* list);

// The processing codes of the loss quantities.
bool isLossProcessing(long long processing);

// "a|b|c" of the numbers, each the low 32 bits as a signed number.
CString numberFields(std::initializer_list<long long> values);

} // namespace quantityBinding
