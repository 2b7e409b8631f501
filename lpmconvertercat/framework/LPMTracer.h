#pragma once
// The converter tracer: one process-wide Tracer named "LPMConverterCat"
// through which every converter and access strategy reports.
#include <memory>

#include "base/Singleton.h"
#include "base/Trace.h"
#include "base/Tracer.h"

class LPMTracer : public SingletonBase {
public:
    static constexpr const char* kSourceName = "LPMConverterCat";

    // The tracer, created with the singleton on first use.
    static Tracer& getInstance();
    static LPMTracer* getSingleton();
    void deleteInstance() override;

    Tracer& getTracer() { return *m_tracer; }

    // Settings of section "ConverterCat": "IsTracer" switches the tracer
    // on, "VerboseLevel" is its level (0 by default), "TraceFileName" its
    // file (none by default); a relative name lies in the user's data folder.
    static constexpr const char* kSettingsSection = "ConverterCat";
    static constexpr const char* kTraceFileNameKey = "TraceFileName";
    static constexpr const char* kIsTracerKey = "IsTracer";
    static constexpr const char* kVerboseLevelKey = "VerboseLevel";
    // (Re)applies the settings; nothing while the singleton does not exist.
    static void readSettings();
    // The definition file being read; converter lines name it as source.
    static void setDefinitionFileName(const CString& name);
    static CString getDefinitionFileName();
    static void traceErrorAtLine(const CString& text, int line);
    static void traceWarningAtLine(const CString& text, int line);
    static void traceInfoAtLine(const CString& text, int line);
    // The trace file attached now, or null.
    Trace* getTraceFile() const { return m_traceFile.get(); }

private:
    friend class SingletonSlot<LPMTracer>;
    LPMTracer();
    ~LPMTracer() override;

    void applySettings();

    std::unique_ptr<Tracer> m_tracer;
    std::unique_ptr<Trace> m_traceFile;
    static SingletonSlot<LPMTracer> s_slot;
};
