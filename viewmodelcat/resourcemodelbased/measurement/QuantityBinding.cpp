/*
 * Small helpers that find a node's objects by parts of their names, resolve part paths and compare
 * or build field texts. They share no state; the names that takeRoleNames stores can serve to
 * build the paths for resolveEach.
 */
#include "viewmodelcat/resourcemodelbased/measurement/QuantityBinding.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationParts.h"

namespace quantityBinding {

// An object takes the first role that matches, but a later object overwrites an earlier one of the
// same role. Roles without a match keep what their name held before.
void takeRoleNames(const ModelInfo* node, std::initializer_list<Role> roles)
{
    for (int i = 0; node && i < node->getObjectCount(); ++i) {
        const MorivaObject* object = node->getObject(i);
        if (!object)
            continue;
        const CString name = object->getName();
        for (const Role& role : roles) {
            if (name.Find(role.code) >= 0) {
                *role.name = name;
                break;
            }
        }
    }
}

// The result has one entry per path, so indexes stay aligned. A path starting with '.' has no
// object name and gives null.
std::vector<MorivaPart*> resolveEach(DeviceDescriptionBase* description, const std::vector<CString>& paths)
{
    std::vector<MorivaPart*> parts;
    parts.reserve(paths.size());
    for (const CString& path : paths)
        parts.push_back(path.IsEmpty() || path[0] == '.' ? nullptr : resolveConfigurationPart(description, path));
    return parts;
}

bool isOneOf(const CString& text, const char* list)
{
    for (const CString& entry : splitKeepingEmpty(list, ','))
        if (entry == text)
            return true;
    return false;
}

CString numberFields(std::initializer_list<long long> values)
{
    std::vector<CString> fields;
    // Keeps the low 32 bits as a signed number: 4294967295 is written as -1.
    for (const long long value : values)
        fields.push_back(int32ToString(static_cast<std::int32_t>(static_cast<std::uint32_t>(value))));
    return valueText::join(fields);
}

bool isLossProcessing(long long processing)
{
    return processing == 6 || processing == 8 || processing == 10 || processing == 11;
}

} // namespace quantityBinding
