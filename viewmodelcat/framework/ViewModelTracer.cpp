#include "viewmodelcat/framework/ViewModelTracer.h"

#include "base/CAppRegistry.h"

SingletonSlot<ViewModelTracer> ViewModelTracer::s_slot;

ViewModelTracer* ViewModelTracer::getInstance()
{
    return s_slot.getOrCreate([] { return new ViewModelTracer; });
}

void ViewModelTracer::deleteInstance()
{
    s_slot.destroy();
}

ViewModelTracer::ViewModelTracer() : m_tracer(std::make_unique<Tracer>(kSourceName))
{
    CAppRegistry settings(HKEY_CURRENT_USER, RegistryScope::Profile, CString(), true);
    if (settings.readNumber(kCategory, kTraceSwitch, 0) != 1) {
        m_tracer->disable();
        return;
    }
    m_tracer->enable();
    const CString file = settings.readString(kCategory, kTraceFileName, CString());
    if (!file.IsEmpty()) {
        m_traceFile = std::make_unique<Trace>(file, true, true);
        m_tracer->attachTraceFile(m_traceFile.get());
    }
}

ViewModelTracer::~ViewModelTracer()
{
    m_tracer->attachTraceFile(nullptr);
}
