// quorla-test-meter: the test meter on its own, for trying the program by
// hand. It serves until it is interrupted and says how to reach it.
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "testmeter/StartText.h"
#include "testmeter/TestMeter.h"

namespace {

// Runs one test meter as a process: main turns the command line into a single TestMeterConfig,
// gives the platform layers a temporary folder as their root, builds and starts the meter, then
// waits. The helpers before main turn option words into settings and report by their bool whether
// the word was good, so that main can use them as conditions. The wait ends when a signal handler
// sets this flag or when the meter says it has ended; the meter is then stopped and destroyed
// before its folder is removed. The exit status is 0 after a served run or --help, 1 when the
// folder or the meter cannot be had, and 2 for a command line that is not understood.
volatile sig_atomic_t g_stop = 0;

// Only sets the flag, since very little else is allowed inside a signal handler. The loop in main
// sees the change and does the real stopping in ordinary code.
void onSignal(int) { g_stop = 1; }

void usage(const char* program)
{
    // The whole text is a printf format whose one conversion takes the program's name, so a
    // literal percent sign added here has to be doubled. The defaults named here are plain words:
    // the port's is set again at the top of main, the others must agree with what TestMeterConfig
    // starts with.
    std::printf("usage: %s [options]\n"
                "  --port N                 TCP port (default 4059; 0: a free one)\n"
                "  --host ADDRESS           where to listen (default 127.0.0.1)\n"
                "  --transport KIND         wrapper, hdlc or modee (default wrapper)\n"
                "  --ln | --sn              logical (default) or short names\n"
                "  --pty                    a pseudo-terminal instead of TCP (hdlc, modee); the\n"
                "                           program's centre does not list it (the tests map a\n"
                "                           port to it)\n"
                "  --echo                   the pseudo-terminal echoes as an optical probe does\n"
                "  --modem                  an AT modem on a pseudo-terminal in front of the meter\n"
                "                           (hdlc, modee): init string, dial, CONNECT, then the\n"
                "                           meter; hang-up by +++ and ATH\n"
                "  --modem-answer ANSWER    the modem's answer to a dial: connect (default), busy,\n"
                "                           no-answer, no-dialtone, no-carrier or silent\n"
                "  --modem-delay MS         how long after the dial the answer comes (default 200)\n"
                "  --modem-connect TEXT     the modem's words for the call (default \"CONNECT 9600\")\n"
                "  --password TEXT          the low-level secret of client 17, as text (default\n"
                "                           00000000)\n"
                "  --password-hex HEX       the same as octets, two hex digits each\n"
                "  --public-writes          client 16 may write too\n"
                "  --max-pdu N              the meter's largest APDU (default 1024)\n"
                "  --rows N                 rows of the load profile (default 2000)\n"
                "  --capture-at-read        the profile captures a row before each read of its\n"
                "                           buffer, as if its capture period had passed\n"
                "  --no-multiple-references\n"
                "  --no-block-transfer\n"
                "  --no-selective-access\n"
                "  --faulty-list MODE       truncated, malformed, service-error, silent, drop, or\n"
                "                           long-drop (a list whose answer needs blocks closes\n"
                "                           the line)\n"
                "  --drop-at N              close the line instead of answering request N (from 1)\n"
                "  --drop-unlisted          short names: close the line at a name no object of the\n"
                "                           list has\n"
                "  --drop-outside           close the line at a service the association did not\n"
                "                           agree to (otherwise refused with an exception)\n"
                "  --drop-ends              closing the line for a fault ends the meter: it takes\n"
                "                           no call after, as a server whose process died\n"
                "  --idle-close MS          close the line after MS without a request (default 120000)\n"
                "  --one-connection         the wrapper closes a call that comes while one is served\n"
                "  --silent                 the meter takes the line (and, behind --modem, the\n"
                "                           call) and answers nothing, not even its link's frames\n"
                "  --line-check ANSWER      HDLC: the RR poll of an idle link is answered with\n"
                "                           out-of-sequence (an RR one frame ahead), empty-i (an\n"
                "                           I frame without information, in step), dm or ua\n"
                "  --makers-id ID           short names: give the maker's software identification\n"
                "                           (three characters, e.g. Q01), as the maker's meters do\n"
                "  --device-name TEXT       the logical device name the meter gives (default\n"
                "                           QTM0000000012345): another meter of the kind\n"
                "  --sn-offset N            short names: the objects lie N further on than the\n"
                "                           standard list's (a multiple of 8, e.g. 4096), as\n"
                "                           another meter's do; the association stays at 0xFA00\n"
                "  --write-only A.B.C.D.E.F:N  the attribute N of the object of that logical name\n"
                "                           is written by the clients that write and read by\n"
                "                           none, as a secret (e.g. 0.0.1.0.0.255:3, the clock's\n"
                "                           time zone); may be given more than once\n"
                "  --gives-secrets          a read of the IEC port's passwords answers them, as\n"
                "                           servers do that give the secrets they keep\n",
                program);
}

// The value the option's word names; false for a word it does not know.
template <class Value>
bool named(const std::string& text, std::initializer_list<std::pair<const char*, Value>> words, Value& value)
{
    // The comparison is exact, case included, and the value is written only on a match. Callers
    // rely on that: main passes fields of its config directly, and a refused word leaves them as
    // they were.
    for (const auto& [word, meant] : words)
        if (text == word) {
            value = meant;
            return true;
        }
    return false;
}

bool faultyList(const std::string& text, testmeter::FaultyList& mode)
{
    using testmeter::FaultyList;
    // The words are the ones the help text lists for --faulty-list; a new mode needs its entry in
    // both places. Note that "drop" and "long-drop" are separate modes.
    return named(text,
                 {{"truncated", FaultyList::Truncated}, {"malformed", FaultyList::Malformed},
                  {"service-error", FaultyList::ServiceError}, {"silent", FaultyList::Silent},
                  {"drop", FaultyList::DropLine}, {"long-drop", FaultyList::DropLongList}},
                 mode);
}

bool lineCheck(const std::string& text, testmeter::LineCheckAnswer& answer)
{
    using testmeter::LineCheckAnswer;
    // These words also stand in the help text for --line-check. "dm" and "ua" are HDLC frame
    // names, while the enumerators say what the answer means to the poll.
    return named(text,
                 {{"out-of-sequence", LineCheckAnswer::OutOfSequence},
                  {"empty-i", LineCheckAnswer::EmptyInformation},
                  {"dm", LineCheckAnswer::Disconnected},
                  {"ua", LineCheckAnswer::OtherFrame}},
                 answer);
}

bool modemAnswer(const std::string& text, testmeter::ModemAnswer& answer)
{
    using testmeter::ModemAnswer;
    // "silent" here is an answer of the modem to a dial, apart from the --silent option, which
    // concerns the meter's line.
    return named(text,
                 {{"connect", ModemAnswer::Connect}, {"busy", ModemAnswer::Busy}, {"no-answer", ModemAnswer::NoAnswer},
                  {"no-dialtone", ModemAnswer::NoDialtone}, {"no-carrier", ModemAnswer::NoCarrier},
                  {"silent", ModemAnswer::Silent}},
                 answer);
}

bool transport(const std::string& text, testmeter::Transport& kind)
{
    using testmeter::Transport;
    return named(text, {{"wrapper", Transport::Wrapper}, {"hdlc", Transport::Hdlc}, {"modee", Transport::ModeE}},
                 kind);
}

// A multiple of 8 that keeps every object below the association's 0xFA00.
bool shortNameOffset(const std::string& text, WORD& offset)
{
    // Base 0 lets the prefix choose the notation: "4096" and "0x1000" give the same offset, while
    // "010" is octal and gives 8.
    char* end = nullptr;
    const unsigned long number = std::strtoul(text.c_str(), &end, 0);
    // Empty text needs its own test, because strtoul then gives 0 with end at the terminator,
    // which would pass as a good number. The upper bound also catches a minus sign: "-8" wraps to
    // a huge multiple of 8 and is refused. It keeps the cast to WORD below free of loss too.
    if (text.empty() || *end != '\0' || number % 8 != 0 || number > 0xE000)
        return false;
    offset = static_cast<WORD>(number);
    return true;
}

// "a.b.c.d.e.f:n": a logical name of six numbers up to 255 and an
// attribute number above 1; false for any other text.
bool attributeOf(const std::string& text, std::pair<testmeter::Obis, int>& attribute)
{
    // The first six places hold the logical name, the seventh the attribute number.
    unsigned n[7] = {};
    char end = 0;
    // The last %c is there to catch text after the number. "0.0.1.0.0.255:3" fills seven fields
    // and passes; "0.0.1.0.0.255:3x" fills eight and is refused, as is a trailing space; a name
    // with a part missing fills fewer than seven.
    if (std::sscanf(text.c_str(), "%u.%u.%u.%u.%u.%u:%u%c", &n[0], &n[1], &n[2], &n[3], &n[4], &n[5], &n[6], &end) != 7)
        return false;
    for (int i = 0; i < 6; ++i) {
        // Checked before the cast, which would otherwise turn 256 into 0 and name another object.
        // A refusal here can leave the first numbers already stored, so the result counts only
        // when the function returns true.
        if (n[i] > 255)
            return false;
        attribute.first[static_cast<std::size_t>(i)] = static_cast<BYTE>(n[i]);
    }
    // Attribute 1 of a COSEM object is its logical name, so the numbers taken start at 2.
    if (n[6] < 2 || n[6] > 255)
        return false;
    attribute.second = static_cast<int>(n[6]);
    return true;
}

// Octets typed as two hex digits each; false for any other text.
bool octetsOf(const std::string& hex, std::string& octets)
{
    ByteArray bytes;
    hexStringToByteArray(CString(hex), bytes);
    // The length test demands that the whole text became octets, two characters to one. "3031"
    // with two octets passes; "30 31" has five characters, which no count of octets doubles to.
    // Empty text is refused as well.
    if (bytes.empty() || bytes.size() * 2 != hex.size())
        return false;
    // Assigned by range and not as a C string, so an octet of zero inside the secret is kept.
    // Nothing is written before the checks have passed.
    octets.assign(bytes.begin(), bytes.end());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    testmeter::TestMeterConfig config;
    // The meter takes its line and answers nothing, from the start.
    bool silent = false;
    // Gathered here because the attributes are given to the meter by a call, and the meter is
    // built only once all options are read.
    std::vector<std::pair<testmeter::Obis, int>> writeOnly;
    config.port = 4059;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        // The next word is looked at without being consumed; a branch that uses it moves i on
        // itself. Any word counts as a value, even one that looks like an option: "--host --pty"
        // makes "--pty" the host.
        const std::string value = hasValue ? argv[i + 1] : "";
        if (option == "--port" && hasValue) {
            config.port = std::atoi(value.c_str());
            ++i;
        } else if (option == "--host" && hasValue) {
            config.host = value;
            ++i;
        } else if (option == "--transport" && hasValue && transport(value, config.transport)) {
            // The condition has already stored the setting, so only the index is left to move. A
            // word the converter refuses makes the condition false; the option then matches no
            // later branch and ends at the usage text. The other options with a converter work the
            // same way.
            ++i;
        } else if (option == "--ln") {
            config.referencing = testmeter::Referencing::LogicalNames;
        } else if (option == "--sn") {
            config.referencing = testmeter::Referencing::ShortNames;
        } else if (option == "--pty") {
            config.line = testmeter::LineKind::Pty;
        } else if (option == "--echo") {
            config.probeEcho = true;
        } else if (option == "--modem") {
            // Shares config.line with --pty, so the later of the two on the command line decides.
            config.line = testmeter::LineKind::Modem;
        } else if (option == "--modem-answer" && hasValue && modemAnswer(value, config.modemAnswer)) {
            ++i;
        } else if (option == "--modem-delay" && hasValue) {
            config.modemAnswerDelayMs = static_cast<DWORD>(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--modem-connect" && hasValue) {
            config.modemConnectText = value;
            ++i;
        } else if (option == "--password" && hasValue && !value.empty()) {
            // Entry 1 is client 17 and entry 0 the public client 16, going by the help text. This
            // and --password-hex fill the same field, and the last one given holds.
            config.clients[1].password = value;
            ++i;
        } else if (option == "--password-hex" && hasValue && octetsOf(value, config.clients[1].password)) {
            ++i;
        } else if (option == "--public-writes") {
            config.clients[0].writes = true;
        } else if (option == "--max-pdu" && hasValue) {
            config.maxPduSize = static_cast<WORD>(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--rows" && hasValue) {
            config.profileRows = std::atoi(value.c_str());
            ++i;
        } else if (option == "--capture-at-read") {
            config.captureAtRead = true;
        } else if (option == "--no-multiple-references") {
            config.multipleReferences = false;
        } else if (option == "--no-block-transfer") {
            config.blockTransfer = false;
        } else if (option == "--no-selective-access") {
            config.selectiveAccess = false;
        } else if (option == "--faulty-list" && hasValue && faultyList(value, config.faultyList)) {
            ++i;
        } else if (option == "--drop-at" && hasValue) {
            config.dropAtRequest = std::atoi(value.c_str());
            ++i;
        } else if (option == "--drop-unlisted") {
            config.unlistedNameDropsLine = true;
        } else if (option == "--drop-outside") {
            config.outsideConformanceDropsLine = true;
        } else if (option == "--drop-ends") {
            config.dropEndsMeter = true;
        } else if (option == "--idle-close" && hasValue) {
            config.idleMs = static_cast<DWORD>(std::atoi(value.c_str()));
            ++i;
        } else if (option == "--one-connection") {
            config.oneConnectionAtATime = true;
        } else if (option == "--silent") {
            // Kept outside the config, since it is passed to the meter by a call of its own once
            // that exists.
            silent = true;
        } else if (option == "--line-check" && hasValue && lineCheck(value, config.lineCheckAnswer)) {
            ++i;
        } else if (option == "--makers-id" && hasValue && value.size() == 3) {
            config.makersSoftwareId = value;
            ++i;
        } else if (option == "--device-name" && hasValue && !value.empty() && value.size() <= 255) {
            config.logicalDeviceName = value;
            ++i;
        } else if (option == "--sn-offset" && hasValue && shortNameOffset(value, config.shortNameOffset)) {
            ++i;
        } else if (std::pair<testmeter::Obis, int> attribute;
                   option == "--write-only" && hasValue && attributeOf(value, attribute)) {
            // The pair is declared in the branch's own condition, so each pass starts with a fresh
            // one and a half-filled pair from a refused text never gets here. Repeating the option
            // adds further entries.
            writeOnly.push_back(attribute);
            ++i;
        } else if (option == "--gives-secrets") {
            config.givesSecrets = true;
        } else {
            usage(argv[0]);
            // --help has no branch of its own and arrives here with unknown options, missing
            // values and refused values; only the exit status tells it apart.
            return option == "--help" ? 0 : 2;
        }
    }

    // The layers below keep settings: in a folder of the meter's own, never
    // the user's.
    std::string root = platform::tempFolder() + "/quorla-test-meter-XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs the string's own buffer, and root holds
    // the real path afterwards for the uses below.
    if (::mkdtemp(root.data()) == nullptr) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    // Has to come before the write records and the meter, so that what they keep lands in the new
    // folder.
    platform::setFolderRootForTesting(root);
    // Its writes keep their records as the program's do, there.
    platform::startWriteRecords();
    // Notices go to the error stream, leaving standard output to the start text.
    for (const std::string& notice : platform::takeSweepNotices())
        std::fprintf(stderr, "%s\n", notice.c_str());
    // From here on a failure is noted in status instead of returned, so the cleanup at the end
    // runs either way. The inner block makes sure the meter is destroyed before its folder goes.
    int status = 0;
    {
        testmeter::TestMeter meter(config);
        // Silence and the write-only attributes are set before start, so the very first caller
        // already meets the meter as asked for.
        meter.setLineSilent(silent);
        for (const auto& [name, attribute] : writeOnly)
            meter.makeWriteOnly(name, attribute);
        if (!meter.start()) {
            std::fprintf(stderr, "%s\n", meter.lastError().c_str());
            status = 1;
        } else {
            std::fputs(testmeter::startText(meter).c_str(), stdout);
            // Standard output is fully buffered when it is a pipe or a file. Without the flush, a
            // script waiting to read how to reach the meter would get nothing while it serves.
            std::fflush(stdout);
            // With the handlers in place, an interrupt or a plain kill ends the loop and not the
            // process, so the stop and the cleanup below still happen.
            signal(SIGINT, onSignal);
            signal(SIGTERM, onSignal);
            // Looks ten times a second. A signal also cuts the sleep short, so stopping is usually
            // prompt; a meter that ends by itself is noticed within about a tenth of a second.
            while (!g_stop && !meter.hasEnded())
                ::usleep(100000);
            // Called on both ways out of the loop, also when the meter has ended by itself. That
            // ending is reported below but leaves the status at 0.
            meter.stop();
            if (meter.hasEnded())
                std::fputs("The meter closed the line for its fault and ended.\n", stdout);
        }
    }
    platform::setFolderRootForTesting("");
    std::error_code ignored;
    // With an error code the call reports failure without throwing, so leftovers in the temporary
    // folder do not change the exit status.
    std::filesystem::remove_all(root, ignored);
    return status;
}
