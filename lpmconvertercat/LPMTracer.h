#pragma once
// The converter tracer: one process-wide Tracer named "LPMConverterCat"
// through which every converter and access strategy reports.
#include <memory>

#include "base/Singleton.h"
#include "base/Tracer.h"

class LPMTracer : public SingletonBase {
public:
    static constexpr const char* kSourceName = "LPMConverterCat";

    // The tracer, created with the singleton on first use.
    static Tracer& getInstance();
    static LPMTracer* getSingleton();
    void deleteInstance() override;

    Tracer& getTracer() { return *m_tracer; }

private:
    friend class SingletonSlot<LPMTracer>;
    LPMTracer();
    ~LPMTracer() override;

    std::unique_ptr<Tracer> m_tracer;
    static SingletonSlot<LPMTracer> s_slot;
};
