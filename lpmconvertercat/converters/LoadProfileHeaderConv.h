#pragma once
// Keyword "LOAD_PROFILE_HEADER": after a read, the capture objects of a
// profile become the header of the logical profile structure (one entry
// per column) and the logical capture-object list; the profile's readout
// kind is decided from its logical name and the firmware version.
// Physical to logical only.
#include "lpmconvertercat/converters/LoadProfileBase.h"

class LoadProfileHeaderConv : public LoadProfileBase {
public:
    bool updatePhysicalPart() override { return false; }
    bool updateLogicalPart() override;
    // Also marks the current value of the object at short name 0xFD00.
    void markPhysicalParts() override;

    void detectDeviceId();
};
