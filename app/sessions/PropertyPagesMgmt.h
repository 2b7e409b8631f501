#pragma once
// The session option set "PropertyPages": the options of the communication
// and tracer pages that belong to no single protocol layer (start protocol,
// highest IEC baud rate, interface kinds, own device addresses) and the trace
// switches of every layer. Kept in the "PropertyPages" section of the user's
// settings; only an object built to use the registry loads and saves its
// protocol options there, the trace options are read and written always.
//
// The device-address value names are spelled "Addess" in every form.
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"

class PropertyPagesMgmt : public BaseManagement {
public:
    static constexpr const char* kCategory = "PropertyPages";

    // StartProtocol values as the connection profiles read them.
    enum StartProtocol : int {
        START_BY_INTERFACE_TYPE = 0,
        START_IEC_THEN_HDLC = 1,
        START_HDLC = 2,
        START_WRAPPER = 3,
    };

    explicit PropertyPagesMgmt(bool useRegistry);
    ~PropertyPagesMgmt() override;
    PropertyPagesMgmt(const PropertyPagesMgmt&) = delete;
    PropertyPagesMgmt& operator=(const PropertyPagesMgmt&) = delete;

    // The eight protocol options, then the trace settings; nothing without
    // useRegistry.
    void loadFromRegistry() override;
    void saveToRegistry() override;
    // The eight protocol options; the trace options are never exported.
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    // Every option of the set, by its exact name.
    bool setOption(const CString& name, const CString& value) override;

    // Whatever useRegistry says. A serial-port trace value is read only while
    // the one held is still off, 0 or empty.
    void loadTraceSettings();
    // The serial-port trace options are never written.
    void saveTraceSettings();

    bool isUseRegistry() const { return m_useRegistry; }

    int getStartProtocol() const { return m_startProtocol; }
    void setStartProtocol(int value) { m_startProtocol = value; }
    int getMaxIECBaudrate() const { return m_maxIECBaudrate; }
    void setMaxIECBaudrate(int value) { m_maxIECBaudrate = value; }
    int getPhysicalInterfaceProperty() const { return m_physicalInterfaceProperty; }
    void setPhysicalInterfaceProperty(int value) { m_physicalInterfaceProperty = value; }
    bool getUseOwnLogDeviceAddess() const { return m_useOwnLogDeviceAddess; }
    void setUseOwnLogDeviceAddess(bool on) { m_useOwnLogDeviceAddess = on; }
    CString getOwnLogDeviceAddess() const { return m_ownLogDeviceAddess; }
    void setOwnLogDeviceAddess(const CString& text) { m_ownLogDeviceAddess = text; }
    bool getUsePhysicalDeviceAddess() const { return m_usePhysicalDeviceAddess; }
    void setUsePhysicalDeviceAddess(bool on) { m_usePhysicalDeviceAddess = on; }
    CString getPhysicalDeviceAddess() const { return m_physicalDeviceAddess; }
    void setPhysicalDeviceAddess(const CString& text) { m_physicalDeviceAddess = text; }
    int getSerialInterfaceType() const { return m_serialInterfaceType; }
    void setSerialInterfaceType(int value) { m_serialInterfaceType = value; }

    bool getDLMSTrace() const { return m_dlmsTrace; }
    void setDLMSTrace(bool on) { m_dlmsTrace = on; }
    int getDLMS_TraceLevel() const { return m_dlmsTraceLevel; }
    void setDLMS_TraceLevel(int level) { m_dlmsTraceLevel = level; }
    bool getTraceInfo() const { return m_traceInfo; }
    void setTraceInfo(bool on) { m_traceInfo = on; }
    bool getDLMS_Flush() const { return m_dlmsFlush; }
    void setDLMS_Flush(bool on) { m_dlmsFlush = on; }
    CString getDLMS_File() const { return m_dlmsFile; }
    void setDLMS_File(const CString& file) { m_dlmsFile = file; }

    bool getWrapper_Trace() const { return m_wrapperTrace; }
    void setWrapper_Trace(bool on) { m_wrapperTrace = on; }
    int getWrapper_TraceLevel() const { return m_wrapperTraceLevel; }
    void setWrapper_TraceLevel(int level) { m_wrapperTraceLevel = level; }
    bool getWrapper_Flush() const { return m_wrapperFlush; }
    void setWrapper_Flush(bool on) { m_wrapperFlush = on; }
    CString getWrapper_File() const { return m_wrapperFile; }
    void setWrapper_File(const CString& file) { m_wrapperFile = file; }

    bool getHDLCTrace() const { return m_hdlcTrace; }
    void setHDLCTrace(bool on) { m_hdlcTrace = on; }
    int getHDLC_TraceLevel() const { return m_hdlcTraceLevel; }
    void setHDLC_TraceLevel(int level) { m_hdlcTraceLevel = level; }
    bool getHDLC_Flush() const { return m_hdlcFlush; }
    void setHDLC_Flush(bool on) { m_hdlcFlush = on; }
    CString getHDLC_File() const { return m_hdlcFile; }
    void setHDLC_File(const CString& file) { m_hdlcFile = file; }

    bool getIEC1107Trace() const { return m_iecTrace; }
    void setIEC1107Trace(bool on) { m_iecTrace = on; }
    int getIEC1107_TraceLevel() const { return m_iecTraceLevel; }
    void setIEC1107_TraceLevel(int level) { m_iecTraceLevel = level; }
    bool getIEC1107_Flush() const { return m_iecFlush; }
    void setIEC1107_Flush(bool on) { m_iecFlush = on; }
    CString getIEC1107_File() const { return m_iecFile; }
    void setIEC1107_File(const CString& file) { m_iecFile = file; }

    bool getSerialCommTrace() const { return m_serialTrace; }
    void setSerialCommTrace(bool on) { m_serialTrace = on; }
    int getSerialCommTraceLevel() const { return m_serialTraceLevel; }
    void setSerialCommTraceLevel(int level) { m_serialTraceLevel = level; }
    bool getSerialCommFlush() const { return m_serialFlush; }
    void setSerialCommFlush(bool on) { m_serialFlush = on; }
    CString getSerialCommFile() const { return m_serialFile; }
    void setSerialCommFile(const CString& file) { m_serialFile = file; }

private:
    friend struct PropertyPagesOptions;

    bool m_useRegistry;

    int m_startProtocol = 0;
    int m_maxIECBaudrate = 0;
    int m_physicalInterfaceProperty = 0;
    bool m_useOwnLogDeviceAddess = false;
    CString m_ownLogDeviceAddess;
    bool m_usePhysicalDeviceAddess = false;
    CString m_physicalDeviceAddess;
    int m_serialInterfaceType = 0;

    bool m_dlmsTrace = false;
    int m_dlmsTraceLevel = 2;
    bool m_traceInfo = false;
    bool m_dlmsFlush = false;
    CString m_dlmsFile;
    bool m_wrapperTrace = false;
    int m_wrapperTraceLevel = 2;
    bool m_wrapperFlush = false;
    CString m_wrapperFile;
    bool m_hdlcTrace = false;
    int m_hdlcTraceLevel = 2;
    bool m_hdlcFlush = false;
    CString m_hdlcFile;
    bool m_iecTrace = false;
    int m_iecTraceLevel = 2;
    bool m_iecFlush = false;
    CString m_iecFile;
    bool m_serialTrace = false;
    int m_serialTraceLevel = 2;
    bool m_serialFlush = false;
    CString m_serialFile;
};
