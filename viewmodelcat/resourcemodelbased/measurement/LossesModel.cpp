/*
 * Keeps resistance texts, loss constants, mantissa and exponent, and pulse constants of the losses
 * compensation consistent with one another. The constructor binds the parts of two objects, and
 * most of the later work depends on that binding. A value text enters through applyValueString,
 * which stores the four fields as given and refreshes the pulse constants; the loss constants are
 * derived from the resistances in recomputeLosses, which onPrepare runs once the stored texts
 * agree. checkRules repeats that derivation on local copies, so checking changes nothing. An edit
 * that switches the scaler holds its notifications until afterValueStringApplied or the destructor
 * releases them.
 */
#include "viewmodelcat/resourcemodelbased/measurement/LossesModel.h"

#include <cmath>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Network.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {

// The largest unsigned 32-bit value, at which wholeOf caps its result.
constexpr double kLargestWhole = 4294967295.0;

// An unreadable text gives 0, the same as a real zero, so callers that must tell them apart ask
// finiteOf themselves.
double realOf(const CString& text)
{
    return measurementParts::finiteOf(text).value_or(0);
}

// Accepts a missing part and does not write an equal text again.
void setTextIfChanged(MorivaVisibleString* part, const CString& text)
{
    if (part && part->getValue() != text)
        part->setValue(text);
}

// The numeric counterpart, with the same tolerance for a missing part.
void setNumberIfChanged(MorivaNumValue* part, std::int64_t value)
{
    if (part && part->getValue64() != value)
        part->setValue64(value);
}

// A whole part of a finite, non-negative real, within 32 bits.
std::int64_t wholeOf(double value)
{
    // The finite test comes first because NaN would pass the comparison with 0 and reach the
    // integer cast.
    if (!std::isfinite(value) || value <= 0)
        return 0;
    return static_cast<std::int64_t>(std::min(value, kLargestWhole));
}

} // namespace

LossesModel::LossesModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    // Both objects are needed, but either may come first: the loop tells them apart by a substring
    // of their names.
    if (info && info->getObjectCount() == 2) {
        DeviceDescriptionBase* description = info->getDeviceDescription();
        bool losses = false;
        bool primary = false;
        for (int i = 0; i < 2; ++i) {
            const CString name = measurementParts::objectName(info, i);
            if (name.Find("MMS") >= 0) {
                const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
                    description, {name + ".ActiveIronResistor.0", name + ".ActiveCopperResistor.0",
                                  name + ".ActiveIronResistorFloat.0", name + ".LossesDisplayList.0",
                                  name + ".ActiveIronResistorFloatPara.0",
                                  name + ".ActiveCopperResistorHiResScalerActive.0", name + ".Num.0.0",
                                  name + ".Num.0.1"});
                if (!parts.empty()) {
                    m_ironWhole = dynamic_cast<MorivaNumValue*>(parts[0]);
                    m_copperText = dynamic_cast<MorivaVisibleString*>(parts[1]);
                    m_ironText = dynamic_cast<MorivaVisibleString*>(parts[2]);
                    m_displayList = dynamic_cast<MorivaVisibleString*>(parts[3]);
                    m_ironOhmText = dynamic_cast<MorivaVisibleString*>(parts[4]);
                    m_scaler = dynamic_cast<MorivaNumValue*>(parts[5]);
                    m_mantissa = dynamic_cast<MorivaNumValue*>(parts[6]);
                    m_exponent = dynamic_cast<MorivaNumValue*>(parts[7]);
                    // The scaler, mantissa and exponent are left out of this condition. They may
                    // stay null on a bound model, so each use of them tests the pointer.
                    losses = m_ironWhole && m_copperText && m_ironText && m_displayList && m_ironOhmText;
                }
            } else if (name.Find("PRV") >= 0) {
                const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
                    description,
                    {name + ".PrimaryVoltage.0", name + ".PrimaryCurrent.0", name + ".PrimarySquaredCurrentPulses.0",
                     name + ".PrimarySquaredVoltagePulses.0", name + ".SquaredCurrentPulses.0",
                     name + ".SquaredVoltagePulses.0", name + ".CurrentRatio.0", name + ".VoltageRatio.0"});
                if (!parts.empty()) {
                    MorivaNumValue** targets[] = {&m_primaryVoltage,       &m_primaryCurrent, &m_primaryCurrentPulses,
                                                  &m_primaryVoltagePulses, &m_currentPulses,  &m_voltagePulses,
                                                  &m_currentRatio,         &m_voltageRatio};
                    primary = true;
                    for (size_t k = 0; k < 8; ++k) {
                        *targets[k] = dynamic_cast<MorivaNumValue*>(parts[k]);
                        // A single absent part, or one of another type, clears the flag for the
                        // whole object.
                        primary = primary && *targets[k];
                    }
                }
            }
        }
        // Code behind isBound() dereferences the five loss parts and the eight primary parts
        // without a null test. A part added to that code must therefore also be required here.
        m_bound = losses && primary;
    }
    addGroupSpec(&m_choice);
    addRangeSpec(&m_ironRange);
    addRangeSpec(&m_ironConstantRange);
    addRangeSpec(&m_copperRange);
    addRangeSpec(&m_copperConstantRange);
    getPrintShape().labelColumnCount = 2;
    // Visible by every mask, the rule mask included.
    setLastMaskElementReserved(true);
    // The watched element depends on the family; updateWithHint acts on the notifications for the
    // PQR family only.
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isFamilyPQR())
        watchElement("CFG01.MeterConfiguration.0", true);
    else
        watchElement("CFG01", false);
}

// Ends a hold that is still open when the model goes away before a value text was applied.
LossesModel::~LossesModel()
{
    releaseScaler();
}

// --- quantities

int LossesModel::phaseFactor() const
{
    // Three is also the answer without a helper and for a network that reports both two-wire and
    // three-wire.
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().isTwoWire() && !helper->network().isThreeWire() ? 1 : 3;
}

double LossesModel::voltage() const
{
    // The cast keeps the low 32 bits as an unsigned number, so a part holding a negative value
    // reads as a large positive voltage.
    return m_primaryVoltage ? static_cast<std::uint32_t>(m_primaryVoltage->getValue64()) : 0;
}

double LossesModel::nominalCurrent() const
{
    double current = m_primaryCurrent ? static_cast<std::uint32_t>(m_primaryCurrent->getValue64()) : 0;
    float amperes = 0;
    CString text;
    if (const DD_Helper* helper = getDDHelper())
        helper->ratings().getBasicCurrentText(amperes, text);
    // With this basic current the stored number counts in tenths: a stored 3 means 0.3. Both
    // copper conversions and recomputeLosses take the current from here, so they agree on the
    // scale.
    return text == "0.3 A" ? current / 10 : current;
}

CString LossesModel::textOf(const MorivaVisibleString* part) const
{
    return part ? part->getValue() : CString();
}

int LossesModel::getCopperDecimals() const
{
    const DD_Helper* helper = getDDHelper();
    // The decimals decide how the copper text is shown, rounded for its constant and checked.
    // Changing them in one of these places only would let the check and the preparation disagree.
    return helper && helper->versions().isVersionB40Plus() && hasHighResolutionScaler() ? 6 : 3;
}

bool LossesModel::hasHighResolutionScaler() const
{
    return m_scaler && m_scaler->getValue64() != 0;
}

void LossesModel::setHighResolutionScaler(bool on)
{
    // Leaves before any hold is taken, so nothing has to be released later.
    const DD_Helper* helper = getDDHelper();
    if (!m_scaler || !helper || !helper->versions().isVersionB40Plus())
        return;
    // The hold must precede the write, otherwise the change would be announced in the middle of
    // the edit.
    m_scaler->holdNotifications();
    m_scalerHeld = true;
    m_scaler->setValue64(on ? 1 : 0);
}

void LossesModel::releaseScaler()
{
    if (!m_scalerHeld)
        return;
    // Cleared before the release, so that a call arriving through the released notifications finds
    // nothing left to do.
    m_scalerHeld = false;
    if (m_scaler)
        m_scaler->releaseNotifications();
}

void LossesModel::afterValueStringApplied()
{
    Res2ndGenModel::afterValueStringApplied();
    // The view's edit ends with its value text.
    releaseScaler();
}

// --- texts

void LossesModel::formatMaxDecimals(CString& text, int n)
{
    // Exactly one point is required: "12" and "1.2.3" stay as they are, and so does "1.25" for n =
    // 3, which is short enough already.
    const std::vector<CString> pieces = valueText::split(text, '.');
    if (pieces.size() != 2 || pieces[1].GetLength() <= n)
        return;
    text = measurementParts::trimmedFixed(realOf(text), n);
}

CString LossesModel::formatFixed(double value, int n)
{
    return measurementParts::trimmedFixed(value, n);
}

// --- copper resistance as mantissa and exponent

std::optional<LossesModel::MantissaExponent> LossesModel::encodeMantissaExponent(const CString& text) const
{
    // Scales the value by powers of two until it lies between 32767 and 65535, which uses the full
    // 16 bits of the mantissa. "0.5" is doubled 16 times to 32768 and gives mantissa 32768 with
    // exponent -16.
    const std::optional<double> read = measurementParts::finiteOf(text);
    if (!read || *read < 0)
        return std::nullopt;
    double v = *read;
    int e = 0;
    // Each step is exact; the exponent bounds the loops.
    while (v > 65535) {
        if (e == 127)
            return std::nullopt;
        v *= 0.5;
        ++e;
    }
    // Zero must skip the doubling: it would never grow, would run down to the exponent limit and
    // be refused. It is encoded as mantissa 0 and exponent 0 instead.
    if (v > 0) {
        while (v < 32767) {
            if (e == -128)
                return std::nullopt;
            v += v;
            --e;
        }
    }
    // The scaler selects rounding to nearest, otherwise the fraction is cut. "0.003" scales to
    // 50331.648 with exponent -24, giving 50332 with the scaler and 50331 without. As the scaled
    // value is at most 65535, rounding cannot overflow the mantissa.
    const double rounded = hasHighResolutionScaler() ? std::floor(v + 0.5) : std::floor(v);
    MantissaExponent result;
    result.mantissa = static_cast<std::uint16_t>(static_cast<std::uint32_t>(rounded) & 0xFFFF);
    result.exponent = static_cast<std::int8_t>(e);
    return result;
}

// Encodes the text and decodes it again to show what the pair really holds. The argument sets the
// decimals and the tolerance, while the rounding in the encoding follows the scaler part. If the
// text cannot be encoded, out is left untouched.
bool LossesModel::quantizeCopperResistance(const CString& text, CString& out, bool highResolution) const
{
    const std::optional<MantissaExponent> encoded = encodeMantissaExponent(text);
    if (!encoded)
        return false;
    const double v = realOf(text);
    const double b = std::ldexp(encoded->mantissa, encoded->exponent);
    out = measurementParts::trimmedFixed(b, highResolution ? 11 : 8);
    return std::fabs(v - b) <= (highResolution ? 0.000001 : 0.001);
}

void LossesModel::storeCopperMantissaExponent(const CString& text, int kind)
{
    const std::optional<MantissaExponent> encoded = encodeMantissaExponent(text);
    // Only kind 3 stores, and only if both parts exist, since a mantissa is meaningless next to an
    // exponent from another value.
    if (!encoded || kind != 3 || !m_mantissa || !m_exponent)
        return;
    setNumberIfChanged(m_mantissa, encoded->mantissa);
    setNumberIfChanged(m_exponent, encoded->exponent);
}

// Current squared times phase factor times resistance, divided by 1000. A current of 100, three
// phases and 0.01 Ohm give 100 * 300 * 0.01 / 1000 = 0.3.
double LossesModel::copperConstantFromResistance(double resistance) const
{
    const double i = nominalCurrent();
    const double value = i * (i * phaseFactor()) * resistance / 1000;
    return std::isfinite(value) ? value : 0;
}

// The inverse of the conversion above: 0.3 * 1000 / 30000 gives 0.01 again. A zero current makes
// the divisor 0, which the final test turns into 0.
double LossesModel::copperResistanceFromConstant(double constant) const
{
    const double i = nominalCurrent();
    const double divisor = i * (i * phaseFactor());
    const double value = constant * 1000 / divisor;
    return divisor > 0 && std::isfinite(value) ? value : 0;
}

// The resistance is in kOhm. A voltage of 10000, three phases and 100 kOhm give 3e8 / 3e8 = 1;
// with a phase factor of 1 the result is a third of that.
double LossesModel::ironConstantFromResistance(double resistance) const
{
    const double u = voltage();
    const double value = u * (u * phaseFactor()) / (resistance * 1000000 * 3);
    return resistance > 0 && std::isfinite(value) ? value : 0;
}

// --- derived values

void LossesModel::recomputeLosses(int kind)
{
    // Kinds 1 and 5 derive the copper and iron constants from the resistances, kinds 3 and 7 go
    // the other way. Kind 0 repeats the last one, which is remembered even on an unbound model.
    if (kind != 0)
        m_lastEditKind = kind;
    if (!isBound())
        return;
    const int d = getCopperDecimals();
    const double n = phaseFactor();
    const double u = voltage();
    const double i = nominalCurrent();
    switch (m_lastEditKind) {
    case 1: {
        const double scale = std::pow(10.0, d);
        // Rounds half up to the decimals in use, so the constant belongs to the resistance as
        // shown: with three decimals 0.0126 counts as 0.013.
        const double r = std::floor(realOf(textOf(m_copperText)) * scale + 0.5) / scale;
        m_activeCopperConstant = copperConstantFromResistance(r);
        break;
    }
    case 3: {
        const double divisor = n * i * i;
        const double r = m_activeCopperConstant * 1000 / divisor;
        // Without a usable current the copper text keeps its old value instead of becoming zero or
        // infinite.
        if (divisor > 0 && std::isfinite(r)) {
            CString text = doubleToString(r);
            formatMaxDecimals(text, d);
            setTextIfChanged(m_copperText, text);
        }
        break;
    }
    case 5: {
        const double r = realOf(textOf(m_ironText));
        if (!(r > 0))
            break;
        double x = u * n * u / (r * 1000000 * 3);
        if (!std::isfinite(x))
            break;
        double whole = 0;
        // A constant that is no whole number of millionths is lowered by 1e-12 before it is
        // formatted and narrowed to float. checkRules repeats these steps exactly, so both must
        // change together.
        if (std::modf(x * 1000000, &whole) != 0)
            x -= 1e-12;
        m_activeIronConstant = static_cast<float>(stringToDouble(measurementParts::trimmedFixed(x, 12)));
        break;
    }
    case 7: {
        if (!(m_activeIronConstant > 0))
            break;
        const double x = u * n * u / (m_activeIronConstant * 1000000 * 3);
        if (!std::isfinite(x))
            break;
        CString text = doubleToString(x);
        formatMaxDecimals(text, 3);
        setTextIfChanged(m_ironText, text);
        // The ohm text takes the unshortened value and the whole part drops the fraction: for
        // 12.3456 kOhm they hold 12345.6 and 12, while the kOhm text has at most three decimals.
        setTextIfChanged(m_ironOhmText, doubleToString(x * 1000));
        setNumberIfChanged(m_ironWhole, wholeOf(x));
        break;
    }
    default:
        break;
    }
}

void LossesModel::updatePulseConstants()
{
    if (!isBound())
        return;
    const DD_Helper* helper = getDDHelper();
    float maximum = helper ? helper->ratings().getMaximumCurrent() : 0;
    float basic = 0;
    CString text;
    if (helper)
        helper->ratings().getBasicCurrentText(basic, text);
    const auto tenthsOfBasic = static_cast<int>(10 * basic);
    // A basic current below a tenth of an ampere gives no quotient.
    if (maximum > 0 && basic > 0 && tenthsOfBasic > 0) {
        // Integer division compares maximum and basic current in whole tenths. 6 A over 5 A gives
        // 600 / 50 = 12 and keeps 8.64; 10 A over 5 A gives 20 and selects 6.
        const float k = static_cast<int>(100 * maximum) / tenthsOfBasic > 12 ? 6.0F : 8.64F;
        // The added half makes the later cut round to nearest. With k = 6, a maximum of 10 A and
        // three phases, 21600000 / 300 gives 72000.
        const float pulses = k * 3600 * 1000 / (maximum * static_cast<float>(phaseFactor()) * maximum) + 0.5F;
        setNumberIfChanged(m_currentPulses, wholeOf(pulses));
        // The ratio is stored as fixed point with 16 fractional bits: 131072 means 2. The primary
        // constant is then divided by 4, so 72000 becomes 18000. A ratio of 0 leaves the primary
        // constant as it was.
        const double ratio = static_cast<double>(static_cast<std::uint64_t>(m_currentRatio->getValue64())) / 65536;
        if (ratio > 0)
            setNumberIfChanged(m_primaryCurrentPulses,
                               wholeOf(static_cast<double>(m_currentPulses->getValue64()) / (ratio * ratio) + 0.5));
    }
    double voltagePulses = 0;
    switch (helper ? helper->parameters().getNominalVoltageRangeCode() : -1) {
    case 0:
    case 3:
        voltagePulses = 2e9;
        break;
    case 1:
    case 4:
        voltagePulses = 5e8;
        break;
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 14:
    case 15:
        voltagePulses = 1.25e8;
        break;
    default:
        break;
    }
    // Written in every case, unlike the current constants: an unlisted range code or a missing
    // helper stores 0.
    setNumberIfChanged(m_voltagePulses, static_cast<std::int64_t>(voltagePulses));
    const double ratio = static_cast<double>(static_cast<std::uint64_t>(m_voltageRatio->getValue64())) / 65536;
    if (ratio > 0)
        setNumberIfChanged(m_primaryVoltagePulses, wholeOf(voltagePulses / (ratio * ratio)));
}

// --- value text

CString LossesModel::getValueString() const
{
    // The field order is shared with applyValueString and printText, which pick the fields by
    // index.
    return valueText::join({formatFixed(realOf(textOf(m_ironText)), 3), formatFixed(m_activeIronConstant, 12),
                            formatFixed(realOf(textOf(m_copperText)), getCopperDecimals()),
                            formatFixed(m_activeCopperConstant, 12)});
}

void LossesModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const std::vector<CString> fields = valueText::split(text);
    // A short text is accepted; its missing fields count as empty and therefore set their values
    // to 0.
    const auto field = [&fields](size_t i) { return i < fields.size() ? fields[i] : CString(); };
    // A text that is no finite number is refused at once; an empty one reads 0.
    const auto readable = [](const CString& value) {
        return value.IsEmpty() || measurementParts::finiteOf(value).has_value();
    };
    if (readable(field(0))) {
        // The iron resistance lives in three parts, whole kOhm, kOhm text and ohm text, which are
        // written together so that a later preparation does not find them contradicting each
        // other.
        setNumberIfChanged(m_ironWhole, static_cast<std::int64_t>(stringToUInt64(field(0))));
        setTextIfChanged(m_ironText, field(0));
        setTextIfChanged(m_ironOhmText, doubleToString(realOf(field(0)) * 1000));
    }
    if (readable(field(1)))
        m_activeIronConstant = realOf(field(1));
    if (readable(field(2)))
        setTextIfChanged(m_copperText, field(2));
    if (readable(field(3)))
        m_activeCopperConstant = realOf(field(3));
    // Runs even when fields were refused, since the pulse constants depend on ratings and ratios,
    // not on this text.
    applyCorrections();
}

void LossesModel::applyCorrections()
{
    if (!isBound() || !isAvailable())
        return;
    const DD_Helper* helper = getDDHelper();
    if (helper && helper->isClassicFamily() && !helper->families().hasLossesEnabled())
        return;
    // The constants the check derives stay the view's until preparation; the
    // check works on copies.
    updatePulseConstants();
    // The display list is maintained for the classic family alone; others are finished once the
    // pulse constants are set.
    if (!helper || !helper->isClassicFamily())
        return;
    const CString expected = helper->families().getLossRegisterCodeList();
    CString stored = textOf(m_displayList);
    stored.TrimRight('0');
    setTextIfChanged(m_displayList, stored);
    // Whatever was stored before, the part ends up with the list the helper expects.
    setTextIfChanged(m_displayList, expected);
}

bool LossesModel::evaluateAvailable() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->network().hasLosses();
}

bool LossesModel::checkRules() const
{
    const DD_Helper* helper = getDDHelper();
    // A model that is unbound, unavailable or has its losses switched off has nothing to violate
    // and passes.
    if (!isBound() || !isAvailable() || (helper && helper->isClassicFamily() && !helper->families().hasLossesEnabled()))
        return true;
    const int d = getCopperDecimals();
    const double scale = std::pow(10.0, d);
    const double copperConstant =
        copperConstantFromResistance(std::floor(realOf(textOf(m_copperText)) * scale + 0.5) / scale);
    // The stored constant is judged only when the iron text gives no positive resistance to derive
    // one from.
    double ironConstant = m_activeIronConstant;
    if (realOf(textOf(m_ironText)) > 0) {
        double x = ironConstantFromResistance(realOf(textOf(m_ironText)));
        double whole = 0;
        if (std::modf(x * 1000000, &whole) != 0)
            x -= 1e-12;
        ironConstant = static_cast<float>(stringToDouble(measurementParts::trimmedFixed(x, 12)));
    }
    bool ok = m_ironRange.isValidText(textOf(m_ironText));
    // Each range test stands before "&& ok", so it runs even after an earlier one has failed.
    ok = m_ironConstantRange.isInRealRange(ironConstant) && ok;
    ok = m_copperRange.isValidText(textOf(m_copperText)) && ok;
    ok = m_copperConstantRange.isInRealRange(copperConstant) && ok;
    return ok;
}

// --- preparation, defaults, notifications

void LossesModel::onPrepare(bool flag)
{
    if (!isBound())
        return;
    if (flag) {
        const std::int64_t m = m_mantissa ? m_mantissa->getValue64() & 0xFFFF : 0;
        // The low byte is read as signed, so a stored 231 and a stored -25 both mean -25.
        const std::int64_t e = m_exponent ? static_cast<std::int8_t>(m_exponent->getValue64() & 0xFF) : 0;
        // A pair of zeros counts as not yet written, and the copper text then fills it. Otherwise
        // the pair wins and the text is rebuilt from it. Missing parts also read as zeros, so an
        // existing text survives.
        if (m == 0 && e == 0 && !textOf(m_copperText).IsEmpty())
            storeCopperMantissaExponent(textOf(m_copperText), 3);
        else
            setTextIfChanged(m_copperText,
                             formatFixed(std::ldexp(static_cast<double>(m), static_cast<int>(e)), getCopperDecimals()));
        if (textOf(m_copperText).IsEmpty())
            m_copperText->setValue("0.001");
        // Must come before the next step, which copies this number into an empty iron text; a 0
        // there would give no iron constant.
        if (m_ironWhole->getValue64() == 0)
            m_ironWhole->setValue64(1);
        if (textOf(m_ironText).IsEmpty())
            m_ironText->setValue(uint64ToString(static_cast<std::uint64_t>(m_ironWhole->getValue64())));
        const CString ohms = textOf(m_ironOhmText);
        // An ohm text above 1 takes precedence over the kOhm values: "12345" sets the text to
        // 12.345 and the whole part to 12. Otherwise the ohm text is derived from the kOhm text.
        if (!ohms.IsEmpty() && stringToInt(ohms) > 1) {
            setTextIfChanged(m_ironText, doubleToString(realOf(ohms) / 1000));
            setNumberIfChanged(m_ironWhole, stringToInt(ohms) / 1000);
        } else {
            setTextIfChanged(m_ironOhmText, doubleToString(realOf(textOf(m_ironText)) * 1000));
        }
    }
    // Both derivations read the texts, so they follow the reconciliation above. Kind 5 comes last
    // and stays the remembered kind that a later call with 0 repeats.
    recomputeLosses(1);
    recomputeLosses(5);
    // Needed besides the call inside applyCorrections, which returns before its own update when
    // the model is unavailable.
    updatePulseConstants();
    applyCorrections();
}

void LossesModel::writeDefaultValues(bool enabled)
{
    DD_Helper* helper = getDDHelper();
    // The flag stops a nested call, such as one arriving through updateWithHint while the objects
    // are being switched.
    if (!helper || !helper->versions().isVersionP06Plus() || m_writingDefaults)
        return;
    m_writingDefaults = true;
    if (enabled)
        helper->activation().setObjectsActive("GDO34,GDO35");
    else
        helper->activation().setObjectsInactive("GDO34,GDO35");
    // The identifiers are written with the same enabled state that the activation above has just
    // set for both objects.
    for (const char* name : {"GDO35", "GDO34"})
        writeDefaultValue(CString(name) + ".IdString.0", "STRING", helper->objects().getIdStringByName(name, CString()),
                          CString(), enabled, name);
    m_writingDefaults = false;
}

void LossesModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    const DD_Helper* helper = getDDHelper();
    // Each update passes the current losses state on, so the two objects follow the network
    // setting in both directions.
    if (helper && helper->isFamilyPQR())
        writeDefaultValues(helper->network().hasLosses());
}

CString LossesModel::printText() const
{
    // Printing reuses the value text, so the resistances appear with the same decimals as in the
    // view; the two loss constants are not printed.
    const std::vector<CString> fields = valueText::split(getValueString());
    return getTitleText() + "\n" +
           measurementParts::printLine(getResourceText(29683), CString(), CString(), CString(), true) +
           measurementParts::printLine(CString(), getResourceText(29685), fields[2], "Ohm", true) +
           measurementParts::printLine(CString(), getResourceText(29684), fields[0], "kOhm", true);
}
