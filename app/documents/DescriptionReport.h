#pragma once
// Descriptions written as text for people to read (step dumps, tree
// reports): in the description file format, but every secret attribute
// (passwords, keys, secrets, PINs) written with an empty value. The
// description itself is left untouched, so this may run on a meter run's
// worker without notifying anyone.
#include <iosfwd>

#include "platform/CString.h"

class DeviceDescription;

namespace description_report {

// Whether an attribute of that name holds a secret.
bool isSecretAttributeName(const CString& name);
// The description with its secrets blanked; false when it could not be
// copied for that.
bool writeWithoutSecrets(DeviceDescription& description, std::ostream& out);
// Into the file (created or truncated); false when it could not be made.
bool writeFileWithoutSecrets(DeviceDescription& description, const CString& path);

} // namespace description_report
