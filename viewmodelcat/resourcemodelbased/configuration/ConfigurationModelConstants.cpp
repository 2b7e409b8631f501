// The meter constants a configuration allows, by connection type, voltage
// range, currents, LED pulse length and firmware generation.
#include <cstdint>

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationModel.h"

namespace {

// A list and its part that only a short LED pulse allows.
struct cfgConstantList {
    // Constants that are allowed for either pulse length, joined by '|' in ascending order.
    const char* base;
    // Constants added for a short pulse. It may be empty but not null, because cfgJoinedConstants
    // reads its first character.
    const char* extra;
};

// Used where the maximum current alone decides, so the LED pulse length has no influence on it.
constexpr const char* kCfgAllSeven = "1000|2000|5000|10000|20000|40000|50000";

// Builds the '|' separated text. {"10000|20000", "40000|50000"} gives "10000|20000|40000|50000"
// for a short pulse and "10000|20000" otherwise.
CString cfgJoinedConstants(const cfgConstantList& list, bool shortPulse)
{
    CString out = list.base;
    if (shortPulse && list.extra[0] != '\0') {
        if (!out.IsEmpty())
            out += '|';
        out += list.extra;
    }
    return out;
}

// Maximum-current codes 7 to 13 and 65535 open the full list. Callers test this before searching
// their tables, which have no rows for these codes.
bool cfgIsAllSevenCurrent(std::int64_t maximum)
{
    return (maximum >= 7 && maximum <= 13) || maximum == 65535;
}

// V03, V14 and V2 have the values 0 to 2 and serve as row indexes of the tables below, so their
// order must match the rows. V9 and cfgNoGroup have no row and must be handled before a table is
// indexed.
enum cfgVoltageGroup { V03, V14, V2, V9, cfgNoGroup };

cfgVoltageGroup cfgVoltageGroupOf(std::int64_t range, bool classic)
{
    switch (range) {
    case 0:
    case 3: return V03;
    case 1:
    case 4: return V14;
    case 2:
    case 5:
    case 6:
    case 7: return V2;
    // Codes 8 and 9 count only in the classic family; elsewhere they end in cfgNoGroup and yield
    // an empty list.
    case 8: return classic ? V2 : cfgNoGroup;
    case 9: return classic ? V9 : cfgNoGroup;
    default: return cfgNoGroup;
    }
}

// Works on the raw voltage range instead of the voltage group, so range 8 is accepted here
// whatever the family.
CString cfgRogowskiConstants(std::int64_t range, std::int64_t maximum, bool shortPulse)
{
    if (!(range == 2 || (range >= 5 && range <= 8)))
        return CString();
    if (cfgIsAllSevenCurrent(maximum))
        return kCfgAllSeven;
    // Searched by code instead of indexed, because the codes jump from 6 to 14.
    static constexpr struct {
        std::int64_t maximum;
        cfgConstantList list;
    } kRows[] = {
        {1, {"10000|20000|40000|50000", ""}}, {2, {"10000|20000", "40000|50000"}},
        {3, {"5000|10000|20000", "40000"}},   {4, {"5000|10000", "20000"}},
        {5, {"2000|5000|10000", ""}},         {6, {"5000", "10000"}},
        {14, {"5000|10000", ""}},             {15, {"1000|2000", "5000"}},
    };
    for (const auto& row : kRows)
        if (row.maximum == maximum)
            return cfgJoinedConstants(row.list, shortPulse);
    return CString();
}

// The list depends on voltage group and maximum current only; the basic current plays no part,
// unlike in cfgOlderTransformerConstants.
CString cfgTransformerConstants(cfgVoltageGroup group, std::int64_t maximum, bool shortPulse)
{
    // Has to come before the table lookup, since kTable has rows for the first three groups only.
    if (group == V9) {
        if (maximum == 5 || maximum == 6)
            return "7500";
        return cfgIsAllSevenCurrent(maximum) ? CString(kCfgAllSeven) : CString();
    }
    if (group == cfgNoGroup)
        return CString();
    if (cfgIsAllSevenCurrent(maximum))
        return kCfgAllSeven;
    // The position of a code here is its column in kTable, so the two must change together. Group
    // V14 with maximum 5 finds index 4 and gives "5000|10000", or "5000|10000|20000" for a short
    // pulse.
    static constexpr std::int64_t kCurrents[] = {1, 2, 3, 4, 5, 6, 14, 15};
    static constexpr cfgConstantList kTable[3][8] = {
        {{"40000|50000|100000", "200000"}, {"20000|40000|50000|100000", ""}, {"20000|40000|50000", "100000"},
         {"10000|20000|40000|50000", ""}, {"10000|20000", "40000|50000"}, {"5000|10000|20000", ""},
         {"5000|10000", "20000"}, {"2000|5000|10000", ""}},
        {{"20000|40000|50000", "100000"}, {"20000|40000|50000", ""}, {"10000|20000|40000", "50000"},
         {"10000|20000", "40000"}, {"5000|10000", "20000"}, {"5000|10000", ""}, {"2000|5000", "10000"},
         {"1000|2000|5000", ""}},
        {{"10000|20000|40000|50000", ""}, {"10000|20000", "40000|50000"}, {"5000|10000|20000", "40000"},
         {"5000|10000", "20000"}, {"2000|5000|10000", ""}, {"2000|5000", "10000"}, {"1000|2000", "5000"},
         {"1000|2000", "5000"}},
    };
    for (int i = 0; i < 8; ++i)
        if (kCurrents[i] == maximum)
            return cfgJoinedConstants(kTable[group][i], shortPulse);
    return CString();
}

// Chooses by voltage group and basic current. The maximum current matters only for basic codes 3
// and 10, where it separates variants.
CString cfgOlderTransformerConstants(cfgVoltageGroup group, std::int64_t basic, std::int64_t maximum, bool shortPulse)
{
    if (group != V03 && group != V14 && group != V2)
        return CString();
    // Maps the basic-current code to a column: 0 and 9 share column 0, 10 becomes column 4, and a
    // code without a column, such as 4, becomes -1 and gives an empty list.
    const int column = basic == 0 || basic == 9 ? 0 : basic == 1 ? 1 : basic == 2 ? 2 : basic == 3 ? 3
                                                                                      : basic == 10 ? 4 : -1;
    if (column < 0)
        return CString();
    static constexpr cfgConstantList kTable[3][3] = {
        {{"20000|40000|50000|100000", "200000"}, {"10000|20000|40000|50000", "100000"},
         {"5000|10000|20000|40000", "50000"}},
        {{"20000|40000|50000", "100000"}, {"10000|20000|40000", "50000"}, {"5000|10000", "20000"}},
        {{"10000|20000|40000|50000", ""}, {"5000|10000|20000", "40000"}, {"2000|5000|10000", ""}},
    };
    // kTable holds columns 0 to 2 only; columns 3 and 4 are decided by the branches below.
    if (column < 3)
        return cfgJoinedConstants(kTable[group][column], shortPulse);
    if (column == 3) {
        if (group == V03)
            return cfgJoinedConstants({"10000|20000|40000", "50000"}, shortPulse);
        if (group == V14 && maximum == 1)
            return cfgJoinedConstants({"20000|40000|50000", "100000"}, shortPulse);
        if (group == V14 && maximum == 2)
            return cfgJoinedConstants({"20000|40000|50000", ""}, shortPulse);
        if (group == V2 && maximum == 1)
            return cfgJoinedConstants({"10000|20000|40000|50000", ""}, shortPulse);
        if (group == V2 && maximum == 2)
            return cfgJoinedConstants({"10000|20000", "40000|50000"}, shortPulse);
        // Reached by V14 and V2 when the maximum is neither 1 nor 2. They then share the list of
        // basic code 2.
        return cfgJoinedConstants(kTable[group][2], shortPulse);
    }
    // From here on the column is 4, which is basic code 10. V03 and V14 set maximum 14 apart from
    // the other maxima, while V2 has one list.
    if (group == V03)
        return cfgJoinedConstants(maximum == 14 ? cfgConstantList{"5000|10000", "20000"}
                                             : cfgConstantList{"2000|5000|10000", ""},
                               shortPulse);
    if (group == V14)
        return cfgJoinedConstants(maximum == 14 ? cfgConstantList{"2000|5000", "10000"}
                                             : cfgConstantList{"1000|2000|5000", "10000"},
                               shortPulse);
    return cfgJoinedConstants({"1000|2000", "5000|10000"}, shortPulse);
}

CString cfgDirectConstants(cfgVoltageGroup group, std::int64_t maximum, bool shortPulse)
{
    // Keeps maximum - 7 within the five columns 0 to 4. Group V03 with maximum 11 reads column 4:
    // "500|1000", or "500|1000|2000" for a short pulse.
    if (maximum < 7 || maximum > 11 || group == cfgNoGroup)
        return CString();
    if (group == V9)
        return "750";
    static constexpr cfgConstantList kTable[3][5] = {
        {{"1000|2000|5000", ""}, {"1000|2000", "5000"}, {"500|1000|2000", ""}, {"500|1000|2000", ""},
         {"500|1000", "2000"}},
        {{"1000|2000", ""}, {"500|1000", "2000"}, {"500|1000", "2000"}, {"500|1000", ""}, {"500", "1000"}},
        {{"500|1000", "2000"}, {"500|1000", ""}, {"500", "1000"}, {"500", "1000"}, {"500", ""}},
    };
    return cfgJoinedConstants(kTable[group][maximum - 7], shortPulse);
}

} // namespace

// The digit of the connection type picks the table function. The result is empty without a helper,
// for an unknown digit, or when no row matches.
CString ConfigurationModel::getAllowedMeterConstants() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return CString();
    const CString connection = helper->fields().getVariantDigit();
    // Negative values have upper bits set as well, so they also end up as -1.
    const auto value = [this](Num which) -> std::int64_t {
        const std::int64_t v = numValue(which);
        // A value with upper bits set matches no row.
        return (static_cast<std::uint64_t>(v) >> 32) != 0 ? -1 : v;
    };
    const std::int64_t range = value(NominalVoltageRange);
    const std::int64_t basic = value(BasicCurrent);
    const std::int64_t maximum = value(MaximumCurrent);
    // Pulse length 0 is the short one. It is read without the filter above because only the
    // comparison with zero counts.
    const bool shortPulse = numValue(LEDPulseLength) == 0;
    const cfgVoltageGroup group = cfgVoltageGroupOf(range, helper->isClassicFamily());
    if (connection == "5")
        return cfgRogowskiConstants(range, maximum, shortPulse);
    if (connection == "4")
        return helper->versions().isVersionB21Plus() ? cfgTransformerConstants(group, maximum, shortPulse)
                                          : cfgOlderTransformerConstants(group, basic, maximum, shortPulse);
    if (connection == "3")
        return cfgDirectConstants(group, maximum, shortPulse);
    // Voltage range and pulse length are ignored here. Maximum 11 loses the constant 10000; other
    // values, even a filtered -1, keep it.
    if (connection == "1")
        return maximum == 11 ? "500|1000|2000|5000" : "500|1000|2000|5000|10000";
    return CString();
}
