#pragma once
// What all database work shares: the database tracer, configured from the
// settings on every access, and the error state into which every database
// failure is recorded. A process-wide singleton, created on first use; it
// takes no lock (database work runs on one thread at a time).
#include <memory>

#include "base/ErrorHandlerInterface.h"
#include "base/Singleton.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "platform/CString.h"

class PersistenceInterface;

class DBInterfaceMgmt : public SingletonBase, public ErrorHandlerInterface {
public:
    static constexpr const char* kCategory = "DBInterfaceCat";
    // Values of the section "DBInterfaceCat" of the program's settings.
    static constexpr const char* kTraceValue = "DBInterfaceTrace";
    static constexpr const char* kTraceFileValue = "DBInterfaceTraceFile";

    // Re-reads the trace settings on every call.
    static DBInterfaceMgmt* getInstance();
    // Null when none was made; reads nothing.
    static DBInterfaceMgmt* peekInstance() { return s_slot.get(); }
    void deleteInstance() override;

    Tracer* getTracer() { return &m_tracer; }
    // A positive error code of the interface becomes the shared error (and
    // an error trace line); returns the code.
    int checkInterfaceError(PersistenceInterface* persistence);
    void readTraceSettings();

private:
    friend class SingletonSlot<DBInterfaceMgmt>;
    DBInterfaceMgmt();
    ~DBInterfaceMgmt() override;

    Tracer m_tracer;
    std::unique_ptr<Trace> m_traceFile;

    static SingletonSlot<DBInterfaceMgmt> s_slot;
};
