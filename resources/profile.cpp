// Writes the communication profiles shipped with the program as options
// files, with the header and check value the program writes:
//     quorla_profile <folder>
// "StandardMeter" holds the option set for standard meters and reaches them
// by TCP over the wrapper at the standard port, with public access;
// "StandardMeterShortNames" is the same for meters that speak short names;
// "NorvaneDefault" holds the maker's defaults. Each holds every setting, so
// that choosing it in the communication centre shows all of its own. Each
// file is read back before it is installed.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/PropertyFileHandler.h"
#include "app/sessions/PropertyFileInfo.h"
#include "app/sessions/PropertyPagesMgmt.h"
#include "comm/layer/OptionSet.h"
#include "comm/layer/SerialCommMgmt.h"
#include "comm/link/iec62056_21/IEC1107Mgmt.h"
#include "comm/physical/NetworkMgmt.h"
#include "platform/Folders.h"

namespace {

constexpr int kStandardPort = 4059;

// The standard meter over the network: the wrapper at the standard port, no
// adapter of its own, the public client.
void reachByNetwork(ConnectionSettings& profile)
{
    profile.getSerialCommMgmt()->setPortName("TCP/IP", false);
    profile.getIEC1107Mgmt()->setIPComm(true);
    profile.getPropertyPagesMgmt()->setStartProtocol(PropertyPagesMgmt::START_WRAPPER);
    profile.setSerialInterfaceType(0);
    profile.getNetworkMgmt()->setPortNumber(kStandardPort);
    profile.selectVAA(0);
}

// The profile's text without its secrets: a shipped profile leaves the
// user's passwords and keys as they are, and the forms they are typed in.
CString withoutSecrets(const CString& text)
{
    static const char* const kSecrets[] = {"\"ACSEPW\"=",     "\"IEC1107_PW\"=", "\"IEC1107_TEAKey\"=",
                                           "\"IEC1107_P5\"=", "\"Password\"=",   "\"PasswordForm\"=",
                                           "\"TEAKey\"="};
    CString kept;
    int start = 0;
    while (start < text.GetLength()) {
        int end = text.Find('\n', start);
        end = end < 0 ? text.GetLength() : end + 1;
        const CString line = text.Mid(start, end - start);
        bool secret = false;
        for (const char* key : kSecrets)
            secret = secret || line.Find(key) == 0;
        if (!secret)
            kept += line;
        start = end;
    }
    return kept;
}

// The profile's text, written and read back: false unless the file gives
// the same profile again.
bool install(const std::string& folder, const char* name, ConnectionSettings& profile)
{
    const CString text = withoutSecrets(profile.toRegistryText(false));
    const std::string target = folder + "/" + name + ".mcp";
    const std::string written = target + ".tmp";
    std::filesystem::remove(written);
    if (!writeProfileFile(written.c_str(), text)) {
        std::fprintf(stderr, "%s: cannot write\n", written.c_str());
        return false;
    }
    ConnectionSettings check(false);
    PropertyFileHandler file(PropertyFileHandler::COMMUNICATION_FILE, &check);
    if (!file.importFile(written.c_str()) || withoutSecrets(check.toRegistryText(false)) != text) {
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
        const struct {
            const char* name;
            const OptionSet& options;
        } standards[] = {{"StandardMeter", standardMeterOptionSet()},
                         {"StandardMeterShortNames", standardShortNameMeterOptionSet()}};
        for (const auto& standard : standards) {
            ConnectionSettings profile(false);
            if (!profile.applyOptionSet(standard.options)) {
                std::fprintf(stderr, "%s: the profile refuses an option of the set\n", standard.options.getName());
                ok = false;
            }
            reachByNetwork(profile);
            ok = ok && install(argv[1], standard.name, profile);
        }
        ConnectionSettings maker(false);
        // The maker's first port, as the reader names an unnamed one.
        maker.getSerialCommMgmt()->setPortName("COM1", false);
        ok = ok && install(argv[1], "NorvaneDefault", maker);
    }
    platform::setFolderRootForTesting("");
    std::filesystem::remove_all(root);
    return ok ? 0 : 1;
}
