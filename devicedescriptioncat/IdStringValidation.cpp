/*
 * Reads a display code from its last character to its first with a state table and derives a
 * blank-padded text, a display list and a shortened code from it. checkIdString picks switches
 * from the meter family and the object list, then hands over to validateIdString, which strips
 * prefixes, chooses a start state, parses, pads and trims. End states up to 13 mean an accepted
 * code, larger ones are error codes. Everything passes through g_validation, so calls must not
 * overlap.
 */
#include "devicedescriptioncat/IdStringValidation.h"

#include <cctype>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"

namespace {

// validateIdString sets the family, letter and stripToColon switches afresh, but shortForm and
// removeBlanks change only in checkIdString, so a direct validateIdString call inherits them from
// the last check.
struct ValidationState {
    bool familyI = false;
    bool letterT = false;
    bool letterF = false;
    bool stripToColon = false;
    bool shortForm = false;
    bool removeBlanks = true;
    int parserState = 0;
    CString normalised;
    int lastResult = 0;
};

// See the class: GUI-thread state.
ValidationState g_validation;

// The table row is state - kFirstRow, so -3 is row 0 and 13 is row 16; both limits must move
// together with the table's 17 rows.
constexpr int kFirstRow = -3;
constexpr int kLastRow = 13;
// Next states for the character classes other, letter/digit/blank, ".",
// ":" and "-", rows -3 to 13.
constexpr int kTransitions[][5] = {
    {400, -2, 402, 403, 404}, {410, -1, 412, 413, 414}, {420, 1, 0, 423, 424},   {200, 1, 202, 203, 204},
    {210, 3, 2, 10, 12},      {220, 3, 224, 229, 221},  {230, 5, 4, 10, 12},     {240, 5, 246, 249, 241},
    {250, 7, 6, 10, 12},      {260, 7, 262, 269, 261},  {270, 9, 272, 10, 12},   {280, 9, 282, 283, 284},
    {285, 286, 287, 10, 12},  {290, 11, 292, 293, 294}, {300, 301, 302, 303, 12}, {310, 13, 312, 313, 314},
    {320, 321, 322, 323, 324},
};
constexpr int kOtherRow[5] = {330, 331, 332, 333, 334};

int characterClass(char c)
{
    // The character functions are undefined for negative values, which a plain char above 127 can
    // have.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || std::isspace(u))
        return 1;
    switch (c) {
    case '.':
        return 2;
    case ':':
        return 3;
    case '-':
        return 4;
    default:
        return 0;
    }
}

int nextState(int state, int cls)
{
    const ValidationState& s = g_validation;
    // validateIdString has already cut this family's prefix off, so a ":" or "-" still met is an
    // error in any state and must be caught before the table accepts it.
    if (s.familyI && (cls == 3 || cls == 4))
        return cls == 3 ? 388 : 389;
    if (state == 7 && cls == 1 && s.familyI)
        return 388;
    if (state == 7 && cls == 2 && s.letterF)
        return 8;
    if (state < kFirstRow || state > kLastRow)
        return kOtherRow[cls];
    return kTransitions[state - kFirstRow][cls];
}

// One filler per position from `from` up to `to` - 2: a blank at an even
// position, nothing at an odd one.
void fill(CString& text, int from, int to)
{
    // With from 5 and to 12 the loop visits 5 to 10 and prepends blanks for 6, 8 and 10, so
    // "1.8.0" becomes "   1.8.0".
    for (int position = from; position <= to - 2; ++position)
        if (position % 2 == 0)
            text = " " + text;
}

struct ParseResult {
    int state;
    // The character that ended the parse (the last one read).
    int stopIndex;
};

// Right to left from the start state; builds the normalised text when asked.
ParseResult parse(const CString& code, int start, CString* normalised)
{
    int state = start;
    int stop = -1;
    // "1-1:1.8.0" runs through states 0, 1, 2, 3, 4, 5, 10, 11, 12, 13. The ":" jumps from 5 to
    // 10, which adds blanks for 6 and 8 and gives "1-1:  1.8.0". An error state ends the loop with
    // stop on the offending character.
    for (int i = code.GetLength() - 1; i >= 0 && state <= kLastRow; --i) {
        const char c = code[i];
        const int cls = characterClass(c);
        const int next = nextState(state, cls);
        if (normalised != nullptr && state >= 0 && next <= kLastRow && next > state + 1) {
            const bool separator = (c == '.' && (state == 0 || state == 2 || state == 4)) ||
                                   (c == ':' && state < 9) || (c == '-' && state < 11);
            // Must run before the separator is prepended: the text grows to the left, and the
            // blanks belong to the right of the separator.
            if (separator)
                fill(*normalised, state, next);
        }
        if (normalised != nullptr && next <= kLastRow)
            *normalised = CString(c) + *normalised;
        state = next;
        stop = i;
    }
    // A code that begins with a separator.
    if (state == 2 || state == 6 || state == 10)
        state += 30;
    // The codes 32, 36 and 40 set above lie beyond kFirstError and so refuse the code. For an
    // empty code the start state comes back with index -1.
    return {state, stop};
}

CString afterFirst(const CString& text, char c)
{
    const int p = text.Find(c);
    return p >= 0 ? text.Mid(p + 1) : text;
}

CString joinCharacters(const CString& text)
{
    CString joined;
    for (int i = 0; i < text.GetLength(); ++i) {
        if (i > 0)
            joined += ",";
        joined += CString(text[i]);
    }
    return joined;
}

// Puts commas between neighbouring characters but keeps a separator attached to both sides: "1-1:
// 1.8.0" loses its part up to "-" and becomes "1: , ,1.8.0". With hidePrefix one blank replaces
// everything up to the colon, giving " , , ,1.8.0".
CString makeDisplayList(CString text, bool hidePrefix)
{
    if (hidePrefix) {
        const int colon = text.Find(':');
        if (colon >= 0)
            text = " " + text.Mid(colon + 1);
    }
    const int dash = text.Find('-');
    if (dash >= 0)
        text = text.Mid(dash + 1);
    for (int i = text.GetLength() - 1; i >= 1;) {
        const char before = text[i - 1];
        if (before == '.' || before == ':' || before == '-') {
            i -= 2;
        } else if (characterClass(before) == 1) {
            // Working from the right keeps the indexes still to be visited valid after an
            // insertion.
            text = text.Left(i) + "," + text.Mid(i);
            i -= 1;
        } else {
            i -= 2;
        }
    }
    return text;
}

} // namespace

bool IdStringValidation::checkIdString(const CString& code, CString& normalised, CString& displayList,
                                       CString& shortForm, bool freeText, const DD_Helper* helper,
                                       const CString& objectList)
{
    ValidationState& s = g_validation;
    s.shortForm = false;
    s.removeBlanks = true;
    bool hidePrefix = false;
    // A plain substring search, so a name also matches inside a longer entry of the list.
    const auto holds = [&objectList](const char* text) { return objectList.Find(text) >= 0; };
    if (helper != nullptr) {
        hidePrefix = !helper->objects().showsBField();
        // A user configuration takes precedence: the family branches below are then not consulted.
        if (helper->hasUserConfiguration()) {
            s.shortForm = holds("ERT21") || holds("ERT22") || holds("GDO66") ||
                          (holds("IVF01") && helper->configuration().isConfigClass7());
        } else if (helper->isFamilyPQR()) {
            if (holds("DPL11") || holds("GDO85") || holds("EPC"))
                s.shortForm = true;
            if (holds("DPL17") && helper->designation().isHardwareVariant(3)) {
                s.shortForm = true;
                // Blanks that stay in the code count as characters in the parser, just like
                // letters and digits.
                s.removeBlanks = false;
            }
        } else if (helper->isClassicFamily()) {
            for (int i = 1; i <= 8 && !s.shortForm; ++i) {
                CString monitor;
                CString threshold;
                monitor.Format("DMC%02d", i);
                threshold.Format("DMT%02d", i);
                s.shortForm = holds(monitor) || holds(threshold);
            }
        }
    }
    if (holds("THD"))
        s.shortForm = true;
    return validateIdString(code, normalised, displayList, shortForm, hidePrefix, freeText, helper);
}

bool IdStringValidation::validateIdString(const CString& code, CString& normalised, CString& displayList,
                                          CString& shortForm, bool hidePrefix, bool freeText,
                                          const DD_Helper* helper)
{
    ValidationState& s = g_validation;
    s.familyI = helper != nullptr && helper->isFamilyI();
    s.letterT = helper != nullptr && helper->designation().isVariantLetterT();
    s.letterF = helper != nullptr && helper->designation().isVariantLetterF();
    // letterF is true only with a helper, so the short circuit also guards the null pointer.
    s.stripToColon = s.letterF && helper->designation().isHardwareVariant(3);
    s.normalised.Empty();
    s.parserState = 0;

    CString text = code;
    // An overlong free text fails with 500, yet the outputs still receive its first eight
    // characters.
    if (freeText || text.Left(6) == "rELAIS") {
        if (helper == nullptr || !helper->isFamilyPQR())
            text.Remove(' ');
        const bool tooLong = text.GetLength() > kFreeTextLength;
        if (tooLong)
            text = text.Left(kFreeTextLength);
        shortForm = text;
        normalised = text;
        displayList = joinCharacters(text);
        s.normalised = text;
        s.lastResult = tooLong ? kFreeTextTooLong : 0;
        return !tooLong;
    }

    if (s.familyI) {
        text = afterFirst(text, ':');
        text = afterFirst(text, '-');
    } else if (s.stripToColon) {
        text = afterFirst(text, ':');
    }
    if (s.removeBlanks)
        text.Remove(' ');

    int start = 0;
    // From state 0 at most five characters fit without separators. Starting at -2 or -3 makes room
    // for one or two more in the last group: "1.8.123" has five digits and a "." in second place,
    // starts at -2 and ends at 7, whereas from 0 it would fail with 272.
    if (s.shortForm) {
        const CString part = afterFirst(text, ':');
        CString digits = part;
        digits.Remove('.');
        if (digits.GetLength() == 6)
            start = -2;
        else if (digits.GetLength() == 7)
            start = -3;
        else if (digits.GetLength() == 5 && part.GetLength() > 1 && part[1] == '.')
            start = -2;
    }

    const ParseResult result = parse(text, start, &s.normalised);
    s.parserState = result.state;
    // Pads the groups missing on the left; an empty code ends in state 0, gets six blanks and
    // counts as valid.
    if (result.state < 12)
        fill(s.normalised, result.state, 12);
    else if (result.state <= kLastRow)
        fill(s.normalised, result.state, 13);

    CString& n = s.normalised;
    // Removes padding the family does not use. For "1.8.0", padded with three blanks, familyI and
    // letterT leave one blank and letterF leaves two; with a prefix, letterT turns "1-1:  1.8.0"
    // into "1-1: 1.8.0".
    if (s.familyI) {
        n = n.Mid(2);
    } else if (s.letterT) {
        if (!n.IsEmpty() && n[0] == ' ')
            n = n.Mid(2);
        else if (const int blank = n.Find(' '); blank >= 0)
            n = n.Left(blank) + n.Mid(blank + 1);
    } else if (s.letterF) {
        if (!n.IsEmpty() && n[0] == ' ')
            n = n.Mid(1);
    }
    normalised = n;
    displayList = makeDisplayList(n, hidePrefix);

    CString cut = text;
    // Drops the offending character and parses again without touching the normalised text; each
    // round shortens the code, so the loop ends. "1.8.0*" stops at index 5 with 200 and is cut to
    // "1.8.0", though the result remains an error.
    for (ParseResult r = result; r.state >= 20 && r.stopIndex >= 0 && !cut.IsEmpty(); r = parse(cut, start, nullptr))
        cut = cut.Left(r.stopIndex) + cut.Mid(r.stopIndex + 1);
    shortForm = cut.IsEmpty() ? CString("1") : cut;

    s.lastResult = result.state;
    return result.state < kFirstError;
}

int IdStringValidation::getLastIdStringResult()
{
    // Zero before the first validation, and also after a valid free text or an empty code.
    return g_validation.lastResult;
}
