#pragma once
// The one tracer through which the models of the parameter tree report link
// errors, comparison differences, checks and the node-state trace. Two
// settings of section "ViewModelCat" switch it on ("ViewModelTrace" 1) and
// name its file ("ViewModelTraceFile", appended to; none when empty); they
// are read once, when the tracer is first used. GUI thread.
#include <memory>

#include "base/Singleton.h"
#include "base/Trace.h"
#include "base/Tracer.h"

class ViewModelTracer : public SingletonBase {
public:
    static constexpr const char* kCategory = "ViewModelCat";
    static constexpr const char* kSourceName = "ViewModel";
    static constexpr const char* kTraceSwitch = "ViewModelTrace";
    static constexpr const char* kTraceFileName = "ViewModelTraceFile";

    static ViewModelTracer* getInstance();
    // Deletes the trace file and the tracer with the instance; the next use
    // reads the settings again.
    void deleteInstance() override;

    Tracer* getTracer() const { return m_tracer.get(); }
    Trace* getTraceFile() const { return m_traceFile.get(); }

private:
    friend class SingletonSlot<ViewModelTracer>;
    ViewModelTracer();
    ~ViewModelTracer() override;

    std::unique_ptr<Tracer> m_tracer;
    std::unique_ptr<Trace> m_traceFile;
    static SingletonSlot<ViewModelTracer> s_slot;
};
