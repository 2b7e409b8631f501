/*
 * Builds the instructions the test meter tool prints when it starts: where the meter listens,
 * which clients it takes, and what to choose in the program's windows to reach it. startText()
 * reads the running meter's configuration, port and device, and branches on the kind of line
 * (pseudo-terminal, modem or TCP). The small lookups turn a transport or a client address into the
 * wording of the Communication Center, and typedSecret() says how a password has to be entered.
 * The meter must have been started first, since without a line its port is 0 and its device empty.
 */
#include "testmeter/StartText.h"

#include "testmeter/TestMeter.h"

namespace testmeter {

namespace {

// A transport as the tool says it, and the Communication Center's name of
// its start protocol.
struct TransportNames {
    const char* spoken;
    const char* startProtocol;
};

TransportNames namesOf(Transport kind)
{
    switch (kind) {
    case Transport::Wrapper: return {"the DLMS wrapper", "COSEM Wrapper"};
    case Transport::Hdlc: return {"HDLC", "HDLC"};
    case Transport::ModeE: return {"IEC 62056-21 mode E, then HDLC", "IEC"};
    }
    // Reached only by a value outside the three transports. The names stay empty strings rather
    // than null, because startText() appends them to a std::string.
    return {"", ""};
}

// The Communication Center's access level of a client address; empty for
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

TypedSecret typedSecret(const std::string& secret)
{
    // An empty secret does not count as text, so it comes back as "Hex" with nothing typed.
    bool text = !secret.empty();
    // Octets from 0x80 up fail this test whether char is signed (they are below 0x20) or unsigned
    // (they are above 0x7E).
    for (char c : secret)
        text = text && c >= 0x20 && c < 0x7F;
    if (text)
        return {"Text", secret};
    static const char kDigits[] = "0123456789ABCDEF";
    std::string hex;
    // One unprintable octet turns the whole secret to hex: 'A', 'B', 0x01 gives "414201". The loop
    // variable is unsigned so that the shift gives an index from 0 to 15 even for octets from 0x80
    // up.
    for (unsigned char c : secret) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 0x0F];
    }
    return {"Hex", hex};
}

std::string startText(const TestMeter& meter)
{
    const TestMeterConfig& config = meter.config();
    const bool shortNames = config.referencing == Referencing::ShortNames;
    const bool pty = config.line == LineKind::Pty;
    const bool modem = config.line == LineKind::Modem;
    std::string text = std::string("Test meter: ") + (shortNames ? "short" : "logical") + " names over " +
                       namesOf(config.transport).spoken + "\n";
    const std::string where = config.host + ":" + std::to_string(meter.port());
    if (pty)
        text += "  serial port: " + meter.device() + "\n";
    else if (modem)
        text += "  modem's serial port: " + meter.device() + " (an AT modem; any number dials the meter)\n";
    else
        text += "  host: " + config.host + "  port: " + std::to_string(meter.port()) + "\n";
    text += "  server address: " + std::to_string(config.serverAddress) + "\n";
    const TestMeterClient* withPassword = nullptr;
    for (const TestMeterClient& client : config.clients) {
        const std::string level = accessLevelOf(client.address);
        // Client 17 with the password "abc" and no right to write gives: client 17 (Access Level
        // "[5] Extended Consumer"): low-level password "abc" (Text), reads.
        text += "  client " + std::to_string(client.address) +
                (level.empty() ? std::string() : " (Access Level \"" + level + "\")") + ": " +
                (client.password.empty() ? std::string("no authentication")
                                         : "low-level password \"" + typedSecret(client.password).typed + "\" (" +
                                               typedSecret(client.password).form + ")") +
                (client.writes ? ", reads and writes" : ", reads") + "\n";
        // The first client with both a password and an access level serves as the example further
        // down. One without a level would not do, as the instructions there name the level the
        // password is typed at.
        if (!client.password.empty() && !level.empty() && !withPassword)
            withPassword = &client;
    }
    text += "In the program (bash scripts/run.sh): File -> New; in the Communication Center\n"
            "  Document Type \"dlms User Association View (Base Meter)\",\n"
            "  Communication Profile \"";
    text += shortNames ? "StandardMeterShortNames" : "StandardMeter";
    text += "\",\n";
    if (pty)
        text += "  Interface: none fits; the centre lists the machine's serial ports only, and\n"
                "  a pseudo-terminal is none of them (leave out --pty for the same meter on TCP),\n";
    else if (modem)
        text += "  Interface \"Modem on COM1\" where COM1 is the modem's serial port above (the\n"
                "  centre lists the modems on the machine's serial ports; the tests map COM1 to\n"
                "  it), a Phone Number,\n";
    else
        text += "  Interface \"TCP/IP (host name or address)\", IP Address \"" + where + "\",\n";
    text += std::string("  Start Protocol \"") + namesOf(config.transport).startProtocol +
            "\", and the Access Level of a client above.\n";
    if (withPassword)
        text += "  For client " + std::to_string(withPassword->address) +
                ": Advanced..., page \"Access Levels\", its password at \"" + accessLevelOf(withPassword->address) +
                "\"\n  typed as \"" + typedSecret(withPassword->password).form + "\", OK.\n";
    text += "  Connect.\nStop with Ctrl+C.\n";
    return text;
}

} // namespace testmeter
