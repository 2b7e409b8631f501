#pragma once
// Reads the configuration ID of the meter and works out the one that the
// chosen groups would write, on the session worker under the run's
// progress (with Cancel); the GUI thread waits in its loop meanwhile.
#include "app/documents/ParametrisationVisitor.h"
#include "platform/CString.h"

class DDConverterBase;
class DeviceDescription;

class ConfigurationReadJob : public ParametrisationVisitor {
public:
    ConfigurationReadJob(DDConverterBase* converter, DLMS_Interface* connection, const CString& selectedKeys);

    void runSteps() override;

    bool succeeded() const { return m_succeeded; }
    const CString& getDeviceId() const { return m_deviceId; }
    const CString& getNewId() const { return m_newId; }

    // The text of the first flagged part (or, with attributes only, of the
    // first attribute's value): a visible string's text, an octet string's
    // bytes as characters, anything else empty.
    static CString firstFlaggedText(DeviceDescription* physical);

private:
    DDConverterBase* m_converter;
    CString m_selectedKeys;
    CString m_deviceId;
    CString m_newId;
    bool m_succeeded = false;
};
