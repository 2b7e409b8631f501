#pragma once
// The trace settings of the meta-model's meter interface, kept in the
// profile's "MeterInterface" key.
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"
#include "platform/Types.h"

class MeterInterfaceMgmt : public BaseManagement {
public:
    static constexpr const char* kDefaultTraceFileName = "MorivaCat_Trace.TXT";

    // The mode is kept for the caller; nothing here reads it.
    explicit MeterInterfaceMgmt(DWORD mode = 0);
    ~MeterInterfaceMgmt() override = default;

    bool isTraceOn() const { return m_traceOn; }
    void setTraceOn(bool value) { m_traceOn = value; }
    bool isFlush() const { return m_flush; }
    void setFlush(bool value) { m_flush = value; }
    CString getTraceFileName() const { return m_traceFileName; }
    void setTraceFileName(const CString& name) { m_traceFileName = name; }
    DWORD getMode() const { return m_mode; }

    static CString getKeyName();
    static CString getTraceValueName();
    static CString getFlushValueName();
    virtual CString getFileValueName() const;

    virtual void load();
    virtual void save();

private:
    DWORD m_mode;
    bool m_traceOn = false;
    bool m_flush = true;
    CString m_traceFileName;
};
