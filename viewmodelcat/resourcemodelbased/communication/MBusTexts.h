#pragma once
// The string ids the M-Bus models share: medium names by the letter of a
// configuration ID, and yes/no.
namespace mbusTexts {

constexpr unsigned kMediumLabel = 15146;
constexpr unsigned kYes = 14757;
constexpr unsigned kNo = 14758;

// "gas", "heat", "water", "electricity", else "unknown".
constexpr unsigned mediumNameId(char letter)
{
    switch (letter) {
    case 'G': return 15154;
    case 'H': return 15156;
    case 'W': return 15155;
    case 'E': return 15157;
    default: return 15158;
    }
}

} // namespace mbusTexts
