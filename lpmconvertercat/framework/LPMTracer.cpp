#include "lpmconvertercat/framework/LPMTracer.h"

#include "base/CAppRegistry.h"

namespace {
CString& definitionFileName()
{
    static CString name;
    return name;
}

// A relative name lies in the user's data folder; an absolute one is the
// user's own choice. Empty when it cannot be placed there.
CString traceFilePath(const CString& name)
{
    if (name.IsEmpty() || name[0] == '/' || name[0] == '\\')
        return name;
    CString resolved;
    return Trace::resolveImportedPath(name, resolved) ? resolved : CString();
}
} // namespace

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

LPMTracer::LPMTracer() : m_tracer(std::make_unique<Tracer>(kSourceName))
{
    applySettings();
}

LPMTracer::~LPMTracer()
{
    m_tracer->attachTraceFile(nullptr);
}

void LPMTracer::readSettings()
{
    if (LPMTracer* tracer = s_slot.get())
        tracer->applySettings();
}

void LPMTracer::applySettings()
{
    CAppRegistry settings;
    if (settings.readNumber(kSettingsSection, kIsTracerKey, 0) == 0) {
        m_tracer->disable();
        m_tracer->attachTraceFile(nullptr);
        m_traceFile.reset();
        return;
    }
    m_tracer->enable();
    m_tracer->setLevel(settings.readNumber(kSettingsSection, kVerboseLevelKey, 0));
    m_tracer->setLineMode(Tracer::LINE_MODE_PLAIN);
    const CString path = traceFilePath(settings.readString(kSettingsSection, kTraceFileNameKey, CString()));
    if (path.IsEmpty()) {
        m_tracer->attachTraceFile(nullptr);
        m_traceFile.reset();
    } else if (!m_traceFile || m_traceFile->getPath() != path) {
        auto file = std::make_unique<Trace>(path, true, true);
        m_tracer->attachTraceFile(file.get());
        m_traceFile = std::move(file);
    }
}

void LPMTracer::setDefinitionFileName(const CString& name)
{
    definitionFileName() = name;
}

CString LPMTracer::getDefinitionFileName()
{
    return definitionFileName();
}

void LPMTracer::traceErrorAtLine(const CString& text, int line)
{
    getInstance().traceError(text, definitionFileName(), line);
}

void LPMTracer::traceWarningAtLine(const CString& text, int line)
{
    getInstance().traceWarning(text, definitionFileName(), line);
}

void LPMTracer::traceInfoAtLine(const CString& text, int line)
{
    getInstance().traceInfo(text, definitionFileName(), line);
}
