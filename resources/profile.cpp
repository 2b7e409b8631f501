// Writes the communication profiles shipped with the program as options
// files, with the header and check value the program writes:
//     quorla_profile <folder>
// "StandardMeter" holds the option set for standard meters; "NorvaneDefault"
// holds the maker's defaults of the same options, so that choosing it brings
// them back. Each file is read back before it is installed.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "comm/layer/OptionSet.h"
#include "platform/Folders.h"

namespace {

// The profile's text, written and read back: false unless the file gives
// the same options again.
bool install(const std::string& folder, const char* name, const CString& text)
{
    const OptionSet& options = standardMeterOptionSet();
    const std::string target = folder + "/" + name + ".mcp";
    const std::string written = target + ".tmp";
    std::filesystem::remove(written);
    if (!writeProfileFile(written.c_str(), text)) {
        std::fprintf(stderr, "%s: cannot write\n", written.c_str());
        return false;
    }
    ConnectionSettings check(false);
    PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &check);
    if (!file.importFile(written.c_str()) || check.optionSetText(options) != text) {
        std::fprintf(stderr, "%s: does not read back as written\n", written.c_str());
        return false;
    }
    std::error_code error;
    std::filesystem::rename(written, target, error);
    if (error)
        std::fprintf(stderr, "%s: cannot install\n", target.c_str());
    return !error;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    // A profile reads a few settings of its own; the build never uses the
    // user's.
    std::string root = platform::tempFolder() + "/quorla-profile-XXXXXX";
    if (!::mkdtemp(root.data())) {
        std::fprintf(stderr, "%s: no temporary folder\n", argv[0]);
        return 1;
    }
    platform::setFolderRootForTesting(root);
    bool ok = true;
    {
        const OptionSet& options = standardMeterOptionSet();
        ConnectionSettings maker(false);
        ConnectionSettings standard(false);
        if (!standard.applyOptionSet(options)) {
            std::fprintf(stderr, "%s: the profile refuses an option of the set\n", options.getName());
            ok = false;
        }
        ok = ok && install(argv[1], "StandardMeter", standard.optionSetText(options));
        ok = ok && install(argv[1], "NorvaneDefault", maker.optionSetText(options));
    }
    platform::setFolderRootForTesting("");
    std::filesystem::remove_all(root);
    return ok ? 0 : 1;
}
