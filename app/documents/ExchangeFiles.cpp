#include "app/documents/ExchangeFiles.h"

#include "base/FileString.h"
#include "base/GeneralFileInfo.h"
#include "base/SafeFileName.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "platform/Folders.h"

namespace exchangeFiles {

CString exportPath(const CString& folder, const CString& name, const CString& extension)
{
    if (!isSafeFileNameText(name))
        return CString();
    CString path = folder;
    path.Replace('\\', '/');
    if (!path.IsEmpty() && path[path.GetLength() - 1] != '/')
        path += "/";
    return path + name + "." + extension;
}

CString dataFilePath(const CString& id, const char* keyPrefix, const char* extension)
{
    if (!isSafeFileNameText(id))
        return CString();
    return modelFile::modelFilePath(id, keyPrefix, extension);
}

CString treeModelPath(const CString& id)
{
    if (!isSafeFileNameText(id))
        return CString();
    return FileString(id, "ZuraViv", "ViewModel", CString(), "tvm", "_01", false, DefaultFolderKind::ProgramFolder);
}

bool exists(const CString& path)
{
    return !path.IsEmpty() && FileString(path).exists();
}

bool copySection(GeneralFileInfo& file, const CString& source, const CString& target, bool append)
{
    file.setFileName(source);
    const bool copied = file.openSection(0) && file.verifyCheckValue() && file.copySectionToFile(target, append);
    file.close();
    return copied;
}

} // namespace exchangeFiles
