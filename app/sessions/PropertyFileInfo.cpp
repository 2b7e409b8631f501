#include "app/sessions/PropertyFileInfo.h"

#include <ostream>

#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/ModuleVersionInfo.h"

namespace {

constexpr const char* kToolVersion = "ToolVersion";
constexpr const char* kToolBuildDate = "ToolBuildDate";
constexpr const char* kToolPackage = "ToolPackage";
constexpr const char* kCreate = "Create";
constexpr const char* kModify = "Modify";
constexpr const char* kLicenseSection = "License";
constexpr const char* kPackageRelease = "Package Release";
constexpr const char* kNoPackage = "0.0.0";

} // namespace

// A communication profile holds the link's passwords.
PropertyFileInfo::PropertyFileInfo()
{
    setFormatName(kFormatName);
    setOwnerOnly(true);
}

PropertyFileInfo::PropertyFileInfo(const CString& path) : GeneralFileInfo(path)
{
    setFormatName(kFormatName);
    setOwnerOnly(true);
    setHeaderText(kHeaderText);
    setSourceName(kHeaderText);
}

bool PropertyFileInfo::openForWritingChecked(bool append)
{
    addToolInfo();
    return GeneralFileInfo::openForWritingChecked(append);
}

bool PropertyFileInfo::openForReadingDefault()
{
    m_oldVersion = false;
    resetError();
    if (GeneralFileInfo::openForReadingDefault())
        return true;
    if (getErrorCode() != ERR_SECTION_NOT_FOUND)
        return false;
    close();
    resetError();
    setFormatName(kOldFormatName);
    const bool ok = GeneralFileInfo::openForReadingDefault();
    m_oldVersion = ok;
    return ok;
}

void PropertyFileInfo::setToolValue(const CString& name, const CString& value)
{
    const bool hadError = hasError();
    CString created;
    const bool haveCreate = getValue(name + kCreate, created) && !created.IsEmpty();
    // A missing key is no error of the file.
    if (!hadError)
        resetError();
    setValue(name + (haveCreate ? kModify : kCreate), value);
}

void PropertyFileInfo::addToolInfo()
{
    ModuleVersionInfo version;
    version.getVersionNumbers(1);
    const int* n = version.fileVersionNumbers;
    CString versionText;
    versionText.Format("%d.%d%d (%d)", n[0], n[1], n[2], n[3]);
    setToolValue(kToolVersion, versionText);
    setToolValue(kToolBuildDate, version.specialBuild);
    setToolValue(kToolPackage, CAppRegistry(HKEY_LOCAL_MACHINE).readString(kLicenseSection, kPackageRelease, kNoPackage));
}

bool PropertyFileInfo::readIfExists()
{
    if (!FileString(getFileName()).exists())
        return true;
    return openForReadingDefault();
}

bool writeProfileFile(const CString& path, const CString& profileText)
{
    PropertyFileInfo file(path);
    file.readIfExists();
    file.resetError();
    file.setValue(PropertyFileInfo::kPropertyType, PropertyFileInfo::kCommunicationType);
    file.setValue(PropertyFileInfo::kSerialInterfaceType, CString());
    if (!file.openForWritingChecked(false))
        return false;
    std::ostream* out = file.getOutputStream();
    *out << profileText.str();
    out->flush();
    const bool written = out->good();
    file.close();
    return written && !file.hasError();
}
