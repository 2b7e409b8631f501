#pragma once
// A low-level secret the user types for an association, and the form it is
// typed in. The maker's meters take their static password as 8 hex digits
// and their coded one as 7, and get the digits as characters. A standard
// meter's secret is an octet string of any length, typed as its text or as
// hex digits, two for each octet. What the settings keep is the text as
// typed with its form (no form stored: the maker's digits); the octets are
// made where the secret goes to the meter.
#include <optional>
#include <string>
#include <string_view>

#include "platform/CString.h"

namespace secretEntry {

enum class Form : int { MakerDigits = 0, Text = 1, Hex = 2 };

// The longest secret taken, in octets: far beyond what meters use, and an
// association request that holds it still fits one HDLC frame of 128
// octets.
inline constexpr int kMaxOctets = 64;
// The digits of the maker's static and coded passwords.
inline constexpr int kStaticDigits = 8;
inline constexpr int kCodedDigits = 7;

// A stored number as a form; any other is the maker's digits.
Form formOf(long long number);

// The octets the meter gets: a secret typed as hex decoded, any other as
// it stands (as is a hex text that holds no octets).
CString octets(const CString& typed, Form form);

// The field's text (UTF-8) as the secret's characters; none where a
// character has no place in the Windows-1252 code page.
std::optional<CString> fromField(std::string_view utf8);

// Why the form does not take the field's text, in words that never quote
// it; empty when it does (an empty text is no secret, and taken unless one
// is needed). digits: the maker's count where the form is the maker's
// digits; withChoice: the field has the form beside it, and the words say
// to choose another.
CString refusal(std::string_view utf8, Form form, int digits, bool withChoice, bool needed = false);

// Why a field of the maker's digits that holds at most `digits` of them,
// and makes fewer up itself, does not take its text (UTF-8): a character
// that is no hex digit, or more digits, in words that give the count and
// never show the text; empty when it does (an empty text too). No digits:
// the field takes no password, and judges none.
CString digitsRefusal(std::string_view utf8, int digits);
// The maker's digits as the meter takes them: a to f in upper case; any
// other character stays as typed, to be refused.
CString upperHex(const CString& text);

// The same secret typed in another form; none where the text does not read
// in its own form or the octets have no characters of their own.
std::optional<CString> retype(const CString& typed, Form from, Form to);

// The longest text the field of the form takes.
int fieldLength(Form form, int digits);

// The string table's texts of the refusals.
inline constexpr unsigned kNotHexDigitsTextId = 30500;
inline constexpr unsigned kDigitCountTextId = 30501;
inline constexpr unsigned kNotOctetsTextId = 30502;
inline constexpr unsigned kTooLongTextId = 30503;
inline constexpr unsigned kNotInCodePageTextId = 30504;
inline constexpr unsigned kChooseFormTextId = 30505;
inline constexpr unsigned kNeededTextId = 30506;

} // namespace secretEntry
