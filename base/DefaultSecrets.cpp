#include "base/DefaultSecrets.h"

#include "base/CAppRegistry.h"
#include "platform/DataProtection.h"

namespace {

// The delivery values, reached only through the settings below.
constexpr const char* kDeliveredMeterPassword = "59172648";
constexpr const char* kDeliveredManufacturerPassword = "K904871";

CString readSecret(const char* name, const char* delivered)
{
    CAppRegistry registry;
    const CString none = "\x01";
    const CString stored = registry.readString(defaultSecrets::kSection, name, none);
    if (stored == none)
        return delivered;
    CString plain;
    // A value protected for another user is of no use: the delivery value applies.
    return platform::openStoredSecret(stored, plain) ? plain : CString(delivered);
}

CString readMachineSecret(const char* name)
{
    const CString stored = CAppRegistry(HKEY_LOCAL_MACHINE).readString(defaultSecrets::kSection, name, CString());
    CString plain;
    return platform::openStoredSecret(stored, plain) ? plain : CString();
}

bool writeSecret(const char* name, const CString& plain)
{
    CString stored;
    if (!platform::sealSecret(plain, stored))
        return false;
    return CAppRegistry().writeString(defaultSecrets::kSection, name, stored);
}

} // namespace

namespace defaultSecrets {

CString meterPassword()
{
    return readSecret(kMeterPasswordValue, kDeliveredMeterPassword);
}

CString accessPassword()
{
    return readMachineSecret(kAccessPasswordValue);
}

CString blockedUserCode()
{
    return readMachineSecret(kBlockedUserCodeValue);
}

CString manufacturerPassword()
{
    return readSecret(kManufacturerPasswordValue, kDeliveredManufacturerPassword);
}

bool setMeterPassword(const CString& plain)
{
    return writeSecret(kMeterPasswordValue, plain);
}

bool setManufacturerPassword(const CString& plain)
{
    return writeSecret(kManufacturerPasswordValue, plain);
}

} // namespace defaultSecrets
