#include "app/sessions/PropertyPagesMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"
#include "base/Conversion.h"

namespace k = keys::propertyPages;

// Every option of the set by kind, so that setOption cannot miss one that the
// accessors have.
struct PropertyPagesOptions {
    using P = PropertyPagesMgmt;
    struct Int {
        const char* name;
        int P::*member;
    };
    struct Bool {
        const char* name;
        bool P::*member;
    };
    struct Text {
        const char* name;
        CString P::*member;
    };
    static constexpr Int ints[] = {
        {k::kStartProtocol, &P::m_startProtocol},
        {k::kMaxIECBaudrate, &P::m_maxIECBaudrate},
        {k::kPhysicalInterfaceProperty, &P::m_physicalInterfaceProperty},
        {k::kSerialInterfaceType, &P::m_serialInterfaceType},
        {k::kDlmsTrace.level, &P::m_dlmsTraceLevel},
        {k::kWrapperTrace.level, &P::m_wrapperTraceLevel},
        {k::kHdlcTrace.level, &P::m_hdlcTraceLevel},
        {k::kIecTrace.level, &P::m_iecTraceLevel},
        {k::kSerialCommTrace.level, &P::m_serialTraceLevel},
    };
    static constexpr Bool bools[] = {
        {k::kUseOwnLogDeviceAddess, &P::m_useOwnLogDeviceAddess},
        {k::kUsePhysicalDeviceAddess, &P::m_usePhysicalDeviceAddess},
        {k::kDlmsTrace.on, &P::m_dlmsTrace},
        {k::kDlmsTraceInfo, &P::m_traceInfo},
        {k::kDlmsTrace.flush, &P::m_dlmsFlush},
        {k::kWrapperTrace.on, &P::m_wrapperTrace},
        {k::kWrapperTrace.flush, &P::m_wrapperFlush},
        {k::kHdlcTrace.on, &P::m_hdlcTrace},
        {k::kHdlcTrace.flush, &P::m_hdlcFlush},
        {k::kIecTrace.on, &P::m_iecTrace},
        {k::kIecTrace.flush, &P::m_iecFlush},
        {k::kSerialCommTrace.on, &P::m_serialTrace},
        {k::kSerialCommTrace.flush, &P::m_serialFlush},
    };
    static constexpr Text texts[] = {
        {k::kOwnLogDeviceAddess, &P::m_ownLogDeviceAddess},
        {k::kPhysicalDeviceAddess, &P::m_physicalDeviceAddess},
        {k::kDlmsTrace.file, &P::m_dlmsFile},
        {k::kWrapperTrace.file, &P::m_wrapperFile},
        {k::kHdlcTrace.file, &P::m_hdlcFile},
        {k::kIecTrace.file, &P::m_iecFile},
        {k::kSerialCommTrace.file, &P::m_serialFile},
    };

    // The trace options of one layer as the registry keeps them.
    struct Layer {
        keys::TraceKeys keys;
        bool P::*on;
        int P::*level;
        bool P::*flush;
        CString P::*file;
    };
    static constexpr Layer layers[] = {
        {k::kDlmsTrace, &P::m_dlmsTrace, &P::m_dlmsTraceLevel, &P::m_dlmsFlush, &P::m_dlmsFile},
        {k::kWrapperTrace, &P::m_wrapperTrace, &P::m_wrapperTraceLevel, &P::m_wrapperFlush, &P::m_wrapperFile},
        {k::kHdlcTrace, &P::m_hdlcTrace, &P::m_hdlcTraceLevel, &P::m_hdlcFlush, &P::m_hdlcFile},
        {k::kIecTrace, &P::m_iecTrace, &P::m_iecTraceLevel, &P::m_iecFlush, &P::m_iecFile},
    };
};

PropertyPagesMgmt::PropertyPagesMgmt(bool useRegistry) : BaseManagement(kCategory), m_useRegistry(useRegistry)
{
    if (m_useRegistry)
        loadFromRegistry();
}

PropertyPagesMgmt::~PropertyPagesMgmt() = default;

void PropertyPagesMgmt::loadFromRegistry()
{
    if (!m_useRegistry)
        return;
    CAppRegistry registry;
    const CString section = k::kSection;
    auto number = [&](const char* name, DWORD defaultValue) {
        return static_cast<int>(registry.readNumber(section, name, defaultValue));
    };
    m_startProtocol = number(k::kStartProtocol, 0);
    m_maxIECBaudrate = number(k::kMaxIECBaudrate, 9600);
    m_physicalInterfaceProperty = number(k::kPhysicalInterfaceProperty, 0);
    m_useOwnLogDeviceAddess = number(k::kUseOwnLogDeviceAddess, 0) == 1;
    m_ownLogDeviceAddess = registry.readString(section, k::kOwnLogDeviceAddess, CString());
    m_usePhysicalDeviceAddess = number(k::kUsePhysicalDeviceAddess, 0) == 1;
    m_physicalDeviceAddess = registry.readString(section, k::kPhysicalDeviceAddess, CString());
    m_serialInterfaceType = number(k::kSerialInterfaceType, 0);
    loadTraceSettings();
}

void PropertyPagesMgmt::saveToRegistry()
{
    if (!m_useRegistry)
        return;
    CAppRegistry registry;
    const CString section = k::kSection;
    auto number = [&](const char* name, int value) { registry.writeNumber(section, name, static_cast<DWORD>(value)); };
    number(k::kStartProtocol, m_startProtocol);
    number(k::kMaxIECBaudrate, m_maxIECBaudrate);
    number(k::kPhysicalInterfaceProperty, m_physicalInterfaceProperty);
    number(k::kUseOwnLogDeviceAddess, m_useOwnLogDeviceAddess ? 1 : 0);
    registry.writeString(section, k::kOwnLogDeviceAddess, m_ownLogDeviceAddess);
    number(k::kUsePhysicalDeviceAddess, m_usePhysicalDeviceAddess ? 1 : 0);
    registry.writeString(section, k::kPhysicalDeviceAddess, m_physicalDeviceAddess);
    number(k::kSerialInterfaceType, m_serialInterfaceType);
    saveTraceSettings();
}

void PropertyPagesMgmt::loadTraceSettings()
{
    CAppRegistry registry;
    const CString section = k::kSection;
    for (const auto& layer : PropertyPagesOptions::layers) {
        this->*layer.on = registry.readNumber(section, layer.keys.on, 0) != 0;
        this->*layer.level = static_cast<int>(registry.readNumber(section, layer.keys.level, 0));
        if (layer.on == &PropertyPagesMgmt::m_dlmsTrace)
            m_traceInfo = registry.readNumber(section, k::kDlmsTraceInfo, 0) == 1;
        this->*layer.flush = registry.readNumber(section, layer.keys.flush, 0) != 0;
        this->*layer.file = registry.readString(section, layer.keys.file, CString());
    }
    // Only while unset: a level of 2 from the constructor stays.
    const keys::TraceKeys& serial = k::kSerialCommTrace;
    if (!m_serialTrace)
        m_serialTrace = registry.readNumber(section, serial.on, 0) != 0;
    if (m_serialTraceLevel == 0)
        m_serialTraceLevel = static_cast<int>(registry.readNumber(section, serial.level, 0));
    if (!m_serialFlush)
        m_serialFlush = registry.readNumber(section, serial.flush, 0) != 0;
    if (m_serialFile.IsEmpty())
        m_serialFile = registry.readString(section, serial.file, CString());
}

void PropertyPagesMgmt::saveTraceSettings()
{
    CAppRegistry registry;
    const CString section = k::kSection;
    for (const auto& layer : PropertyPagesOptions::layers) {
        registry.writeNumber(section, layer.keys.on, this->*layer.on ? 1 : 0);
        registry.writeNumber(section, layer.keys.level, static_cast<DWORD>(this->*layer.level));
        if (layer.on == &PropertyPagesMgmt::m_dlmsTrace)
            registry.writeNumber(section, k::kDlmsTraceInfo, m_traceInfo ? 1 : 0);
        registry.writeNumber(section, layer.keys.flush, this->*layer.flush ? 1 : 0);
        registry.writeString(section, layer.keys.file, this->*layer.file);
    }
}

CString PropertyPagesMgmt::exportAsRegistryText(const CString& filter, bool registryForm)
{
    const CString section = k::kSection;
    auto intLine = [&](const char* name, int value) {
        return formatIntOption(name, value, filter, registryForm, section);
    };
    auto textLine = [&](const char* name, const CString& value) {
        return formatStringOption(name, value, filter, registryForm, section);
    };
    CString lines;
    lines += intLine(k::kStartProtocol, m_startProtocol);
    lines += intLine(k::kMaxIECBaudrate, m_maxIECBaudrate);
    lines += intLine(k::kPhysicalInterfaceProperty, m_physicalInterfaceProperty);
    lines += intLine(k::kUseOwnLogDeviceAddess, m_useOwnLogDeviceAddess ? 1 : 0);
    lines += textLine(k::kOwnLogDeviceAddess, m_ownLogDeviceAddess);
    lines += intLine(k::kUsePhysicalDeviceAddess, m_usePhysicalDeviceAddess ? 1 : 0);
    lines += textLine(k::kPhysicalDeviceAddess, m_physicalDeviceAddess);
    lines += intLine(k::kSerialInterfaceType, m_serialInterfaceType);
    return withHeader(lines, registryForm, section);
}

bool PropertyPagesMgmt::setOption(const CString& name, const CString& value)
{
    for (const auto& option : PropertyPagesOptions::ints)
        if (name == option.name) {
            this->*option.member = stringToLong(value);
            return true;
        }
    for (const auto& option : PropertyPagesOptions::bools)
        if (name == option.name) {
            this->*option.member = value == "1";
            return true;
        }
    for (const auto& option : PropertyPagesOptions::texts)
        if (name == option.name) {
            this->*option.member = value;
            return true;
        }
    return false;
}
