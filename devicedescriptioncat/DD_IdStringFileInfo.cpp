#include "devicedescriptioncat/DD_IdStringFileInfo.h"

#include "base/CAppRegistry.h"
#include "base/FileString.h"
#include "base/StreamReader.h"

DD_IdStringFileInfo::DD_IdStringFileInfo(const CString& fileName) : m_version(kFormatName)
{
    setFormatName(m_version);
    setSourceName("CORVELL");
    setFileName(fileName.IsEmpty() ? getDefaultFilePath() : completePath(fileName));
}

CString DD_IdStringFileInfo::completePath(const CString& fileName)
{
    return FileString(fileName, kSection, kFileKey, CString(), kExtension, CString(), true,
                      DefaultFolderKind::ProgramFolder);
}

CString DD_IdStringFileInfo::getDefaultFilePath()
{
    const CString name = CAppRegistry(HKEY_LOCAL_MACHINE).readString(kSection, kFileKey, kDefaultFileName);
    return completePath(name.IsEmpty() ? CString(kDefaultFileName) : name);
}

bool DD_IdStringFileInfo::openForReadingDefault()
{
    return GeneralFileInfo::openForReading(0) && getInputStream() != nullptr;
}

bool DD_IdStringFileInfo::readRecords(
    const std::function<void(const CString& logicalName, const CString& value)>& record)
{
    if (!openForReadingDefault())
        return false;
    {
        // The reader puts the stream back where it stopped: before closing.
        StreamReader reader(*getInputStream());
        const CString endMarker = getEndMarker();
        for (CString token = reader.getToken(); !token.IsEmpty() && token != endMarker; token = reader.getToken()) {
            if (token.Find('[') < 0 || token.Find(']') < 0)
                continue;
            CString key = reader.getToken();
            key.MakeUpper();
            if (key != kRecordKey)
                continue;
            CString value = reader.getToken();
            // A one-character token ("=") separates key and value.
            if (value.GetLength() < 2)
                value = reader.getToken();
            if (value.IsEmpty() || value == endMarker)
                continue;
            CString logicalName = token;
            logicalName.Remove('[');
            logicalName.Remove(']');
            record(logicalName, value);
        }
    }
    close();
    return true;
}
