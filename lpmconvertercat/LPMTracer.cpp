#include "lpmconvertercat/LPMTracer.h"

SingletonSlot<LPMTracer> LPMTracer::s_slot;

Tracer& LPMTracer::getInstance()
{
    return getSingleton()->getTracer();
}

LPMTracer* LPMTracer::getSingleton()
{
    return s_slot.getOrCreate([] { return new LPMTracer; });
}

void LPMTracer::deleteInstance()
{
    s_slot.destroy();
}

LPMTracer::LPMTracer() : m_tracer(std::make_unique<Tracer>(kSourceName)) {}

LPMTracer::~LPMTracer()
{
    m_tracer->attachTraceFile(nullptr);
}
