#include "dbinterfacecat/DBInterfaceMgmt.h"

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "dbinterfacecat/PersistenceInterface.h"

SingletonSlot<DBInterfaceMgmt> DBInterfaceMgmt::s_slot;

DBInterfaceMgmt::DBInterfaceMgmt() : ErrorHandlerInterface(kCategory), m_tracer(kCategory)
{
    m_tracer.setLevel(4);
}

DBInterfaceMgmt::~DBInterfaceMgmt()
{
    m_tracer.attachTraceFile(nullptr);
}

DBInterfaceMgmt* DBInterfaceMgmt::getInstance()
{
    DBInterfaceMgmt* instance = s_slot.getOrCreate([] { return new DBInterfaceMgmt; });
    instance->readTraceSettings();
    return instance;
}

void DBInterfaceMgmt::deleteInstance()
{
    s_slot.destroy();
}

void DBInterfaceMgmt::readTraceSettings()
{
    CAppRegistry settings(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), true);
    if (settings.readNumber(kCategory, kTraceValue, 0) != 1) {
        m_tracer.disable();
        return;
    }
    m_tracer.enable();
    const CString path = settings.readString(kCategory, kTraceFileValue, CString());
    if (path.IsEmpty() || (m_traceFile && m_traceFile->getPath() == path))
        return;
    m_tracer.attachTraceFile(nullptr);
    m_traceFile = std::make_unique<Trace>(path, false, false);
    m_tracer.attachTraceFile(m_traceFile.get());
}

int DBInterfaceMgmt::checkInterfaceError(PersistenceInterface* persistence)
{
    if (persistence == nullptr)
        return 0;
    const int code = persistence->getLastErrorCode();
    if (code <= 0)
        return code;
    resetError();
    const CString text = persistence->getLastErrorText();
    CString line = int32ToString(code);
    if (!text.IsEmpty())
        line += "\n" + text;
    m_tracer.traceError(line, "dbinterfacemgmt", 1);
    setError(static_cast<DWORD>(code), SEVERITY_ERROR, text);
    return code;
}
