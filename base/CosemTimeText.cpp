/*
 * Converts between the octets of a COSEM time, date or date-time and their readable text, in both
 * directions. Writing goes through toText, which checks the length once and then lets the put
 * helpers append to one string. Reading goes through fromText, which tries bare hex digits first
 * and otherwise moves one Scanner through the read helpers, each filling its own octets of a local
 * buffer. Both directions share the word tables and the not-specified constants, so a new special
 * value belongs in those tables. The calendar is consulted only after the whole text has been
 * read, and the caller's array changes only on success.
 */
#include "base/CosemTimeText.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/JalaliCalendar.h"

namespace cosemTime {
namespace {

constexpr BYTE kNotSpecified = 0xFF;
// A typed decimal year has to stay below this value, so 65535 is refused, while "*" and "0xFFFF"
// both give it.
constexpr WORD kYearNotSpecified = 0xFFFF;
constexpr WORD kDeviationNotSpecified = 0x8000;
constexpr int kDeviationLimit = 720;

constexpr const char* kWeekdays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};

struct Word {
    BYTE value;
    const char* text;
};
// Looked up by equality, by value when writing and by text when reading. The values lie outside
// the numeric ranges of month and day, so a word and a number cannot collide.
constexpr Word kMonthWords[] = {{0xFE, "dstbegin"}, {0xFD, "dstend"}};
constexpr Word kDayWords[] = {{0xFE, "last"}, {0xFD, "secondlast"}};
// Here the value is a bit mask, not a whole octet: several entries can apply to one status.
constexpr Word kStatusBits[] = {{0x01, "invalid value"},
                                {0x02, "doubtful value"},
                                {0x04, "different clock base"},
                                {0x08, "invalid clock status"},
                                {0x80, "daylight saving active"}};

bool isLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// An unknown year (-1) gives the month its most days: 29 February, 30
// Esfand.
int daysIn(int month, int year, Calendar calendar)
{
    // monthLength counts months from 0, this function from 1.
    if (calendar == Calendar::Jalali)
        return month == 12 && year < 0 ? 30 : JalaliCalendar::monthLength(month - 1, year);
    constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // An unknown year fails the year >= 0 test and so falls through to the 29 days of the table.
    if (month == 2 && year >= 0 && !isLeap(year))
        return 28;
    return kDays[month - 1];
}

// The text is written into one string: a long profile shows a value a row.
void putDigits(std::string& out, unsigned value, int digits)
{
    // Filled from the right, so short values get leading zeros (7 in two digits is "07") and
    // digits beyond the count are dropped. The count must not exceed the 8 characters here.
    char text[8];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        text[i] = static_cast<char>('0' + value % 10);
    out.append(text, static_cast<std::size_t>(digits));
}

void putEscaped(std::string& out, unsigned value, int digits)
{
    out += "0x";
    for (int i = digits - 1; i >= 0; --i)
        out += "0123456789ABCDEF"[(value >> (4 * i)) & 0xF];
}

// Two digits within the range, "*" unspecified, words, else escaped.
void putOctet(std::string& out, BYTE value, int low, int high, const Word* words = nullptr,
              std::size_t wordCount = 0)
{
    // Tested before the range, because 0xFF lies outside every range used and would otherwise be
    // written as "0xFF".
    if (value == kNotSpecified) {
        out += '*';
        return;
    }
    for (std::size_t i = 0; i < wordCount; ++i)
        if (words[i].value == value) {
            out += words[i].text;
            return;
        }
    // A month octet of 13 becomes "0x0D"; readOctet takes escapes without a range check, so it
    // comes back as 13.
    if (value < low || value > high)
        putEscaped(out, value, 2);
    else
        putDigits(out, value, 2);
}

WORD wordAt(const ByteArray& o, std::size_t at)
{
    // High octet first: 0x07 0xEA is 2026. There is no bounds check; toText has compared the
    // length with the kind before any call.
    return static_cast<WORD>(o[at] << 8 | o[at + 1]);
}

void putDate(std::string& out, const ByteArray& o)
{
    const WORD year = wordAt(o, 0);
    // Years above 9999 need the fifth digit, since putDigits would cut the leading one off.
    if (year == kYearNotSpecified)
        out += '*';
    else
        putDigits(out, year, year > 9999 ? 5 : 4);
    out += '-';
    putOctet(out, o[2], 1, 12, kMonthWords, std::size(kMonthWords));
    out += '-';
    putOctet(out, o[3], 1, 31, kDayWords, std::size(kDayWords));
}

void putWeekday(std::string& out, BYTE weekday)
{
    // Nothing is written here, and readWeekday sets the same value when it finds no bracket.
    if (weekday == kNotSpecified)
        return;
    out += " (";
    if (weekday >= 1 && weekday <= 7)
        out += kWeekdays[weekday - 1];
    else
        putEscaped(out, weekday, 2);
    out += ')';
}

void putTime(std::string& out, const ByteArray& o, std::size_t at)
{
    putOctet(out, o[at], 0, 23);
    out += ':';
    putOctet(out, o[at + 1], 0, 59);
    out += ':';
    putOctet(out, o[at + 2], 0, 59);
    if (o[at + 3] == kNotSpecified)
        return;
    out += '.';
    putOctet(out, o[at + 3], 0, 99);
}

void putDeviation(std::string& out, WORD raw)
{
    // Must come before the signed reading, where 0x8000 would be -32768 and be escaped instead of
    // shown as "*".
    if (raw == kDeviationNotSpecified) {
        out += '*';
        return;
    }
    // The two octets are a signed number: 0xFFC4 is -60 and shows as "-60 min". Beyond the limit
    // the raw bits are escaped, so -721 shows as "0xFD2F".
    const int minutes = static_cast<std::int16_t>(raw);
    if (minutes < -kDeviationLimit || minutes > kDeviationLimit) {
        putEscaped(out, raw, 4);
        return;
    }
    out += minutes < 0 ? '-' : '+';
    out += std::to_string(minutes < 0 ? -minutes : minutes);
    out += " min";
}

void putStatus(std::string& out, BYTE status)
{
    if (status == kNotSpecified) {
        out += '*';
        return;
    }
    putEscaped(out, status, 2);
    // The separator also records whether a bracket was opened: it turns into a comma with the
    // first word, and only then is the bracket closed. 0x82 gives "0x82 (doubtful value, daylight
    // saving active)", while 0x00 or an unnamed bit such as 0x10 gives the hex digits alone.
    const char* separator = " (";
    for (const Word& bit : kStatusBits)
        if (status & bit.value) {
            out += separator;
            out += bit.text;
            separator = ", ";
        }
    if (*separator == ',')
        out += ')';
}

// ---- reading

bool sameWord(std::string_view a, const char* b)
{
    const std::string_view w(b);
    if (a.size() != w.size())
        return false;
    // The casts matter because tolower is undefined for negative char values, which non-ASCII text
    // can produce.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(w[i])))
            return false;
    return true;
}

// A cursor over a text it does not own; that text must outlive the scanner and stay unchanged. A
// take method that fails leaves the position where it was, so callers can try one alternative
// after another.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_text(text) {}

    void blanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }
    bool take(char c)
    {
        if (m_at >= m_text.size() || m_text[m_at] != c)
            return false;
        ++m_at;
        return true;
    }
    // The run up to the next separator.
    std::string_view token()
    {
        // The separator itself is left for take. The result is empty at the end of the text or
        // when a separator comes next, so "-60" yields nothing until the sign has been taken.
        const std::size_t from = m_at;
        while (m_at < m_text.size() && std::string_view(" \t-+:.(),").find(m_text[m_at]) == std::string_view::npos)
            ++m_at;
        return m_text.substr(from, m_at - from);
    }
    bool takeWord(const char* word)
    {
        // The whole token is compared, so "minutes" does not match "min". Going back on a mismatch
        // lets the caller test for another word at the same place.
        const std::size_t from = m_at;
        if (sameWord(token(), word))
            return true;
        m_at = from;
        return false;
    }
    // Past the closing bracket; false without one.
    bool skipPast(char c)
    {
        const std::size_t found = m_text.find(c, m_at);
        if (found == std::string_view::npos)
            return false;
        m_at = found + 1;
        return true;
    }
    bool atEnd() const { return m_at >= m_text.size(); }
    bool before(char c) const { return m_at < m_text.size() && m_text[m_at] == c; }

private:
    std::string_view m_text;
    std::size_t m_at = 0;
};

bool allHexDigits(std::string_view text)
{
    // True for an empty text as well; callers check the length themselves.
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// "0x" and up to that many hex digits.
bool readEscaped(std::string_view token, std::size_t maxDigits, unsigned& value)
{
    // The length test comes first, as it keeps the subtraction of 2 from wrapping around. On
    // failure the value is left untouched.
    if (token.size() < 3 || token[0] != '0' || (token[1] != 'x' && token[1] != 'X') || token.size() - 2 > maxDigits ||
        !allHexDigits(token.substr(2)))
        return false;
    // strtoul needs a terminating zero, which a view into a longer text does not have, hence the
    // copy.
    value = static_cast<unsigned>(std::strtoul(std::string(token.substr(2)).c_str(), nullptr, 16));
    return true;
}

bool readDecimal(std::string_view token, long& value)
{
    // Six digits keep the result at 999999 or less, so the multiplication cannot overflow a long.
    if (token.empty() || token.size() > 6)
        return false;
    value = 0;
    for (const char c : token) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

// One octet field: "*", a word, an escape or a number within the range.
bool readOctet(std::string_view token, long low, long high, BYTE& out, const Word* words = nullptr,
               std::size_t wordCount = 0)
{
    if (token == "*") {
        out = kNotSpecified;
        return true;
    }
    for (std::size_t i = 0; i < wordCount; ++i)
        if (sameWord(token, words[i].text)) {
            out = words[i].value;
            return true;
        }
    unsigned raw = 0;
    // An escape is taken as it stands, without the range: "0x0D" is a valid month field while "13"
    // is not.
    if (readEscaped(token, 2, raw)) {
        out = static_cast<BYTE>(raw);
        return true;
    }
    long number = 0;
    if (!readDecimal(token, number) || number < low || number > high)
        return false;
    out = static_cast<BYTE>(number);
    return true;
}

// The next field of the scanner; an empty one breaks the form.
Fault readField(Scanner& in, long low, long high, BYTE& out, Fault fault, const Word* words = nullptr,
                std::size_t wordCount = 0)
{
    // Nothing between two separators is a fault of form; a token that is there but unreadable is
    // reported as the field's own fault.
    const std::string_view token = in.token();
    if (token.empty())
        return Fault::Form;
    return readOctet(token, low, high, out, words, wordCount) ? Fault::None : fault;
}

// The first field of a form: without its separator after it the text is
// of another form, not a wrong value.
Fault readFirstField(Scanner& in, long low, long high, BYTE& out, Fault fault, char separator)
{
    // "25:00:00" is a wrong hour, but "25" with no colon after it is not a time at all and gives
    // Form.
    const Fault f = readField(in, low, high, out, fault);
    return f == fault && !in.before(separator) ? Fault::Form : f;
}

// Fills o[0] to o[3] only. The day of the week in o[4] is left to readWeekday, which the date-time
// form reaches after its time.
Fault readDate(Scanner& in, BYTE* o)
{
    const std::string_view yearToken = in.token();
    unsigned raw = 0;
    long year = 0;
    if (yearToken == "*")
        raw = kYearNotSpecified;
    else if (readEscaped(yearToken, 4, raw))
        ;
    else if (readDecimal(yearToken, year) && year < kYearNotSpecified)
        raw = static_cast<unsigned>(year);
    else
        return yearToken.empty() || !in.before('-') ? Fault::Form : Fault::Year;
    o[0] = static_cast<BYTE>(raw >> 8);
    o[1] = static_cast<BYTE>(raw);
    if (!in.take('-'))
        return Fault::Form;
    if (const Fault f = readField(in, 1, 12, o[2], Fault::Month, kMonthWords, std::size(kMonthWords));
        f != Fault::None)
        return f;
    if (!in.take('-'))
        return Fault::Form;
    return readField(in, 1, 31, o[3], Fault::Day, kDayWords, std::size(kDayWords));
}

Fault readTime(Scanner& in, BYTE* o)
{
    if (const Fault f = readFirstField(in, 0, 23, o[0], Fault::Hour, ':'); f != Fault::None)
        return f;
    if (!in.take(':'))
        return Fault::Form;
    if (const Fault f = readField(in, 0, 59, o[1], Fault::Minute); f != Fault::None)
        return f;
    if (!in.take(':'))
        return Fault::Form;
    if (const Fault f = readField(in, 0, 59, o[2], Fault::Second); f != Fault::None)
        return f;
    // Set first, so that a time without hundredths leaves them not specified. A '.' with no digits
    // after it is a fault of form.
    o[3] = kNotSpecified;
    return in.take('.') ? readField(in, 0, 99, o[3], Fault::Hundredths) : Fault::None;
}

Fault readWeekday(Scanner& in, BYTE& out)
{
    out = kNotSpecified;
    in.blanks();
    if (!in.take('('))
        return Fault::None;
    in.blanks();
    const std::string_view name = in.token();
    bool known = false;
    // English names are tried first; if none fits, readOctet also accepts 1 to 7, "*" or an
    // escape.
    for (int i = 0; i < 7 && !known; ++i)
        if (sameWord(name, kWeekdays[i])) {
            out = static_cast<BYTE>(i + 1);
            known = true;
        }
    if (!known && !readOctet(name, 1, 7, out))
        return Fault::Weekday;
    in.blanks();
    return in.take(')') ? Fault::None : Fault::Form;
}

Fault readDeviation(Scanner& in, BYTE* o)
{
    unsigned raw = kDeviationNotSpecified;
    // The sign is a separator to token(), so it has to be taken before the number. It goes with
    // decimal minutes only: "-60" is stored as 0xFFC4, while "-*" or "+0x003C" is refused.
    const bool minus = in.take('-');
    const bool plus = !minus && in.take('+');
    const std::string_view token = in.token();
    long minutes = 0;
    if (!minus && !plus && token == "*")
        ;
    else if (!minus && !plus && readEscaped(token, 4, raw))
        ;
    else if (readDecimal(token, minutes) && minutes <= kDeviationLimit)
        raw = static_cast<WORD>(static_cast<std::int16_t>(minus ? -minutes : minutes));
    else
        return Fault::Deviation;
    o[0] = static_cast<BYTE>(raw >> 8);
    o[1] = static_cast<BYTE>(raw);
    in.blanks();
    // The unit is optional, so the result is not looked at.
    in.takeWord("min");
    return Fault::None;
}

Fault readStatus(Scanner& in, BYTE& out)
{
    // Decimal 0 to 255 is accepted besides the escape; 255 and "0xFF" equal "*".
    if (!readOctet(in.token(), 0, 255, out))
        return Fault::Status;
    in.blanks();
    // The words only tell the bits.
    if (in.take('(') && !in.skipPast(')'))
        return Fault::Form;
    return Fault::None;
}

// The rest of a date-time after its time: the day of the week, the
// deviation and the status, each optional in that order.
Fault readDateTimeTail(Scanner& in, BYTE* o)
{
    if (const Fault f = readWeekday(in, o[4]); f != Fault::None)
        return f;
    // Defaults for whatever the text leaves out: deviation 0x8000 and status 0xFF. They have to be
    // set before the early returns below.
    o[9] = 0x80;
    o[10] = 0x00;
    o[11] = kNotSpecified;
    in.blanks();
    // The comma may be missing, but one that is present must be followed by a known word, so
    // "06:30:00," fails. Other leftovers return None here and are caught by the end-of-text test
    // in fromText.
    const bool comma = in.take(',');
    in.blanks();
    if (in.takeWord("deviation")) {
        in.blanks();
        if (const Fault f = readDeviation(in, o + 9); f != Fault::None)
            return f;
        in.blanks();
        const bool second = in.take(',');
        in.blanks();
        if (in.takeWord("status")) {
            in.blanks();
            return readStatus(in, o[11]);
        }
        return second ? Fault::Form : Fault::None;
    }
    if (in.takeWord("status")) {
        in.blanks();
        return readStatus(in, o[11]);
    }
    return comma ? Fault::Form : Fault::None;
}

// Day and day of the week against the calendar, where the date says which
// day it is.
Fault checkDate(const BYTE* o, Calendar calendar, int* dateWeekday)
{
    const WORD year = static_cast<WORD>(o[0] << 8 | o[1]);
    const BYTE month = o[2];
    const BYTE day = o[3];
    // Special, unspecified and escaped out-of-range values name no definite day, so there is
    // nothing to check.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return Fault::None;
    // "*-02-29" passes because the year is unknown; "2025-02-29" does not.
    if (day > daysIn(month, year == kYearNotSpecified ? -1 : year, calendar))
        return Fault::NoSuchDay;
    const BYTE weekday = o[4];
    if (year == kYearNotSpecified || weekday < 1 || weekday > 7)
        return Fault::None;
    const int own = weekdayOf(year, month, day, calendar);
    // 0 means that weekdayOf could not tell the day, for instance for year 0; the typed day of the
    // week is then accepted.
    if (own == 0 || own == weekday)
        return Fault::None;
    if (dateWeekday)
        *dateWeekday = own;
    return Fault::WrongWeekday;
}

bool readHexOctets(const CString& text, std::size_t count, ByteArray& out)
{
    // The exact length decides: a date takes ten digits, a time eight. The usual form contains '-'
    // or ':', so it cannot be mistaken for hex.
    if (static_cast<std::size_t>(text.GetLength()) != 2 * count || !allHexDigits(text.str()))
        return false;
    hexStringToByteArray(text, out);
    return out.size() == count;
}

} // namespace

CString weekdayName(int weekday)
{
    return weekday >= 1 && weekday <= 7 ? kWeekdays[weekday - 1] : "";
}

int weekdayOf(int year, int month, int day, Calendar calendar)
{
    // The month is tested before daysIn is called, since it serves there as a table index.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysIn(month, year, calendar))
        return 0;
    if (calendar == Calendar::Jalali) {
        if (year < JalaliCalendar::kFirstYear || year > JalaliCalendar::kLastYear)
            return 0;
        // Its weeks are counted from Saturday.
        return (JalaliCalendar(year, month, day, 0, 0, 0, -1).dayOfWeek() + 4) % 7 + 1;
    }
    constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count with the year before, which puts the leap day at the end of the
    // counted year. For 2026-12-31 the sum is 2026 + 506 - 20 + 5 + 4 + 31 = 2552, leaving 4 with
    // Sunday as 0; the last line maps that to 4, Thursday.
    const int y = month < 3 ? year - 1 : year;
    const int sunday0 = (y + y / 4 - y / 100 + y / 400 + kMonthOffsets[month - 1] + day) % 7;
    return (sunday0 + 6) % 7 + 1;
}

CString toText(Kind kind, const ByteArray& o)
{
    // The fixed indexes below rely on this length test.
    if (o.size() != octetCount(kind))
        return byteArrayToHexString(o);
    std::string out;
    out.reserve(96);
    switch (kind) {
    case Kind::Time:
        putTime(out, o, 0);
        break;
    case Kind::Date:
        putDate(out, o);
        putWeekday(out, o[4]);
        break;
    case Kind::DateTime:
        putDate(out, o);
        out += ' ';
        putTime(out, o, 5);
        // The day of the week is octet 4, stored before the time but written after it.
        putWeekday(out, o[4]);
        out += ", deviation ";
        putDeviation(out, wordAt(o, 9));
        out += ", status ";
        putStatus(out, o[11]);
        break;
    }
    return CString(std::move(out));
}

Fault fromText(Kind kind, const CString& typed, ByteArray& octets, Calendar calendar, int* dateWeekday)
{
    CString text = typed;
    text.Trim(" \t");
    const std::size_t count = octetCount(kind);
    ByteArray hex;
    // Bare hex digits are taken as they are: neither ranges nor the calendar are checked on this
    // path.
    if (readHexOctets(text, count, hex)) {
        octets = hex;
        return Fault::None;
    }
    // Reading into a local buffer keeps the caller's octets intact when a later field fails.
    BYTE o[12] = {};
    Scanner in(text.str());
    Fault fault = Fault::None;
    if (kind == Kind::Time) {
        fault = readTime(in, o);
    } else {
        fault = readDate(in, o);
        if (fault == Fault::None && kind == Kind::DateTime) {
            in.blanks();
            fault = readTime(in, o + 5);
            if (fault == Fault::None)
                fault = readDateTimeTail(in, o);
        } else if (fault == Fault::None) {
            fault = readWeekday(in, o[4]);
        }
    }
    in.blanks();
    // Catches text left after a complete value, such as a status typed before the deviation.
    if (fault == Fault::None && !in.atEnd())
        fault = Fault::Form;
    if (fault == Fault::None && kind != Kind::Time)
        fault = checkDate(o, calendar, dateWeekday);
    if (fault != Fault::None)
        return fault;
    octets.assign(o, o + count);
    return Fault::None;
}

} // namespace cosemTime
