#pragma once
// Our own substitution for format patterns that come from data files and
// string tables: a pattern never reaches printf. Each placeholder is checked
// against the argument it gets, and each conversion is done by a fixed,
// validated single-conversion format with exactly the typed value.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace textFormat {

// One argument: a text, a signed/unsigned integer or a floating number. A
// text argument refers to the caller's text; it is meant to live in the
// braced list of one format call.
class Arg {
public:
    enum class Kind { Text, Signed, Unsigned, Floating };

    Arg(const CString& s) : m_kind(Kind::Text), m_text(s.str()) {}
    Arg(const std::string& s) : m_kind(Kind::Text), m_text(s) {}
    Arg(const char* s) : m_kind(Kind::Text), m_text(s ? s : "") {}
    Arg(int v) : m_kind(Kind::Signed), m_signed(v), m_bits(8 * sizeof(int)) {}
    Arg(long v) : m_kind(Kind::Signed), m_signed(v), m_bits(8 * sizeof(long)) {}
    Arg(long long v) : m_kind(Kind::Signed), m_signed(v), m_bits(8 * sizeof(long long)) {}
    Arg(unsigned v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    Arg(unsigned long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    Arg(unsigned long long v) : m_kind(Kind::Unsigned), m_unsigned(v) {}
    Arg(double v) : m_kind(Kind::Floating), m_floating(v) {}

    Kind kind() const { return m_kind; }
    bool isInteger() const { return m_kind == Kind::Signed || m_kind == Kind::Unsigned; }
    std::string_view text() const { return m_text; }
    long long signedValue() const { return m_signed; }
    unsigned long long unsignedValue() const { return m_unsigned; }
    double floatingValue() const { return m_floating; }
    // Bits of the signed type given, for the unsigned conversions of a
    // negative value (as its own type would show it: -1 of an int is FFFFFFFF).
    unsigned signedBits() const { return m_bits; }

private:
    Kind m_kind;
    std::string_view m_text;
    long long m_signed = 0;
    unsigned long long m_unsigned = 0;
    double m_floating = 0.0;
    unsigned m_bits = 64;
};

// Widths and precisions beyond this make a pattern malformed.
inline constexpr int kMaxWidth = 1024;

// Fills pattern's placeholders with args in order. Placeholders: %% and
// %[flags -0+ space #][width][.precision][length h hh l ll ignored]conversion
// with conversion one of s d i u x X o c f F e E g G; width and precision may
// be "*" taking an integer argument. Each placeholder must get an argument of
// a matching kind (s: text; d i u x X o c: integer; f e g: floating or
// integer); the number of arguments must match exactly. On any mismatch or
// malformed pattern: false and out empty. Flags that a conversion has no use
// for are ignored.
bool format(CString& out, const CString& pattern, std::initializer_list<Arg> args);
// The same over an array of count arguments.
bool formatArgs(CString& out, const CString& pattern, const Arg* args, std::size_t count);

} // namespace textFormat
