#pragma once
// Formatted lines to the converter tracer. The formats are the program's
// own constant texts; texts from files only ever travel as arguments.
#include "platform/CString.h"

namespace strategyTrace {

void error(const char* source, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void warning(const char* source, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));
void info(const char* source, int line, const char* format, ...) __attribute__((format(printf, 3, 4)));

// While one lives on a thread, the lines written there show every argument
// of their format masked: a converter at work on a secret. A strategy that
// binds a secret while one lives (a deferred address) switches it on.
class SecretsMasked {
public:
    explicit SecretsMasked(bool masked);
    ~SecretsMasked();
    SecretsMasked(const SecretsMasked&) = delete;
    SecretsMasked& operator=(const SecretsMasked&) = delete;
    static bool active();
    // A scope lives that is not masking yet.
    static bool watching();
    // Masks the rest of the innermost scope; nothing without one.
    static void noteSecret();

private:
    bool m_previous;
};

// The shared text of a strategy that cannot read or write that way, and
// the variant two strategies use.
inline constexpr const char* kNotImplemented = "not implemented element access strategy set or get function";
inline constexpr const char* kNotImplementedShort = "not implemented access strategy set or get function";

// An unsupported operation: the error, then 0 / an empty text (ok false) or
// false.
long double refusedNumber(const char* source, int line, bool& ok, const char* text = kNotImplemented);
CString refusedString(const char* source, int line, bool& ok, const char* text = kNotImplemented);
bool refused(const char* source, int line, const char* text = kNotImplemented);

} // namespace strategyTrace
