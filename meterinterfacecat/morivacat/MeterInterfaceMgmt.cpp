#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"

#include "base/CAppRegistry.h"
#include "base/ConfigKeys.h"

namespace {
CAppRegistry profileRegistry()
{
    return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), true);
}
} // namespace

MeterInterfaceMgmt::MeterInterfaceMgmt(DWORD mode) : BaseManagement(CString()), m_mode(mode) {}

CString MeterInterfaceMgmt::getKeyName()
{
    return keys::meterInterface::kSection;
}

CString MeterInterfaceMgmt::getTraceValueName()
{
    return keys::meterInterface::kTraceOn;
}

CString MeterInterfaceMgmt::getFlushValueName()
{
    return keys::meterInterface::kTraceFlush;
}

CString MeterInterfaceMgmt::getFileValueName() const
{
    return keys::meterInterface::kTraceFile;
}

void MeterInterfaceMgmt::load()
{
    CAppRegistry registry = profileRegistry();
    m_traceOn = registry.readNumber(getKeyName(), getTraceValueName(), 0) == 1;
    m_flush = registry.readNumber(getKeyName(), getFlushValueName(), 0) == 1;
    m_traceFileName = registry.readString(getKeyName(), getFileValueName(), kDefaultTraceFileName);
}

void MeterInterfaceMgmt::save()
{
    CAppRegistry registry = profileRegistry();
    registry.writeNumber(getKeyName(), getTraceValueName(), m_traceOn ? 1 : 0);
    registry.writeNumber(getKeyName(), getFlushValueName(), m_flush ? 1 : 0);
    registry.writeString(getKeyName(), getFileValueName(), m_traceFileName);
}
