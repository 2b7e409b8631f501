/*
 * Converts the digit counts and scaling held in meter parts into a text of total digits, fraction
 * digits and scaling, and back again. The type keyword selects a kind, and the kind, together with
 * meter family, version and maximum primary power, decides the permitted ranges that checkRules
 * tests. The getters already apply the fixed values some meters demand, while applyCorrections
 * stores those values in the parts. Writing therefore runs in a set order: store the fields,
 * correct them, then derive the display scalers from the corrected digits and factor.
 */
#include "viewmodelcat/resourcemodelbased/measurement/DisplayFormatModel.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"
#include "viewmodelcat/resourcemodelbased/timecontrol/TimeModelParts.h"

namespace {

using Kind = DisplayFormatModel::Kind;

// The order is relied on: three normal-mode entries, then three calibration entries, each as
// integer digits, fraction digits, scaler. writeDisplayScalers reaches them by offset 0 or 3, and
// the count must equal the size of m_erc03.
const char* const kErc03Paths[] = {
    "ERC03.PrePointCumNormalMode.0",   "ERC03.PostPointCumNormalMode.0",  "ERC03.DisplayScaler.0",
    "ERC03.PrePointCumCertifyMode.0",  "ERC03.PostPointCumCertifyMode.0", "ERC03.EnergyScalerCalibrationMode.0",
};

// Keywords are compared whole, so one that is not listed here leaves the kind at None.
const std::pair<const char*, Kind> kKinds[] = {
    {"DEMAND_RUNNING", Kind::DemandRunning},
    {"DEMAND_CUMULATIVE", Kind::DemandCumulative},
    {"ENERGY_NORMAL", Kind::EnergyNormal},
    {"ENERGY_CALIB", Kind::EnergyCalib},
    {"ENERGY_DELTA_NORMAL", Kind::EnergyDeltaNormal},
    {"ENERGY_DELTA_CALIB", Kind::EnergyDeltaCalib},
    {"IH_NORMAL", Kind::IhNormal},
    {"IH_CALIB", Kind::IhCalib},
    {"LTHD_NORMAL", Kind::LthdNormal},
    {"LTHD_CALIB", Kind::LthdCalib},
};

// Ties a scaling text to the pair of part values that stands for it. getValueString searches by
// the pair, applyValueString by the text.
struct Scaling {
    const char* text;
    std::int64_t measurementScaler;
    std::int64_t scaleFactor;
};
// The texts must match those in getAllowedScalerTexts character for character, as checkRules
// compares them. A pair with no row, such as scaler 0 with factor 10, yields an empty scaling that
// checkRules rejects for an available format.
const Scaling kScalings[] = {
    {"k", 0, 1}, {"k x 10", 1, 10}, {"k x 100", 1, 100}, {"k x 1000", 1, 1000}, {"M", 1, 1},
};

// An absent part counts as zero, so readers need no null test of their own.
std::int64_t valueOf(const MorivaNumValue* part)
{
    return part ? part->getValue64() : 0;
}

// Counts from meter parts stay where a display can have them.
int boundedDigits(std::int64_t value)
{
    // Clamping happens in 64 bits before the cast, so 4294967296 gives 15 rather than wrapping to
    // 0, and -1 gives 0.
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, 15));
}

} // namespace

using measurementParts::setIfChanged;

DisplayFormatModel::DisplayFormatModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    // Object 0 is the format and object 1 carries the measurement scaler. An optional third object
    // supplies the scale factor that getScaleFactor uses for losses.
    if (info && info->getObjectCount() >= 2) {
        const MorivaObject* format = info->getObject(0);
        m_measurementScaler = timeParts::numberMember(info->getObject(1), "MeasurementScaler");
        m_scaleFactor = timeParts::numberMember(format, "ScaleFactor");
        m_prePointPmax = timeParts::numberMember(format, "PrePointPmax");
        m_postPointPmax = timeParts::numberMember(format, "PostPointPmax");
        m_displayScaler = timeParts::numberMember(format, "DisplayScaler");
        m_energyScalerCalibration = timeParts::numberMember(format, "EnergyScalerCalibrationMode");
        m_energyScalerDelta = timeParts::numberMember(format, "EnergyScalerDeltaMode");
        m_energyScalerDeltaCalibration = timeParts::numberMember(format, "EnergyScalerDeltaCalibrationMode");
        if (info->getObjectCount() == 3)
            m_secondScaleFactor = timeParts::numberMember(info->getObject(2), "ScaleFactor");
    }
    // Part 0 is the integer digits and part 1 the fraction digits. With any other count both stay
    // null, and applyValueString then leaves the digits alone.
    if (info && info->getPartCount() == 2) {
        m_integerDigits = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_fractionDigits = dynamic_cast<MorivaNumValue*>(info->getPart(1));
    }
    if (info) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        CString paths;
        for (const char* path : kErc03Paths)
            paths += CString(paths.IsEmpty() ? "" : "!") + path;
        ModelInfo erc03(description);
        erc03.setReferences(paths, false, true);
        setModelInfo(erc03);
        if (erc03.getPartCount() == static_cast<int>(m_erc03.size()))
            for (size_t i = 0; i < m_erc03.size(); ++i)
                m_erc03[i] = dynamic_cast<MorivaNumValue*>(erc03.getPart(static_cast<int>(i)));
        // All six or none: one missing part clears the whole set, so writeDisplayScalers need test
        // only the first entry.
        if (std::find(m_erc03.begin(), m_erc03.end(), nullptr) != m_erc03.end())
            m_erc03.fill(nullptr);
    }
    updateFormatKindFromType();
}

DisplayFormatModel::~DisplayFormatModel() = default;

void DisplayFormatModel::updateFormatKindFromType()
{
    // Reset first, so an unknown keyword cannot leave an earlier kind in place.
    m_kind = Kind::None;
    for (const auto& [text, kind] : kKinds)
        if (getTypeKeyword() == text)
            m_kind = kind;
}

// --- questions

std::int64_t DisplayFormatModel::getMeasurementScaler() const
{
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyI() && !helper->hasPrimaryValues())
        return 0;
    return valueOf(m_measurementScaler);
}

std::int64_t DisplayFormatModel::getScaleFactor() const
{
    const DD_Helper* helper = getDDHelper();
    const bool familyI = helper && helper->isFamilyI();
    // For these cases the factor is 1 regardless of the stored part, which applyCorrections brings
    // into line.
    if (familyI || m_kind == Kind::IhNormal || m_kind == Kind::IhCalib)
        return 1;
    return valueOf(isLosses() ? m_secondScaleFactor : m_scaleFactor);
}

DisplayFormatModel::Digits DisplayFormatModel::cumulativeDigits() const
{
    const DD_Helper* helper = getDDHelper();
    Digits d{boundedDigits(valueOf(m_prePointPmax)), boundedDigits(valueOf(m_postPointPmax))};
    // Cumulative demand needs more integer digits than the Pmax format it is built from. Pmax
    // digits 3+2 become 5+2. On the classic family 4+2 already makes six digits, so only one is
    // added, giving 5+2. Hardware variant 3 adds none, and without a helper two are added.
    if (!(helper && helper->designation().isHardwareVariant(3)))
        d.before += helper && helper->isClassicFamily() && d.before + d.after >= 6 ? 1 : 2;
    return d;
}

DisplayFormatModel::Digits DisplayFormatModel::digits() const
{
    // Cumulative digits are computed from the Pmax parts, not read from the model's own digit
    // parts, which merely receive a copy.
    if (m_kind == Kind::DemandCumulative)
        return cumulativeDigits();
    return {boundedDigits(valueOf(m_integerDigits)), boundedDigits(valueOf(m_fractionDigits))};
}

CString DisplayFormatModel::getValueString() const
{
    const Digits d = digits();
    const std::int64_t scaler = getMeasurementScaler();
    const std::int64_t factor = getScaleFactor();
    CString scaling;
    for (const Scaling& s : kScalings)
        if (s.measurementScaler == scaler && s.scaleFactor == factor)
            scaling = s.text;
    CString text;
    // The first field is the total, not the integer count: 5 integer and 2 fraction digits with
    // scaler 1 and factor 10 give "7|2|k x 10".
    text.Format("%d|%d|", d.before + d.after, d.after);
    return text + scaling;
}

int DisplayFormatModel::getUnitKind() const
{
    return getMeasurementScaler() == 1 ? 1 : 0;
}

CString DisplayFormatModel::getDisplayUnitText() const
{
    // Scaler 1 alone does not mean mega. "k x 10" also has scaler 1 but keeps the kilo unit, and
    // printText adds its factor separately.
    const bool mega = getMeasurementScaler() == 1 && getScaleFactor() == 1;
    switch (m_kind) {
    case Kind::None:
        return CString();
    case Kind::DemandRunning:
    case Kind::DemandCumulative:
        return mega ? "MW" : "kW";
    case Kind::IhNormal:
    case Kind::IhCalib:
        return "Ah";
    default:
        return mega ? "MWh" : "kWh";
    }
}

std::int64_t DisplayFormatModel::maxPrimaryPower() const
{
    const DD_Helper* helper = getDDHelper();
    std::uint64_t basic = 0;
    // The call needs an output argument, which is dropped here. Without a helper the power is 0
    // and falls into the lowest band of the callers.
    return helper ? static_cast<std::int64_t>(helper->ratings().getMaxPrimaryPower(basic)) : 0;
}

void DisplayFormatModel::getDigitRange(int& minimum, int& maximum) const
{
    const DD_Helper* helper = getDDHelper();
    const auto set = [&](int low, int high) {
        minimum = low;
        maximum = high;
    };
    const bool familyI = helper && helper->isFamilyI();
    const bool variant3 = helper && helper->designation().isHardwareVariant(3);
    // Tested ahead of the switch, because the default branch would allow these two kinds eight
    // digits.
    if ((m_kind == Kind::EnergyDeltaNormal || m_kind == Kind::EnergyDeltaCalib) && helper &&
        helper->versions().isVersionB23Plus()) {
        set(5, 7);
        return;
    }
    switch (m_kind) {
    case Kind::DemandRunning:
        // familyI is true only with a helper present, so the dereference after it needs no further
        // test.
        if (familyI && !helper->hasPrimaryValues())
            set(4, 4);
        else if (helper && helper->designation().isVariantLetterT())
            set(4, 6);
        else if (variant3)
            set(8, 8);
        else
            set(4, 5);
        break;
    case Kind::DemandCumulative:
        if (familyI)
            set(6, 6);
        else if (variant3)
            set(8, 8);
        else
            set(4, 7);
        break;
    case Kind::LthdNormal:
    case Kind::LthdCalib:
        set(6, 8);
        break;
    // Leaves the caller's values untouched. checkRules starts from 0 and -1, so for this kind no
    // total passes.
    case Kind::None:
        break;
    default:
        set(5, 8);
        break;
    }
}

int DisplayFormatModel::maxDemandFractionDigits(int total, std::int64_t factor) const
{
    // q is the maximum power in whole display units, kilo or mega. The larger it is, the more
    // digits the integer side needs and the fewer remain for the fraction. 250000 at scaler 0
    // gives q = 250; with five digits b is 1, so factor 1 allows 2 fraction digits and leaves
    // three for the 250.
    const std::int64_t q = maxPrimaryPower() / (getMeasurementScaler() == 1 ? 1000000 : 1000);
    const int b = total == 4 ? 0 : 1;
    // Integer division makes q zero for anything below one display unit.
    if (q < 1)
        return 4;
    if (q < 10)
        return factor == 10 ? 1 : factor == 100 ? 2 : 3 + b;
    if (q < 100)
        return factor == 10 ? b : factor == 100 ? 1 + b : 2 + b;
    if (q < 1000)
        return factor == 100 ? b : 1 + b;
    return q < 10000 ? b : 0;
}

void DisplayFormatModel::getFractionDigitRange(int& minimum, int& maximum) const
{
    const DD_Helper* helper = getDDHelper();
    const Digits d = digits();
    const int total = d.before + d.after;
    const std::int64_t factor = getScaleFactor();
    const auto set = [&](int low, int high) {
        minimum = low;
        maximum = high;
    };
    const bool familyI = helper && helper->isFamilyI();
    const bool letterT = helper && helper->designation().isVariantLetterT();
    const bool variant3 = helper && helper->designation().isHardwareVariant(3);
    const bool b23 = helper && helper->versions().isVersionB23Plus();

    // From this version on a separate rule set applies in full; the branch returns for every kind,
    // so nothing below it is consulted.
    if (helper && helper->versions().isVersionB40Plus()) {
        // A factor other than 1 sets the limit by itself, whatever the kind. A factor outside 10,
        // 100 and 1000 permits no fraction digits.
        if (factor != 1) {
            set(0, factor == 10 ? 1 : factor == 100 ? 2 : factor == 1000 ? 4 : 0);
            return;
        }
        switch (m_kind) {
        case Kind::DemandRunning:
            set(total == 4 ? 0 : 1, std::min(4, maxDemandFractionDigits(total, factor)));
            break;
        case Kind::DemandCumulative:
        case Kind::EnergyNormal:
        case Kind::LthdNormal:
        case Kind::LthdCalib:
            set(0, 4);
            break;
        case Kind::EnergyCalib:
        case Kind::EnergyDeltaNormal:
        case Kind::EnergyDeltaCalib:
            set(0, 5);
            break;
        case Kind::IhNormal:
        case Kind::IhCalib:
            set(0, 3);
            break;
        case Kind::None:
            break;
        }
        return;
    }

    // Same idea for earlier versions, but factors 10 and 100 each allow one digit more than above.
    if (factor != 1) {
        set(0, factor == 10 ? 2 : factor == 100 ? 3 : factor == 1000 ? 4 : 0);
        return;
    }
    switch (m_kind) {
    case Kind::DemandRunning:
        if (familyI && !helper->hasPrimaryValues()) {
            set(0, 2);
        } else if (letterT) {
            // For letter T the limit depends on the total: four digits allow 0 to 2, five allow 1
            // to 3, six allow 1 to 4.
            if (total == 4)
                set(0, 2);
            else
                set(1, total == 6 ? 4 : 3);
        } else if (variant3) {
            set(3, 3);
        } else {
            // Uses the power bands of maxDemandFractionDigits for factor 1. 40000 at scaler 0 with
            // five digits gives q = 40 and b = 1, so 1 to 3 digits are allowed. From q = 1000
            // upward both limits equal b.
            const std::int64_t q = maxPrimaryPower() / (getMeasurementScaler() == 1 ? 1000000 : 1000);
            const int b = total == 4 ? 0 : 1;
            set(b, q < 1 ? 4 : q < 10 ? 3 + b : q < 100 ? 2 + b : q < 1000 ? 1 + b : b);
        }
        break;
    case Kind::DemandCumulative:
        if (familyI)
            set(0, 2);
        else if (variant3)
            set(3, 3);
        else
            set(0, 4);
        break;
    case Kind::EnergyNormal:
    case Kind::EnergyDeltaNormal:
        if (familyI)
            set(0, 3);
        else if (m_kind == Kind::EnergyDeltaNormal && b23)
            set(0, 5);
        else
            set(0, 4);
        break;
    case Kind::EnergyCalib:
    case Kind::EnergyDeltaCalib:
        set(0, b23 ? 5 : 4);
        break;
    case Kind::IhNormal:
    case Kind::IhCalib:
        set(letterT ? 3 : 0, 3);
        break;
    case Kind::LthdNormal:
        set(1, 4);
        break;
    case Kind::LthdCalib:
        set(1, helper && helper->isFamilyPQR() ? 5 : 4);
        break;
    case Kind::None:
        break;
    }
}

void DisplayFormatModel::getAllowedScalerTexts(CString& texts, bool& fixed) const
{
    // Demand is recognised from the keyword text, which covers both demand kinds; their lists
    // leave out "k x 1000" in the band up to 1000000.
    const bool demand = getTypeKeyword().Find("DEMAND") >= 0;
    // Losses are read-only whatever the specification says.
    const CString scaler = isLosses() ? CString("READ_ONLY") : getSpecValue("SCALER");
    const bool scaleFactorChoice = scaler == "SCALE_FACTOR";
    // With SCALE_FACTOR the measurement scaler itself is not up for choice. Up to 5000000 the
    // current scaler therefore narrows the list: 0 leaves just "k", while 1 drops "k" from 200000
    // upward.
    const bool fixedKilo = scaleFactorChoice && getMeasurementScaler() == 0;
    const bool scaled = scaleFactorChoice && getMeasurementScaler() == 1;
    fixed = false;
    const std::int64_t power = maxPrimaryPower();
    if (scaler == "READ_ONLY") {
        // Lists every known scaling, so that checkRules accepts whatever the meter holds.
        texts = "k|k x 10|k x 100|k x 1000|M";
        fixed = true;
    } else if (scaler == "FULL" || scaleFactorChoice) {
        // Higher power removes the small scalings. At 800000 a FULL energy format may use all five
        // texts; above 5000000 "k" is gone.
        if (power < 200000)
            texts = "k";
        else if (power <= 1000000)
            texts = fixedKilo ? "k"
                    : scaled  ? (demand ? "k x 10|k x 100|M" : "k x 10|k x 100|k x 1000|M")
                              : (demand ? "k|k x 10|k x 100|M" : "k|k x 10|k x 100|k x 1000|M");
        else if (power <= 5000000)
            texts = fixedKilo ? "k" : scaled ? "k x 10|k x 100|k x 1000|M" : "k|k x 10|k x 100|k x 1000|M";
        else if (power <= 100000000)
            texts = "k x 10|k x 100|k x 1000|M";
        else if (power <= 1000000000)
            texts = demand ? "k x 100|k x 1000|M" : "k x 10|k x 100|k x 1000|M";
        else
            texts = demand ? "k x 1000|M" : "k x 100|k x 1000|M";
    } else {
        // An unknown specification offers nothing, and checkRules then fails because it skips
        // empty entries.
        texts.Empty();
    }
}

bool DisplayFormatModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return true;
    switch (m_kind) {
    case Kind::DemandRunning:
        return helper->hasDemand();
    case Kind::DemandCumulative:
        return helper->hasDemand() && !helper->designation().isVariantLetterT();
    case Kind::IhNormal:
    case Kind::IhCalib:
        return helper->isFamilyPQR() && helper->designation().hasTamperMonitoring();
    case Kind::LthdNormal:
    case Kind::LthdCalib:
        // P/Q/R meters need both conditions. The others get by with MQT13 or MQT14 on extended
        // power quality, and failing that with losses enabled.
        if (helper->isFamilyPQR())
            return helper->network().hasLosses() && helper->families().hasLossesEnabled();
        if (helper->designation().hasExtPowerQuality() &&
            (helper->objects().isObjectAvailable("MQT13") || helper->objects().isObjectAvailable("MQT14")))
            return true;
        return helper->families().hasLossesEnabled();
    default:
        return true;
    }
}

bool DisplayFormatModel::checkRules() const
{
    // A format the meter does not have cannot break a rule.
    if (!evaluateAvailable())
        return true;
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() != 3)
        return false;
    const std::int64_t total = stringToInt64(fields[0]);
    const std::int64_t fraction = stringToInt64(fields[1]);
    // An empty range to start with, so a range method that sets nothing makes the check fail.
    int minimum = 0, maximum = -1;
    getDigitRange(minimum, maximum);
    if (total < minimum || total > maximum)
        return false;
    // Reset, or the fraction check could inherit the digit range.
    minimum = 0;
    maximum = -1;
    getFractionDigitRange(minimum, maximum);
    if (fraction < minimum || fraction > maximum)
        return false;
    CString allowed;
    bool fixed = false;
    getAllowedScalerTexts(allowed, fixed);
    for (const CString& text : splitKeepingEmpty(allowed, '|'))
        if (!text.IsEmpty() && text == fields[2])
            return true;
    return false;
}

// --- writes

void DisplayFormatModel::applyCorrections()
{
    DD_Helper* helper = getDDHelper();
    if (!helper)
        return;
    // Writes into the parts what getMeasurementScaler and getScaleFactor already report, so the
    // meter data and the displayed text agree.
    if (helper->isFamilyI() && !helper->hasPrimaryValues())
        setIfChanged(m_measurementScaler, 0);
    if (helper->isFamilyI() || m_kind == Kind::IhNormal || m_kind == Kind::IhCalib)
        setIfChanged(m_scaleFactor, 1);
    if (m_kind == Kind::DemandCumulative) {
        const Digits d = cumulativeDigits();
        setIfChanged(m_integerDigits, d.before);
        setIfChanged(m_fractionDigits, d.after);
    }
    std::uint64_t basic = 0;
    // Runs after the scaler corrections, so the update meets corrected parts. The value returned
    // in basic is not used.
    helper->ratings().updateMaxPrimaryPower(basic);
}

void DisplayFormatModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    if (fields.size() != 3)
        return;
    const std::int64_t total = stringToInt64(fields[0]);
    const std::int64_t fraction = stringToInt64(fields[1]);
    // Prevents a negative integer count. "7|2" stores 5 and 2; "2|3" leaves both digit parts as
    // they were, though the scaling field is still applied.
    if (total >= fraction && m_integerDigits && m_fractionDigits) {
        m_integerDigits->setValue64(total - fraction);
        m_fractionDigits->setValue64(fraction);
    }
    // Scaler and factor are written as a pair: "k x 100" stores 1 and 100. A text without a row
    // changes neither.
    for (const Scaling& s : kScalings) {
        if (fields[2] == s.text) {
            if (m_measurementScaler)
                m_measurementScaler->setValue64(s.measurementScaler);
            if (m_scaleFactor)
                m_scaleFactor->setValue64(s.scaleFactor);
        }
    }
    // Corrections come after the user's values, so a fixed value wins over the text, and before
    // the scalers, which are computed from the result.
    applyCorrections();
    writeDisplayScalers();
}

void DisplayFormatModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
    writeDisplayScalers();
}

void DisplayFormatModel::writeDisplayScalers()
{
    const DD_Helper* helper = getDDHelper();
    // updateWithHint calls this method too, so a notification raised by the writes below could
    // re-enter it. The flag stops that, and any return added further down must clear it first.
    if (!helper || !helper->versions().isVersionB33Plus() || m_writingScalers)
        return;
    m_writingScalers = true;
    const Digits d = digits();
    const std::int64_t factor = getScaleFactor();
    // Each fraction digit lowers the scaler by one: 2 digits give 1. With measurement scaler one,
    // factor 10 adds 1 and factor 100 adds 2, giving 2 and 3. Factors 1 and 1000 both add 3, since
    // "M" and "k x 1000" are the same magnitude.
    std::int32_t scaler = 3 - d.after;
    if (helper->ratings().isMeasurementScalerOne())
        scaler += factor == 100 ? 2 : factor == 10 ? 1 : 3;

    // The ERC03 copies follow the loss formats on meters with S29 and the energy formats on the
    // others, so a model of the other group leaves them alone.
    const bool s29 = helper->designation().hasLetterS29();
    const Kind normal = s29 ? Kind::LthdNormal : Kind::EnergyNormal;
    const Kind calibration = s29 ? Kind::LthdCalib : Kind::EnergyCalib;
    if (m_erc03[0] && (m_kind == normal || m_kind == calibration)) {
        const size_t first = m_kind == normal ? 0 : 3;
        setIfChanged(m_erc03[first], d.before);
        setIfChanged(m_erc03[first + 1], d.after);
        setIfChanged(m_erc03[first + 2], scaler);
    }
    // Several kinds share one target part, so the model written last decides its value where
    // models refer to the same object. The Ih kinds and None have no scaler to write.
    switch (m_kind) {
    case Kind::DemandRunning:
    case Kind::EnergyNormal:
    case Kind::LthdNormal:
        setIfChanged(m_displayScaler, scaler);
        break;
    case Kind::DemandCumulative:
    case Kind::EnergyCalib:
    case Kind::LthdCalib:
        setIfChanged(m_energyScalerCalibration, scaler);
        break;
    case Kind::EnergyDeltaNormal:
        setIfChanged(m_energyScalerDelta, scaler);
        break;
    case Kind::EnergyDeltaCalib:
        setIfChanged(m_energyScalerDeltaCalibration, scaler);
        break;
    default:
        break;
    }
    m_writingScalers = false;
}

void DisplayFormatModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    const DD_Helper* helper = getDDHelper();
    // The digits depend on the Pmax parts, so the stored copies are renewed on every hint,
    // whatever its source.
    if (m_kind == Kind::DemandCumulative) {
        const Digits d = cumulativeDigits();
        setIfChanged(m_integerDigits, d.before);
        setIfChanged(m_fractionDigits, d.after);
    }
    // Other families get their scalers only through applyValueString and onPrepare.
    if (helper && helper->isClassicFamily())
        writeDisplayScalers();
    Res2ndGenModel::updateWithHint(source, hint);
}

// --- print

CString DisplayFormatModel::printText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    if (fields.size() != 3)
        return CString();
    const int fraction = boundedDigits(stringToInt64(fields[1]));
    // Field 0 is the total, so the fraction is taken off to get the integer digits; the clamp
    // catches a negative result.
    const int before = boundedDigits(stringToInt64(fields[0]) - fraction);
    CString text = getTitleText() + "\t" + measurementParts::digitPattern(before, fraction, false) + " " +
                   getDisplayUnitText() + " ";
    // Longest number first, because "k x 1000" also contains "100" and "10". "k" and "M" match
    // none of them and print no factor.
    if (fields[2].Find("1000") >= 0)
        text += "(x 1000)";
    else if (fields[2].Find("100") >= 0)
        text += "(x 100)";
    else if (fields[2].Find("10") >= 0)
        text += "(x 10)";
    return text;
}

CString DisplayFormatModel::getOneLineText() const
{
    CString text = printText();
    // printText separates title and pattern with a tab, which becomes a blank to keep everything
    // on one line.
    text.Replace('\t', ' ');
    text.Replace('\n', ' ');
    return text;
}
