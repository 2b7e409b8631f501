#include "base/SecretEntry.h"

#include <initializer_list>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "platform/Cp1252.h"

namespace secretEntry {

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool allHexDigits(std::string_view s)
{
    for (char c : s)
        if (!isHexDigit(c))
            return false;
    return true;
}

std::optional<ByteArray> hexOctets(const CString& typed)
{
    ByteArray bytes;
    hexStringToByteArray(typed, bytes);
    if (bytes.size() * 2 != static_cast<std::size_t>(typed.GetLength()) || typed.IsEmpty())
        return std::nullopt;
    return bytes;
}

// Octets that a user can type as text: no control character, and each a
// character of the code page.
bool typable(const CString& octets)
{
    for (char c : octets.str()) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F)
            return false;
    }
    return cp1252::fromUtf8(cp1252::toUtf8(octets.str())) == octets.str();
}

CString worded(unsigned id, const char* own, std::initializer_list<textFormat::Arg> args = {})
{
    CString out;
    if (!textFormat::format(out, ResourceMgmt::loadStringOr(id, own), args) || out.IsEmpty())
        textFormat::format(out, own, args);
    return out;
}

CString tooLong()
{
    return worded(kTooLongTextId, "A secret takes at most %d octets: as text %d characters, as hex %d digits.",
                  {kMaxOctets, kMaxOctets, 2 * kMaxOctets});
}

} // namespace

Form formOf(long long number)
{
    if (number == static_cast<int>(Form::Text))
        return Form::Text;
    if (number == static_cast<int>(Form::Hex))
        return Form::Hex;
    return Form::MakerDigits;
}

CString octets(const CString& typed, Form form)
{
    if (form != Form::Hex)
        return typed;
    const std::optional<ByteArray> bytes = hexOctets(typed);
    if (!bytes)
        return typed;
    return CString(reinterpret_cast<const char*>(bytes->data()), static_cast<int>(bytes->size()));
}

std::optional<CString> fromField(std::string_view utf8)
{
    const std::string text = cp1252::fromUtf8(utf8);
    if (cp1252::toUtf8(text) != utf8)
        return std::nullopt;
    return CString(text);
}

CString refusal(std::string_view utf8, Form form, int digits, bool withChoice, bool needed)
{
    if (utf8.empty() && !needed)
        return CString();
    if (utf8.empty() && form != Form::MakerDigits)
        return worded(kNeededTextId, "A password is needed here: type the meter's secret in the form chosen.");
    CString why;
    switch (form) {
    case Form::MakerDigits:
        if (!allHexDigits(utf8))
            why = worded(kNotHexDigitsTextId,
                         "Only hex digits, 0 to 9 and A to F, are taken here: the maker's meters take this password "
                         "as %d of them.",
                         {digits});
        else if (static_cast<int>(utf8.size()) != digits)
            why = worded(kDigitCountTextId, "The maker's meters take this password as exactly %d hex digits.",
                         {digits});
        if (!why.IsEmpty() && withChoice)
            why += " " + worded(kChooseFormTextId, "For a standard meter's secret, choose its form \"Text\" or \"Hex\".");
        return why;
    case Form::Text: {
        const std::optional<CString> text = fromField(utf8);
        if (!text)
            return worded(kNotInCodePageTextId, "A secret typed as text takes only the characters of the "
                                                "Windows-1252 code page: type this one as hex.");
        return text->GetLength() > kMaxOctets ? tooLong() : CString();
    }
    case Form::Hex:
        if (utf8.size() % 2 != 0 || !allHexDigits(utf8))
            return worded(kNotOctetsTextId,
                          "A secret typed as hex takes two hex digits, 0 to 9 and A to F, for each of its octets.");
        return static_cast<int>(utf8.size()) > 2 * kMaxOctets ? tooLong() : CString();
    }
    return CString();
}

CString digitsRefusal(std::string_view utf8, int digits)
{
    if (utf8.empty() || digits <= 0)
        return CString();
    if (!allHexDigits(utf8))
        return refusal(utf8, Form::MakerDigits, digits, false);
    const CString typed{std::string(utf8)};
    return numberEntry::maskedTyped(numberEntry::lengthRefusal(typed, digits), typed);
}

CString upperHex(const CString& text)
{
    CString out = text;
    for (int i = 0; i < out.GetLength(); ++i)
        if (out[i] >= 'a' && out[i] <= 'f')
            out.SetAt(i, static_cast<char>(out[i] - 'a' + 'A'));
    return out;
}

std::optional<CString> retype(const CString& typed, Form from, Form to)
{
    if (from == to || typed.IsEmpty())
        return typed;
    if (from == Form::Hex && !hexOctets(typed))
        return std::nullopt;
    const CString bytes = octets(typed, from);
    switch (to) {
    case Form::Hex:
        return byteArrayToHexString(ByteArray(bytes.str().begin(), bytes.str().end()));
    case Form::Text:
        if (!typable(bytes))
            return std::nullopt;
        return bytes;
    case Form::MakerDigits:
        if (!allHexDigits(bytes.str()))
            return std::nullopt;
        return bytes;
    }
    return std::nullopt;
}

int fieldLength(Form form, int digits)
{
    switch (form) {
    case Form::MakerDigits: return digits;
    case Form::Text: return kMaxOctets;
    case Form::Hex: return 2 * kMaxOctets;
    }
    return digits;
}

} // namespace secretEntry
