// quorla-test-meter: the test meter on its own, for trying the program by
// hand. It serves until it is interrupted and says how to reach it.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/Folders.h"
#include "testmeter/TestMeter.h"

namespace {

volatile sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

void usage(const char* program)
{
    std::printf("usage: %s [options]\n"
                "  --port N                 TCP port (default 4059; 0: a free one)\n"
                "  --host ADDRESS           where to listen (default 127.0.0.1)\n"
                "  --transport KIND         wrapper, hdlc or modee (default wrapper)\n"
                "  --ln | --sn              logical (default) or short names\n"
                "  --pty                    a pseudo-terminal instead of TCP (hdlc, modee); the\n"
                "                           program's centre does not list it (the tests map a\n"
                "                           port to it)\n"
                "  --echo                   the pseudo-terminal echoes as an optical probe does\n"
                "  --password WORD          the low-level password of client 17 (default 00000000)\n"
                "  --public-writes          client 16 may write too\n"
                "  --max-pdu N              the meter's largest APDU (default 1024)\n"
                "  --rows N                 rows of the load profile (default 2000)\n"
                "  --no-multiple-references\n"
                "  --no-block-transfer\n"
                "  --no-selective-access\n"
                "  --faulty-list MODE       truncated, malformed, service-error, silent or drop\n"
                "  --idle-close MS          close the line after MS without a request (default 120000)\n"
                "  --one-connection         the wrapper closes a call that comes while one is served\n",
                program);
}

bool faultyList(const std::string& text, testmeter::FaultyList& mode)
{
    using testmeter::FaultyList;
    const struct {
        const char* name;
        FaultyList mode;
    } modes[] = {{"truncated", FaultyList::Truncated}, {"malformed", FaultyList::Malformed},
                 {"service-error", FaultyList::ServiceError}, {"silent", FaultyList::Silent},
                 {"drop", FaultyList::DropLine}};
    for (const auto& known : modes)
        if (text == known.name) {
            mode = known.mode;
            return true;
        }
    return false;
}

bool transport(const std::string& text, testmeter::Transport& kind)
{
    using testmeter::Transport;
    if (text == "wrapper")
        kind = Transport::Wrapper;
    else if (text == "hdlc")
        kind = Transport::Hdlc;
    else if (text == "modee")
        kind = Transport::ModeE;
    else
        return false;
    return true;
}

// A transport as the tool says it, and the communication centre's name of
// its start protocol.
struct TransportNames {
    const char* spoken;
    const char* startProtocol;
};

TransportNames namesOf(testmeter::Transport kind)
{
    switch (kind) {
    case testmeter::Transport::Wrapper: return {"the DLMS wrapper", "COSEM Wrapper"};
    case testmeter::Transport::Hdlc: return {"HDLC", "HDLC"};
    case testmeter::Transport::ModeE: return {"IEC 62056-21 mode E, then HDLC", "IEC"};
    }
    return {"", ""};
}

// The communication centre's access level of a client address; empty for
// one it offers none of.
std::string accessLevelOf(int client)
{
    switch (client) {
    case 16: return "[0] Public Access";
    case 17: return "[5] Extended Consumer";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    testmeter::TestMeterConfig config;
    config.port = 4059;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        const std::string value = hasValue ? argv[i + 1] : "";
        if (option == "--port" && hasValue) {
            config.port = std::atoi(value.c_str());
            ++i;
        } else if (option == "--host" && hasValue) {
            config.host = value;
            ++i;
        } else if (option == "--transport" && hasValue && transport(value, config.transport)) {
            ++i;
        } else if (option == "--ln") {
            config.referencing = testmeter::Referencing::LogicalNames;
        } else if (option == "--sn") {
            config.referencing = testmeter::Referencing::ShortNames;
        } else if (option == "--pty") {
            config.line = testmeter::LineKind::Pty;
        } else if (option == "--echo") {
            config.probeEcho = true;
        } else if (option == "--password" && hasValue) {
            config.clients[1].password = value;
            ++i;
        } else if (option == "--public-writes") {
            config.clients[0].writes = true;
        } else if (option == "--max-pdu" && hasValue) {
            config.maxPduSize = static_cast<WORD>(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--rows" && hasValue) {
            config.profileRows = std::atoi(value.c_str());
            ++i;
        } else if (option == "--no-multiple-references") {
            config.multipleReferences = false;
        } else if (option == "--no-block-transfer") {
            config.blockTransfer = false;
        } else if (option == "--no-selective-access") {
            config.selectiveAccess = false;
        } else if (option == "--faulty-list" && hasValue && faultyList(value, config.faultyList)) {
            ++i;
        } else if (option == "--idle-close" && hasValue) {
            config.idleMs = static_cast<DWORD>(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--one-connection") {
            config.oneConnectionAtATime = true;
        } else {
            usage(argv[0]);
            return option == "--help" ? 0 : 2;
        }
    }

    // The layers below keep settings: in a folder of the meter's own, never
    // the user's.
    std::string root = platform::tempFolder() + "/quorla-test-meter-XXXXXX";
    if (::mkdtemp(root.data()) == nullptr) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    platform::setFolderRootForTesting(root);
    int status = 0;
    {
        testmeter::TestMeter meter(config);
        if (!meter.start()) {
            std::fprintf(stderr, "%s\n", meter.lastError().c_str());
            status = 1;
        } else {
            const bool shortNames = config.referencing == testmeter::Referencing::ShortNames;
            std::printf("Test meter: %s names over %s\n", shortNames ? "short" : "logical",
                        namesOf(config.transport).spoken);
            if (config.line == testmeter::LineKind::Pty)
                std::printf("  serial port: %s\n", meter.device().c_str());
            else
                std::printf("  host: %s  port: %d\n", config.host.c_str(), meter.port());
            std::printf("  server address: %d\n", config.serverAddress);
            for (const testmeter::TestMeterClient& client : config.clients) {
                const std::string level = accessLevelOf(client.address);
                std::printf("  client %d%s: %s%s\n", client.address,
                            level.empty() ? "" : (" (Access Level \"" + level + "\")").c_str(),
                            client.password.empty() ? "no authentication"
                                                    : ("low-level password \"" + client.password + "\"").c_str(),
                            client.writes ? ", reads and writes" : ", reads");
            }
            std::printf("In the program (bash scripts/run.sh): File -> New; in the Communication Center\n"
                        "  Document Type \"dlms User Association View (Base Meter)\",\n"
                        "  Communication Profile \"StandardMeter\",\n");
            if (config.line == testmeter::LineKind::Pty)
                std::printf("  Interface: none fits; the centre lists the machine's serial ports only, and\n"
                            "  a pseudo-terminal is none of them (leave out --pty for the same meter on TCP),\n");
            else
                std::printf("  Interface \"TCP/IP (host name or address)\", IP Address \"%s:%d\",\n",
                            config.host.c_str(), meter.port());
            std::printf("  Start Protocol \"%s\", and the Access Level of a client above; Connect.\n",
                        namesOf(config.transport).startProtocol);
            if (shortNames)
                std::printf("Short names: the StandardMeter profile speaks logical names; a profile of\n"
                            "  your own with short names is needed (the options sheet is not there yet).\n");
            if (!config.clients[1].password.empty())
                std::printf("Client 17's password is the one the program keeps for its access level; the\n"
                            "  centre does not edit it (the options sheet is not there yet).\n");
            std::printf("Stop with Ctrl+C.\n");
            std::fflush(stdout);
            signal(SIGINT, onSignal);
            signal(SIGTERM, onSignal);
            while (!g_stop)
                ::usleep(100000);
            meter.stop();
        }
    }
    platform::setFolderRootForTesting("");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    return status;
}
