#pragma once
// A whole number the user types for a value of an integer kind: what the
// text may be, the numbers the value takes and the words that refuse any
// other text. The text is a decimal number with at most one sign, leading
// zeros allowed ("-0012" is -12), or "0x" and at most two hex digits a byte
// of the kind, which are its bits ("0xFFFF" of a signed 16-bit value is -1);
// blanks around it go. "12x", "1e3", "--5" or an empty text are no number,
// and a number outside the range is never cut to the kind's width.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "platform/CString.h"

namespace numberEntry {

// One bound: a number of either sign of up to 64 bits.
struct Bound {
    bool negative = false;
    std::uint64_t magnitude = 0;

    static Bound of(std::int64_t value);
    bool operator<=(const Bound& other) const;
    CString text() const;
};

class Range {
public:
    // Every number of a kind of 1, 2, 4 or 8 bytes.
    static Range ofKind(int bytes, bool isSigned);
    // The numbers of this range that also lie from low to high.
    Range narrowedTo(std::int64_t low, std::int64_t high) const;

    int bytes() const { return m_bytes; }
    bool isSigned() const { return m_signed; }
    const Bound& low() const { return m_low; }
    const Bound& high() const { return m_high; }
    bool contains(const Bound& number) const { return m_low <= number && number <= m_high; }

private:
    int m_bytes = 8;
    bool m_signed = true;
    Bound m_low;
    Bound m_high;
};

// The number of the text when the range holds it: for an unsigned kind the
// bits of the 64-bit number, as a part's setValue64 takes them.
std::optional<std::int64_t> read(const CString& text, const Range& range);

// The string table's texts of a refusal: a text that is none, an empty one,
// one that is no real number of its range, no octets, no number of a list
// of ranges, an empty one there, no address and a real number with more
// places than its field holds.
inline constexpr unsigned kNotTakenTextId = 30320;
inline constexpr unsigned kNoneTypedTextId = 30321;
inline constexpr unsigned kRealNotTakenTextId = 30322;
inline constexpr unsigned kOctetsNotTakenTextId = 30323;
inline constexpr unsigned kNotOfListTextId = 30324;
inline constexpr unsigned kNoneOfListTypedTextId = 30325;
inline constexpr unsigned kAddressNotTakenTextId = 30326;
inline constexpr unsigned kRealPlacesNotTakenTextId = 30327;
// A text longer than its value holds, octets more than it holds, and a
// character the code page lacks.
inline constexpr unsigned kTooLongTextId = 30328;
inline constexpr unsigned kTooManyOctetsTextId = 30329;
inline constexpr unsigned kNotInCodePageTextId = 30330;

// Why the typed text is not taken, naming the range; empty when it is.
CString refusal(const CString& typed, const Range& range);
// The same where any of several ranges of one kind takes a number ("1 to 3,
// 5"); none takes none.
std::optional<std::int64_t> read(const CString& text, const std::vector<Range>& ranges);
CString refusal(const CString& typed, const std::vector<Range>& ranges);

// A real number from low to high: a whole number as above, or a decimal
// text with a point or an exponent ("-1.5e3"); never one that is not finite.
// Where the value holds a number to some places after the point (places 0
// or more), one with more is refused, never rounded to them.
std::optional<double> readReal(const CString& text, double low, double high, int places = -1);
CString realRefusal(const CString& typed, double low, double high, int places = -1);

// The numbers a real value holds: the multiples of units in the last of
// its places ("0.005" is 5 units of 3 places); places below 0 hold any.
struct Step {
    int places = -1;
    int units = 1;
};
// A number off the step is refused as one finer than the places is; the
// refusal names the ends of the range that lie on the step.
std::optional<double> readReal(const CString& text, double low, double high, Step step);
CString realRefusal(const CString& typed, double low, double high, Step step);

// A time of day typed as hours and minutes joined by a colon, one or two
// digits each ("7:05", "07:05"), in minutes after midnight from low to
// high; "24:00" (1440) is the end of the day, where high reaches it.
inline constexpr int kMinutesPerDay = 24 * 60;
inline constexpr unsigned kTimeNotTakenTextId = 30580;
inline constexpr unsigned kNoTimeTypedTextId = 30581;
std::optional<int> readTimeOfDay(const CString& text, int low = 0, int high = kMinutesPerDay - 1);
CString timeRefusal(const CString& typed, int low = 0, int high = kMinutesPerDay - 1);
// "HH:MM" of minutes after midnight.
CString timeOfDayText(int minutes);

// The words of a refusal of another kind of value: the string table's
// text when its placeholders fit the arguments, else the program's own,
// and what was typed as a refusal names it (its start where it is long).
CString refusalWords(unsigned id, const char* own, std::initializer_list<textFormat::Arg> args);
CString namedTyped(const CString& typed);
// The words of a refusal of a secret: where they name what was typed, the
// mask stands in its place.
CString maskedTyped(const CString& refusal, const CString& typed);

// Octets typed as two hex digits each (either case); the empty text holds
// none. A value of at most maxOctets refuses more in words (below 0: any
// count).
std::optional<ByteArray> readOctets(const CString& text);
CString octetsRefusal(const CString& typed, int maxOctets = -1);

// A text of at most maxChars characters (below 0: any length): a longer one
// is refused with the limit, never cut to it.
CString lengthRefusal(const CString& typed, int maxChars);
// A text typed in the window (UTF-8) that holds a character the program's
// code page has no place for; empty when it has none.
CString codePageRefusal(std::string_view utf8);
// Both of the above for a text typed in the window: its characters first.
CString textRefusal(std::string_view utf8, int maxChars);

// An IPv4 address typed as four whole numbers of a byte joined by points
// ("192.168.0.1"), each read as above; the first is the highest byte.
std::optional<std::uint32_t> readAddress(const CString& text);
CString addressRefusal(const CString& typed);

} // namespace numberEntry
