#include "base/TextFormat.h"

#include <climits>
#include <cstdio>

namespace textFormat {
namespace {

struct Spec {
    bool left = false;
    bool zero = false;
    bool plus = false;
    bool space = false;
    bool alt = false;
    int width = -1;
    int precision = -1;
    char conversion = 0;
};

class ArgCursor {
public:
    ArgCursor(const Arg* args, std::size_t count) : m_next(args), m_end(args + count) {}
    const Arg* take() { return m_next == m_end ? nullptr : m_next++; }
    bool done() const { return m_next == m_end; }

private:
    const Arg* m_next;
    const Arg* m_end;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A "*" value: an integer argument within the limit either way.
bool takeStar(ArgCursor& args, long long& value)
{
    const Arg* arg = args.take();
    if (!arg || !arg->isInteger())
        return false;
    if (arg->kind() == Arg::Kind::Unsigned) {
        if (arg->unsignedValue() > static_cast<unsigned long long>(kMaxWidth))
            return false;
        value = static_cast<long long>(arg->unsignedValue());
    } else {
        value = arg->signedValue();
    }
    return value >= -kMaxWidth && value <= kMaxWidth;
}

bool readDigits(const std::string& p, std::size_t& i, int& value)
{
    value = 0;
    while (i < p.size() && isDigit(p[i])) {
        value = value * 10 + (p[i] - '0');
        if (value > kMaxWidth)
            return false;
        ++i;
    }
    return true;
}

// Reads the placeholder after its '%' (i is on the first character after it)
// and takes the "*" arguments; i ends on the conversion.
bool readSpec(const std::string& p, std::size_t& i, ArgCursor& args, Spec& spec)
{
    for (; i < p.size(); ++i) {
        const char c = p[i];
        if (c == '-')
            spec.left = true;
        else if (c == '0')
            spec.zero = true;
        else if (c == '+')
            spec.plus = true;
        else if (c == ' ')
            spec.space = true;
        else if (c == '#')
            spec.alt = true;
        else
            break;
    }
    if (i < p.size() && p[i] == '*') {
        long long value = 0;
        if (!takeStar(args, value))
            return false;
        // As printf: a negative width is a left-adjusted one.
        if (value < 0) {
            spec.left = true;
            value = -value;
        }
        spec.width = static_cast<int>(value);
        ++i;
    } else if (!readDigits(p, i, spec.width)) {
        return false;
    }
    if (i < p.size() && p[i] == '.') {
        ++i;
        if (i < p.size() && p[i] == '*') {
            long long value = 0;
            if (!takeStar(args, value))
                return false;
            // A negative precision counts as none.
            spec.precision = value < 0 ? -1 : static_cast<int>(value);
            ++i;
        } else if (!readDigits(p, i, spec.precision)) {
            return false;
        }
    }
    if (i < p.size() && (p[i] == 'h' || p[i] == 'l')) {
        const char length = p[i++];
        if (i < p.size() && p[i] == length)
            ++i;
    }
    if (i >= p.size())
        return false;
    spec.conversion = p[i];
    return true;
}

void appendPadded(std::string& out, std::string_view body, const Spec& spec)
{
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = width > body.size() ? width - body.size() : 0;
    if (!spec.left)
        out.append(fill, ' ');
    out.append(body);
    if (spec.left)
        out.append(fill, ' ');
}

// The fixed single-conversion format: only the flags the conversion defines.
std::string buildFormat(const Spec& spec, const char* flags, const char* length, char conversion)
{
    std::string f = "%";
    for (const char* flag = flags; *flag; ++flag) {
        const bool set = (*flag == '-' && spec.left) || (*flag == '0' && spec.zero) || (*flag == '+' && spec.plus) ||
                         (*flag == ' ' && spec.space) || (*flag == '#' && spec.alt);
        if (set)
            f += *flag;
    }
    if (spec.width >= 0)
        f += std::to_string(spec.width);
    if (spec.precision >= 0)
        f += "." + std::to_string(spec.precision);
    f += length;
    f += conversion;
    return f;
}

template <class T>
bool appendConversion(std::string& out, const std::string& fixedFormat, T value)
{
    char buffer[256];
    const int n = std::snprintf(buffer, sizeof buffer, fixedFormat.c_str(), value);
    if (n < 0)
        return false;
    if (static_cast<std::size_t>(n) < sizeof buffer) {
        out.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    std::string large(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(large.data(), large.size(), fixedFormat.c_str(), value);
    out.append(large.data(), static_cast<std::size_t>(n));
    return true;
}

unsigned long long asUnsigned(const Arg& arg)
{
    if (arg.kind() == Arg::Kind::Unsigned)
        return arg.unsignedValue();
    const auto value = static_cast<unsigned long long>(arg.signedValue());
    const unsigned bits = arg.signedBits();
    return bits < 64 ? value & ((1ull << bits) - 1) : value;
}

bool convert(std::string& out, const Spec& spec, const Arg& arg)
{
    switch (spec.conversion) {
    case 's': {
        if (arg.kind() != Arg::Kind::Text)
            return false;
        std::string_view text = arg.text();
        if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
            text = text.substr(0, static_cast<std::size_t>(spec.precision));
        appendPadded(out, text, spec);
        return true;
    }
    case 'c': {
        if (!arg.isInteger())
            return false;
        const char c = static_cast<char>(static_cast<unsigned char>(asUnsigned(arg)));
        appendPadded(out, std::string_view(&c, 1), spec);
        return true;
    }
    case 'd':
    case 'i':
        if (!arg.isInteger())
            return false;
        if (arg.kind() == Arg::Kind::Unsigned && arg.unsignedValue() > static_cast<unsigned long long>(LLONG_MAX))
            return appendConversion(out, buildFormat(spec, "-0", "ll", 'u'), arg.unsignedValue());
        return appendConversion(out, buildFormat(spec, "-0+ ", "ll", 'd'),
                                arg.kind() == Arg::Kind::Signed ? arg.signedValue()
                                                                : static_cast<long long>(arg.unsignedValue()));
    case 'u':
    case 'x':
    case 'X':
    case 'o':
        if (!arg.isInteger())
            return false;
        return appendConversion(out, buildFormat(spec, spec.conversion == 'u' ? "-0" : "-0#", "ll", spec.conversion),
                                asUnsigned(arg));
    case 'f':
    case 'F':
    case 'e':
    case 'E':
    case 'g':
    case 'G': {
        double value = 0.0;
        if (arg.kind() == Arg::Kind::Floating)
            value = arg.floatingValue();
        else if (arg.kind() == Arg::Kind::Signed)
            value = static_cast<double>(arg.signedValue());
        else if (arg.kind() == Arg::Kind::Unsigned)
            value = static_cast<double>(arg.unsignedValue());
        else
            return false;
        return appendConversion(out, buildFormat(spec, "-0+ #", "", spec.conversion), value);
    }
    default: return false;
    }
}

} // namespace

bool formatArgs(CString& out, const CString& pattern, const Arg* args, std::size_t count)
{
    out.Empty();
    const std::string& p = pattern.str();
    std::string result;
    result.reserve(p.size());
    ArgCursor cursor(args, count);
    for (std::size_t i = 0; i < p.size(); ++i) {
        if (p[i] != '%') {
            result += p[i];
            continue;
        }
        ++i;
        if (i < p.size() && p[i] == '%') {
            result += '%';
            continue;
        }
        Spec spec;
        if (!readSpec(p, i, cursor, spec))
            return false;
        const Arg* arg = cursor.take();
        if (!arg || !convert(result, spec, *arg))
            return false;
    }
    if (!cursor.done())
        return false;
    out = CString(std::move(result));
    return true;
}

bool format(CString& out, const CString& pattern, std::initializer_list<Arg> args)
{
    return formatArgs(out, pattern, args.begin(), args.size());
}

} // namespace textFormat
