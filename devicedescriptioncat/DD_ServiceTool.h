#pragma once
// Service checks of a description against the meter it came from.
class DeviceDescription;
class DLMS_Interface;

class DD_ServiceTool {
public:
    DD_ServiceTool() = default;
    virtual ~DD_ServiceTool() = default;

    // Reads the logical names of the objects with touched attributes from
    // the meter and reports every one that differs (error 32, and the text
    // as the attribute's status text); a failed read only copies its error.
    void verifyLogicalNames(DeviceDescription* description, DLMS_Interface* interface);
};
