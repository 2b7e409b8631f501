#include "app/shell/InterruptedSaves.h"

#include "platform/Folders.h"

std::string saveRecordFolder()
{
    const std::string data = platform::userDataFolder();
    if (data.empty())
        return std::string();
    const std::string folder = data + "/saves";
    return platform::makeFolders(folder, 0700) ? folder : std::string();
}
