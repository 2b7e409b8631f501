// A language list text file of any content, as the list is read when there
// is no XML list: its entries, then the lookups of what it gave.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

#include "app/sessions/fuzz/FuzzFolder.h"
#include "app/shell/LanguageHandler.h"
#include "base/CAppRegistry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string& folder = *new std::string([] {
        const std::string root = fuzzing::fuzzRoot();
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\1.2", "Quorla"});
        CAppRegistry().writeString("Path", "DataPath", root.c_str());
        return root;
    }());
    std::ofstream(folder + "/Languages.txt", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    LanguageHandler* handler = LanguageHandler::getInstance();
    for (const auto& language : handler->getLanguages()) {
        handler->findLanguage(language->getShortName());
        handler->findLanguageByPageId(language->getPageId());
        handler->findLanguageByDisplayName(language->getDisplayName());
    }
    handler->deleteInstance();
    return 0;
}
