/*
 * Reads the meter's scaler and digit parts as text triples, writes edited triples back and checks
 * them against the power range. The constructor binds the parts by object name, and the other
 * methods work on those pointers, where an unbound part reads as 0. fromH01 splits most methods in
 * two: with it there are five separate groups with packed digit counts, without it one triple
 * serves all groups. Group 1 leads: its kind, kilo or mega, sets the unit prefix, and its finer
 * neighbour is what groups 4 and 5 take when they follow. The follow flags live only in this model
 * and travel in the value string.
 */
#include "viewmodelcat/resourcemodelbased/measurement/BigDisplayResolutionModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

// The group specs name these triples by position, 0 to 11. Digits and fraction digits add up to 8
// in each; scaler plus fraction digits is 3 in the first six, the kilo ones, and 6 in the last
// six, the mega ones. An inserted or moved entry would shift the meaning of the indexes in the
// constructor.
constexpr const char* kWideTriples = "-2,3,5~-1,4,4~0,5,3~1,6,2~2,7,1~3,8,0~1,3,5~2,4,4~3,5,3~4,6,2~5,7,1~6,8,0";
// Same idea with digits and fraction digits adding up to 5: positions 0 to 4 are kilo, 5 to 9
// mega.
constexpr const char* kDemandTriples = "3,5,0~2,4,1~1,3,2~0,2,3~-1,1,4~6,5,0~5,4,1~4,3,2~3,2,3~2,1,4";
// Must stay equal to the first six entries of kWideTriples, because isMegaTriple takes whatever is
// not listed here for mega.
constexpr const char* kKiloTriples[] = {"-2,3,5", "-1,4,4", "0,5,3", "1,6,2", "2,7,1", "3,8,0"};

std::int64_t valueOf(const MorivaNumValue* part)
{
    return part ? part->getValue64() : 0;
}

// Binds the paths one after the other; the first that does not resolve
// ends the binding.
void bindInOrder(DeviceDescriptionBase* description, const CString& name, std::initializer_list<const char*> paths,
                 std::initializer_list<MorivaNumValue**> targets)
{
    // Paths and targets pair up by position, so both lists need the same length and order. A path
    // that fails leaves its own target and the later ones as they were: without "Scaler.0", the
    // fifth scaler group and resolution groups 5 to 7 stay unbound too.
    auto target = targets.begin();
    for (const char* path : paths) {
        MorivaNumValue* part = timeParts::resolveNumber(description, name + "." + path);
        if (!part)
            return;
        **target++ = part;
    }
}

std::vector<CString> tripleFields(const CString& triple)
{
    return splitSkippingEmpty(triple, ',');
}

} // namespace

// The energy, losses and delta specs have eight sections, one for each result 0 to 7 of
// getPowerRangeIndex. Each losses section is the energy section moved one position finer, with
// nothing below 0: "4|5|7|8|9" becomes "3|4|6|7|8". The demand spec has two sections, kilo and
// mega.
BigDisplayResolutionModel::BigDisplayResolutionModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_energy(kWideTriples, "0|1|2~1|2|3~2|3~2|3|4~3|4|5~4|5|7|8|9~8|9|10~9|10|11"),
      m_losses(kWideTriples, "0|1~0|1|2~1|2~1|2|3~2|3|4~3|4|6|7|8~7|8|9~8|9|10"),
      m_delta(kWideTriples, "0|1~0|1|2~1|2|3~1|2|3|4~2|3|4|5~3|4|5|6|7|8|9~7|8|9|10~8|9|10|11"),
      m_demand(kDemandTriples, "1|2|3|4~6|7|8|9")
{
    const ModelInfo* info = getModelInfo();
    for (int i = 0; info && i < info->getObjectCount(); ++i) {
        const CString name = measurementParts::objectName(info, i);
        DeviceDescriptionBase* description = info->getDeviceDescription();
        if (name.Find("ERC") >= 0)
            bindInOrder(description, name,
                        {"ScalerGroup1.0", "ScalerGroup2.0", "ScalerGroup3.0", "ScalerGroup4.0", "ResolutionGroup1.0",
                         "ResolutionGroup2.0", "ResolutionGroup3.0", "ResolutionGroup4.0", "PrePointCumNormalMode.0",
                         "PostPointCumNormalMode.0", "Scaler.0", "ScalerGroup5.0", "ResolutionGroup5.0",
                         "ResolutionGroup6.0", "ResolutionGroup7.0"},
                        {&m_scalerGroups[0], &m_scalerGroups[1], &m_scalerGroups[2], &m_scalerGroups[3],
                         &m_resolutionGroups[0], &m_resolutionGroups[1], &m_resolutionGroups[2],
                         &m_resolutionGroups[3], &m_cumPrePoint, &m_cumPostPoint, &m_ercScaler, &m_scalerGroups[4],
                         &m_resolutionGroups[4], &m_resolutionGroups[5], &m_resolutionGroups[6]});
        else if (name.Find("PRV") >= 0)
            bindInOrder(description, name, {"MaxPrimaryPower.0", "MeasurementScaler.0", "MaximumCurrentVelmont.0"},
                        {&m_maxPrimaryPower, &m_measurementScaler, &m_maximumCurrent});
        else if (name.Find("DRC") >= 0)
            bindInOrder(description, name,
                        {"PrePointPmax.0", "PostPointPmax.0", "PrePointPcum.0", "PostPointPcum.0", "DemandScaler.0"},
                        {&m_prePointPmax, &m_postPointPmax, &m_prePointPcum, &m_postPointPcum, &m_demandScaler});
    }
    for (GroupSpec* spec : {&m_energy, &m_losses, &m_delta, &m_demand})
        addGroupSpec(spec);
    getPrintShape().labelColumnCount = 1;
    // The flags are worked out from the triples just bound, so this must follow the binding loop.
    // Groups 2 and 3 follow when they equal group 1, groups 4 and 5 when they are one step finer:
    // with group 1 at "0,5,3", group 4 follows at "-1,4,4". If group 1 has no finer triple, groups
    // 4 and 5 count as not following.
    if (fromH01()) {
        const CString first = groupTriple(1);
        m_follows[2] = groupTriple(2) == first;
        m_follows[3] = groupTriple(3) == first;
        m_follows[4] = groupTriple(4) == finerTriple(first);
        m_follows[5] = groupTriple(5) == finerTriple(first);
    } else {
        // With a single shared triple the groups cannot differ, so all of them follow.
        for (int g = 2; g <= 5; ++g)
            m_follows[g] = true;
    }
    m_outOfRange = getResourceText(14513);
    watchElement("CFG01.MeterConfiguration.0", true);
}

BigDisplayResolutionModel::~BigDisplayResolutionModel() = default;

void BigDisplayResolutionModel::setNodeKey(std::uint32_t key)
{
    Res2ndGenModel::setNodeKey(key);
    Tracer* tracer = ViewModelTracer::getInstance()->getTracer();
    // The messages contain the node key, so the reporters are set here, where the key arrives.
    m_energy.setReporter(tracer, "Energy Resolution Out of Range [%i]", static_cast<int>(key));
    m_losses.setReporter(tracer, "Losses Resolution Out of Range [%i]", static_cast<int>(key));
}

bool BigDisplayResolutionModel::fromH01() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->versions().isVersionH01Plus();
}

// --- triples

CString BigDisplayResolutionModel::groupTriple(int group) const
{
    CString text;
    // The group number plays no part here; groups 1 to 5 return the same triple.
    if (!fromH01()) {
        text.Format("%i,%i,%i", static_cast<int>(valueOf(m_ercScaler)), static_cast<int>(valueOf(m_cumPrePoint)),
                    static_cast<int>(valueOf(m_cumPostPoint)));
        return text;
    }
    // The low four bits hold the digits and the next four the fraction digits, so 53 (0x35) reads
    // as 5 digits with 3 fraction digits. The scaler is a signed byte: 0xFE reads as -2.
    const std::int64_t resolution = valueOf(m_resolutionGroups[group - 1]);
    text.Format("%i,%i,%i", static_cast<int>(static_cast<std::int8_t>(valueOf(m_scalerGroups[group - 1]) & 0xFF)),
                static_cast<int>(resolution & 0xF), static_cast<int>((resolution >> 4) & 0xF));
    return text;
}

int BigDisplayResolutionModel::isMegaTriple(const CString& triple)
{
    // The comparison is on the exact text, so an empty triple, or the "0,0,0" of unbound parts,
    // also counts as mega. Callers use the 0 or 1 as a number: checkRules adds it up and picks the
    // demand section with it.
    for (const char* kilo : kKiloTriples)
        if (triple == kilo)
            return 0;
    return 1;
}

CString BigDisplayResolutionModel::finerTriple(const CString& triple)
{
    // One step finer lowers scaler and digits by one and adds a fraction digit, without crossing
    // between kilo and mega. "-2,3,5" and "1,3,5" are the finest of their kind and have no entry,
    // so they yield an empty string.
    static constexpr const char* kFiner[][2] = {
        {"-1,4,4", "-2,3,5"}, {"0,5,3", "-1,4,4"}, {"1,6,2", "0,5,3"}, {"2,7,1", "1,6,2"}, {"3,8,0", "2,7,1"},
        {"2,4,4", "1,3,5"},   {"3,5,3", "2,4,4"},  {"4,6,2", "3,5,3"}, {"5,7,1", "4,6,2"}, {"6,8,0", "5,7,1"},
    };
    for (const auto& [coarse, finer] : kFiner)
        if (triple == coarse)
            return finer;
    return CString();
}

int BigDisplayResolutionModel::getMegaGroupBits() const
{
    // The shared triple sets no bits, even when it is a mega one.
    if (!fromH01())
        return 0;
    int bits = 0;
    for (int group = 1; group <= 5; ++group)
        if (isMegaTriple(groupTriple(group)))
            bits += 1 << (5 - group);
    return bits;
}

CString BigDisplayResolutionModel::getDemandTriple() const
{
    CString text;
    // Only the Pmax parts are read; setDemandTriple derives the Pcum parts from the same input.
    text.Format("%i,%i,%i", static_cast<int>(valueOf(m_demandScaler)), static_cast<int>(valueOf(m_prePointPmax)),
                static_cast<int>(valueOf(m_postPointPmax)));
    return text;
}

CString BigDisplayResolutionModel::getUnitPrefix() const
{
    // One prefix from group 1 serves all groups, which is why checkRules refuses a mix of kilo and
    // mega.
    return isMegaTriple(groupTriple(1)) ? "M" : "k";
}

void BigDisplayResolutionModel::setGroupTriple(const CString& text, int group)
{
    const std::vector<CString> fields = tripleFields(text);
    MorivaNumValue* resolution = m_resolutionGroups[group - 1];
    if (fields.size() != 3) {
        // Text without three fields marks the group invalid and leaves its scaler alone. Both
        // digit counts of -1 read back as 15, which matches no listed triple and makes
        // getEnergyStepText return "-.--".
        timeParts::setNumber(resolution, -1);
        return;
    }
    timeParts::setNumber(m_scalerGroups[group - 1], stringToInt(fields[0]));
    // Packs what groupTriple unpacks: "0,5,3" becomes 5 + 16 * 3 = 53. Digits must stay within 0
    // to 15, or they would run into the fraction bits.
    timeParts::setNumber(resolution, stringToInt(fields[1]) + 16 * static_cast<std::int64_t>(stringToInt(fields[2])));
}

void BigDisplayResolutionModel::setDemandTriple(const CString& text)
{
    const std::vector<CString> fields = tripleFields(text);
    const bool three = fields.size() == 3;
    // Text without three fields is written as "3,5,0".
    const std::int64_t digits = three ? stringToInt(fields[1]) : 5;
    const std::int64_t fraction = three ? stringToInt(fields[2]) : 0;
    timeParts::setNumber(m_demandScaler, three ? stringToInt(fields[0]) : 3);
    timeParts::setNumber(m_prePointPmax, digits);
    timeParts::setNumber(m_postPointPmax, fraction);
    timeParts::setNumber(m_postPointPcum, fraction);
    // The cumulative value gets two more digits than the maximum and the same fraction: "2,4,1"
    // gives 4 and 1 for Pmax, 6 and 1 for Pcum.
    timeParts::setNumber(m_prePointPcum, digits + 2);
}

// --- power

double BigDisplayResolutionModel::maxPrimaryPower() const
{
    const DD_Helper* helper = getDDHelper();
    // The call needs this output argument; its value is not used.
    std::uint64_t basic = 0;
    return helper ? static_cast<double>(helper->ratings().getMaxPrimaryPower(basic)) : 0;
}

int BigDisplayResolutionModel::getPowerRangeIndex() const
{
    // The thresholds rise, so the last one exceeded decides, and a power equal to a threshold
    // stays in the lower range. For 3000 the result is 2 with this table and 1 with the other;
    // power 0, as without a helper, gives 0.
    static constexpr double kThresholds200[] = {400, 2000, 16000, 160000, 1600000, 16000000, 160000000};
    static constexpr double kThresholds[] = {400, 3200, 32000, 320000, 3200000, 32000000, 320000000};
    const std::int64_t code = valueOf(m_maximumCurrent);
    const double* thresholds = code == 3 || code == 7 ? kThresholds200 : kThresholds;
    const double power = maxPrimaryPower();
    int index = 0;
    for (int k = 0; k < 7; ++k)
        if (power > thresholds[k])
            index = k + 1;
    return index;
}

CString BigDisplayResolutionModel::getMaxPowerText() const
{
    const DD_Helper* helper = getDDHelper();
    // The unit comes from the helper's display resolution index and not from group 1, so it can
    // differ from getUnitPrefix.
    const bool mega = helper && helper->ratings().getDisplayResolutionIndex() >= 3;
    CString text;
    text.Format("%.3f %sVA", maxPrimaryPower() / (mega ? 1000000.0 : 1000.0), mega ? "M" : "k");
    return text;
}

CString BigDisplayResolutionModel::getEnergyStepText(const CString& triple) const
{
    const std::vector<CString> fields = tripleFields(triple);
    if (fields.size() != 3)
        return "-.--";
    const int fraction = stringToInt(fields[2]);
    // The bounds keep the power of ten meaningful; 15 is also what an invalid group reads back as.
    if (fraction >= 15 || fraction < -15)
        return "-.--";
    // The prefix comes from group 1, not from the triple passed in. At 360000 VA in kilo units,
    // 360 / 3600 is 0.1 kVAh per second, and three fraction digits make that 100 steps per second.
    const double power = maxPrimaryPower() / (getUnitPrefix() == "k" ? 1000.0 : 1000000.0);
    return measurementParts::fixed(std::pow(10.0, fraction) * power / 3600, 2);
}

// --- value text

CString BigDisplayResolutionModel::getValueString() const
{
    const auto flag = [this](int group) { return CString(m_follows[group] ? "1" : "0"); };
    const CString power = getMaxPowerText();
    const CString range = int32ToString(getPowerRangeIndex());
    // The layout keeps the positions of the longer one below, up to the mega flag at 12. Position
    // 3 holds the derived finer triple, which is empty when there is none, and the demand position
    // repeats the shared triple.
    if (!fromH01()) {
        const CString triple = groupTriple(1);
        return valueText::join({triple, triple, triple, finerTriple(triple), power, range, flag(2), flag(3), flag(4),
                                triple, flag(5), triple, int32ToString(isMegaTriple(triple))});
    }
    // applyValueString relies on these positions: 0 to 3 are groups 1 to 4, 6 to 8 the flags of
    // groups 2 to 4, 9 and 10 the triple and flag of group 5, 11 the demand triple. Positions 4, 5
    // and 12 to 14 are output only.
    return valueText::join({groupTriple(1), groupTriple(2), groupTriple(3), groupTriple(4), power, range, flag(2),
                            flag(3), flag(4), groupTriple(5), flag(5), getDemandTriple(),
                            int32ToString(isMegaTriple(groupTriple(1))),
                            formatHexNumber(static_cast<std::uint64_t>(valueOf(m_resolutionGroups[5])) & 0xFF, 1, false),
                            formatHexNumber(static_cast<std::uint64_t>(valueOf(m_resolutionGroups[6])) & 0xFF, 1, false)});
}

void BigDisplayResolutionModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    // Set for both layouts from the first triple: 0 for kilo, 1 for mega, and 1 as well when the
    // field is missing.
    timeParts::setNumber(m_measurementScaler, isMegaTriple(field(0)));
    if (!fromH01()) {
        const std::vector<CString> triple = valueText::split(field(0), ',');
        const auto number = [&triple](size_t i) { return i < triple.size() ? stringToInt(triple[i]) : 0; };
        // Missing numbers become 0, and the other fields of the text are ignored.
        timeParts::setNumber(m_ercScaler, number(0));
        timeParts::setNumber(m_cumPrePoint, number(1));
        timeParts::setNumber(m_cumPostPoint, number(2));
        return;
    }
    for (int group = 1; group <= 4; ++group)
        setGroupTriple(field(static_cast<size_t>(group - 1)), group);
    // Group 5 sits at position 9, behind the power, range and flag fields.
    setGroupTriple(field(9), 5);
    m_follows[2] = stringToInt(field(6)) != 0;
    m_follows[3] = stringToInt(field(7)) != 0;
    m_follows[4] = stringToInt(field(8)) != 0;
    m_follows[5] = stringToInt(field(10)) != 0;
    const DD_Helper* helper = getDDHelper();
    // Comes after the groups are written, because the fixed triple for a meter without demand
    // depends on the new group 1.
    if (helper && helper->hasDemand())
        setDemandTriple(field(11));
    else
        setDemandTriple(isMegaTriple(groupTriple(1)) ? "5,4,1" : "2,4,1");
}

// --- checks

bool BigDisplayResolutionModel::checkRules() const
{
    const int g = getPowerRangeIndex();
    if (!fromH01()) {
        const CString triple = groupTriple(1);
        // Being in range is not enough, since group 4 is shown one step finer. "-2,3,5" is listed
        // for range 0 but has no finer triple, so it fails.
        return m_energy.isInGroup(g, triple, false) && !finerTriple(triple).IsEmpty();
    }
    int mega = 0;
    for (int group = 1; group <= 5; ++group)
        mega += isMegaTriple(groupTriple(group));
    // The sum is 0 when all five groups are kilo and 5 when all are mega; anything between is a
    // mix.
    if (mega != 0 && mega != 5)
        return false;
    const CString first = groupTriple(1);
    const bool finer = !finerTriple(first).IsEmpty();
    bool ok = m_energy.isInGroup(g, first, false) && m_energy.isInGroup(g, groupTriple(2), false) &&
              m_energy.isInGroup(g, groupTriple(3), false);
    // A following group 4 or 5 passes outside its own section as long as group 1 has a finer
    // triple.
    ok = ok && (m_losses.isInGroup(g, groupTriple(4), false) || (m_follows[4] && finer));
    ok = ok && (m_delta.isInGroup(g, groupTriple(5), false) || (m_follows[5] && finer));
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->hasDemand())
        ok = ok && m_demand.isInGroup(isMegaTriple(first), getDemandTriple(), false);
    return ok;
}

// --- preparation

void BigDisplayResolutionModel::setFollowing(int group)
{
    m_follows[group] = true;
    // If group 1 is already the finest, the empty triple makes setGroupTriple mark this group
    // invalid, while the flag stays set.
    setGroupTriple(finerTriple(groupTriple(1)), group);
}

void BigDisplayResolutionModel::onPrepare(bool /*flag*/)
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // Read once up front; the steps below write only groups 4 and 5 and the demand parts, so it
    // stays current.
    const CString first = groupTriple(1);
    // Without losses and THD, group 4 has no setting of its own and is tied to group 1.
    if (fromH01() && !helper->network().hasLosses() && !helper->configuration().hasThd())
        setFollowing(4);
    // Outside this version range group 5 is tied in the same way. The shared-triple layout has no
    // group parts to write, so there only the flags are set.
    if (!helper->versions().isVersionH02To89()) {
        if (fromH01()) {
            setFollowing(5);
        } else {
            for (int g = 2; g <= 5; ++g)
                m_follows[g] = true;
        }
    }
    // The demand parts still get a triple of the same kind as group 1, the same pair that
    // applyValueString uses.
    if (!helper->hasDemand())
        setDemandTriple(isMegaTriple(first) ? "5,4,1" : "2,4,1");
}

// --- texts

CString BigDisplayResolutionModel::resolutionText(const CString& triple, bool valid, const CString& unit) const
{
    if (!valid)
        return m_outOfRange + " ";
    const std::vector<CString> fields = tripleFields(triple);
    const auto number = [&fields](size_t i) { return i < fields.size() ? stringToInt(fields[i]) : 0; };
    // The scaler, field 0, is not used for the text; missing fields count as 0.
    return measurementParts::digitPattern(number(1), number(2), false) + " " + getUnitPrefix() + unit;
}

CString BigDisplayResolutionModel::printText() const
{
    const auto label = [this](unsigned id) {
        CString text = getResourceText(id);
        // Tabs separate the printed columns, so one inside a label would shift the resolution out
        // of its column.
        text.Remove('\t');
        return text;
    };
    std::vector<CString> lines;
    const auto line = [&](unsigned id, const CString& triple, bool valid, const CString& unit) {
        lines.push_back("\t" + label(id) + "\t" + resolutionText(triple, valid, unit));
    };
    const int g = getPowerRangeIndex();
    const DD_Helper* helper = getDDHelper();
    const bool losses = helper && (helper->network().hasLosses() || helper->configuration().hasThd());
    if (!fromH01()) {
        const CString triple = groupTriple(1);
        const bool valid = m_energy.isInGroup(g, triple, false);
        line(14834, triple, valid, "VAh");
        line(14835, triple, valid, "Wh");
        line(14836, triple, valid, "varh");
        // This line prints the shared triple but counts as valid only if a finer one exists, the
        // same condition as in checkRules.
        line(14837, triple, valid && !finerTriple(triple).IsEmpty(), "VAh");
    } else {
        line(14834, groupTriple(1), m_energy.isInGroup(g, groupTriple(1), false), "VAh");
        line(14835, groupTriple(2), m_energy.isInGroup(g, groupTriple(2), false), "Wh");
        line(14836, groupTriple(3), m_energy.isInGroup(g, groupTriple(3), false), "varh");
        if (losses)
            line(14837, groupTriple(4), m_losses.isInGroup(g, groupTriple(4), false), "VAh");
        if (helper && helper->versions().isVersionH02To89())
            line(14898, groupTriple(5), m_delta.isInGroup(g, groupTriple(5), false), "VAh");
        if (helper && helper->hasDemand()) {
            const bool valid = m_demand.isInGroup(isMegaTriple(groupTriple(1)), getDemandTriple(), false);
            CString pmax;
            // The leading 0 only fills the scaler's place, which resolutionText skips. Both demand
            // lines share the verdict on the Pmax triple.
            pmax.Format("0,%i,%i", static_cast<int>(valueOf(m_prePointPmax)), static_cast<int>(valueOf(m_postPointPmax)));
            CString pcum;
            pcum.Format("0,%i,%i", static_cast<int>(valueOf(m_prePointPcum)), static_cast<int>(valueOf(m_postPointPcum)));
            line(14899, pmax, valid, "VA");
            line(14900, pcum, valid, "VA");
        }
    }
    CString text = getTitleText() + "\n";
    for (size_t i = 0; i < lines.size(); ++i)
        text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
    return text;
}

CString BigDisplayResolutionModel::getOneLineText() const
{
    const CString triple = groupTriple(1);
    // Trim removes the blank that ends the out-of-range text.
    return getTitleText() + ": " +
           resolutionText(triple, m_energy.isInGroup(getPowerRangeIndex(), triple, false), "VAh").Trim();
}
