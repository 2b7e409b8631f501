#pragma once
// The passwords a meter is delivered with. They are settings of the program
// (section "VAAAccess", kept in the protected form like every stored secret;
// a value found in clear is taken as it stands); the delivery values apply
// only while nothing is stored. Never trace or show what these return.
#include "platform/CString.h"

namespace defaultSecrets {

inline constexpr const char* kSection = "VAAAccess";
// The low-level-security and IEC password of a fresh installation.
inline constexpr const char* kMeterPasswordValue = "DefaultPassword";
// The password of the manufacturer's access entry.
inline constexpr const char* kManufacturerPasswordValue = "ManufacturerPassword";

// The coded access password proposed for level 2, and the user access
// code that is refused: read from the machine's settings only, empty
// unless configured.
inline constexpr const char* kAccessPasswordValue = "DefaultAccessPassword";
inline constexpr const char* kBlockedUserCodeValue = "BlockedUserCode";

CString meterPassword();
CString accessPassword();
CString blockedUserCode();
CString manufacturerPassword();
// Stores the setting in the protected form; false when it cannot be
// protected (nothing is written then).
bool setMeterPassword(const CString& plain);
bool setManufacturerPassword(const CString& plain);

} // namespace defaultSecrets
