/*
 * Gives the documents their settings, version, texts and clock, each fetched anew on every call
 * from the registry class, the module, the string table or the system. The only state kept here is
 * the two test overrides, for version and time, which win over the real values while set. They are
 * not locked, so they should be set before other threads read them.
 */
#include "app/documents/DocumentSettings.h"

#include <ctime>
#include <optional>

#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ModuleVersionInfo.h"
#include "base/ResourceMgmt.h"
#include "platform/Module.h"
#include "platform/User.h"

namespace {

// A function-local static is built on first use, so it is ready even for a caller that runs during
// static initialisation.
std::optional<ToolVersionInfo>& versionOverride()
{
    static std::optional<ToolVersionInfo> version;
    return version;
}

// Negative means no fixed time. 0 is a valid fixed time, the start of 1970, which is why now()
// tests for >= 0.
std::int64_t g_fixedNow = -1;

// Where the installation records its package release.
const char kSetupKey[] = "Setup";

} // namespace

ToolVersionInfo DocumentSettings::programVersion()
{
    if (versionOverride())
        return *versionOverride();
    const ModuleVersionInfo module;
    ToolVersionInfo version;
    for (int i = 0; i < 4; ++i)
        version.numbers[i] = module.fileVersionNumbers[i];
    version.specialBuild = module.specialBuild;
    return version;
}

// The record is copied, so the caller's object need not outlive the call.
void DocumentSettings::setProgramVersionForTesting(const ToolVersionInfo* version)
{
    if (version != nullptr)
        versionOverride() = *version;
    else
        versionOverride().reset();
}

CString DocumentSettings::packageRelease()
{
    // Passes the Program scope explicitly, whereas readMachineText leaves the scope to the
    // registry class's default.
    return CAppRegistry(HKEY_LOCAL_MACHINE, RegistryScope::Program).readString(kSetupKey, "Package Release", "0.0.0");
}

CString DocumentSettings::userName()
{
    return CString(platform::userName().c_str());
}

CString DocumentSettings::readText(const CString& section, const CString& name, const CString& defaultValue)
{
    return CAppRegistry().readString(section, name, defaultValue);
}

DWORD DocumentSettings::readNumber(const CString& section, const CString& name, DWORD defaultValue)
{
    return CAppRegistry().readNumber(section, name, defaultValue);
}

bool DocumentSettings::writeText(const CString& section, const CString& name, const CString& value)
{
    return CAppRegistry().writeString(section, name, value);
}

CString DocumentSettings::readMachineText(const CString& section, const CString& name, const CString& defaultValue)
{
    return CAppRegistry(HKEY_LOCAL_MACHINE).readString(section, name, defaultValue);
}

CString DocumentSettings::lastFolder(const CString& category)
{
    return readText(kSection, category + "Path", CString());
}

bool DocumentSettings::setLastFolder(const CString& category, const CString& path)
{
    const FileString file(path);
    const CString folder = file.isFolder() ? CString(path) : file.getDirectory();
    return writeText(kSection, category + "Path", folder);
}

CString DocumentSettings::documentsFolder()
{
    CString folder = platform::specialFolderPath(platform::SpecialFolder::UserDocuments);
    // An unknown folder stays empty: adding the slash would turn it into "/", the root folder.
    if (!folder.IsEmpty() && folder.Right(1) != "/")
        folder += "/";
    return folder;
}

CString DocumentSettings::text(UINT id)
{
    CString out;
    // Emptied on failure so that callers can rely on an empty text meaning none, whatever the
    // failed load left in it.
    if (!ResourceMgmt::loadString(out, id))
        out.Empty();
    return out;
}

std::int64_t DocumentSettings::now()
{
    return g_fixedNow >= 0 ? g_fixedNow : static_cast<std::int64_t>(std::time(nullptr));
}

void DocumentSettings::setNowForTesting(std::int64_t seconds)
{
    // Any negative value puts the system clock back in charge.
    g_fixedNow = seconds;
}
