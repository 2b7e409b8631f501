#include "meterinterfacecat/morivacat/MorivaSecrets.h"

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArrayDescr.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaReservedDescr.h"
#include "meterinterfacecat/morivacat/MorivaServiceDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructDescr.h"
#include "meterinterfacecat/morivacat/MorivaStructure.h"
#include "meterinterfacecat/morivacat/MorivaTypeDefineDescr.h"
#include "platform/DataProtection.h"

namespace {

// Secrets the descriptions keep in types other than the password type: the
// password of an IEC write (a visible string), the PIN of a GPRS modem (a
// number), the password of the formatted commands, the keys of security and
// PLC set-ups, and the services whose argument is a new secret or key.
const char* const kSecretNames[] = {
    "Password",          "PinCode",         "AMRPW",               "ClientKey",
    "AuthenticationKeys", "MacKeyTable",    "change_LLS_secret",   "change_HLS_secret",
    "global_key_transfer", "key_transfer",  "key_agreement",       "add_authentication_key",
};

// Names that are secret as an entry of a structure only: the SIM's PIN,
// which the GSM modem keeps beside the SIM's state in its member "Pin".
const char* const kSecretEntryNames[] = {"PIN"};

// Type descriptions may name a structure inside itself.
constexpr int kMaxDepth = MorivaStructure::kMaxConstructionDepth;

bool isSecretName(const CString& name)
{
    for (const char* secret : kSecretNames)
        if (name.CompareNoCase(secret) == 0)
            return true;
    return false;
}

bool isSecretEntry(const CString& name, const MorivaTypeDescr* type)
{
    for (const char* secret : kSecretEntryNames)
        if (name.CompareNoCase(secret) == 0)
            return true;
    return morivaSecrets::isSecret(name, type);
}

// The one link a descriptor has to the type of the value it makes.
const MorivaTypeDescr* linkedType(const MorivaTypeDescr* type)
{
    if (const auto* define = dynamic_cast<const MorivaTypeDefineDescr*>(type))
        return define->getDefinedType();
    if (const auto* service = dynamic_cast<const MorivaServiceDescr*>(type))
        return service->getArgumentType();
    if (const auto* reserved = dynamic_cast<const MorivaReservedDescr*>(type))
        return reserved->getValueType();
    return nullptr;
}

bool isSecretType(const MorivaTypeDescr* type)
{
    for (int depth = 0; type != nullptr && depth <= kMaxDepth; ++depth, type = linkedType(type))
        if (type->getName().CompareNoCase(morivaSecrets::kSecretTypeName) == 0)
            return true;
    return false;
}

bool typeHoldsSecret(const MorivaTypeDescr* type, int depth)
{
    if (type == nullptr || depth > kMaxDepth)
        return false;
    if (isSecretType(type))
        return true;
    if (const auto* structure = dynamic_cast<const MorivaStructDescr*>(type)) {
        const TByValueList<MorivaStructPartDescr>& entries = structure->getMembers();
        for (int i = 0; i < entries.getCount(); ++i) {
            const MorivaStructPartDescr* entry = entries.getAt(i);
            if (isSecretEntry(entry->getName(), entry->getTypeDescr()) ||
                typeHoldsSecret(entry->getTypeDescr(), depth + 1))
                return true;
        }
        return false;
    }
    if (const auto* array = dynamic_cast<const MorivaArrayDescr*>(type))
        return typeHoldsSecret(array->getElementType(), depth + 1);
    return typeHoldsSecret(linkedType(type), depth + 1);
}

// Whether element i of the node stands under a secret entry of its
// structure. Arrays and any-values pass their place on to their elements.
bool isSecretElement(const MorivaPart& node, int i)
{
    const auto* structure = dynamic_cast<const MorivaStructure*>(&node);
    const MorivaStructDescr* descr = structure != nullptr ? structure->getStructDescr() : nullptr;
    if (descr == nullptr || i >= descr->getMembers().getCount())
        return false;
    const MorivaStructPartDescr* entry = descr->getMembers().getAt(i);
    return isSecretEntry(entry->getName(), entry->getTypeDescr());
}

const MorivaPart* elementOf(const MorivaPart& node, int i)
{
    return dynamic_cast<const MorivaPart*>(node.getChild(i));
}

enum class Place { Outside, Plain, Secret };

// Where the target lies from node on.
Place placeOf(const MorivaPart& node, const MorivaPart& target, int depth)
{
    if (&node == &target)
        return Place::Plain;
    if (depth > kMaxDepth)
        return Place::Outside;
    for (int i = 0; i < node.getChildCount(); ++i) {
        const MorivaPart* element = elementOf(node, i);
        if (element == nullptr)
            continue;
        const Place place = placeOf(*element, target, depth + 1);
        if (place == Place::Outside)
            continue;
        return place == Place::Secret || isSecretElement(node, i) ? Place::Secret : Place::Plain;
    }
    return Place::Outside;
}

bool secretBelow(const MorivaPart& node, int depth)
{
    if (depth > kMaxDepth)
        return false;
    for (int i = 0; i < node.getChildCount(); ++i) {
        const MorivaPart* element = elementOf(node, i);
        if (element != nullptr && (isSecretElement(node, i) || secretBelow(*element, depth + 1)))
            return true;
    }
    return false;
}

} // namespace

namespace morivaSecrets {

bool isSecret(const CString& name, const MorivaTypeDescr* type)
{
    return isSecretType(type) || isSecretName(name);
}

bool isSecret(const MorivaMember& member)
{
    return isSecret(member.getName(), member.getTypeDescr());
}

bool holdsSecret(const MorivaMember& member)
{
    return isSecret(member) || typeHoldsSecret(member.getTypeDescr(), 0);
}

bool isSecret(const MorivaPart& part)
{
    const MorivaMember* member = part.getMember();
    if (member == nullptr)
        return false;
    if (isSecret(*member))
        return true;
    const MorivaPart* value = member->getValuePart();
    if (value == nullptr || !typeHoldsSecret(member->getTypeDescr(), 0))
        return false;
    return placeOf(*value, part, 0) == Place::Secret;
}

bool holdsSecret(const MorivaPart& part)
{
    const MorivaMember* member = part.getMember();
    if (member == nullptr || !holdsSecret(*member))
        return false;
    return isSecret(part) || secretBelow(part, 0);
}

bool holdsSecret(const MorivaObject& object)
{
    for (int m = 0; m < object.getMemberCount(); ++m)
        if (const MorivaMember* member = object.getMember(m); member != nullptr && holdsSecret(*member))
            return true;
    return false;
}

bool bindsSecret(const ModelInfo& bindings)
{
    for (int i = 0; i < bindings.getPartCount(); ++i)
        if (const MorivaPart* part = bindings.getPart(i); part != nullptr && holdsSecret(*part))
            return true;
    for (int i = 0; i < bindings.getAttributeCount(); ++i)
        if (const MorivaAttribute* attribute = bindings.getAttribute(i); attribute != nullptr && holdsSecret(*attribute))
            return true;
    for (int i = 0; i < bindings.getObjectCount(); ++i)
        if (const MorivaObject* object = bindings.getObject(i); object != nullptr && holdsSecret(*object))
            return true;
    return false;
}

CString shownValue(const MorivaPart* part, int indent)
{
    if (part == nullptr)
        return CString();
    return holdsSecret(*part) ? CString(platform::MASKED_SECRET_TEXT) : part->getTextValue(indent);
}

} // namespace morivaSecrets
