/*
 * Turns a range text into a kind with bounds, then checks, corrects and words values against them.
 * parse sets the kind, and the checks switch on m_kind and read just the bounds of that kind,
 * while the others stay 0. An INTRANGE holds one child of kind INT for each interval and asks them
 * in turn. Typed numbers go through numberEntry both for the check and for the words of a refusal,
 * and toSpecText writes the bounds back in the form parse reads.
 */
#include "viewmodelcat/framework/RangeSpec.h"

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "base/NumberEntry.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ResourceText.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

struct SpecParts {
    CString keyword;
    CString arguments;
};

// The keyword is put in upper case, so "int=1;5" and "INT=1;5" give the same range. Only the field
// between the first and the second '=' counts as arguments; without a '=' they stay empty.
// fields[0] is read unchecked, so splitKeepingEmpty has to give at least one field even for the
// empty default specification.
SpecParts splitSpec(const CString& spec)
{
    const std::vector<CString> fields = splitKeepingEmpty(spec, '=');
    SpecParts parts;
    parts.keyword = fields[0];
    parts.keyword.MakeUpper();
    if (fields.size() > 1)
        parts.arguments = fields[1];
    return parts;
}

// A missing argument becomes an empty text, which then counts as 0: "TEXT=5" reads as 5 and 0, and
// parse swaps these to 0..5.
CString argumentAt(const std::vector<CString>& arguments, std::size_t index)
{
    return index < arguments.size() ? arguments[index] : CString();
}

// A text is a number as a user types one: the fields' checks and their
// words say the same of it.
std::int32_t wholeNumber(const CString& text, bool& ok)
{
    // Only the limits of the number kind apply here; the callers compare the value with the
    // bounds. They have to look at ok first, since 0 also stands for an unreadable text.
    const std::optional<std::int64_t> value = numberEntry::read(text, numberEntry::Range::ofKind(4, true));
    ok = value.has_value();
    return ok ? static_cast<std::int32_t>(*value) : 0;
}

double realNumber(const CString& text, bool& ok)
{
    // The widest finite range, so the bounds are left to the caller. The lower end is -max()
    // because min() of a double is its smallest positive normal value, not its lowest.
    const std::optional<double> value =
        numberEntry::readReal(text, -std::numeric_limits<double>::max(), std::numeric_limits<double>::max());
    ok = value.has_value();
    return ok ? *value : 0.0;
}

CString intText(std::int32_t value)
{
    CString text;
    text.Format("%i", value);
    return text;
}

CString realText(double value)
{
    CString text;
    text.Format("%f", value);
    return text;
}

} // namespace

RangeSpec::RangeSpec(const CString& spec, bool first, bool shortRangeWording)
    : m_first(first), m_shortRangeWording(shortRangeWording)
{
    parse(spec);
}

// Everything is reset first, so a second call leaves nothing of the old range behind. An unknown
// keyword ends as RANGE_NONE, though m_keyword still holds it.
void RangeSpec::parse(const CString& spec)
{
    m_subRanges.removeAll();
    m_kind = RANGE_NONE;
    m_textMin = m_textMax = 0;
    m_intMin = m_intMax = 0;
    m_realMin = m_realMax = 0.0;
    m_fractionDigits = 0;

    const SpecParts parts = splitSpec(spec);
    m_keyword = parts.keyword;
    const std::vector<CString> args = splitKeepingEmpty(parts.arguments, ';');
    if (m_keyword == "TEXT") {
        m_kind = RANGE_TEXT;
        m_textMin = stringToInt(argumentAt(args, 0));
        m_textMax = stringToInt(argumentAt(args, 1));
        if (m_textMax < m_textMin)
            std::swap(m_textMin, m_textMax);
    } else if (m_keyword == "INT") {
        m_kind = RANGE_INT;
        // Two arguments are the bounds; with any other count the first alone is both. INTRANGE
        // relies on this: its interval "7" becomes "INT=7" and so 7..7.
        if (args.size() == 2) {
            m_intMin = stringToInt(args[0]);
            m_intMax = stringToInt(args[1]);
            if (m_intMax < m_intMin)
                std::swap(m_intMin, m_intMax);
        } else {
            m_intMin = m_intMax = stringToInt(argumentAt(args, 0));
        }
    } else if (m_keyword == "REAL") {
        m_kind = RANGE_REAL;
        m_fractionDigits = stringToInt(argumentAt(args, 2));
        m_realMin = stringToDouble(argumentAt(args, 0));
        m_realMax = stringToDouble(argumentAt(args, 1));
        if (m_realMin > m_realMax)
            std::swap(m_realMin, m_realMax);
    } else if (m_keyword == "PASSWD") {
        m_kind = RANGE_PASSWD;
        // The one length serves as both bounds, so the minimum and maximum texts agree.
        m_textMin = m_textMax = stringToInt(parts.arguments);
    } else if (m_keyword == "INTRANGE") {
        m_kind = RANGE_INTRANGE;
        // "1..5;7" has been split at ';' into "1..5" and "7" by now, and "1..5" then becomes
        // "INT=1;5". The replacement has to follow the split, or the two bounds would be taken for
        // separate intervals. The loop variable is a copy because Replace edits it in place.
        for (CString interval : args) {
            interval.Replace("..", ";");
            m_subRanges.add(new RangeSpec("INT=" + interval, false, true));
        }
    }
}

// m_kind alone decides how the arguments are read; the new keyword is not compared with it. Unlike
// parse, this does not swap: "INT=9;3" on an INT range stores 9 and 3 and returns false, so the
// bounds have changed even when the answer is false.
bool RangeSpec::setBounds(const CString& spec)
{
    const SpecParts parts = splitSpec(spec);
    m_keyword = parts.keyword;
    const std::vector<CString> args = splitKeepingEmpty(parts.arguments, ';');
    switch (m_kind) {
    case RANGE_TEXT:
        m_textMin = stringToInt(argumentAt(args, 0));
        m_textMax = stringToInt(argumentAt(args, 1));
        return m_textMax >= m_textMin;
    case RANGE_INT:
        m_intMin = stringToInt(argumentAt(args, 0));
        m_intMax = stringToInt(argumentAt(args, 1));
        return m_intMax >= m_intMin;
    case RANGE_REAL:
        m_fractionDigits = stringToInt(argumentAt(args, 2));
        m_realMin = stringToDouble(argumentAt(args, 0));
        m_realMax = stringToDouble(argumentAt(args, 1));
        return m_realMin <= m_realMax;
    case RANGE_PASSWD:
        m_textMin = m_textMax = stringToInt(parts.arguments);
        return true;
    default:
        return false;
    }
}

bool RangeSpec::isValidText(const CString& text) const
{
    bool ok = false;
    switch (m_kind) {
    case RANGE_TEXT:
        return m_textMin <= text.GetLength() && text.GetLength() <= m_textMax;
    case RANGE_INT: {
        const std::int32_t value = wholeNumber(text, ok);
        return ok && m_intMin <= value && value <= m_intMax;
    }
    case RANGE_PASSWD:
        // A password may be left empty, but once typed it must have exactly the set length.
        return text.IsEmpty() || text.GetLength() == m_textMin;
    case RANGE_REAL: {
        const double value = realNumber(text, ok);
        return ok && m_realMin <= value && value <= m_realMax;
    }
    case RANGE_INTRANGE: {
        // A whole 32-bit number inside one of the intervals.
        const std::int32_t value = wholeNumber(text, ok);
        return ok && isInRange(value);
    }
    default:
        return false;
    }
}

std::vector<numberEntry::Range> RangeSpec::numberRanges() const
{
    // Each interval is the number kind cut down to its bounds. For a kind other than INT and
    // INTRANGE the list stays empty, as the loop tests m_kind in its own condition.
    const numberEntry::Range kind = numberEntry::Range::ofKind(4, true);
    std::vector<numberEntry::Range> ranges;
    if (m_kind == RANGE_INT)
        ranges.push_back(kind.narrowedTo(m_intMin, m_intMax));
    for (int i = 0; m_kind == RANGE_INTRANGE && i < m_subRanges.getCount(); ++i)
        if (m_subRanges.getAt(i)->m_kind == RANGE_INT)
            ranges.push_back(kind.narrowedTo(m_subRanges.getAt(i)->m_intMin, m_subRanges.getAt(i)->m_intMax));
    return ranges;
}

bool RangeSpec::holdsNumbers() const
{
    return m_kind == RANGE_INT || m_kind == RANGE_INTRANGE || m_kind == RANGE_REAL;
}

CString RangeSpec::refusalOf(const CString& typed) const
{
    if (m_kind == RANGE_REAL)
        return numberEntry::realRefusal(typed, m_realMin, m_realMax);
    if (m_kind == RANGE_INT || m_kind == RANGE_INTRANGE)
        return numberEntry::refusal(typed, numberRanges());
    return CString();
}

CString RangeSpec::refusalOf(const CString& typed, numberEntry::Step step) const
{
    // The step matters to REAL alone; whole numbers and the other kinds take the wording without
    // it.
    if (m_kind == RANGE_REAL)
        return numberEntry::realRefusal(typed, m_realMin, m_realMax, step);
    return refusalOf(typed);
}

std::optional<std::int64_t> RangeSpec::readNumber(const CString& typed) const
{
    if (m_kind != RANGE_INT && m_kind != RANGE_INTRANGE)
        return std::nullopt;
    return numberEntry::read(typed, numberRanges());
}

CString RangeSpec::takenText(const CString& typed) const
{
    // Digits with a minus sign before them read alike everywhere ("05" too);
    // hex digits, a plus sign or blanks do not.
    const std::string& s = typed.str();
    const bool plain = !s.empty() && s.find_first_not_of("0123456789", s[0] == '-' ? 1 : 0) == std::string::npos &&
                       s != "-";
    // "-5" counts as plain because the search starts behind the sign, while a lone "-" does not
    // and goes to readNumber. A REAL text comes back as typed, since readNumber gives none for
    // that kind.
    const std::optional<std::int64_t> value = plain ? std::nullopt : readNumber(typed);
    return value ? int64ToString(*value) : typed;
}

bool RangeSpec::isValidTextPart(const MorivaVisibleString& part) const
{
    return isValidText(part.getValue());
}

// The children of an INTRANGE are INT ranges, so the recursion goes one level deep, and the first
// interval that holds the value ends the search. Both bounds belong to the range.
bool RangeSpec::isInRange(std::int32_t value) const
{
    if (m_kind == RANGE_INT)
        return m_intMin <= value && value <= m_intMax;
    if (m_kind == RANGE_INTRANGE) {
        for (int i = 0; i < m_subRanges.getCount(); ++i)
            if (m_subRanges.getAt(i)->isInRange(value))
                return true;
    }
    return false;
}

bool RangeSpec::isValidPart(const MorivaNumValue& part) const
{
    return isInRange(static_cast<std::int32_t>(part.getValue64()));
}

bool RangeSpec::isInRealRange(double value) const
{
    return m_kind == RANGE_REAL && m_realMin <= value && value <= m_realMax;
}

CString RangeSpec::normalise(const CString& text) const
{
    // With "INT=10;20", "5" becomes "10" and "25" becomes "20"; "abc" becomes "20" as well,
    // because ok is false for it.
    if (m_kind != RANGE_INT || isValidText(text))
        return text;
    bool ok = false;
    const std::int32_t value = wholeNumber(text, ok);
    return intText(ok && value < m_intMin ? m_intMin : m_intMax);
}

CString RangeSpec::toSpecText() const
{
    CString text;
    switch (m_kind) {
    case RANGE_TEXT: text.Format("%s=%i;%i", m_keyword.GetString(), m_textMin, m_textMax); break;
    case RANGE_INT: text.Format("%s=%i;%i", m_keyword.GetString(), m_intMin, m_intMax); break;
    case RANGE_REAL:
        text.Format("%s=%f;%f;%i", m_keyword.GetString(), m_realMin, m_realMax, m_fractionDigits);
        break;
    case RANGE_PASSWD: text.Format("%s=%i", m_keyword.GetString(), m_textMin); break;
    case RANGE_INTRANGE:
        // Intervals 1..5 and 7..7 come out as "INTRANGE=1..5;7": equal bounds are written once,
        // and the ';' after the last interval is trimmed. The -1 asks for the same "%i" form that
        // getMaxText uses, so the two texts can be compared.
        text = m_keyword + "=";
        for (int i = 0; i < m_subRanges.getCount(); ++i) {
            const RangeSpec* sub = m_subRanges.getAt(i);
            const CString low = sub->getMinText(-1);
            const CString high = sub->getMaxText();
            text += low == high ? low + ";" : low + ".." + high + ";";
        }
        text.TrimRight(';');
        break;
    default: break;
    }
    return text;
}

CString RangeSpec::getMinText(int fractionDigits) const
{
    std::int32_t value = 0;
    switch (m_kind) {
    case RANGE_TEXT:
    case RANGE_PASSWD: value = m_textMin; break;
    case RANGE_INT: value = m_intMin; break;
    case RANGE_REAL:
        return fractionDigits == -1 ? realText(m_realMin) : doubleToStringWithDecimals(m_realMin, fractionDigits);
    default: return CString();
    }
    return fractionDigits == -1 ? intText(value) : int32ToString(value);
}

CString RangeSpec::getMaxText() const
{
    switch (m_kind) {
    case RANGE_TEXT:
    case RANGE_PASSWD: return intText(m_textMax);
    case RANGE_INT: return intText(m_intMax);
    case RANGE_REAL: return realText(m_realMax);
    default: return CString();
    }
}

CString RangeSpec::getRangeText(int fractionDigits) const
{
    CString range;
    switch (m_kind) {
    case RANGE_TEXT:
        // Only TEXT has a long wording. It is a full sentence and returns at once, so the range
        // word is not put before it, and a minimum of 0 is not mentioned.
        if (!m_shortRangeWording) {
            CString hint;
            if (m_textMin == 0)
                resourceText::format(hint, kTextMaxId, {int32ToString(m_textMax)});
            else
                resourceText::format(hint, kTextMinMaxId, {int32ToString(m_textMin), int32ToString(m_textMax)});
            return hint;
        }
        range.Format(": %i...%i", m_textMin, m_textMax);
        break;
    case RANGE_INT: range.Format(": %i...%i", m_intMin, m_intMax); break;
    case RANGE_REAL:
        range = ": " + doubleToStringWithDecimals(m_realMin, fractionDigits) + "..." +
                doubleToStringWithDecimals(m_realMax, fractionDigits);
        break;
    case RANGE_INTRANGE: {
        // The interval list of toSpecText is reused without its keyword: "INTRANGE=1..5;7" shows
        // as ": 1..5;7" behind the range word.
        const CString spec = toSpecText();
        range = ": " + spec.Mid(spec.Find('=') + 1);
        break;
    }
    default: return CString();
    }
    return resourceText::load(kRangeWordId) + range;
}

bool RangeSpec::isIntInRange(const CString& spec, std::int32_t value)
{
    // The text is parsed anew on each call, and a specification of another kind answers false.
    return RangeSpec(spec, false, true).isInRange(value);
}
