#pragma once
// What a test meter is: its referencing, the line it is reached on, the
// clients it knows and what it grants them, and the faults it is to show.
#include <string>
#include <vector>

#include "platform/Types.h"

namespace testmeter {

enum class Referencing { LogicalNames, ShortNames };

// The protocol the meter speaks on its line.
enum class Transport {
    Wrapper, // the DLMS wrapper, TCP only
    Hdlc,    // HDLC from the first frame
    ModeE,   // an IEC 62056-21 sign-on in mode E, then HDLC
};

// Where the client reaches the meter.
enum class LineKind {
    Tcp, // loopback (or the host given), the port given or a free one
    Pty, // a pseudo-terminal; the client opens the device the meter names
    // An AT modem on a pseudo-terminal that the client opens as its modem's
    // port; once connected HDLC (or mode E) behind it.
    Modem,
};

// What the meter's modem answers to a dial.
enum class ModemAnswer {
    Connect,
    Busy,
    NoAnswer,
    NoDialtone,
    NoCarrier, // the far end answered no carrier
    Silent,    // nothing at all
};

// How the meter's modem loses its carrier: with its NO CARRIER to the
// client (and the carrier-detect line, where the port has modem lines), or
// on the carrier-detect line alone, as a modem whose words do not come.
enum class CarrierDrop { NoCarrierWords, DetectLineOnly };

// How the meter answers a get-request-with-list (or a short-name READ of
// several names), as meters do that handle the list form badly.
enum class FaultyList {
    None,         // answered as the standard asks
    Truncated,    // a list answer that stops after its first choice
    Malformed,    // every result holds a data tag that no type has
    ServiceError, // refused with an exception response
    Silent,       // not answered at all
    DropLine,     // the meter closes the line
    // The meter closes the line at a list whose answer needs blocks (one
    // longer than its APDU); shorter lists are answered.
    DropLongList,
};

// How the meter meets an association request, for the client's failure
// paths.
enum class AssociationFault {
    None,
    Silent,   // no answer
    DropLine, // the line is closed instead of an answer
};

// How an HDLC meter answers a client's RR poll that finds all taken and
// nothing to send (the poll of an idle link), on every line.
enum class LineCheckAnswer {
    Standard,      // an RR that acknowledges what the meter got
    OutOfSequence, // an RR that acknowledges one frame more than was sent
    Disconnected,  // a DM, as a meter that has ended the link
    OtherFrame,    // a UA
    // An I frame that holds no information, its numbers in step; the meter
    // counts it sent, as any I frame.
    EmptyInformation,
};

// One client address the meter associates with.
struct TestMeterClient {
    int address = 16;
    // Empty: no authentication; otherwise the low-level password.
    std::string password;
    // The client may write the writable attributes, run methods and write
    // the association's secret.
    bool writes = false;
};

struct TestMeterConfig {
    Referencing referencing = Referencing::LogicalNames;
    Transport transport = Transport::Wrapper;
    LineKind line = LineKind::Tcp;
    // TCP: where to listen; port 0 takes a free one (TestMeter::port()).
    std::string host = "127.0.0.1";
    int port = 0;
    // The meter's HDLC address (upper, no lower address) and wrapper port.
    int serverAddress = 1;
    // The public client and the client with the low-level password.
    std::vector<TestMeterClient> clients{{16, "", false}, {17, "00000000", true}};
    // Any client address associates without a password and writes (the
    // maker's meter of the document tests).
    bool openToEveryClient = false;

    // What the meter grants of what the client proposes.
    bool multipleReferences = true;
    bool blockTransfer = true;
    // With blockTransfer: long SET and WRITE values are taken in blocks too.
    bool blockWrites = true;
    bool selectiveAccess = true;
    // The meter's largest APDU, both ways: it announces it as its receive
    // size, and sends nothing longer (long answers go in blocks); a longer
    // request is counted and refused ("PDU too long").
    WORD maxPduSize = 1024;
    // A client that proposes to receive less is refused ("PDU size too
    // short"); 0 takes any size, a proposed 0 as no limit.
    WORD minClientPduSize = 12;
    // The longest HDLC information field the meter takes when a client's
    // SNRM proposes a longer one than the default; it answers the smaller in
    // its UA. Without a proposal both ways stay at 128.
    WORD hdlcMaxInfoLength = 2030;

    FaultyList faultyList = FaultyList::None;
    AssociationFault associationFault = AssociationFault::None;
    // The meter closes the line instead of answering its request of that
    // number (every request since the start counts, from 1); 0: never.
    int dropAtRequest = 0;
    // Where the meter closes a line for a fault, its process ends: it takes
    // no call after (TCP lines).
    bool dropEndsMeter = false;

    // The standard object list; without it the meter holds only what the
    // test gives it.
    bool standardObjects = true;
    // The version of the logical-name association. From 3 its object list
    // codes each access mode as bits (read 1, write 2, then an attribute's
    // protection bits); before, as the enumeration of read only (1), write
    // only (2) and read and write (3).
    BYTE associationVersion = 1;
    // A read of a secret that the meter holds a value of answers it, as
    // servers do that give the passwords they keep; the association's
    // secret, of which it holds none, is still refused.
    bool givesSecrets = false;
    // Short names: a WRITE of a name no object has is kept at that name,
    // and a READ of it gets what was kept.
    bool keepsAnyShortName = false;
    // Short names: a READ or WRITE of a name that no object of the list has
    // (and nothing was kept at) closes the line instead of an answer, as a
    // server does that dies at a name it never listed. Otherwise the name is
    // refused (object-undefined).
    bool unlistedNameDropsLine = false;

    // A request of a service the association did not agree to (a GET on a
    // short-name association, a READ on a logical-name one, a service whose
    // conformance bit was not granted) closes the line instead of being
    // refused with an exception response, as widely used servers do.
    bool outsideConformanceDropsLine = false;

    // Rows of the load profile.
    int profileRows = 2000;
    // The load profile captures a row before each read of its buffer, as a
    // meter does whose capture period passed since the last read: each read
    // has one row more.
    bool captureAtRead = false;
    // The meter takes call after call; otherwise only the first.
    bool takesNewCalls = true;
    // The DLMS wrapper: a call that comes while another is served is
    // closed at once, as meters of one connection do; otherwise it waits.
    bool oneConnectionAtATime = false;
    // How long the meter waits for a client's next request before it gives
    // up the link (closes the line while idle).
    DWORD idleMs = 120000;
    // IEC 62056-21: the identification is "/", the maker's three letters,
    // the baud rate character and the device's id.
    std::string iecMaker = "QTM";
    std::string iecDeviceId = "TESTMETER";
    // A pseudo-terminal that echoes what the client sends, as an optical
    // probe does.
    bool probeEcho = false;
    LineCheckAnswer lineCheckAnswer = LineCheckAnswer::Standard;
    // Which meter of the kind this one is: the logical device name it gives,
    // and, by short names, how much further on than the standard list's its
    // objects lie (the association stays where clients look for it; the
    // maker's software identification too).
    std::string logicalDeviceName = "QTM0000000012345";
    WORD shortNameOffset = 0;
    // By short names: the maker's software identification the meter gives
    // (see makersSoftwareId), as the maker's meters do; empty: none, as a
    // standard meter.
    std::string makersSoftwareId;

    // The modem: its answer to a dial, how long after the dial it comes
    // (a late CONNECT), its words for the connection, and the silence
    // around "+++" that takes it from the data to the commands.
    ModemAnswer modemAnswer = ModemAnswer::Connect;
    DWORD modemAnswerDelayMs = 200;
    std::string modemConnectText = "CONNECT 9600";
    DWORD modemGuardTimeMs = 500;
    // The modem's port has modem lines, as a serial port with a modem on
    // its cable: carrier detect shows the call (&C1), a drop of DTR ends it
    // (&D2). A pseudo-terminal alone has neither.
    bool modemLines = false;
};

} // namespace testmeter
