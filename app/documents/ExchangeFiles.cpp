#include "app/documents/ExchangeFiles.h"

#include "base/FileString.h"
#include "base/GeneralFileInfo.h"
#include "base/ResourceMgmt.h"
#include "base/SafeFileName.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"

namespace exchangeFiles {
namespace {

enum : UINT {
    kNotReadText = 29976,    // "The file %s could not be read."
    kNotWrittenText = 29977, // "The file %s could not be written."
    kCheckValueText = 29978, // "The file %s does not match its check value."
    kMissingText = 29979,    // "The file %s does not exist."
};

} // namespace

CString textWith(UINT id, const CString& argument)
{
    CString line;
    if (!ResourceMgmt::formatString(line, id, {argument}))
        line = argument;
    return line;
}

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
    // Where the view model reads it from: the id's own name first.
    const FileString plain(id, "ZuraViv", "ViewModel", CString(), "tvm", CString(), false,
                           DefaultFolderKind::ProgramFolder);
    if (plain.exists())
        return plain;
    return FileString(id, "ZuraViv", "ViewModel", CString(), "tvm", "_01", false, DefaultFolderKind::ProgramFolder);
}

bool exists(const CString& path)
{
    return !path.IsEmpty() && FileString(path).exists();
}

bool copySection(GeneralFileInfo& file, const CString& source, const CString& target, bool append, CString* why)
{
    file.setFileName(source);
    CString failure;
    if (!file.openSection(0))
        failure = fileNotReadText(source);
    else if (!file.verifyCheckValue())
        failure = textWith(kCheckValueText, source);
    else if (!file.copySectionToFile(target, append))
        failure = fileNotWrittenText(target);
    file.close();
    if (why != nullptr)
        *why = failure;
    return failure.IsEmpty();
}

CString fileNotReadText(const CString& path)
{
    return textWith(exists(path) ? kNotReadText : kMissingText, path);
}

CString fileNotWrittenText(const CString& path)
{
    return textWith(kNotWrittenText, path);
}

} // namespace exchangeFiles
