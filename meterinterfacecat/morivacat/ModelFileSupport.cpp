#include "meterinterfacecat/morivacat/ModelFileSupport.h"

#include <cstring>

#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/GeneralFileInfo.h"

namespace modelFile {

namespace {

// Names the file system treats as devices, with or without an extension.
bool isDeviceName(CString stem)
{
    static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
    stem.TrimRight(" ");
    stem.MakeUpper();
    for (const char* device : kDevices)
        if (stem == device)
            return true;
    if (stem.GetLength() == 4 && (stem.Left(3) == "COM" || stem.Left(3) == "LPT")) {
        const char digit = stem[3];
        return digit >= '0' && digit <= '9';
    }
    return false;
}

} // namespace

bool isSafeModelName(const CString& name)
{
    if (name.IsEmpty() || name.Find("..") >= 0)
        return false;
    // The system drops leading blanks and trailing dots and blanks, and a
    // bare "." names the folder itself.
    const char first = name[0];
    const char last = name[name.GetLength() - 1];
    if (first == ' ' || first == '.' || last == ' ' || last == '.')
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr)
            return false;
    }
    const int dot = name.Find('.');
    return !isDeviceName(dot >= 0 ? name.Left(dot) : name);
}

CString completeModelPath(const CString& name, const char* keyPrefix, const char* extension)
{
    const FileString path(name, kSettingsSection, keyPrefix, kDefaultFolder, extension, CString(), true,
                          DefaultFolderKind::ProgramFolder);
    return path.getNormalizedPath();
}

CString modelFilePath(const CString& name, const char* keyPrefix, const char* extension)
{
    return isSafeModelName(name) ? completeModelPath(name, keyPrefix, extension) : CString();
}

CString nameToken(const CString& name)
{
    bool plain = !name.IsEmpty() && name.Find("//") < 0;
    for (int i = 0; plain && i < name.GetLength(); ++i) {
        const char c = name[i];
        plain = c != ' ' && (c < '\t' || c > '\r');
    }
    return plain ? name : "\"" + name + "\"";
}

bool readsBackQuoted(const CString& text, bool backslashQuotes)
{
    if (text.Find('"') >= 0)
        return false;
    return !backslashQuotes || text.IsEmpty() || text[text.GetLength() - 1] != '\\';
}

bool parseCount(const CString& text, std::int32_t& count)
{
    bool ok = false;
    count = text.IsEmpty() ? 0 : convertToInt32(text, ok);
    return ok;
}

CString classMissingText(WORD classId, WORD version, WORD subType, WORD ownClassVersion, bool manufacturer,
                         const CString& name)
{
    CString text;
    text.Format("c=%u v=%u s=%u o=%u i=%s   ", classId, version, subType, ownClassVersion,
                manufacturer ? "true" : "false");
    return text + name;
}

bool readModelFile(GeneralFileInfo& file, const CString& path, const std::function<void(std::istream&)>& read)
{
    file.setFileName(path);
    if (!file.openForReadingDefault()) {
        file.close();
        return false;
    }
    if (std::istream* in = file.getInputStream())
        read(*in);
    file.close();
    return true;
}

bool writeModelFile(GeneralFileInfo& file, const CString& path, bool append,
                    const std::function<void(std::ostream&)>& write)
{
    file.setFileName(path);
    if (!file.openForWritingChecked(append)) {
        file.close();
        return false;
    }
    if (std::ostream* out = file.getOutputStream())
        write(*out);
    return file.close();
}

} // namespace modelFile
