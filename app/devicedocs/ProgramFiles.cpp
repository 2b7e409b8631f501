#include "app/devicedocs/ProgramFiles.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/sessions/SessionComProfileHandler.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "platform/OrdinaryFile.h"
#include "platform/TextFile.h"
#include "viewmodelcat/resourcemodelbased/configuration/CommunicationUnitTables.h"
#include "views/dialogs/MessageBoxA.h"

namespace {

namespace fs = std::filesystem;

// An ordinary file that opens and holds at least one byte.
bool isReadableFile(const CString& path)
{
    platform::InputFile in(platform::toFileSystemPath(path));
    char byte = 0;
    return in && in.read(&byte, 1);
}

void checkFile(const CString& path, std::vector<CString>& problems)
{
    if (!isReadableFile(path))
        problems.push_back(path + ": missing or cannot be read");
}

void checkShippedProfiles(const CString& folder, std::vector<CString>& problems)
{
    std::error_code ec;
    int found = 0;
    for (fs::directory_iterator it(fs::path(platform::toFileSystemPath(folder)), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (it->path().extension() != std::string(".") + SessionComProfileHandler::kExtension)
            continue;
        ++found;
        checkFile(platform::fromFileSystemPath(it->path().string()), problems);
    }
    if (found == 0)
        problems.push_back(folder + ": holds no communication profile");
}

} // namespace

std::vector<CString> programFileProblems()
{
    std::vector<CString> problems;
    checkFile(MorivaDescrManager::resolveFileName(), problems);
    checkFile(CommunicationUnitTables::filePath(), problems);
    checkShippedProfiles(SessionComProfileHandler::defaultShippedFolder(), problems);
    return problems;
}

void reportProgramFileProblems(const std::vector<CString>& problems)
{
    CString text = "The program cannot start without its data files:\n";
    for (const CString& line : problems) {
        std::fprintf(stderr, "quorla: %s\n", line.GetString());
        text += "\n" + line;
    }
    text += "\n\nInstall the program again.";
    MessageBoxA::showMessageBox(text, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
}
