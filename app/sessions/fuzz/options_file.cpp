// An options file of any content, loaded into a connection profile and into
// the settings store.
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/fuzz/FuzzFolder.h"

// Stores the input as an options file and imports it three times: as a communication file into a
// profile, then as a communication and as a general file without one. fuzzRoot comes first,
// because it moves the folder root away from the user's.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string file = fuzzing::fuzzRoot() + "/input.mcp";
    fuzzing::freshSettings();
    {
        // The block closes the stream, so the bytes are on disk before importFile reads them.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    ConnectionSettings profile(false);
    PropertyFileHandler(PropertyFileHandler::COMMUNICATION_FILE, &profile).importFile(file.c_str());
    PropertyFileHandler(PropertyFileHandler::COMMUNICATION_FILE, nullptr).importFile(file.c_str());
    PropertyFileHandler(PropertyFileHandler::GENERAL_FILE, nullptr).importFile(file.c_str());
    return 0;
}
