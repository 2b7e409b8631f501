#pragma once
// The DLMS unit enumeration, one list of codes and their symbols, and one
// user's spelling of it: the tool's views, converters and analysers each
// spell some units their own way ("m^3", "Varh", "yr") and share the rest.
// Texts are Windows-1252: the superscripts are the single octets B2 and B3.
#include <array>
#include <initializer_list>

#include "platform/CString.h"

class DLMS_UnitTexts {
public:
    static constexpr int kFirstCode = 1;
    static constexpr int kLastCode = 57;
    static constexpr int kOtherUnit = 254;
    // Unitless, a count.
    static constexpr int kNoUnit = 255;

    // The symbol of a code of the enumeration; null for any other code.
    static constexpr const char* symbol(int code)
    {
        return code >= kFirstCode && code <= kLastCode ? kSymbols[static_cast<size_t>(code)] : nullptr;
    }

    struct Spelling {
        int code;
        const char* text;
    };

    // Codes first to last as the list spells them, but for the user's own
    // spellings, which may also give codes outside that range a text; every
    // other code reads as none.
    DLMS_UnitTexts(int first, int last, std::initializer_list<Spelling> own, const char* none = "");

    const char* text(int code) const
    {
        return code >= 0 && code < static_cast<int>(m_texts.size()) ? m_texts[static_cast<size_t>(code)] : m_none;
    }
    // The lowest code from first to last spelt so; -1 when there is none.
    int find(const CString& text) const;

private:
    static constexpr std::array<const char*, kLastCode + 1> kSymbols{
        nullptr,  "a",      "mo",       "wk",     "d",      "h",       "min",       "s",
        "degree", "C",      "currency", "m",      "m/s",    "m\xB3",   "m\xB3",     "m\xB3/h",
        "m\xB3/h", "m\xB3/d", "m\xB3/d", "l",     "kg",     "N",       "Nm",        "Pa",
        "bar",    "J",      "J/h",      "W",      "VA",     "var",     "Wh",        "VAh",
        "varh",   "A",      "C",        "V",      "V/m",    "F",       "ohm",       "ohmm",
        "Wb",     "T",      "A/m",      "H",      "Hz",     "imp/Wh",  "imp/varh",  "imp/VAh",
        "V\xB2h", "A\xB2h", "kg/s",     "S",      "K",      "1/(V\xB2h)", "1/(A\xB2h)", "1/m\xB3",
        "%",      "Ah",
    };

    std::array<const char*, 256> m_texts{};
    int m_first;
    int m_last;
    const char* m_none;
};
