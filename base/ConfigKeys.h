/*
 * Defines the fixed texts as inline constants in one namespace per area, so all sources that
 * include the header share one object for each. Four trace texts of an area are also bundled in a
 * TraceKeys object, which lets one piece of code handle any area's set. Several areas hold equal
 * texts, so a value name is unambiguous only together with the section it is stored in. Besides
 * names there are printf and time formats, separators and tables indexed by number, in which
 * placeholders and element order matter as much as the spelling.
 */
#pragma once
// The key texts of the program: registry value names, settings sections and
// categories, file and model keywords. Stored settings and data files depend
// on every character of them, misspellings included, so they are spelt here
// once and nowhere else. All are constant-initialised: usable from any static
// initialiser, from any thread, and never changed.
//
// Areas that happen to use the same text (for example
// "ReloadOptionsBeforeOpening") each have their own constant.
#include "platform/CString.h"

namespace keys {

// One shared empty text.
inline const CString kEmptyText{};

// Trace keys of a protocol area.
struct TraceKeys {
    // The sets below are filled by position: file, flush, level, on. All four members have the
    // same type, so the compiler accepts two swapped texts without a word.
    const char* file;
    const char* flush;
    const char* level; // null where the area has none
    const char* on;
};

namespace dlms {
// Most names of this area are stored without a prefix ("Level", "LLC"), while hdlc and iec1107 put
// one before nearly all of theirs. A stored name therefore cannot be composed from area and option
// by one rule.
inline constexpr const char* kSection = "DLMS";
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kApplNameBREVA = "ApplNameBREVA";
inline constexpr const char* kApplNameNUBA = "ApplNameNUBA";
inline constexpr const char* kACSEEdition = "ACSEEdition";
inline constexpr const char* kMechNameBREVA = "MechNameBREVA";
inline constexpr const char* kMechNameNUBA = "MechNameNUBA";
inline constexpr const char* kACSEPW = "ACSEPW";
inline constexpr const char* kChangeVAAAllowed = "ChangeVAAAllowed";
inline constexpr const char* kCheckPDUSize = "CheckPDUSize";
inline constexpr const char* kConformanceWithAdditionalApplicationTag =
    "ConformanceWithAdditionalApplicationTag";
inline constexpr const char* kHLSChallenge = "HLSChallenge";
inline constexpr const char* kDLMSConfIgnore = "DLMSConfIgnore";
inline constexpr const char* kLLCQuality = "LLCQuality";
inline constexpr const char* kLLC = "LLC";
inline constexpr const char* kLSAPDest = "LSAPDest";
inline constexpr const char* kLSAPSourceReceive = "LSAPSourceReceive";
inline constexpr const char* kLSAPSourceSend = "LSAPSourceSend";
inline constexpr const char* kLoadSoftwareVersion = "LoadSoftwareVersion";
inline constexpr const char* kMaxShortNameRequestEntries = "MaxShortNameRequestEntries";
inline constexpr const char* kNuba = "Nuba";
inline constexpr const char* kProposedMaxPduSize = "ProposedMaxPduSize";
// The same text stands in hdlc, iec1107, serialComm and network; wrapper and modem have no such
// name. The section decides whose option is meant.
inline constexpr const char* kReloadOptionsBeforeOpening = "ReloadOptionsBeforeOpening";
inline constexpr const char* kRequestEntriesAccToSWVersion = "RequestEntriesAccToSWVersion";
inline constexpr const char* kSLB = "SLB";
inline constexpr const char* kShortNameAddressing = "ShortNameAddressing";
// The value is a list in the form of kNotMultiRequestSWVersionsDefault below: three-character
// codes separated by ";", with no blanks and no separator at the end. The default is not in
// alphabetical order (R41 stands before D42), so a search must not expect sorted codes.
inline constexpr const char* kNotMultiRequestSWVersions = "NotMultiRequestSWVersions";
// "Suported" belongs to the stored name. With the spelling corrected, a value stored earlier would
// no longer be found and its default would silently apply. This is also the one option above the
// trace names that carries "DLMS_".
inline constexpr const char* kSuportedProtocolVersion = "DLMS_SuportedProtocolVersion";
inline constexpr const char* kWithHDLC = "WithHDLC";
inline constexpr const char* kWithTestServer = "WithTestServer";
// propertyPages::kDlmsTrace spells these four texts a second time as literals. A change here does
// not reach that copy, so both have to be edited together.
inline constexpr const char* kTraceFile = "DLMS_File";
inline constexpr const char* kTraceFlush = "DLMS_Flush";
inline constexpr const char* kTraceLevel = "DLMS_TraceLevel";
inline constexpr const char* kTraceOn = "DLMSTrace";
// Has no place in TraceKeys, so code that handles only kTrace does not touch it; it has to be read
// and written separately.
inline constexpr const char* kTraceInfo = "TraceInfo";
// Built from the four constants above, so a changed text reaches the bundle by itself.
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
// Default of "NotMultiRequestSWVersions": releases read one attribute per request.
inline constexpr const char* kNotMultiRequestSWVersionsDefault =
    "B08;B09;B10;B11;C06;C07;C08;C09;R41;D42;D43";
// Section name plus "Cat". hdlc, iec1107, wrapper, serialComm and network follow the same pattern;
// modem uses one text for both, and the category of propertyPages is unrelated to its section.
inline constexpr const char* kCategory = "DLMSCat";
// Off: the LLC header goes only over HDLC, not over the wrapper.
inline constexpr const char* kLLCOverWrapper = "LLCOverWrapper";
// On: a release request goes out before the HDLC disconnection.
inline constexpr const char* kReleaseOverHDLC = "ReleaseOverHDLC";
} // namespace dlms

namespace hdlc {
// kClientSection repeats this name before its backslash, so the two must change together. The
// doubled backslash in the source is one character in the text, and the registry takes it as a
// level: the client's key lies inside this one.
inline constexpr const char* kSection = "HDLC";
// The client side's own key below the section.
inline constexpr const char* kClientSection = "HDLC\\Client";
inline constexpr const char* kCategory = "HDLCCat";
// "Recive" is spelt so in the stored name and in the constant; kReceiveTimeout below has the usual
// spelling. Search for both forms when looking for receive options.
inline constexpr const char* kAckAfterRecive = "HDLC_AckAfterRecive";
inline constexpr const char* kBusyConditionRetryCounter = "HDLC_BusyConditionRetryCounter";
// Upper and lower part of an address are stored under separate names, for destination and source
// alike, so changing a whole address means writing two values. CAppRegistry::writeStrings can
// store two texts of one key together; two writeNumber calls are separate changes.
inline constexpr const char* kDestLowerMACAddress = "HDLC_DestLowerMACAddress";
inline constexpr const char* kDestUpperMACAddress = "HDLC_DestUpperMACAddress";
inline constexpr const char* kEdition = "HDLC_Edition";
inline constexpr const char* kGSMReceiveTimeout = "HDLC_GSMReceiveTimeout";
inline constexpr const char* kInitialTimeout = "HDLC_InitialTimeout";
inline constexpr const char* kInterCharBasedReceiving = "HDLC_InterCharBasedReceiving";
inline constexpr const char* kInterCharTimeoutExternal = "HDLC_InterCharTimeoutExternal";
inline constexpr const char* kInterCharTimeout = "HDLC_InterCharTimeout";
inline constexpr const char* kKeepAlive = "HDLC_KeepAlive";
inline constexpr const char* kMaxFrameSize = "HDLC_MaxFrameSize";
inline constexpr const char* kOpeningRetry = "HDLC_OpeningRetry";
inline constexpr const char* kReceiveTimeout = "HDLC_ReceiveTimeout";
inline constexpr const char* kResponseTime = "HDLC_ResponseTime";
inline constexpr const char* kRetry = "HDLC_Retry";
inline constexpr const char* kSchlumberger = "HDLC_Schlumberger";
inline constexpr const char* kSendTimeout = "HDLC_SendTimeout";
inline constexpr const char* kSrcLowerMACAddress = "HDLC_SrcLowerMACAddress";
inline constexpr const char* kSrcUpperMACAddress = "HDLC_SrcUpperMACAddress";
// One name serves both lower addresses: there is no separate switch for destination and source.
inline constexpr const char* kLowerMACUsed = "HDLC_LowerMACUsed";
// This name and the next lack the "HDLC_" prefix of the options above. Both are also defined in
// iec1107 and network with the same text, so in a shared section they would be one value.
inline constexpr const char* kReloadOptionsBeforeOpening = "ReloadOptionsBeforeOpening";
inline constexpr const char* kUseNetworkDelays = "UseNetworkDelays";
inline constexpr const char* kTraceFile = "HDLC_File";
inline constexpr const char* kTraceFlush = "HDLC_Flush";
inline constexpr const char* kTraceLevel = "HDLC_TraceLevel";
// The on switch has no underscore, unlike the three trace names before it. dlms, iec1107 and
// network do the same; wrapper does not.
inline constexpr const char* kTraceOn = "HDLCTrace";
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
} // namespace hdlc

namespace iec1107 {
// The section is called "IEC1107Plus", but the value names below begin with "IEC1107_" without
// "Plus", so the prefix cannot be derived from the section.
inline constexpr const char* kSection = "IEC1107Plus";
inline constexpr const char* kCategory = "IEC1107PlusCat";
// Easily confused with kLogDeviceAddress further down; they are two separate values, and
// kDeviceAddressUsed belongs by name to this one.
inline constexpr const char* kDeviceAddress = "IEC1107_DeviceAddress";
inline constexpr const char* kDeviceAddressUsed = "IEC1107_DeviceAddressUsed";
inline constexpr const char* kGSMResponseTimeout = "IEC1107_GSMResponseTimeout";
inline constexpr const char* kDeviceID = "IEC1107_DeviceID";
inline constexpr const char* kManufacturer = "IEC1107_Manufacturer";
inline constexpr const char* kReactionTime = "IEC1107_ReactionTime";
inline constexpr const char* kServerOpeningTimeout = "IEC1107_ServerOpeningTimeout";
inline constexpr const char* kServerSupportModeE = "IEC1107_ServerSupportModeE";
inline constexpr const char* kShunt = "IEC1107_Shunt";
// wrapper has an "IPComm" name too. The prefixes keep the two apart even where both areas are kept
// in one section.
inline constexpr const char* kIPComm = "IEC1107_IPComm";
inline constexpr const char* kInitialBaudrate = "IEC1107_InitialBaudrate";
inline constexpr const char* kIgnoreBaudrateSwitching = "IEC1107_IgnoreBaudrateSwitching";
inline constexpr const char* kLogDeviceAddress = "IEC1107_LogDeviceAddress";
inline constexpr const char* kMaxBaudrate = "IEC1107_MaxBaudrate";
inline constexpr const char* kMaxBlockSize = "IEC1107_MaxBlockSize";
// "Retrys" is the stored spelling; the comparable hdlc name is the singular "HDLC_Retry".
inline constexpr const char* kMaxRetrys = "IEC1107_MaxRetrys";
inline constexpr const char* kP5 = "IEC1107_P5";
inline constexpr const char* kPW = "IEC1107_PW";
inline constexpr const char* kPwType = "IEC1107_PwType";
inline constexpr const char* kReadoutFile = "IEC1107_ReadoutFile";
inline constexpr const char* kResponseTimeout = "IEC1107_ResponseTimeout";
inline constexpr const char* kTEAKey = "IEC1107_TEAKey";
// Stored without the "IEC1107_" prefix, as is the next name; see the equal texts in hdlc and
// network.
inline constexpr const char* kReloadOptionsBeforeOpening = "ReloadOptionsBeforeOpening";
inline constexpr const char* kUseNetworkDelays = "UseNetworkDelays";
inline constexpr const char* kTraceFile = "IEC1107_File";
inline constexpr const char* kTraceFlush = "IEC1107_Flush";
inline constexpr const char* kTraceLevel = "IEC1107_TraceLevel";
inline constexpr const char* kTraceOn = "IEC1107Trace";
// propertyPages::kIecTrace holds the same four texts as literals of its own.
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
// The text for a command name without a command object.
inline constexpr const char* kCommandNotFound = "Command not found";
// Even software parity on a TCP line (7-bit characters in 8-bit octets).
inline constexpr const char* kIPParity = "IEC1107_IPParity";
} // namespace iec1107

namespace wrapper {
inline constexpr const char* kSection = "Wrapper";
inline constexpr const char* kCategory = "WrapperCat";
// The DLMS wrapper header carries 16-bit source and destination ports of its own, beside those of
// TCP or UDP. They are not to be mixed up with the port names of the network area.
inline constexpr const char* kDestPort = "Wrapper_DestPort";
inline constexpr const char* kSrcPort = "Wrapper_SrcPort";
inline constexpr const char* kIPComm = "Wrapper_IPComm";
inline constexpr const char* kKeepAliveTimeout = "Wrapper_KeepAliveTimeout";
inline constexpr const char* kNetworkResponseTimeout = "Wrapper_NetworkResponseTimeout";
inline constexpr const char* kVersion = "Wrapper_Version";
// The only name of the area without "Wrapper_". It is also a different value from
// "Wrapper_Version" above it.
inline constexpr const char* kSupportedVersions = "SupportedVersions";
inline constexpr const char* kTraceFile = "Wrapper_File";
inline constexpr const char* kTraceFlush = "Wrapper_Flush";
inline constexpr const char* kTraceLevel = "Wrapper_TraceLevel";
// Here the on switch does have the underscore, so "section plus Trace" would give "WrapperTrace"
// and miss the stored value. Take the name from kTrace instead of composing it.
inline constexpr const char* kTraceOn = "Wrapper_Trace";
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
} // namespace wrapper

namespace serialComm {
// Only the two names for parity type and soft parity and the four trace names carry the section's
// name, and they do so without an underscore. The remaining options are stored bare.
inline constexpr const char* kSection = "SerialComm";
inline constexpr const char* kCategory = "SerialCommCat";
inline constexpr const char* kEchoSelfDetection = "EchoSelfDetection";
inline constexpr const char* kExternalPortAsModem = "ExternalPortAsModem";
inline constexpr const char* kExternalPortHandling = "ExternalPortHandling";
// network uses the same text, and the same holds for "ModemType" below. With the parity type it is
// different: "SerialCommParityType" here, "ParityType" there.
inline constexpr const char* kInitialDelay = "InitialDelay";
inline constexpr const char* kBlueTooth = "BlueTooth";
inline constexpr const char* kModemLine = "ModemLine";
inline constexpr const char* kModemType = "ModemType";
// The modem's own set-up, which the system's modem settings hold elsewhere.
inline constexpr const char* kModemInitString = "ModemInitString";
inline constexpr const char* kModemDialCommand = "ModemDialCommand";
inline constexpr const char* kModemBaudrate = "ModemBaudrate";
inline constexpr const char* kParityType = "SerialCommParityType";
inline constexpr const char* kPortDefault = "PortDefault";
inline constexpr const char* kPortParity = "PortParity";
inline constexpr const char* kSoftParity = "SerialCommSoftParity";
inline constexpr const char* kWaitForEcho = "WaitForEcho";
inline constexpr const char* kReloadOptionsBeforeOpening = "ReloadOptionsBeforeOpening";
// No underscore before "File", "Flush" and "TraceLevel", unlike the other protocol areas: a
// composed "SerialComm_File" would name a value of its own.
inline constexpr const char* kTraceFile = "SerialCommFile";
inline constexpr const char* kTraceFlush = "SerialCommFlush";
inline constexpr const char* kTraceLevel = "SerialCommTraceLevel";
inline constexpr const char* kTraceOn = "SerialCommTrace";
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
// Connection kinds of a port.
inline constexpr const char* kConnectionExternal = "External";
// session::kModem is the same text but names an entry of the connection record, whereas this one
// is a kind of connection. Changing one need not change the other.
inline constexpr const char* kConnectionModem = "Modem";
inline constexpr const char* kConnectionTcpIp = "TCP/IP";
// The Hayes escape sequence. A modem takes it as the switch from data to command mode only with a
// pause before and after it, so it is sent alone and without a carriage return.
inline constexpr const char* kModemEscape = "+++";
// Three characters with the value 0xFE. Where char is signed each compares as -2, so a comparison
// with 0xFE needs a cast to unsigned char. A hex digit written directly after the last escape
// would be absorbed into it.
inline constexpr const char* kThreeFE = "\xFE\xFE\xFE";
// The port taken when none is stored.
inline constexpr const char* kDefaultPortName = "COM1";
// Radio adapter names of the "BlueTooth" option (0, 1, 2).
inline constexpr const char* kAdapterNone = "none";
// This text is the beginning of "PMR_1A", so a stored name has to be compared as a whole; a test
// of the first five characters would take both adapters for this one.
inline constexpr const char* kAdapterPMR_1 = "PMR_1";
inline constexpr const char* kAdapterPMR_1A = "PMR_1A";
} // namespace serialComm

namespace network {
inline constexpr const char* kSection = "Network";
inline constexpr const char* kCategory = "NetworkCat";
inline constexpr const char* kAdapterAddress = "AdapterAddress";
inline constexpr const char* kAdapterName = "AdapterName";
inline constexpr const char* kConnectionName = "ConnectionName";
inline constexpr const char* kGSMResponseTimeout = "GSMResponseTimeout";
inline constexpr const char* kInitialDelay = "InitialDelay";
// The two addresses and the two port numbers of the area differ only in their first word:
// "LocalIP" and "ServerIP", "PortNumber" and "ServerPortNumber".
inline constexpr const char* kLocalIP = "LocalIP";
inline constexpr const char* kModemType = "ModemType";
inline constexpr const char* kNetworkClient = "NetworkClient";
inline constexpr const char* kParityType = "ParityType";
inline constexpr const char* kPortNumber = "PortNumber";
// The unit is part of the stored name. The timeout names of the protocol areas give none, so their
// unit cannot be read off this header.
inline constexpr const char* kServerClosingTimeInMillisec = "ServerClosingTimeInMillisec";
inline constexpr const char* kServerIP = "ServerIP";
inline constexpr const char* kServerPortNumber = "ServerPortNumber";
inline constexpr const char* kReloadOptionsBeforeOpening = "ReloadOptionsBeforeOpening";
inline constexpr const char* kUseNetworkDelays = "UseNetworkDelays";
inline constexpr const char* kTraceFile = "Network_File";
inline constexpr const char* kTraceFlush = "Network_Flush";
inline constexpr const char* kTraceLevel = "Network_TraceLevel";
inline constexpr const char* kTraceOn = "NetworkTrace";
// propertyPages has no copy of this set, in contrast to those of dlms, hdlc, iec1107, serialComm
// and wrapper. A loop over the session's copies therefore leaves out network tracing.
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, kTraceLevel, kTraceOn};
} // namespace network

namespace modem {
inline constexpr const char* kCategory = "ModemCat";
// The modem's registry key carries the category's name.
inline constexpr const char* kSection = "ModemCat";
// Answer mode: wait for the meter to call.
inline constexpr const char* kWaitForIncommingCall = "WaitForIncommingCall";
} // namespace modem

// Tool options, which keep a session's copy of the protocol and trace settings.
namespace propertyPages {
// commProfile::kSection and session::kPropertyPages hold the same text in constants of their own,
// so a renamed section has to be changed in three places.
inline constexpr const char* kSection = "PropertyPages";
inline constexpr const char* kCategory = "ZuraViv";
inline constexpr const char* kReLoadLastDocumentAtStartUp = "ReLoadLastDocumentAtStartUp";
inline constexpr const char* kSessionDlgAtStartUp = "SessionDlgAtStartUp";
// Not the spelling of iec1107::kMaxBaudrate ("IEC1107_MaxBaudrate"): the two are different values,
// even within one section.
inline constexpr const char* kMaxIECBaudrate = "MaxIECBaudrate";
// "Addess" is missing its "r" here and in three more names of this area, in the constants and in
// the texts alike. iec1107 writes "Address", so a search for one spelling misses the other group.
inline constexpr const char* kOwnLogDeviceAddess = "OwnLogDeviceAddess";
inline constexpr const char* kPhysicalDeviceAddess = "PhysicalDeviceAddess";
inline constexpr const char* kPhysicalInterfaceProperty = "PhysicalInterfaceProperty";
inline constexpr const char* kSerialInterfaceType = "SerialInterfaceType";
inline constexpr const char* kStartProtocol = "StartProtocol";
inline constexpr const char* kUseOwnLogDeviceAddess = "UseOwnLogDeviceAddess";
inline constexpr const char* kUsePhysicalDeviceAddess = "UsePhysicalDeviceAddess";
inline constexpr const char* kCommSettingLocation = "CommSettingLocation";
inline constexpr const char* kCommunication = "Communication";
// Equal to dlms::kTrace text by text, but written out again. The names of the five sets begin
// differently, which lets them share one section without overwriting each other.
inline constexpr TraceKeys kDlmsTrace{"DLMS_File", "DLMS_Flush", "DLMS_TraceLevel", "DLMSTrace"};
// Equal to dlms::kTraceInfo and likewise kept outside the set, which has no member for it.
inline constexpr const char* kDlmsTraceInfo = "TraceInfo";
inline constexpr TraceKeys kHdlcTrace{"HDLC_File", "HDLC_Flush", "HDLC_TraceLevel", "HDLCTrace"};
inline constexpr TraceKeys kIecTrace{"IEC1107_File", "IEC1107_Flush", "IEC1107_TraceLevel",
                                     "IEC1107Trace"};
// Repeats serialComm's names without underscores; giving them the form of the other sets would
// point to values that are never written.
inline constexpr TraceKeys kSerialCommTrace{"SerialCommFile", "SerialCommFlush",
                                            "SerialCommTraceLevel", "SerialCommTrace"};
// The only one of the five sets with an underscore in the on switch.
inline constexpr TraceKeys kWrapperTrace{"Wrapper_File", "Wrapper_Flush", "Wrapper_TraceLevel",
                                         "Wrapper_Trace"};
} // namespace propertyPages

// Association access levels and the per-association access elements.
namespace vaa {
// No section is defined in this namespace: the place where these names are stored has to come from
// the code that uses them.
inline constexpr const char* kDefaultVAA = "DefaultVAA";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kW5 = "W5";
inline constexpr const char* kSavePasswords = "SavePasswords";
inline constexpr const char* kVAAAccess = "VAAAccess";
namespace element {
// Names in here hide equal ones of vaa: inside element, kPassword and kVAAAccess mean the inner
// constants. The texts are identical, so a mix-up shows only once one of them is changed.
inline constexpr const char* kAddress = "Address";
inline constexpr const char* kVAA = "VAA";
inline constexpr const char* kPassword = "Password";
inline constexpr const char* kPasswordType = "PasswordType";
// How the password is typed (secretEntry::Form); none: the maker's digits.
inline constexpr const char* kPasswordForm = "PasswordForm";
// Written without the prefix that iec1107::kTEAKey has ("IEC1107_TEAKey"), so the two names are
// not interchangeable.
inline constexpr const char* kTEAKey = "TEAKey";
inline constexpr const char* kUser = "User";
inline constexpr const char* kVAAAccess = "VAAAccess";
} // namespace element
} // namespace vaa

// The connection record of a session.
namespace session {
// The record abbreviates to "IPAdr", while kNetworkIPAddress writes "IPAddress" in full. They are
// two separate entries.
inline constexpr const char* kIPAdr = "IPAdr";
inline constexpr const char* kModem = "Modem";
// This text and the next equal those in serialComm, in constants of their own.
inline constexpr const char* kModemLine = "ModemLine";
inline constexpr const char* kModemType = "ModemType";
// One backslash in the text, splitting it into "Network" and "IPAddress".
inline constexpr const char* kNetworkIPAddress = "Network\\IPAddress";
inline constexpr const char* kPropertyPages = "PropertyPages";
} // namespace session

namespace commProfile {
// Without a dot, as with serviceDoc::kExportExtension. A file name needs the dot added, whereas
// app::kShellOpenCommandFormat already brings its own.
inline constexpr const char* kExtension = "mcp";
inline constexpr const char* kOptionsComFile = "OptionsComFile";
// Put into kRegistrySectionFormat it gives the line "[HKEY_CURRENT_USER|PropertyPages]" with a
// line feed. The separator is "|" where a registry path has a backslash, so the line cannot be
// used as a path unchanged.
inline constexpr const char* kSection = "PropertyPages";
// Header line of a settings section in registry form (the section name).
inline constexpr const char* kRegistrySectionFormat = "[HKEY_CURRENT_USER|%s]\n";
} // namespace commProfile

// Tracing of the object meta-model.
namespace meterInterface {
// The trace names begin with "Moriva" instead of the section's name.
inline constexpr const char* kSection = "MeterInterface";
inline constexpr const char* kTraceFile = "Moriva_File";
inline constexpr const char* kTraceFlush = "Moriva_Flush";
inline constexpr const char* kTraceOn = "MorivaTrace";
// The one set whose level is null. Code that takes any area's set has to test level before it
// makes a text of it or looks it up.
inline constexpr TraceKeys kTrace{kTraceFile, kTraceFlush, nullptr, kTraceOn};
} // namespace meterInterface

namespace app {
// Format of the shell-open key of a registered file type (the extension).
inline constexpr const char* kShellOpenCommandFormat = ".%s\\shell\\open\\command";
inline constexpr const char* kPackageDate = "PackageDate";
inline constexpr const char* kPackageSubversion = "PackageSubversion";
inline constexpr const char* kPackageVersion = "PackageVersion";
// The constant is longer than its text: stored is just "Name", the same as language::kName.
inline constexpr const char* kPackageName = "Name";
// The file name below repeats this text with ".exe" added; the two are written out separately and
// must be kept in step.
inline constexpr const char* kUpdateProgram = "dQorUpdate";
inline constexpr const char* kUpdateProgramFile = "dQorUpdate.exe";
// Part of every settings path built from AppRegistryNames::forProgram with scope Maker, Profile or
// Program, and of the path of test programs. Changing it moves "Software\Norvane\Quorla\4.12" to a
// new key, and settings stored before are no longer found.
inline constexpr const char* kMakerName = "Norvane";
// Ends with a backslash, so the name of an event source can be appended directly. In Windows each
// source of the Application log has its own sub-key here, below HKEY_LOCAL_MACHINE.
inline constexpr const char* kEventLogPath =
    "SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\";
// Registered window message of the scrolling edit of the field dialogs.
inline constexpr const char* kCheckTextMessage =
    "UWM_CHECKTEXT_MSG-{D53C7065_FD4C_138A_BC72_01A0253651C0}";
} // namespace app

namespace language {
// Ends without a backslash, unlike app::kEventLogPath: a sub-key needs a separator added first.
inline constexpr const char* kCountryListPath =
    "Software\\Microsoft\\Windows\\CurrentVersion\\Telephony\\Country List";
// Windows itself uses "CountryCode" and "Name" as value names in its telephony country list, so
// these two spellings are not the program's to choose.
inline constexpr const char* kCountryCode = "CountryCode";
inline constexpr const char* kLocalDescription = "LocalDescription";
inline constexpr const char* kName = "Name";
inline constexpr const char* kPageID = "PageID";
inline constexpr const char* kShortName = "ShortName";
// ddFilter::kCountry has the same text for a different purpose.
inline constexpr const char* kCountry = "Country";
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kLanguagesAndCountries = "LanguagesAndCountries";
} // namespace language

// Device-description filter of the database browser.
namespace ddFilter {
// In this area each constant is its text with a "k" in front, misspellings included, so a name
// found in stored data leads straight to its constant.
inline constexpr const char* kCountry = "Country";
inline constexpr const char* kDDName = "DDName";
inline constexpr const char* kFilterType = "FilterType";
inline constexpr const char* kFirmwareBase = "FirmwareBase";
// "Modul" without a final "e", here and in "MeterTypeModul".
inline constexpr const char* kFirmwareModul = "FirmwareModul";
// Lower and upper limit are separate entries, as with the two modification dates below. Nothing in
// the names says whether the limits themselves are included.
inline constexpr const char* kIDFrom = "IDFrom";
inline constexpr const char* kIDTo = "IDTo";
inline constexpr const char* kMeterFamily = "MeterFamily";
inline constexpr const char* kMeterTypeBase = "MeterTypeBase";
inline constexpr const char* kMeterTypeModul = "MeterTypeModul";
inline constexpr const char* kModificationDateFrom = "ModificationDateFrom";
inline constexpr const char* kModificationDateTo = "ModificationDateTo";
inline constexpr const char* kModifiedBy = "ModifiedBy";
} // namespace ddFilter

// Keywords of the object meta-model.
namespace model {
// Class kinds of type and class descriptors.
inline constexpr const char* kApplication = "Application";
inline constexpr const char* kCosem = "Cosem";
// One of the class kinds; "IsVostel" below is an object keyword that merely contains it, so the
// two need whole-word comparison.
inline constexpr const char* kVostel = "Vostel";
inline constexpr const char* kUndefined = "Undefined";
inline constexpr const char* kNoSuperClass = "NoSuperClass";
// Part flag keywords.
inline constexpr const char* kASW_Defined = "ASW_Defined";
// deviceDesc writes "FIELD_PARAM" and "ASW_DEFINED" where this area has "FieldParam" and
// "ASW_Defined". Even a comparison that ignores case does not match the first pair, because of the
// underscore.
inline constexpr const char* kFieldParam = "FieldParam";
// Also the beginning of the next keyword. A reader that matches by prefix has to try "Flags"
// first, or it leaves an "s" behind.
inline constexpr const char* kFlag = "Flag";
inline constexpr const char* kFlags = "Flags";
// Object keywords of the object text stream and the model files.
inline constexpr const char* kAttrName = "attrName";
// Contains a blank, as does "object name". A reader that splits its input at blanks would get two
// words and recognise neither keyword.
inline constexpr const char* kClassName = "class name";
inline constexpr const char* kIsVostel = "IsVostel";
inline constexpr const char* kObjectId = "objectId";
inline constexpr const char* kObjectName = "object name";
inline constexpr const char* kOwnClassVersion = "OwnClassVersion";
inline constexpr const char* kSubTypeId = "subTypeId";
// Lower case, and a different keyword from "OwnClassVersion", in which it would be found only if
// case were ignored.
inline constexpr const char* kVersion = "version";
} // namespace model

namespace deviceDesc {
inline constexpr const char* kParam21 = "Param21";
// Upper case throughout; use the constants of model for the other spelling.
inline constexpr const char* kASW_DEFINED = "ASW_DEFINED";
inline constexpr const char* kFIELD_PARAM = "FIELD_PARAM";
inline constexpr const char* kFirmwareVersion = "FirmwareVersion";
inline constexpr const char* kSoftwareVersion = "SoftwareVersion";
// Object elements.
inline constexpr const char* kBaseName = "base_name";
// The object elements mix three styles: words joined by underscores, "LogicalName" with capitals
// and "version" in lower case. The spelling of one element tells nothing about the next.
inline constexpr const char* kClassId = "class_id";
inline constexpr const char* kLogicalName = "LogicalName";
inline constexpr const char* kVersion = "version";
} // namespace deviceDesc

// The meter-type designation: the fixed prefix letters of each composer.
namespace meterType {
// The texts below are names of settings in this section, not the designation letters themselves.
inline constexpr const char* kSection = "MeterType";
// This name and kClassicFamilyG each extend another name of the section by a "G"; a prefix
// comparison with the shorter one would match both.
inline constexpr const char* kClassicSeriesG = "ClassicSeriesG";
inline constexpr const char* kClassicFamilyG = "ClassicFamilyG";
inline constexpr const char* kClassicSeries = "ClassicSeries";
inline constexpr const char* kClassicFamily = "ClassicFamily";
inline constexpr const char* kPairFourWire = "PairFourWire";
inline constexpr const char* kPairThreeWire = "PairThreeWire";
inline constexpr const char* kPairTwoWire = "PairTwoWire";
// Four groups have a "First" and a "Third" name: FamilyI, FamilyPQR, LetterT and FamilyM. None has
// a "Second", so the number cannot be counted up in a loop.
inline constexpr const char* kFamilyIFirst = "FamilyIFirst";
inline constexpr const char* kFamilyIThird = "FamilyIThird";
inline constexpr const char* kFamilyPQRFirst = "FamilyPQRFirst";
inline constexpr const char* kFamilyPQRThird = "FamilyPQRThird";
inline constexpr const char* kLetterTFirst = "LetterTFirst";
inline constexpr const char* kLetterTThird = "LetterTThird";
inline constexpr const char* kFamilyMFirst = "FamilyMFirst";
inline constexpr const char* kFamilyMThird = "FamilyMThird";
// Stands alone: there is no "First" or "Third" for it.
inline constexpr const char* kFamilyTCode = "FamilyTCode";
// The logical models of the first generation that name a catalogue family:
// one for family code 6, a ";" list for family code 8.
inline constexpr const char* kFamily6Model = "Family6Model";
// The plural marks the list. Code that handles family code 8 has to split the value first;
// comparing it as a whole works only while it holds a single model.
inline constexpr const char* kFamily8Models = "Family8Models";
} // namespace meterType

// Keywords of rule definitions.
namespace rule {
// This prefix and the next two end with the underscore, so the rest of the keyword follows
// directly: "Check_" and "Range" make "Check_Range".
inline constexpr const char* kCheckPrefix = "Check_";
inline constexpr const char* kConditionPrefix = "Condition_";
inline constexpr const char* kUpdatePrefix = "Update_";
// Does not begin with kConditionPrefix, since "Rule" stands where the underscore would be. A test
// for the prefix therefore does not take this keyword for a condition.
inline constexpr const char* kConditionRule = "ConditionRule";
inline constexpr const char* kPartRefs = "PartRefs";
inline constexpr const char* kLogicalNameFieldNumber = "LogicalNameFieldNumber";
inline constexpr const char* kEnumMap = "EnumMap";
// The digits sit inside the word, so neither this nor "Enum23Map" begins with "EnumMap" above.
inline constexpr const char* kEnum1Map = "Enum1Map";
inline constexpr const char* kEnum23Map = "Enum23Map";
inline constexpr const char* kEnum3Size = "Enum3Size";
inline constexpr const char* kRange1 = "Range1";
inline constexpr const char* kRange2 = "Range2";
inline constexpr const char* kValidRange = "ValidRange";
inline constexpr const char* kIntValue = "IntValue";
inline constexpr const char* kUInt8Value = "UInt8Value";
inline constexpr const char* kLink = "Link";
// A text of one character, not a char: comparing it with a character from a string needs
// kListSeparator[0].
inline constexpr const char* kListSeparator = ";";
// Has to be searched as a whole. "0.5..1.5" then splits into 0.5 and 1.5; given to
// CString::Tokenize, which takes its argument as a set of characters, it would split at each dot
// into 0, 5, 1 and 5.
inline constexpr const char* kRangeSeparator = "..";
// The same character as a minus sign, so a split at every dash would also cut a negative number.
inline constexpr const char* kDash = "-";
} // namespace rule

namespace dataFile {
// Begin and end keyword form a pair; after the first word they must stay identical.
inline constexpr const char* kBeginAdditionalDeclaration = "Begin_Additional_Declaration";
inline constexpr const char* kEndAdditionalDeclaration = "End_Additional_Declaration";
} // namespace dataFile

// Texts of the DLMS protocol.
namespace dlmsText {
// Application-context names by context identifier.
inline constexpr const char* kContextNames[5] = {
    "",
    "Logical_Name_Referencing_no_ciphering",
    "Short_Name_Referencing_no_ciphering",
    "Logical_Name_Referencing_with_ciphering",
    "Short_Name_Referencing_with_ciphering",
};
// Security-mechanism names by mechanism identifier.
inline constexpr const char* kMechanismNames[6] = {
    "COSEM_lowest_level_security_mechanism_name",
    "COSEM_low_level_security_mechanism_name",
    "COSEM_high_level_security_mechanism_name",
    "COSEM_high_level_security_mechanism_name_using_MD5",
    "COSEM_high_level_security_mechanism_name_using_SHA-1",
    "COSEM_high_level_security_mechanism_name_using_GMAC",
};
// Names of arcs 1 to 5 of the two object identifiers.
inline constexpr const char* kContextArcNames[5] = {
    "joint-iso-ccitt, country", "country-name", "identified-organization", "DLMS-UA",
    "application-context",
};
// The first four entries equal those of kContextArcNames; only the fifth tells the two identifiers
// apart. The first entry names two arcs because BER packs them into one number: joint-iso-ccitt is
// 2 and country 16, giving 40 * 2 + 16 = 96. Index 4 thus belongs to the fifth encoded number.
inline constexpr const char* kMechanismArcNames[5] = {
    "joint-iso-ccitt, country", "country-name", "identified-organization", "DLMS-UA",
    "authentication_mechanism_name",
};
// Conformance-block bits by bit number.
inline constexpr const char* kConformanceBitNames[24] = {
    "reserved_zero",
    "reserved_one",
    "reserved_two",
    "read",
    "write",
    "unconfirmed_write",
    "reserved_six",
    "reserved_seven",
    "attribute0_supported_with_set",
    "priority_mgmt_supported",
    "attribute0_supported_with_get",
    "block_transfer_with_get_or_read",
    "block_transfer_with_set_or_write",
    "block_transfer_with_action",
    "multiple_references",
    "information_report",
    "reserved_sixteen",
    "reserved_seventeen",
    "parameterized_access",
    "get",
    "set",
    "selective_access",
    "event_notification",
    "action",
};
// Punctuation of the readable text form of data values.
inline constexpr const char* kAssign = " ::= ";
inline constexpr const char* kOpenParen = "(";
inline constexpr const char* kCloseParen = ")";
inline constexpr const char* kOpenBracket = "[";
inline constexpr const char* kCloseBracket = "]";
// The blanks are part of both texts, and the two are not mirror images: the closing one has a
// blank between stars and brace. A value 5 with the comment "x" becomes "5 {** x ** }", and a
// parser has to look for exactly these forms.
inline constexpr const char* kOpenComment = " {** ";
inline constexpr const char* kCloseComment = " ** }";
} // namespace dlmsText

// COSEM date-time hex texts and the date and time formats used with them.
namespace dateTime {
// Like the next two, 24 hex digits for twelve octets, the length of a COSEM date-time. The letters
// are upper case, so hex text has to be in upper case before it is compared.
inline constexpr const char* kNotSpecified = "FFFFFFFFFFFFFFFFFF8000FF";
// Differs from kNotSpecified only in the first octet, and kYearZeroLow only in the second; these
// two octets are the year, high one first.
inline constexpr const char* kYearZeroHigh = "00FFFFFFFFFFFFFFFF8000FF";
inline constexpr const char* kYearZeroLow = "FF00FFFFFFFFFFFFFF8000FF";
// Four-digit year first and leading zeros throughout, so sorting the texts also sorts the dates;
// kDateFormatDotted does not have this property.
inline constexpr const char* kDateFormatIso = "%Y-%m-%d";
// %H counts from 00 to 23, so no morning or afternoon mark is needed.
inline constexpr const char* kTimeFormat = "%H:%M:%S";
inline constexpr const char* kDateFormatDotted = "%d.%m.%Y";
} // namespace dateTime

// Keywords of models and views.
namespace views {
// Bit views.
inline constexpr const char* kHorizontal = "_HORIZONTAL_";
inline constexpr const char* kVertical = "_VERTICAL_";
// The equals sign belongs to the keyword, here and in the next one: the value starts right behind
// the text, and a search without the sign is less strict.
inline constexpr const char* kAvailable = "AVAILABLE=";
inline constexpr const char* kSetBitLsbMsb = "SETBIT_LSB_MSB=";
// Load profiles.
inline constexpr const char* kLpSeparatorBar = "|";
// A colon also occurs inside the times written by kLpTimeStampFormat, so splitting a line at this
// separator would cut such a time stamp.
inline constexpr const char* kLpSeparatorColon = ":";
inline constexpr const char* kLpSeparatorHash = "#";
inline constexpr const char* kLpSeparatorSemicolon = ";";
inline constexpr const char* kLpEdis = "EDIS";
inline constexpr const char* kLpError = "ERROR";
inline constexpr const char* kLpEvent = "EVENT";
// Takes six int values. %02i pads to two digits but cuts nothing: 7, 3, 24, 9, 5, 0 give
// "(07.03.24 09:05:00)", while 2024 in place of 24 would lengthen the text by two characters.
inline constexpr const char* kLpTimeStampFormat = "(%02i.%02i.%02i %02i:%02i:%02i)";
// The leading blank lets the mark be appended straight to a text.
inline constexpr const char* kLpPeriodicMark = " *";
// Column lists of time-of-use tables.
inline constexpr const char* kTouColumns[9] = {
    "E1\tE2\tE3\tE4\tE5\tE6\tP1\tP2\tP3\tP4\tP5\tK6\tK1\tK2\tK3\tS",
    "E1\tK1\tS",
    "E1\tE2\tE3\tE4\tK1\tS",
    "E1\tK1",
    "E1\tE2\tE3\tE4\tP1\tK1\tK2\tS",
    "E1\tE2\tE3\tE4\tP1\tP2\tP3\tP4\tK1\tK2\tK3\tS",
    "E1\tE2\tE3\tE4\tE5\tP1\tP2\tP3\tP4\tP5\tK1\tK2\tK3\tS",
    "E1\tE2\tE3\tE4\tE5\tE6\tE7\tE8",
    "E1\tE2\tE3\tE4\tD1\tD2\tD3\tD4",
};
// Display formats.
inline constexpr const char* kDemandCumulative = "DEMAND_CUMULATIVE";
inline constexpr const char* kDemandRunning = "DEMAND_RUNNING";
// ENERGY, ENERGY_DELTA, IH and LTHD each come as "_CALIB" and "_NORMAL"; the DEMAND formats and
// CLASSIC have no such variants.
inline constexpr const char* kEnergyCalib = "ENERGY_CALIB";
inline constexpr const char* kEnergyDeltaCalib = "ENERGY_DELTA_CALIB";
inline constexpr const char* kEnergyDeltaNormal = "ENERGY_DELTA_NORMAL";
inline constexpr const char* kEnergyNormal = "ENERGY_NORMAL";
inline constexpr const char* kIhCalib = "IH_CALIB";
inline constexpr const char* kIhNormal = "IH_NORMAL";
inline constexpr const char* kLthdCalib = "LTHD_CALIB";
inline constexpr const char* kLthdNormal = "LTHD_NORMAL";
// kModeClassic below has the same text for a mode. They are separate constants, so each use can
// change alone.
inline constexpr const char* kClassic = "CLASSIC";
// Terminals.
inline constexpr const char* kTerminalNames[12] = {
    "AUX1a", "AUX1b", "AUX2a", "AUX2b", "COM", "GND", "IN", "MBUS", "OUT", "PUL", "RIN", "SOT",
};
// Service-tree parameters.
inline constexpr const char* kAliveInterval = "ALIVE_INTERVAL";
inline constexpr const char* kAnswerModem = "ANSWER_MODEM";
inline constexpr const char* kCheckModem = "CHECK_MODEM";
inline constexpr const char* kDlmsResponse = "DLMS_RESPONSE";
// Written as one word, like "LOSSESINSCRIPTION", although most parameters here separate their
// words with underscores.
inline constexpr const char* kEnumValues = "ENUMVALUES";
inline constexpr const char* kErrCorrection = "ERR_CORRECTION";
inline constexpr const char* kFormat = "FORMAT";
inline constexpr const char* kIdn = "IDN";
inline constexpr const char* kIecIdent = "IEC_IDENT";
inline constexpr const char* kIpAddress = "IP_ADDRESS";
inline constexpr const char* kLay = "LAY";
inline constexpr const char* kLossesInscription = "LOSSESINSCRIPTION";
// This name and "PowerFactorThreshold" are in mixed case among upper-case names, so input must not
// simply be turned into capitals before it is compared.
inline constexpr const char* kNominalVoltage = "NominalVoltage";
inline constexpr const char* kPar = "PAR";
// Also contained in "TCP_PASSWORD": a plain substring search would find it there too.
inline constexpr const char* kPasswordParam = "PASSWORD";
inline constexpr const char* kPld = "PLD";
inline constexpr const char* kPowerFactorThreshold = "PowerFactorThreshold";
inline constexpr const char* kResetModem = "RESET_MODEM";
inline constexpr const char* kResetTcp = "RESET_TCP";
inline constexpr const char* kScaler = "SCALER";
inline constexpr const char* kTcpApn = "TCP_APN";
inline constexpr const char* kTcpPassword = "TCP_PASSWORD";
inline constexpr const char* kTcpPort = "TCP_PORT";
inline constexpr const char* kTcpUsername = "TCP_USERNAME";
// Identification formats.
inline constexpr const char* kIdDlms = "DLMS";
// Begins with the whole of kIdDlms, just as "ID1_1" begins with "ID1". Compare complete texts, or
// try the longer one first.
inline constexpr const char* kIdDlmsCu = "DLMS_CU";
inline constexpr const char* kIdDlt = "DLT";
inline constexpr const char* kIdHdlc = "HDLC";
inline constexpr const char* kIdId1 = "ID1";
inline constexpr const char* kIdId1_1 = "ID1_1";
inline constexpr const char* kIdId2_1 = "ID2_1";
inline constexpr const char* kIdId2_T = "ID2_T";
inline constexpr const char* kIdIec = "IEC";
inline constexpr const char* kIdRfid = "RFID";
inline constexpr const char* kOwnerMark = "OWNER_MARK";
// Extends kOwnerMark, so the same care with prefixes applies.
inline constexpr const char* kOwnerMarkOka = "OWNER_MARK_OKA";
// Three numbers separated by commas, not by the ";" used for lists elsewhere.
inline constexpr const char* kMeasurementDefault = "0,0,0";
// Power-factor kinds.
inline constexpr const char* kPowerFactorActiveExp = "POWERFACTORACTIVE_EXP";
inline constexpr const char* kPowerFactorActiveImp = "POWERFACTORACTIVE_IMP";
inline constexpr const char* kPowerFactorApparent = "POWERFACTORAPPARENT";
// Monitor events, modes and value ranges.
inline constexpr const char* kDcField = "DC_FIELD";
inline constexpr const char* kErgFlow = "ERG_FLOW";
inline constexpr const char* kHighMax = "HIGH_MAX";
inline constexpr const char* kIdString = "IDSTRING";
inline constexpr const char* kOvercurrent = "OVERCURRENT";
// The doubled "ER" is part of the keyword, so it is not kOvercurrent with "_N" added and cannot be
// composed that way.
inline constexpr const char* kOverercurrentN = "OVERERCURRENT_N";
inline constexpr const char* kOvervoltage = "OVERVOLTAGE";
inline constexpr const char* kPhaseLosses = "PHASE_LOSSES";
// Starts with kPhaseLosses; a prefix test for the shorter keyword would also accept this one.
inline constexpr const char* kPhaseLossesSimple = "PHASE_LOSSES_SIMPLE";
inline constexpr const char* kPhaseSequence = "PHASE_SEQUENCE";
inline constexpr const char* kTerminalCover = "TERMINAL_COVER";
inline constexpr const char* kUvCurrent = "UV_CURRENT";
inline constexpr const char* kUnbalancedCurrent = "UNBALANCED_CURRENT";
inline constexpr const char* kUndercurrent = "UNDERCURRENT";
inline constexpr const char* kUndervoltage = "UNDERVOLTAGE";
inline constexpr const char* kWrongPwd = "WRONG_PWD";
inline constexpr const char* kModeClassic = "CLASSIC";
inline constexpr const char* kModeSnapshot = "SNAPSHOT";
// The form is type, "=", lower limit, ";", upper limit: here REAL from 0.1 to 5.0. The decimal
// sign is a point whatever the system's language, so a parser that follows the locale could stop
// after the 0.
inline constexpr const char* kRangeReal01To5 = "REAL=0.1;5.0";
// Splits into INT, 1 and 50. The constants' names repeat the limits, so a changed text calls for a
// new name as well.
inline constexpr const char* kRangeInt1To50 = "INT=1;50";
inline constexpr const char* kRangeInt100To130 = "INT=100;130";
inline constexpr const char* kRangeInt10To30 = "INT=10;30";
inline constexpr const char* kRangeInt20To50 = "INT=20;50";
// Primary values view.
inline constexpr const char* kPrimary400 = "400";
// The same text as serviceDoc::kServiceTree, in a constant of its own.
inline constexpr const char* kPrimaryServiceTree = "ServiceTree";
// Blanks surround the dots and each limit carries its unit: a split at rule::kRangeSeparator
// leaves "380 V " and " 420 V", which need trimming before the number is read.
inline constexpr const char* kPrimaryRange380To420 = "380 V .. 420 V";
inline constexpr const char* kPrimaryRange90To230 = "90 V .. 230 V";
// Short-message test view.
inline constexpr const char* kSmsSend = "+CMGS";
// Four printable characters that show the carriage return, octet 0D; the text contains no control
// character.
inline constexpr const char* kSmsCr = "<0D>";
// Shown in the same way: octet 1A, Ctrl-Z, ends the message text of a "+CMGS" command.
inline constexpr const char* kSmsCtrlZ = "<1A>";
// Behind kSmsSend it gives "+CMGS="; the "AT" that starts a modem command is in neither text.
inline constexpr const char* kSmsEquals = "=";
// Field parametrisation.
inline constexpr const char* kFieldParamCF = "CF";
// Every element-access-strategy operation that a strategy does not support.
inline constexpr const char* kNotImplementedAccess =
    "not implemented element access strategy set or get function";
} // namespace views

// Tree names of the service documents.
namespace serviceDoc {
inline constexpr const char* kCompareParaTree = "CompareParaTree";
// The name before it with "Cu" added. DLMSTree, IECTree, ParametrisationTree and ServiceTree have
// such a partner too; DLMSBillingTree and GSMInstallTree have none, so a name built by adding "Cu"
// does not always exist.
inline constexpr const char* kCompareParaTreeCu = "CompareParaTreeCu";
inline constexpr const char* kDLMSBillingTree = "DLMSBillingTree";
inline constexpr const char* kDLMSTree = "DLMSTree";
inline constexpr const char* kDLMSTreeCu = "DLMSTreeCu";
inline constexpr const char* kGSMInstallTree = "GSMInstallTree";
inline constexpr const char* kIECTree = "IECTree";
inline constexpr const char* kIECTreeCu = "IECTreeCu";
inline constexpr const char* kParametrisationTree = "ParametrisationTree";
inline constexpr const char* kParametrisationTreeCu = "ParametrisationTreeCu";
inline constexpr const char* kServiceTree = "ServiceTree";
inline constexpr const char* kServiceTreeCu = "ServiceTreeCu";
// Begins with "ServiceTree" but is not its "Cu" partner; only a comparison of the whole name keeps
// the three apart.
inline constexpr const char* kServiceTreeType = "ServiceTreeType";
// Default file extension of the production-line export.
inline constexpr const char* kExportExtension = "qor";
} // namespace serviceDoc

} // namespace keys
