#include "lpmconvertercat/strategies/StrategyTrace.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lpmconvertercat/framework/LPMTracer.h"
#include "platform/CString.h"
#include "platform/DataProtection.h"

namespace {

enum class TraceLevel { Error, Warning, Info };

thread_local int t_scopes = 0;
thread_local bool t_masked = false;

// The format with each conversion in place of its argument masked.
CString maskedFormat(const char* format)
{
    std::string text;
    for (const char* p = format; *p != '\0'; ++p) {
        if (*p != '%') {
            text += *p;
            continue;
        }
        if (p[1] == '%') {
            text += '%';
            ++p;
            continue;
        }
        while (p[1] != '\0' && std::strchr("diouxXeEfFgGaAcsp", p[1]) == nullptr)
            ++p;
        if (p[1] == '\0')
            break;
        ++p;
        text += platform::MASKED_SECRET_TEXT;
    }
    return CString(text.c_str());
}

CString formatArgs(const char* format, va_list args)
{
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (size <= 0)
        return CString();
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return CString(buffer.data());
}

void emit(TraceLevel level, const char* source, int line, const char* format, va_list args)
{
    Tracer& tracer = LPMTracer::getInstance();
    // Errors are counted even when nothing is written.
    const DWORD needed = level == TraceLevel::Error ? 1 : level == TraceLevel::Warning ? 2 : 3;
    const bool written = tracer.isEnabled() && tracer.getLevel() >= needed;
    const CString text = !written ? CString() : t_masked ? maskedFormat(format) : formatArgs(format, args);
    switch (level) {
    case TraceLevel::Error:
        tracer.traceError(text, source, line);
        break;
    case TraceLevel::Warning:
        tracer.traceWarning(text, source, line);
        break;
    case TraceLevel::Info:
        tracer.traceInfo(text, source, line);
        break;
    }
}

} // namespace

namespace strategyTrace {

SecretsMasked::SecretsMasked(bool masked) : m_previous(t_masked)
{
    ++t_scopes;
    t_masked = t_masked || masked;
}

SecretsMasked::~SecretsMasked()
{
    --t_scopes;
    t_masked = m_previous;
}

bool SecretsMasked::active()
{
    return t_masked;
}

bool SecretsMasked::watching()
{
    return t_scopes > 0 && !t_masked;
}

void SecretsMasked::noteSecret()
{
    if (t_scopes > 0)
        t_masked = true;
}

void error(const char* source, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(TraceLevel::Error, source, line, format, args);
    va_end(args);
}

void warning(const char* source, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(TraceLevel::Warning, source, line, format, args);
    va_end(args);
}

void info(const char* source, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    emit(TraceLevel::Info, source, line, format, args);
    va_end(args);
}

long double refusedNumber(const char* source, int line, bool& ok, const char* text)
{
    error(source, line, "%s", text);
    ok = false;
    return 0;
}

CString refusedString(const char* source, int line, bool& ok, const char* text)
{
    error(source, line, "%s", text);
    ok = false;
    return CString();
}

bool refused(const char* source, int line, const char* text)
{
    error(source, line, "%s", text);
    return false;
}

} // namespace strategyTrace
