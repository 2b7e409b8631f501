#pragma once
// Service checks of a description against the meter it came from.
#include "base/Conversion.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescription;
class DLMS_Interface;
class MorivaObject;
class MorivaPart;

// What a description of a meter's association view and the meter on a line
// say they are, and whether they are one meter.
struct MeterComparison {
    enum Outcome { SameMeter, OtherMeter, NotRead };
    enum Difference { NoDifference, Referencing, DeviceName, ShortNames };

    Outcome outcome = NotRead;
    Difference difference = NoDifference;
    bool treeByShortNames = false;
    bool meterByShortNames = false;
    // Their logical device names; empty where one holds none.
    CString treeName;
    CString meterName;
    // By short names, the first object of the description that the meter
    // does not list at its short name: its logical name, class and short
    // name, and where the meter lists an object of that logical name (0:
    // nowhere).
    ByteArray objectName;
    WORD objectClass = 0;
    WORD treeBase = 0;
    WORD meterBase = 0;
};

class DD_ServiceTool {
public:
    DD_ServiceTool() = default;
    virtual ~DD_ServiceTool() = default;

    // Reads the logical names of the objects with touched attributes from
    // the meter and reports every one that differs (error 32, and the text
    // as the attribute's status text); a failed read only copies its error.
    void verifyLogicalNames(DeviceDescription* description, DLMS_Interface* interface);

    // Whether the meter on the line is the one whose association view the
    // description was made of: both by logical or both by short names, the
    // same logical device name where the description holds one and, by
    // short names, every object of the description at its short name in the
    // meter's object list, with its class and logical name. What the meter
    // is gets read into objects of their own, never into the description;
    // by short names only the names the meter lists are read. A read that
    // failed is NotRead, its error copied into the description.
    MeterComparison compareWithMeter(DeviceDescription& description, DLMS_Interface* interface);

    // A visible string as it is, an octet string octet by octet, also held
    // in an any-typed value; empty for anything else.
    static CString stringText(const MorivaPart* value);
    // An object's logical name, through an any-typed value; empty for none.
    static ByteArray logicalNameOf(const MorivaObject& object);
    // The logical device name a description of an association view holds:
    // the value of its object 0.0.42.0.0.255, else the device id read when
    // it was made; empty without either.
    static CString logicalDeviceNameOf(DeviceDescription& description);
    // A text the meter gave (a name, an id) as it may stand in words: in
    // quotes as it is when it is plain and short, else its octets in hex.
    static CString shownMeterText(const CString& text);
};
