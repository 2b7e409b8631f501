#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

namespace measurementParts {

std::vector<MorivaPart*> resolveAll(DeviceDescriptionBase* description, const std::vector<CString>& paths)
{
    if (!description || paths.empty())
        return {};
    CString text;
    for (const CString& path : paths) {
        if (!text.IsEmpty())
            text += "!";
        text += path;
    }
    ModelInfo info(description);
    if (!info.setReferences(text, false, true) || info.getPartCount() != static_cast<int>(paths.size()))
        return {};
    std::vector<MorivaPart*> parts;
    for (int i = 0; i < info.getPartCount(); ++i)
        parts.push_back(info.getPart(i));
    return parts;
}

CString objectName(const ModelInfo* info, int index)
{
    if (!info || index < 0 || index >= info->getObjectCount())
        return CString();
    const MorivaObject* object = info->getObject(index);
    return object ? object->getName() : CString();
}

void setIfChanged(MorivaNumValue* part, std::int64_t value)
{
    if (part && part->getValue64() != value)
        part->setValue64(value);
}

std::int16_t low16(const MorivaPart* part)
{
    const auto* number = dynamic_cast<const MorivaNumValue*>(part);
    return number ? static_cast<std::int16_t>(static_cast<std::uint16_t>(number->getValue64() & 0xFFFF)) : 0;
}

CString fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        value = 0;
    CString text;
    text.Format("%.*f", decimals, value);
    return text;
}

CString trimZeros(CString text)
{
    if (text.Find('.') < 0)
        return text;
    std::string s = text.GetString();
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return CString(s.c_str());
}

CString trimmedFixed(double value, int decimals)
{
    return trimZeros(fixed(value, decimals));
}

CString digitPattern(std::int64_t digits, std::int64_t fractionDigits, bool pointAlways)
{
    const auto bounded = [](std::int64_t n) { return static_cast<int>(std::clamp<std::int64_t>(n, 0, 15)); };
    std::string text(static_cast<size_t>(bounded(digits)), '0');
    const int fraction = bounded(fractionDigits);
    if (fraction > 0 || pointAlways)
        text += '.';
    text += std::string(static_cast<size_t>(fraction), '0');
    return CString(text.c_str());
}

CString printLine(const CString& label1, const CString& label2, const CString& value, const CString& unit,
                  bool newline)
{
    return "\t" + label1 + "\t" + label2 + "\t" + value + " " + unit + (newline ? "\n" : "");
}

std::optional<std::int16_t> hundredthsOf(const CString& text)
{
    const std::string s = text.GetString();
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    std::int64_t whole = 0;
    size_t digits = 0;
    for (; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++digits) {
        whole = whole * 10 + (s[i] - '0');
        if (whole > 1000)
            return std::nullopt;
    }
    int fraction = 0;
    size_t fractionDigits = 0;
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])); ++i, ++fractionDigits)
            if (fractionDigits < 2)
                fraction = fraction * 10 + (s[i] - '0');
    }
    if (i != s.size() || digits + fractionDigits == 0)
        return std::nullopt;
    if (fractionDigits == 1)
        fraction *= 10;
    const std::int64_t value = (negative ? -1 : 1) * (whole * 100 + fraction);
    if (value < INT16_MIN || value > INT16_MAX)
        return std::nullopt;
    return static_cast<std::int16_t>(value);
}

std::optional<double> finiteOf(const CString& text)
{
    const char* begin = text.GetString();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace measurementParts
