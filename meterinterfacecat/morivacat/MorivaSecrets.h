#pragma once
// What is secret, by the type descriptions: a member or structure entry of
// the type "PasswordOctetString" (also through a type-define, a service's
// argument or a reserved slot's value), or one of the names the descriptions
// give to secrets they keep in other types (a few of them, such as the
// SIM's "PIN", only as an entry of a structure). Every text meant to be read
// (traces, dumps, prints, views, status texts, exports) asks here and shows
// platform::MASKED_SECRET_TEXT in place of the value.
//
// A secret may sit inside a member that is none itself (the password of a
// PPP set-up's authentication structure): such a member "holds" a secret.
#include "platform/CString.h"

class ModelInfo;
class MorivaMember;
class MorivaObject;
class MorivaPart;
class MorivaTypeDescr;

namespace morivaSecrets {

inline constexpr const char* kSecretTypeName = "PasswordOctetString";

// The rule itself: the name of a member or structure entry and its type
// (null when unknown). Names compare ignoring case.
bool isSecret(const CString& name, const MorivaTypeDescr* type);

bool isSecret(const MorivaMember& member);
// The member is secret or some entry of its type's structures is.
bool holdsSecret(const MorivaMember& member);
// By the part's place in its member's value: below a secret entry or in a
// secret member.
bool isSecret(const MorivaPart& part);
// The part is secret or a secret lies below it.
bool holdsSecret(const MorivaPart& part);
// Some member of the object holds a secret.
bool holdsSecret(const MorivaObject& object);
// Any object, attribute or part of the bindings holds a secret.
bool bindsSecret(const ModelInfo& bindings);

// The part's value text, or the mask when it holds a secret.
CString shownValue(const MorivaPart* part, int indent = 0);

} // namespace morivaSecrets
