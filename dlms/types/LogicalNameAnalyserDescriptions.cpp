// The English descriptions of logical names: rules by value group that pick
// numbered string-table texts and join them with "," (the compact form turns
// the commas into blanks).
#include <initializer_list>

#include "base/ResourceMgmt.h"
#include "base/StringList.h"
#include "base/TextFormat.h"
#include "dlms/types/LogicalNameAnalyser.h"

namespace {

// Marks a value without a rule. loadText refuses it, which makes the description fail, whereas
// TEXT_RESERVED or TEXT_NOT_USED give a readable result.
constexpr UINT NO_TEXT = 0;
constexpr UINT TEXT_RESERVED = 19018;
constexpr UINT TEXT_MANUFACTURER = 19020;
constexpr UINT TEXT_NOT_DEFINED = 19029;
constexpr UINT TEXT_NOT_USED = 19130;
// A real table entry, unlike NO_TEXT: loading it can succeed, so a name without a phase still
// fills the phase position.
constexpr UINT TEXT_BLANK = 19064;
// The three phase ids must stay consecutive, because describeService computes them as TEXT_L1 plus
// an offset.
constexpr UINT TEXT_L1 = 19065;
constexpr UINT TEXT_L2 = 19066;
constexpr UINT TEXT_L3 = 19067;
constexpr UINT TEXT_ENERGY = 19076;
constexpr UINT TEXT_MBUS_DEVICE = 19333;
constexpr UINT TEXT_EVENT_LOG = 19167;
constexpr UINT TEXT_DATA_PROFILE = 19062;

// Abstract objects (A = 0) by C, 0..89.
UINT abstractText(int c)
{
    switch (c) {
    case 0: return 19000;
    case 1: return 19001;
    case 2: return 19002;
    case 40: return 19013;
    case 41: return 19014;
    case 42: return 19015;
    case 65: return 19016;
    default: break;
    }
    // C 12 gives 19005; the ids follow C without gaps inside each run.
    if (c >= 10 && c <= 15)
        return static_cast<UINT>(19003 + c - 10);
    if (c >= 20 && c <= 23)
        return static_cast<UINT>(19009 + c - 20);
    // A C without its own text still gets a description instead of failing.
    return TEXT_RESERVED;
}

// The apparent quantities +Si, +Sc, -Si, -Sc of C 134..137 and their phase
// copies 154.., 174.., 194...
int apparentIndex(int c)
{
    // C 156 lies in the run from 154 and gives 2, the same index as C 136, so the phase is lost
    // here and must be added by the caller.
    for (int base : {134, 154, 174, 194})
        if (c >= base && c <= base + 3)
            return c - base;
    return -1;
}

// Names the quantity for D codes other than 7; powerQuantity serves D 7. C 21 to 80 have no entry,
// so describeElectricityQuantity folds them to 1 to 20 first: C 25 is looked up as 5 and gives
// 19041.
UINT energyQuantity(int c)
{
    if (c == 0)
        return 19063;
    if (c >= 1 && c <= 20)
        return static_cast<UINT>(19036 + c);
    if (c == 84)
        return 19950;
    if (c == 128)
        return 19991;
    if (c >= 130 && c <= 133)
        return static_cast<UINT>(19220 + c - 130);
    if (c >= 150 && c <= 153)
        return static_cast<UINT>(19224 + c - 150);
    if (c >= 170 && c <= 173)
        return static_cast<UINT>(19228 + c - 170);
    if (c >= 190 && c <= 193)
        return static_cast<UINT>(19232 + c - 190);
    // All phases share four texts, which is why describeReactiveGroup appends the phase separately
    // for these C values.
    const int apparent = apparentIndex(c);
    if (apparent >= 0)
        return static_cast<UINT>(19906 + apparent);
    return NO_TEXT;
}

// Counterpart of energyQuantity for D 7, with the same folding expected. It has no text for C 84
// or 128.
UINT powerQuantity(int c)
{
    if (c == 0)
        return 19063;
    if (c >= 1 && c <= 10)
        return static_cast<UINT>(19255 + c);
    // These quantities use the same ids as energyQuantity: C 12 gives 19048 in both.
    if (c >= 11 && c <= 14)
        return static_cast<UINT>(19036 + c);
    if (c >= 15 && c <= 20)
        return static_cast<UINT>(19266 + c - 15);
    if (c >= 130 && c <= 133)
        return static_cast<UINT>(19272 + c - 130);
    if (c >= 150 && c <= 153)
        return static_cast<UINT>(19280 + c - 150);
    if (c >= 170 && c <= 173)
        return static_cast<UINT>(19285 + c - 170);
    if (c >= 190 && c <= 193)
        return static_cast<UINT>(19289 + c - 190);
    // Listed one by one because the last id does not follow the others.
    static const UINT apparent[] = {19276, 19277, 19278, 19284};
    const int index = apparentIndex(c);
    if (index >= 0)
        return apparent[index];
    return NO_TEXT;
}

// Processing by D, 0..43; none beyond.
UINT processingText(int d)
{
    // D 8 gives 19076, the same id as TEXT_ENERGY.
    if (d >= 0 && d <= 10)
        return static_cast<UINT>(19068 + d);
    if (d >= 11 && d <= 16)
        return static_cast<UINT>(19079 + d - 11);
    if (d >= 17 && d <= 20)
        return TEXT_RESERVED;
    if (d >= 21 && d <= 26)
        return static_cast<UINT>(19085 + d - 21);
    if (d >= 27 && d <= 30)
        return static_cast<UINT>(19091 + d - 27);
    if (d >= 31 && d <= 42)
        return static_cast<UINT>(19095 + d - 31);
    if (d == 43)
        return 19951;
    // NO_TEXT makes loadText fail, so a D above 43 needs its own rule before this function is
    // asked.
    return NO_TEXT;
}

// Loss quantities (C 83, D 8) by E, 0..99; the L1..L3 copies are E + 30,
// + 50 and + 70 of the total's E 3..17.
UINT lossQuantity(int e)
{
    if (e < 0 || e > 99)
        return NO_TEXT;
    // These E values have texts of their own and are settled before the phase folding below.
    switch (e) {
    case 9: return 19920;
    case 18: return 19921;
    case 19: return 19911;
    case 20: return 19910;
    default: break;
    }
    if (e >= 21 && e <= 28)
        return static_cast<UINT>(19922 + e - 21);
    // Folds a phase copy onto the total's E: 36 becomes 6 and gives 19913, and lossPhase names L1
    // for the same 36. An E outside the three runs is looked up unchanged.
    int base = e;
    if (e >= 33 && e <= 47)
        base = e - 30;
    else if (e >= 53 && e <= 67)
        base = e - 50;
    else if (e >= 73 && e <= 87)
        base = e - 70;
    switch (base) {
    case 3: return 19912;
    case 6: return 19913;
    case 7: return 19916;
    case 8: return 19917;
    case 12: return 19915;
    case 15: return 19914;
    case 16: return 19918;
    case 17: return 19919;
    default: return NO_TEXT;
    }
}

UINT lossPhase(int e)
{
    // Accepts the same eight offsets as the last switch in lossQuantity, and the two lists must be
    // changed together. E 65 is offset 15 from 50, so it gives L2; the total's own values match no
    // phase and get the blank text.
    const auto isPhaseOffset = [](int offset) {
        return offset == 3 || (offset >= 6 && offset <= 8) || offset == 12 || (offset >= 15 && offset <= 17);
    };
    if (isPhaseOffset(e - 30))
        return TEXT_L1;
    if (isPhaseOffset(e - 50))
        return TEXT_L2;
    if (isPhaseOffset(e - 70))
        return TEXT_L3;
    return TEXT_BLANK;
}

// General-purpose electricity objects (A 1, C 0) by D and E, both 0..10.
UINT generalPurposeText(int d, int e)
{
    // E comes from a BYTE, so only its upper limit is tested in each case. A pair without an
    // entry, such as D 0 with E 7, leaves the switch and gets the "not used" text.
    switch (d) {
    case 0:
        if (e <= 3)
            return static_cast<UINT>(19125 + e);
        break;
    case 1: {
        static const UINT texts[] = {19131, 19168, 19202, 19131};
        if (e <= 3)
            return texts[e];
        break;
    }
    case 2:
        if (e <= 4)
            return static_cast<UINT>(19132 + e);
        if (e == 7)
            return 19201;
        break;
    case 3: {
        static const UINT texts[] = {19137, 19138, 19197, 19198, 19199, 19200, 19240, 19241};
        if (e <= 7)
            return texts[e];
        break;
    }
    case 4:
        if (e <= 3)
            return static_cast<UINT>(19139 + e);
        break;
    case 6: {
        static const UINT texts[] = {19179, 19180, 19237, 19238, 19239};
        if (e <= 4)
            return texts[e];
        break;
    }
    case 9: {
        // E 3 and 4 hold places in the table so that the entries after them keep their index.
        static const UINT texts[] = {19143, 19242, 19243, TEXT_NOT_USED, TEXT_NOT_USED, 19144, 19205, 19206, 19244};
        if (e <= 8)
            return texts[e];
        break;
    }
    default:
        break;
    }
    return TEXT_NOT_USED;
}

// Manufacturer objects (A 0, C 240) by D, 0..54.
UINT manufacturerObject(int d)
{
    // The position is D itself, so an entry may be replaced but not removed or inserted without
    // shifting all later ones.
    static const UINT texts[] = {
        19109, 19110, 19111, 19112, 19113, 19114, 19115, 19116, 19117, 19118, // 0..9
        19119, 19120, 19121, 19122, 19123, 19124, 19193, 19194, 19195, 19196, // 10..19
        19947, 19948, 19949, 19955, 19956, 19957, 19958, 19959, 19960, 19961, // 20..29
        19962, 19963, 19993, 19994, 19995, 19996, 19997, 19307, 19999, 19304, // 30..39
        19279, 19293, 19294, 19295, 19296, 19308, 19309, 19324, 19325, 19326, // 40..49
        19327, 19328, 19329, 19330, 19331,                                    // 50..54
    };
    // Comes to 55, which matches the d < 55 test in describeAbstract; extending the table needs
    // that limit raised too.
    constexpr int count = static_cast<int>(sizeof(texts) / sizeof(texts[0]));
    return d >= 0 && d < count ? texts[d] : NO_TEXT;
}

// Manufacturer counters (A 0, C 240, D 30) by E, 1..17.
UINT manufacturerCounter(int e)
{
    if (e == 1)
        return 19984;
    // E 2 to 13 map to 19969 to 19980 and E 14 to 16 go on to 19983, while E 1 takes the id after
    // them.
    if (e >= 2 && e <= 13)
        return static_cast<UINT>(19969 + e - 2);
    if (e >= 14 && e <= 16)
        return static_cast<UINT>(19981 + e - 14);
    if (e == 17)
        return 19992;
    return NO_TEXT;
}

// Communication set-ups (A 0, C 25) by D, 0..4.
UINT communicationSetup(int d)
{
    // Another D has no text, so the whole description fails instead of showing a reserved entry.
    return d >= 0 && d <= 4 ? static_cast<UINT>(19964 + d) : NO_TEXT;
}

// Program change entries (A 0, C 96, D 2) by E, 0..12.
UINT programChange(int e)
{
    if (e >= 0 && e <= 6)
        return static_cast<UINT>(19183 + e);
    if (e == 7)
        return 19249;
    if (e >= 10 && e <= 12)
        return static_cast<UINT>(19250 + e - 10);
    // Reached by E 8 and 9, the gap between the two runs.
    return TEXT_NOT_USED;
}

// Manufacturer service entries (A 0, C 96, D 240) by E, 0..25.
UINT manufacturerService(int e)
{
    switch (e) {
    case 0: return 19148;
    case 1: return 19149;
    case 8: return 19150;
    case 9: return 19151;
    case 10: return 19152;
    case 12: return 19153;
    case 13: return 19154;
    case 14: return 19366; // "Terminal {CS / S0+}"
    case 15: return 19932;
    case 16: return 19952;
    case 17: return 19953;
    case 18: return 19954;
    case 19: return 19990;
    case 20: return 19305;
    case 21: return 19306;
    case 22: return 19337;
    case 25: return 19170;
    default: return TEXT_NOT_USED;
    }
}

// U(L1)..I(N) by digit 0..7.
UINT angleComponent(int digit)
{
    // The digit must be below 8: 8 would give 19178, the id of the word that
    // describeElectricityQuantity puts between the two components.
    return static_cast<UINT>(19170 + digit);
}

bool isPhaseCurrent(int c)
{
    // Quantity 11 in the three phases, at 11 plus 20, 40 and 60.
    return c == 31 || c == 51 || c == 71;
}

bool isPhaseVoltage(int c)
{
    // Quantity 12 in the three phases, at 12 plus 20, 40 and 60.
    return c == 32 || c == 52 || c == 72;
}

// A loaded format filled by the checked substitution; one whose
// placeholders do not fit the numbers is shown as it stands.
CString formatIntegers(const CString& format, std::initializer_list<textFormat::Arg> values)
{
    CString out;
    return textFormat::format(out, format, values) ? out : format;
}

} // namespace

// Replaces whatever out held and leaves it empty on failure. It therefore suits the first piece of
// a description; later pieces go through appendText.
bool LogicalNameAnalyser::loadText(UINT id, CString& out) const
{
    out.Empty();
    if (id == NO_TEXT)
        return false;
    ResourceMgmt resources("CommonCat");
    if (!resources.loadString(out, id, resourceModule)) {
        out.Empty();
        return false;
    }
    return true;
}

bool LogicalNameAnalyser::appendText(UINT id, CString& out) const
{
    // Loaded into a local text because loadText empties its target; a failed load leaves the text
    // built so far untouched.
    CString text;
    if (!loadText(id, text))
        return false;
    out += text;
    return true;
}

// Picks the rule set by A and adds the channel when a rule asked for it. The electricity rules may
// overwrite groupD, which then stays changed until the name is parsed again. A rule that fails
// discards any partial text in favour of NO_DESCRIPTION.
CString LogicalNameAnalyser::getDescription(bool withDetails, int attributeIndex)
{
    CString out;
    if (!isValid())
        return loadText(TEXT_NOT_DEFINED, out) ? out : CString(NO_DESCRIPTION);
    if (octets.size() != 6)
        return NO_DESCRIPTION;

    bool ok = false;
    switch (groupA) {
    case 0: ok = describeAbstract(out, attributeIndex); break;
    case 1: ok = describeElectricity(out, withDetails, attributeIndex); break;
    case 6: ok = loadText(19033, out); break;
    case 7: ok = loadText(19034, out); break;
    case 8: ok = loadText(19035, out); break;
    default: ok = loadText(19036, out); break;
    }
    // The rules only set the flag; the suffix is added here, after their text is complete. Channel
    // 0 gets no suffix, while B 2 gives a blank, the channel word and " 2".
    if (ok && channelAppend && groupB != 0) {
        out += " ";
        ok = appendText(19347, out);
        out += " " + groupTextB;
    }
    // Consumed here in every case, so it cannot carry over into a later call.
    channelAppend = false;
    return ok ? out : CString(NO_DESCRIPTION);
}

CString LogicalNameAnalyser::getDefaultDescription()
{
    return getDescription(false, -1);
}

CString LogicalNameAnalyser::buildDescription(int attributeIndex)
{
    // The rules report through these two flags, so leftovers from an earlier getDescription call
    // must be cleared first.
    rateAppend = false;
    channelAppend = false;
    CString out;
    if (!isValid())
        return loadText(TEXT_NOT_DEFINED, out) ? out : CString(NO_DESCRIPTION);
    CString rateWord;
    // The result is ignored: if the word cannot be loaded, the description still appears with the
    // number alone.
    loadText(groupE != 0 ? 19161 : 19163, rateWord);
    out = getDescription(true, attributeIndex);
    // The rule asks for a rate, but only E 1 to 63 is shown as one: E 2 adds a comma, the rate
    // word and " 2". The fixed failure text is compared so that it stays unchanged.
    if (rateAppend && groupE >= 1 && groupE <= 63 && out != NO_DESCRIPTION)
        out += "," + rateWord + " " + groupTextE;
    rateAppend = false;
    return out;
}

CString LogicalNameAnalyser::getCompactDescription(int attributeIndex)
{
    const StringList parts(buildDescription(attributeIndex), ",", false);
    CString out;
    for (int i = 0; i < parts.getCount(); ++i) {
        const CString part = parts.getAt(i);
        // Drops the position that a blank phase text leaves between commas. The parts "x", " " and
        // "y" become "x y", and the blank put before the first part is trimmed at the end.
        if (part == " ")
            continue;
        out += " " + part;
    }
    out.Trim(' ');
    return out;
}

CString LogicalNameAnalyser::describeWithChannel(int attributeIndex)
{
    CString out = buildDescription(attributeIndex);
    // The result is ignored, so without this text the logical name is still appended to the
    // description.
    appendText(19162, out);
    out += ", " + logicalName;
    return out;
}

// The order of the tests matters: C 2, 24 and 25 depend on D and must be settled before the
// general table for C below 90, which looks at C alone.
bool LogicalNameAnalyser::describeAbstract(CString& out, int attributeIndex)
{
    const int c = groupC;
    const int d = groupD;
    const int e = groupE;
    if (c == 2) {
        // Only D 0 to 2 have texts, 19190 to 19192; a higher D makes the description fail.
        if (d < 0 || d > 2)
            return false;
        return loadText(static_cast<UINT>(19190 + d), out);
    }
    if (c == 24) {
        // D 1 to 4 give 19333 to 19336 and name the channel; any other D gets the general text
        // without it.
        if (d >= 1 && d <= 4) {
            channelAppend = true;
            return loadText(static_cast<UINT>(19332 + d), out);
        }
        return loadText(19332, out);
    }
    if (c == 25)
        return loadText(communicationSetup(d), out);
    if (c < 90) {
        if (c == 20 || c == 22)
            channelAppend = true;
        return loadText(abstractText(c), out);
    }
    switch (c) {
    case 94: return loadText(19019, out);
    case 96: return describeService(out, attributeIndex);
    case 97: return describeError(out);
    case 98: return loadText(19165, out);
    case 99:
        if (d == 98)
            return loadText(e == 1 ? 19345 : TEXT_EVENT_LOG, out);
        return loadText(TEXT_DATA_PROFILE, out);
    case 255: return loadText(d == 37 ? 19307 : TEXT_RESERVED, out);
    default: break;
    }
    // Takes what is left of 90 to 127 after the cases above.
    if (c < 128)
        return loadText(TEXT_RESERVED, out);
    if (c == 240 && d < 55) {
        // D 30 is told apart by E and must come before the lookup by D, which would give one text
        // for all counters.
        if (d == 30 && e >= 1 && e <= 17)
            return loadText(manufacturerCounter(e), out);
        if (!loadText(manufacturerObject(d), out))
            return false;
        // D 49 is numbered by channel, the other objects by E: D 0 with E 3 appends " 3". E 255
        // and 19 are not shown as numbers.
        if (d == 49)
            channelAppend = true;
        else if (e != 255 && e != 19)
            out += " " + groupTextE;
        return true;
    }
    // Shares its text with manufacturer counter 17.
    if (c == 249 && d == 30 && e == 17)
        return loadText(19992, out);
    return loadText(19017, out);
}

// Also serves electricity names with C 96, which pass -1 as the attribute and so never reach the
// attribute-specific texts.
bool LogicalNameAnalyser::describeService(CString& out, int attributeIndex)
{
    const int b = groupB;
    const int d = groupD;
    const int e = groupE;
    switch (d) {
    case 240:
        // The one entry whose text depends on the attribute: 18 to 20 share a text, 12 has its
        // own, and any other value, -1 included, gets 19153.
        if (e == 12) {
            if (attributeIndex >= 18 && attributeIndex <= 20)
                return loadText(19253, out);
            return loadText(attributeIndex == 12 ? 19159 : 19153, out);
        }
        if (e <= 25)
            return loadText(manufacturerService(e), out);
        return loadText(e == 40 ? 19340 : TEXT_NOT_DEFINED, out);
    case 99:
        return loadText(e == 8 ? 19164 : TEXT_NOT_DEFINED, out);
    case 105:
        return loadText(e == 8 ? 19210 : TEXT_NOT_DEFINED, out);
    case 1: {
        // With a channel the text is a format to fill in: B 2 and E 0 supply the numbers 1, 2, 1,
        // counting from one where E counts from zero.
        if (b != 0) {
            CString format;
            if (e == 9) {
                if (!loadText(19312, format))
                    return false;
                out = formatIntegers(format, {b});
            } else {
                if (!loadText(19310, format))
                    return false;
                out = formatIntegers(format, {e + 1, b, e + 1});
            }
            return true;
        }
        if (e == 0)
            return loadText(19341, out);
        if (e == 9)
            return loadText(19342, out);
        if (e == 10)
            return loadText(19248, out);
        if (!loadText(19021, out))
            return false;
        // E 0 and 9 have returned above, so this numbers E 1 to 8: E 4 appends ".5". From 11 on
        // the text stands without a number.
        if (e < 10)
            out += "." + int32ToString(e + 1);
        return true;
    }
    case 2:
        return loadText(e < 13 ? programChange(e) : 19022, out);
    case 3:
        return loadText(e == 1 ? 19297 : e == 2 ? 19298 : 19024, out);
    case 4:
        return loadText(e >= 1 && e <= 3 ? static_cast<UINT>(19300 + e) : 19024, out);
    case 5: {
        static const UINT texts[] = {19348, 19349, 19363, 19364};
        // The table starts at E 1, hence the index E - 1; E 0 takes the general text below
        // together with the channel.
        if (e >= 1 && e <= 4)
            return loadText(texts[e - 1], out);
        if (e == 0)
            channelAppend = true;
        return loadText(19025, out);
    }
    case 6:
        switch (e) {
        case 0: return loadText(b == 1 ? 19988 : 19026, out);
        case 1: return loadText(19207, out);
        case 2: return loadText(19208, out);
        case 3: return loadText(b == 1 ? 19989 : 19209, out);
        default: return loadText(19362, out);
        }
    case 7: {
        // Power failures: a count, a long count, the time and the duration,
        // each for all phases, L1 to L3 and a fifth entry.
        if (e > 20)
            return loadText(19027, out);
        // Must be settled before the division below, since 20 / 5 would index past the four
        // entries of mains.
        if (e == 20)
            return loadText(19359, out);
        static const UINT mains[] = {19355, 19356, 19357, 19358};
        // The quotient of E by 5 picks the measure and the remainder the phase: E 7 gives the
        // second text and L2, E 15 the fourth text and no phase.
        const int phaseIndex = e % 5;
        UINT phase = TEXT_BLANK;
        if (phaseIndex >= 1 && phaseIndex <= 3)
            phase = static_cast<UINT>(TEXT_L1 + phaseIndex - 1);
        else if (phaseIndex == 4)
            phase = e < 5 ? 19361 : 19360;
        CString phaseText;
        if (!loadText(mains[e / 5], out) || !loadText(phase, phaseText))
            return false;
        if (!phaseText.IsEmpty())
            out += "," + phaseText;
        return true;
    }
    case 8:
        // Only asks for the rate; buildDescription appends it, and only when E is 1 to 63.
        rateAppend = true;
        return loadText(19028, out);
    case 9:
        return loadText(e == 0 ? 19354 : 19353, out);
    case 10:
        if (e == 1 || e == 2) {
            if (!loadText(19338, out))
                return false;
            out += " " + groupTextE;
            return true;
        }
        if (e == 3) {
            channelAppend = true;
            return loadText(19339, out);
        }
        return loadText(19338, out);
    case 11:
        return loadText(e == 1 ? 19344 : 19343, out);
    case 12:
        if (e > 5)
            return loadText(19350, out);
        return loadText(e == 1 ? 19351 : e == 4 ? 19352 : TEXT_RESERVED, out);
    default:
        break;
    }
    // Of these D values only 90 has texts of its own, for E 1, 2 and 255; the rest get the
    // manufacturer text.
    if (d >= 50 && d <= 96) {
        UINT id = TEXT_MANUFACTURER;
        if (d == 90) {
            if (e == 1)
                id = 19155;
            else if (e == 2)
                id = 19156;
            else if (e == 255)
                id = 19157;
        }
        if (!loadText(id, out))
            return false;
        // With a channel these entries belong to a device: B 3 appends the device text here, and
        // getDescription adds the channel number after it.
        if (id != TEXT_MANUFACTURER && b != 0) {
            out += " ";
            if (!appendText(TEXT_MBUS_DEVICE, out))
                return false;
            channelAppend = true;
        }
        return true;
    }
    return loadText(TEXT_NOT_DEFINED, out);
}

// Has texts for D 97 and 98 only; any other D makes the description fail.
bool LogicalNameAnalyser::describeError(CString& out)
{
    if (groupD == 97) {
        channelAppend = true;
        return loadText(19030, out);
    }
    if (groupD == 98)
        return loadText(19313, out);
    loadText(TEXT_NOT_DEFINED, out);
    return false;
}

bool LogicalNameAnalyser::describeElectricity(CString& out, bool withDetails, int attributeIndex)
{
    rateAppend = false;
    // Written back to groupD so that the helpers called below see the D of the attribute: D 4 with
    // attribute -2 becomes 43 and is described by the text for 43. groupTextD and the octets keep
    // the parsed value.
    groupD = static_cast<BYTE>(adjustedD(groupA, groupC, groupD, groupE, attributeIndex, false));
    const int c = groupC;
    const int d = groupD;
    const int e = groupE;

    if (c == 0) {
        // Only this corner of D and E is covered by the general-purpose table; values outside it
        // are settled by the two tests that follow.
        if (d <= 10 && e <= 10) {
            if (d == 2 && e == 0)
                channelAppend = true;
            return loadText(generalPurposeText(d, e), out);
        }
        if (d == 240)
            return loadText(e == 2 ? 19145 : e == 3 ? 19146 : 19147, out);
        return loadText(d == 0 && e == 255 ? 19129 : TEXT_NOT_USED, out);
    }
    if (c <= 95)
        return describeElectricityQuantity(out, withDetails);
    switch (c) {
    case 96: return describeService(out, -1);
    case 97: return describeError(out);
    case 98: return loadText(19061, out);
    case 99:
        if (d == 1 || d == 2) {
            if (!loadText(19166, out))
                return false;
            out += " " + groupTextD;
            return true;
        }
        return loadText(d == 98 ? TEXT_EVENT_LOG : TEXT_DATA_PROFILE, out);
    case 255: return loadText(TEXT_RESERVED, out);
    case 128: {
        if (d == 4 || d == 5 || d == 8 || d == 43) {
            if (!loadText(processingText(d), out))
                return false;
        } else if (d == 9) {
            // D 9 is described with the text of D 8 plus a rate, not with its own processing text.
            if (!loadText(TEXT_ENERGY, out))
                return false;
            rateAppend = true;
        } else {
            return loadText(TEXT_MANUFACTURER, out);
        }
        if (withDetails) {
            out += ",";
            return appendText(energyQuantity(128), out);
        }
        return true;
    }
    case 129:
        // adjustedD leaves D 5 with E 0 alone for this C, so the text appears whichever attribute
        // is shown.
        if (d == 5)
            return loadText(19314, out);
        if (d == 8 && e == 0) {
            if (!loadText(TEXT_ENERGY, out))
                return false;
            // Builds the energy text, a comma and the names of two quantities joined by " + ".
            // Other D and E values of C 129 fail.
            out += ",";
            if (!appendText(energyQuantity(1), out))
                return false;
            out += " + ";
            return appendText(19931, out);
        }
        return false;
    default:
        break;
    }
    // Covers 100 to 127, as 96 to 99 have been handled above.
    if (c < 128)
        return loadText(TEXT_RESERVED, out);
    // Each run of eight is one phase group. The gaps between them, such as 138 to 149, fall
    // through to the manufacturer text.
    if ((c >= 130 && c <= 137) || (c >= 150 && c <= 157) || (c >= 170 && c <= 177) || (c >= 190 && c <= 197))
        return describeReactiveGroup(out, withDetails);
    if (c >= 200 && c <= 202) {
        // These C values are described only for D 39 with E 0 or 128; other combinations fail.
        if (d != 39)
            return false;
        static const UINT plain[] = {19938, 19944, 19946};
        static const UINT averaged[] = {19937, 19943, 19945};
        if (e == 0)
            return loadText(plain[c - 200], out);
        if (e == 128)
            return loadText(averaged[c - 200], out);
        return false;
    }
    return loadText(TEXT_MANUFACTURER, out);
}

// Works in two stages for C 1 to 95: the chain picks a main text and what may follow it, then the
// end of the method loads that text and appends quantity, phase or other details. The first
// matching branch wins, so special pairs of C and D must stand before the general D rules.
bool LogicalNameAnalyser::describeElectricityQuantity(CString& out, bool withDetails)
{
    const int b = groupB;
    const int c = groupC;
    const int d = groupD;
    const int e = groupE;
    // The default for the total and the phases; branches that use alone withdraw it again. The
    // listed D values use E for something other than a rate.
    if (c <= 80 && d != 31 && d != 35 && d != 39 && d != 128)
        rateAppend = true;

    // What follows the main text: nothing, the details without the quantity
    // (phase, angle, counter), or the quantity and the details.
    enum class Tail { None, Details, Quantity };
    Tail tail = Tail::Quantity;
    UINT mainId = NO_TEXT;
    bool emptyMain = false;
    // For texts that already say everything: no quantity, no phase and no rate follow.
    const auto alone = [&](UINT id) {
        rateAppend = false;
        tail = Tail::None;
        mainId = id;
    };

    if (d == 8 && isPhaseCurrent(c)) {
        // The main text already stands for this quantity, so only the phase is added. A non-zero E
        // selects a different text.
        mainId = e != 0 ? 19986 : 19985;
        tail = Tail::Details;
    } else if (c == 9 && d == 7) {
        alone(19987);
    } else if (c == 11 && d == 5) {
        alone(19317);
    } else if (c == 11 && d == 7 && b == 1) {
        alone(19322);
    } else if (c == 12 && d == 5) {
        alone(19316);
    } else if (c == 12 && d == 7 && b == 1) {
        alone(19323);
    } else if (c == 14 && d == 5) {
        alone(19315);
    } else if (c == 16 && d == 7) {
        alone(19203);
    } else if (c == 13 || c == 84) {
        // These texts are complete, but alone is not used, so a rate asked for above for C 13 is
        // kept. A D without a case fails.
        switch (d) {
        case 0:
        case 4: mainId = 19211; break;
        case 3: mainId = 19212; break;
        case 5: mainId = 19214; break;
        case 7: mainId = 19219; break;
        case 13: mainId = 19213; break;
        case 31: mainId = 19215; break;
        case 32: mainId = 19217; break;
        case 35: mainId = 19236; break;
        default: return false;
        }
        tail = Tail::None;
    } else if (d == 7 && (e == 126 || e == 127)) {
        // Must precede the plain D 7 branch, which has no main text. The quantity and phase still
        // follow.
        rateAppend = false;
        mainId = e == 126 ? 19245 : (c == 11 || c == 12) ? 19247 : 19246;
    } else if (d > 43) {
        // The processing table ends at 43, so higher D values are settled here. D 254 and 255 have
        // texts for phase currents and voltages with E 0 or 128 and otherwise count as
        // manufacturer values.
        if (d == 55)
            mainId = 19107;
        else if (d == 58)
            mainId = 19108;
        else if (d <= 253)
            mainId = TEXT_RESERVED;
        else if (e == 0 && (isPhaseCurrent(c) || isPhaseVoltage(c))) {
            mainId = isPhaseCurrent(c) ? 19939 : 19942;
            tail = Tail::Details;
        } else if (e == 128 && (isPhaseCurrent(c) || isPhaseVoltage(c))) {
            mainId = isPhaseCurrent(c) ? 19940 : 19941;
            tail = Tail::Details;
        } else {
            mainId = TEXT_MANUFACTURER;
        }
    } else if ((c == 1 || c == 2) && e == 126) {
        // Replaces the usual processing text for this one E, whatever D up to 43 is given.
        alone(c == 1 ? 19930 : 19931);
    } else if (c == 11 && e == 129 && (d == 31 || d == 35)) {
        // E 129 on the total; the phase currents with the same E have their own branch further
        // down.
        mainId = d == 31 ? 19319 : 19318;
        tail = Tail::Details;
    } else if (c == 12 && e == 129 && (d == 31 || d == 35)) {
        mainId = d == 31 ? 19321 : 19320;
        tail = Tail::Details;
    } else if (c == 12 && e != 129) {
        if (d == 32)
            rateAppend = false;
        // Stands before the plain D 7 branch, so C 12 with D 7 and a B other than 1 still gets a
        // processing text, while the phase voltages do not.
        mainId = processingText(d);
    } else if (c == 82 && d == 8) {
        if (b == 2 || b == 3) {
            mainId = b == 2 ? 19904 : 19905;
            tail = Tail::None;
        } else {
            // The other channels have no main text; what is counted is told by E in the details
            // below.
            emptyMain = true;
            tail = Tail::Details;
        }
    } else if (c == 83 && d == 8) {
        CString phase;
        // Complete here, with or without details: E 36 gives 19913, a comma and L1. An E without a
        // loss text makes the description fail.
        if (!loadText(lossQuantity(e), out) || !loadText(lossPhase(e), phase))
            return false;
        out += "," + phase;
        return true;
    } else if (c == 83) {
        // Counts as a success with an empty text, so no failure message is shown for these D
        // values.
        out.Empty();
        return true;
    } else if (d == 7) {
        // An instantaneous value is named by its quantity alone. With details the text then starts
        // with a comma: C 21 gives ",", the power name of quantity 1, "," and L1. Without details
        // it is empty.
        emptyMain = true;
    } else if ((d == 31 || d == 39) && e == 128 && (isPhaseCurrent(c) || isPhaseVoltage(c))) {
        mainId = isPhaseCurrent(c) ? 19935 : 19934;
        tail = Tail::Details;
    } else if ((d == 31 || d == 39) && e == 129 && isPhaseCurrent(c)) {
        mainId = 19933;
        tail = Tail::Details;
    } else if ((d == 31 || d == 39) && e == 130 && isPhaseCurrent(c)) {
        mainId = 19936;
        tail = Tail::Details;
    } else {
        // The general case: the processing text for D, then quantity and phase. A D in this range
        // has an entry in the table.
        mainId = processingText(d);
    }

    if (emptyMain)
        out.Empty();
    else if (!loadText(mainId, out))
        return false;
    if (tail == Tail::None)
        return true;

    if (withDetails) {
        if (c <= 80) {
            // Folded in a local variable so that groupC keeps the real phase for the steps below:
            // C 71 becomes 11.
            int quantity = c;
            while (quantity > 20)
                quantity -= 20;
            if (tail == Tail::Quantity) {
                out += ",";
                // D 7 takes the power names and every other D the energy names, as the two tables
                // differ for most quantities.
                if (!appendText(d == 7 ? powerQuantity(quantity) : energyQuantity(quantity), out))
                    return false;
            }
            const UINT phases[] = {TEXT_BLANK, TEXT_L1, TEXT_L2, TEXT_L3};
            out += ",";
            // The minus one keeps C 20, 40 and 60 in their own phase: C 40 gives 39 / 20 = 1, so
            // L1, and C 41 gives 2, so L2. C 1 to 20 get the blank text.
            if (!appendText(phases[(c - 1) / 20], out))
                return false;
        } else if (c == 81) {
            out += ",";
            if (!appendText(19057, out))
                return false;
            // E holds two digits, each naming one component: E 40 reads from component 0 to
            // component 4. With a digit of 8 or 9, or a D other than 7, the general angle text
            // stands alone.
            const int units = e % 10;
            const int tens = e / 10;
            if (d == 7 && tens < 8 && units < 8) {
                CString from;
                CString to;
                CString word;
                if (!loadText(angleComponent(units), from) || !loadText(19178, word) ||
                    !loadText(angleComponent(tens), to))
                    return false;
                out += " " + from + " " + word + " " + to;
            }
        } else if (c == 82) {
            out += ",";
            if (!appendText(e == 1 ? 19254 : e == 2 ? 19255 : 19058, out))
                return false;
        } else if (c == 91 || c == 92) {
            out += ",";
            if (!appendText(c == 91 ? 19059 : 19060, out))
                return false;
        }
    }
    // Outside the details block, so channel 4 is marked in the short description as well.
    if (d == 7 && b == 4 && (isPhaseCurrent(c) || isPhaseVoltage(c))) {
        out += " ";
        if (!appendText(19365, out))
            return false;
    }
    return true;
}

// Builds processing text, optional qualifier, name and optional phase, joined by commas. The
// branches only choose the ids; loading happens at the end. withDetails matters only for C 154 to
// 157 with D 43, as other names get the full text either way.
bool LogicalNameAnalyser::describeReactiveGroup(CString& out, bool withDetails)
{
    const int c = groupC;
    const int d = groupD;
    const int e = groupE;
    // Set directly from E, as this group does not pass through the default in
    // describeElectricityQuantity.
    rateAppend = e >= 1 && e <= 63;

    // The D values for which most branches below take the energy name of C.
    const bool listed = d == 2 || (d >= 4 && d <= 6) || (d >= 8 && d <= 10) || d == 29 || d == 30 || d == 43;
    UINT nameId = NO_TEXT;
    UINT phaseId = NO_TEXT; // after the name, joined by ","
    bool qualifier = false; // the reactive sum or difference before the name

    if (c == 130 || c == 131 || c == 150 || c == 151 || c == 170 || c == 171) {
        if (listed) {
            nameId = energyQuantity(c);
        } else if (d == 7) {
            nameId = powerQuantity(c);
        } else {
            // For a D that is neither listed nor 7 the phase stands in place of the name, and the
            // qualifier before it tells which reactive value is meant: C 150 gives 19182 and then
            // L1.
            nameId = c < 150 ? TEXT_BLANK : c < 170 ? TEXT_L1 : TEXT_L2;
            qualifier = true;
        }
    } else if (c == 190 || c == 191) {
        if (d == 7) {
            nameId = powerQuantity(c);
        } else {
            nameId = listed ? energyQuantity(c) : TEXT_L3;
            qualifier = true;
        }
    } else if (c == 132 || c == 133) {
        if (d == 8)
            nameId = energyQuantity(c - 129);
        else if (listed)
            nameId = energyQuantity(c);
        else
            return false;
    } else if (c == 152 || c == 153 || c == 172 || c == 173 || c == 192 || c == 193) {
        if (!listed)
            return false;
        nameId = energyQuantity(c);
    } else if (c >= 154 && c <= 157) {
        // Returns before the phase is set, so D 43 shows the quantity but no L1, and without
        // details only the processing text.
        if (d == 43) {
            if (!loadText(19951, out))
                return false;
            if (withDetails) {
                out += ",";
                return appendText(energyQuantity(c - 145), out);
            }
            return true;
        }
        if (d == 2 || d == 4 || d == 6)
            nameId = energyQuantity(c - 145);
        else if (d == 8 || d == 29)
            nameId = energyQuantity(c);
        else
            return false;
        phaseId = TEXT_L1;
    } else {
        // 134..137, 174..177, 194..197
        if (d != 8 && d != 29)
            return false;
        nameId = energyQuantity(c);
        // The name is shared by all phases, so the phase follows it: C 135 gets the blank text, C
        // 175 L2 and C 195 L3.
        phaseId = c < 150 ? TEXT_BLANK : c < 190 ? TEXT_L2 : TEXT_L3;
    }

    // A D beyond the processing table has no text: the description fails.
    if (!loadText(processingText(d), out))
        return false;
    if (qualifier) {
        out += ",";
        // The last digit of C decides: 130, 150, 170 and 190 take 19182, the C values ending in 1
        // take 19181.
        if (!appendText(c % 10 == 0 ? 19182 : 19181, out))
            return false;
    }
    out += ",";
    if (!appendText(nameId, out))
        return false;
    if (phaseId != NO_TEXT) {
        out += ",";
        if (!appendText(phaseId, out))
            return false;
    }
    out.TrimLeft(' ');
    return true;
}
