#pragma once
// The meter query object of one device description: what the meter type
// behind the description offers. The description creates it on first use
// and makes a new one whenever its object set is replaced, so that nothing
// here points at objects that are gone.
#include "platform/CString.h"

class DeviceDescription;
class MorivaVisibleString;

class DD_Helper {
public:
    DD_Helper(DeviceDescription* description, bool isSecondGeneration);
    DD_Helper(const DD_Helper&) = delete;
    DD_Helper& operator=(const DD_Helper&) = delete;
    virtual ~DD_Helper();

    // Classifies the meter family again (after the type designation changed).
    void classifyFamily(bool isSecondGeneration);
    // The text of "CFG01.SoftwareVersion.0"; empty without that part.
    CString getSoftwareVersion();
    // The program ran as the parameter tool when this object was made.
    bool isVariantOne() const { return m_variantOne; }
    // Whether the object exists on the meter type; every object does until
    // the meter type's tables are known.
    bool isObjectAvailable(const CString& objectName) const;
    DeviceDescription* getDeviceDescription() const { return m_description; }

private:
    DeviceDescription* m_description;
    MorivaVisibleString* m_softwareVersionPart = nullptr;
    bool m_variantOne = false;
    [[maybe_unused]] bool m_secondGeneration;
};
