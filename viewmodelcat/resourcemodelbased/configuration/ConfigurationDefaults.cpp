/*
 * Looks up a family's default-value file by name and applies it through the helper, stepping back
 * through earlier version numbers when asked to.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationDefaults.h"

#include <filesystem>

#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/SafeFileName.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"

namespace {

constexpr const char* kDefaultsSection = "ZuraViv";
constexpr const char* kDefaultsKey = "IDStringFile";
constexpr const char* kDefaultsFolder = "y:\\MeterDatasCat\\";

} // namespace

CString resolveFamilyDefaultsFile(const CString& name)
{
    // Checked before the path is built, so that a name with folder parts never reaches the file
    // system.
    if (!isSafeFileNameText(name))
        return CString();
    const FileString path(name, kDefaultsSection, kDefaultsKey, kDefaultsFolder, "def", CString(), false,
                          DefaultFolderKind::ProgramFolder);
    // With an error code the test yields false instead of throwing when the path can't be read.
    std::error_code error;
    if (path.IsEmpty() || !std::filesystem::is_regular_file(path.str(), error))
        return CString();
    return path;
}

bool applyFamilyDefaults(DD_Helper& helper, const CString& name)
{
    const CString path = resolveFamilyDefaultsFile(name);
    return !path.IsEmpty() && helper.families().applyDefaultValues(path);
}

bool applyFamilyDefaultsWithFallback(DD_Helper& helper, const CString& name, const CString& version)
{
    if (applyFamilyDefaults(helper, name))
        return true;
    // The name must end in the version's last three characters, with at least one character before
    // them; otherwise its final digits are not taken as a version.
    if (name.GetLength() < 4 || version.GetLength() < 3 || name.Right(3) != version.Right(3))
        return false;
    const int number = stringToInt(name.Right(2));
    const CString stem = name.Left(name.GetLength() - 2);
    // "C4_H10" gives the stem "C4_H" and 10, so "C4_H09" comes next; %02i keeps the leading zero.
    // A name ending in 00 has nothing earlier.
    for (int earlier = number - 1; earlier >= 0; --earlier) {
        CString candidate;
        textFormat::format(candidate, "%s%02i", {stem, earlier});
        if (applyFamilyDefaults(helper, candidate))
            return true;
    }
    return false;
}
