#include "lpmconvertercat/framework/DDConverterFileInfo.h"

#include "base/FileString.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "platform/OrdinaryFile.h"
#include "platform/TextFile.h"

DDConverterFileInfo::DDConverterFileInfo()
{
    setFormatName(kFormatName);
}

void DDConverterFileInfo::setFileName(const CString& path)
{
    GeneralFileInfo::setFileName(path);
    LPMTracer::setDefinitionFileName(path);
}

std::uint32_t DDConverterFileInfo::countHeaderLines()
{
    const std::int64_t end = getPositionAfterHeader();
    if (end <= 0)
        return 0;
    platform::InputFile in(platform::toFileSystemPath(getFileName()));
    std::uint32_t lines = 0;
    char c = 0;
    for (std::int64_t i = 0; i < end && in.get(c); ++i)
        if (c == '\n')
            ++lines;
    return lines;
}

CString converterFilePath(const CString& name, const char* defaultExtension)
{
    const bool hasFolder = name.FindOneOf("/\\") >= 0;
    if (hasFolder ? !(name[0] == '/' || name[0] == '\\') : !modelFile::isSafeModelName(name))
        return CString();
    const CString dataFolder = FileString(CString("x.") + defaultExtension, "Path", CString(), CString(),
                                          defaultExtension, CString(), true, DefaultFolderKind::ProgramFolder)
                                   .getDirectory();
    return FileString(name, "ZuraViv", "LPMConverter", dataFolder, defaultExtension, CString(), false,
                      DefaultFolderKind::ProgramFolder);
}
