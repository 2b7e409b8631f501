// The versions list as the network hands it over, and the language list
// files' text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/QorUpdate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    QorUpdate update("Quorla", "3.5.12");
    const bool found = update.readVersionsList(text);
    const int result = update.compareVersions();
    if (result < 0 || result > 2 || (found && (update.getLatestVersion().IsEmpty() || update.getLatestDate().IsEmpty())))
        std::abort();
    return 0;
}
