// Texts that describe a register by what it measures: the quadrants and
// processing of a measured quantity, its phase, an external input's medium
// and pulse weight, a threshold monitor's primary value, and texts made of
// the parts of a logical name. Every piece is a string-table text; the
// patterns among them go through the checked substitution.
#include <algorithm>
#include <cmath>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/TextFormat.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Activation.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Texts.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

// The long or the short text.
CString longOrShort(bool longForm, int longId, int shortId)
{
    return dd_tables::stringTableText(longForm ? longId : shortId);
}

// Text a, and in the long form " (b)" after it.
CString withLongSuffix(bool longForm, int id, int suffixId)
{
    CString text = dd_tables::stringTableText(id);
    if (longForm) {
        CString suffix;
        textFormat::format(suffix, " (%s)", {dd_tables::stringTableText(suffixId)});
        text += suffix;
    }
    return text;
}

} // namespace

CString DD_Texts::getPairText(bool longForm, int firstId, int secondId) const
{
    if (!longForm)
        return dd_tables::stringTableText(firstId);
    return dd_tables::formatPattern("%s (%s)", {dd_tables::stringTableText(firstId), dd_tables::stringTableText(secondId)});
}

CString DD_Texts::getPhaseText(int phase, bool longForm) const
{
    if (phase == 0)
        return dd_tables::stringTableText(2533);
    if (longForm) {
        switch (phase) {
        case 1:
        case 2:
        case 3:
            return dd_tables::stringTableText(2534 + phase);
        case 4:
            return dd_tables::stringTableText(2534);
        default:
            return CString();
        }
    }
    return phase >= 1 && phase <= 3 ? dd_tables::formatPattern("L%i", {phase}) : CString();
}

CString DD_Texts::getQuadrantText(int p, int q, int o, int h, bool longForm, bool& outFlag,
                                   const CString& objectName) const
{
    const bool pair = m_helper.hasUserConfiguration();
    const bool iOrPqr = m_helper.isFamilyI() || m_helper.isFamilyPQR();
    const bool hardwareT = m_helper.ratings().isHardwareLetterT();
    switch (q) {
    case 0:
        if (pair) {
            switch (o) {
            case 0:
                return longOrShort(longForm, 2916, 2910);
            case 1:
                return longOrShort(longForm, 2917, 2911);
            case 2:
                return longForm
                           ? dd_tables::stringTableText(m_helper.parameters().isBruttoNettoACTPCAZero() ? 2918 : 2919)
                           : dd_tables::stringTableText(2912);
            case 3:
                return longForm
                           ? dd_tables::stringTableText(m_helper.parameters().isBruttoNettoACTNCAZero() ? 2920 : 2921)
                           : dd_tables::stringTableText(2913);
            case 4:
                return longForm
                           ? dd_tables::stringTableText(m_helper.parameters().isBruttoNettoREAPCRZero() ? 2922 : 2923)
                           : dd_tables::stringTableText(2914);
            case 5:
                return longForm
                           ? dd_tables::stringTableText(m_helper.parameters().isBruttoNettoREANCRZero() ? 2924 : 2925)
                           : dd_tables::stringTableText(2915);
            default:
                return CString();
            }
        }
        return m_helper.isFamilyPQR() && p == 13 && h == 4 ? dd_tables::stringTableText(3294) : CString();
    case 1:
        if (pair)
            return withLongSuffix(longForm, p == 2 ? 2797 : p == 3 ? 2926 : 2545, 2545);
        return m_helper.isFamilyPQR() && p == 3 ? getPairText(true, 2551, 2545) : dd_tables::stringTableText(2545);
    case 2:
        if (pair)
            return withLongSuffix(longForm, p == 2 ? 2799 : p == 3 ? 2928 : 2546, 2546);
        return dd_tables::stringTableText(2546);
    case 3:
        if (pair && p == 2)
            return getPairText(longForm, 2944, 2560);
        if (pair && p == 13)
            return longOrShort(longForm, 2942, 2943);
        return getPairText(longForm, 2553, 2560);
    case 4:
        if (pair)
            return withLongSuffix(longForm, p == 2 ? 2798 : p == 3 ? 2927 : 2547, 2547);
        return m_helper.isFamilyPQR() && p == 3 ? getPairText(true, 2552, 2547) : dd_tables::stringTableText(2547);
    case 5:
        if (m_helper.isClassicFamily())
            return dd_tables::stringTableText(3185);
        return dd_tables::stringTableText(hardwareT ? 3180 : 3152);
    case 6:
        switch (p) {
        case 1:
            return getPairText(longForm && !iOrPqr, o == 1 && iOrPqr ? 2779 : 2550, 2559);
        case 2:
            return getPairText(longForm, 2554, 2559);
        case 3:
            return pair ? withLongSuffix(longForm, 2804, 2559) : getPairText(longForm, 2552, 2559);
        case 6:
            return h == 5 ? longOrShort(longForm, 3305, 3306) : CString();
        case 8:
            return longOrShort(longForm, 3307, 3308);
        case 12:
            return longOrShort(longForm, 2947, 2948);
        case 14:
            return longOrShort(longForm, 2945, 2946);
        default:
            return CString();
        }
    case 8:
        if (pair)
            return withLongSuffix(longForm, p == 2 ? 2800 : p == 3 ? 2929 : 2548, 2548);
        return dd_tables::stringTableText(2548);
    case 9:
        switch (p) {
        case 1:
            if (iOrPqr && o == 4)
                return dd_tables::stringTableText(2860);
            return getPairText(longForm && !iOrPqr, 2549, 2558);
        case 2:
            return getPairText(longForm, 2553, 2558);
        case 3:
            return pair ? withLongSuffix(longForm, 2803, 2558) : getPairText(longForm, 2551, 2558);
        case 6:
            return longOrShort(longForm, 3311, 3312);
        case 8:
            return longOrShort(longForm, 3309, 3310);
        case 12:
            return m_helper.isFamilyPQR() && h == 4 ? dd_tables::stringTableText(3293)
                                                    : longOrShort(longForm, 2949, 2950);
        case 14:
            return longOrShort(longForm, 2951, 2952);
        default:
            return CString();
        }
    case 10:
        if (m_helper.isClassicFamily())
            return dd_tables::stringTableText(3186);
        return dd_tables::stringTableText(hardwareT ? 3181 : 3151);
    case 12:
        if (pair) {
            if (p == 2)
                return withLongSuffix(longForm, 2953, 2561);
            if (p == 13)
                return longOrShort(longForm, 2954, 2955);
            return CString();
        }
        if (p == 12 && h == 4)
            return dd_tables::stringTableText(3293);
        return getPairText(longForm, 2554, 2561);
    case 15:
        return getAllQuadrantsText(p, o, h, longForm, outFlag, objectName);
    default:
        return CString();
    }
}

CString DD_Texts::getAllQuadrantsText(int p, int o, int h, bool longForm, bool& outFlag,
                                       const CString& objectName) const
{
    const bool lossTexts = ((m_helper.isClassicFamily() || m_helper.isFamilyPQR()) && p > 2) ||
                           (m_helper.hasUserConfiguration() && objectName != "MQT37" && objectName != "MQT38");
    if (lossTexts) {
        // The per-phase loss texts carry the phase themselves.
        const auto perPhase = [&](int longId, int shortId) {
            outFlag = longForm;
            CString out;
            ResourceMgmt::formatString(out, static_cast<UINT>(longForm ? longId : shortId), {h});
            return out;
        };
        switch (p) {
        case 1:
            return dd_tables::stringTableText(2801);
        case 2:
            return dd_tables::stringTableText(2802);
        case 6:
            return h == 4 ? longOrShort(longForm, 2934, 2935) : perPhase(2785, 2791);
        case 7:
            return h == 4 ? longOrShort(longForm, 2936, 2937) : perPhase(2958, 2956);
        case 8:
            return h == 4 ? longOrShort(longForm, 2938, 2939) : perPhase(2787, 2793);
        case 9:
            return h == 4 ? longOrShort(longForm, 2940, 2941) : perPhase(2959, 2957);
        case 10:
            return longOrShort(longForm, 2930, 2931);
        case 11:
            return longOrShort(longForm, 2932, 2933);
        case 12:
            return h == 4 ? dd_tables::stringTableText(3295) : CString();
        default:
            return CString();
        }
    }
    int ids[4] = {};
    switch (p) {
    case 1:
        ids[0] = 2549, ids[1] = 2550, ids[2] = 2558, ids[3] = 2559;
        break;
    case 2:
        ids[0] = 2553, ids[1] = 2554, ids[2] = 2560, ids[3] = 2561;
        break;
    case 3:
        ids[0] = 2551, ids[1] = 2552, ids[2] = 2558, ids[3] = 2559;
        break;
    default:
        break;
    }
    if (o == 4) {
        if (p == 1 && (m_helper.isFamilyI() || m_helper.isFamilyPQR() || m_helper.isClassicFamily()))
            return dd_tables::stringTableText(m_helper.ratings().isHardwareLetterT() ? 3179 : 2860);
        return CString();
    }
    // Without a kind there is nothing to sum.
    if (ids[0] == 0 || (o != 0 && o != 1 && o != 2))
        return CString();
    const bool extended = longForm && !m_helper.isFamilyI();
    const CString a = dd_tables::stringTableText(ids[0]), b = dd_tables::stringTableText(ids[1]), c = dd_tables::stringTableText(ids[2]), d = dd_tables::stringTableText(ids[3]);
    if (o == 0)
        return extended ? dd_tables::formatPattern("|%s|+|%s| (|%s|+|%s|)", {a, b, c, d}) : dd_tables::formatPattern("|%s|+|%s|", {a, b});
    return extended ? dd_tables::formatPattern("|%s|-|%s| (|%s|-|%s|)", {a, b, c, d}) : dd_tables::formatPattern("|%s|-|%s|", {a, b});
}

CString DD_Texts::getMeasuredQuantityText(CString name, int flags, bool longForm) const
{
    name.Remove('$');
    if (name.Left(3) != "MQT")
        return CString();
    CString result;
    if (m_helper.designation().hasSummationChannel() && (name == "MQT11" || name == "MQT12")) {
        const CString registerName = name == "MQT11" ? "ERT11" : "ERT12";
        CString second = m_parts.readText(registerName + ".MeasuredQuantity2.0").value_or(CString());
        CString third = m_parts.readText(registerName + ".MeasuredQuantity3.0").value_or(CString());
        if (!second.IsEmpty()) {
            name = second;
            name.Remove('$');
            longForm = true;
            flags = 0;
            for (CString* text : {&second, &third}) {
                text->Replace("MQT", "ME");
                text->Replace("ME0", "ME");
                text->Replace("MQE0", "EX");
            }
            result = second + "+" + third + " ";
        }
    }
    const auto part = [this, &name](const char* suffix) {
        return static_cast<int>(m_parts.readNumber(name + suffix).value_or(0));
    };
    const int p = part(".Processing.0");
    const int h = part(".Phase.0");
    const int q = part(".Quadrants.0");
    const int o = part(".QuadrantOperation.0");

    if (longForm && p >= 1 && p <= 3)
        result += dd_tables::stringTableText(p == 1 ? 2542 : p == 2 ? 2544 : 2543);
    if (p == 0)
        return dd_tables::stringTableText(2577);
    if (m_helper.isFamilyPQR() && p == 15)
        return longOrShort(longForm, 3025, 3000) + (longForm ? "; " : " - ") + getPhaseText(h, longForm);

    bool outFlag = true;
    if (flags & 1) {
        const CString quadrants = getQuadrantText(p, q, o, h, longForm, outFlag, name);
        if (!result.IsEmpty())
            result += longForm ? "; " : " ";
        result += quadrants;
    }
    if ((flags & 2) && (!(flags & 1) || outFlag)) {
        const CString phase = getPhaseText(h, longForm);
        if (!result.IsEmpty() && !phase.IsEmpty())
            result += longForm ? "; " : " - ";
        result += phase;
    }
    if ((flags & 4) && (m_helper.isFamilyI() || (m_helper.isFamilyPQR() && p == 1))) {
        const int reverseStop = part(".ReverseStop.0");
        if (reverseStop >= 0 && reverseStop <= 2)
            result += "\n\t" + dd_tables::stringTableText(2780 + reverseStop);
    }
    return result;
}

CString DD_Texts::getExternalInputText(CString name, int flags) const
{
    name.Remove('$');
    if (name.Left(3) != "MQE")
        return CString();
    int a = 0, b = 0, c = 0, kind = 0, phase = 0, quadrants = 0, operation = 0, d = 0;
    m_helper.ratings().parseLogicalName(m_parts.readText(name + ".DynamicNameERT.0").value_or(CString()), &a, &b, &c,
                                        &kind, &phase, &quadrants, &operation, &d);
    const bool pulses = a == 1 && c == 0x52 && kind == 0;
    if (a >= 6 && a <= 8)
        flags &= ~8;
    const auto kindText = [](int k) { return k == 1 ? 2542 : k == 2 ? 2544 : k == 3 ? 2543 : 0; };

    CString result;
    if (flags & 1) {
        switch (a) {
        case 0:
            result = dd_tables::stringTableText(2527);
            break;
        case 1:
            result = dd_tables::stringTableText(pulses ? 2856 : 2528);
            if (!pulses && kindText(kind) != 0)
                result += "; " + dd_tables::stringTableText(kindText(kind));
            break;
        case 6:
            result = dd_tables::stringTableText(2529);
            break;
        case 7:
            result = dd_tables::stringTableText(2531);
            break;
        case 8:
            result = dd_tables::stringTableText(2530);
            break;
        default:
            break;
        }
    }
    if (flags & 4) {
        if (!result.IsEmpty())
            result += "; ";
        const CString weight = m_parts.readText(name + ".Weight.0").value_or(CString());
        if (!weight.IsEmpty()) {
            result += weight + " ";
            if (!pulses) {
                result += dd_tables::stringTableText(2857) + "/" + m_helper.activation().getUnitText(name);
                if (a >= 1 && a <= 3)
                    result += dd_tables::stringTableText(2858);
            }
        }
    }
    if ((flags & 8) && !pulses) {
        bool outFlag = true;
        const CString quadrantText = getQuadrantText(kind, quadrants, operation, phase, true, outFlag, CString());
        if (!result.IsEmpty())
            result += "; ";
        result += "\n\t" + quadrantText;
        if (outFlag)
            result += "; " + getPhaseText(phase, true);
    }
    if (flags & 2) {
        if (!result.IsEmpty())
            result += "; ";
        result += dd_tables::stringTableText(2532) + " " + dd_tables::formatPattern("%i", {b});
    }
    return result;
}

CString DD_Texts::getMonitorPrimaryValueText(MorivaObject* monitor) const
{
    if (monitor == nullptr)
        return CString();
    const CString name = monitor->getName();
    const std::optional<std::int64_t> primary = m_parts.readNumber(name + ".PrimaryValue.0");
    const std::optional<std::int64_t> scaler = m_parts.readNumber(name + ".PrimaryScaler.0");
    const std::optional<CString> monitored = m_parts.readText(name + ".MonitoredValue.0");
    if (!primary || !scaler || !monitored)
        return CString();
    const bool scalerOne = m_helper.ratings().isMeasurementScalerOne();
    const double value = scalerOne ? static_cast<double>(*primary) * 100.0 : static_cast<double>(*primary) / 10.0;
    const CString unit = m_helper.activation().getUnitText(*monitored);

    CString result = dd_tables::stringTableText(2565);
    if (m_helper.versions().isVersionB40Plus()) {
        ModelInfo info(m_helper.getDeviceDescription());
        MorivaNumValue* parts[3] = {};
        if (!m_parts.queryNumbers(info, "DRC01.DisplayScaler.0!DRC01.ScaleFactor.0!DRC01.PostPointPmax.0", parts))
            return CString();
        const std::int64_t factor = parts[1]->getValue64();
        // Digits from the file: a sane number of them.
        const int digits = static_cast<int>(std::clamp<std::int64_t>(
            parts[2]->getValue64() + (factor == 10 ? 2 : factor == 100 ? 1 : 0), 0, 15));
        const std::int64_t exponent = (scalerOne ? 6 : 3) - parts[0]->getValue64();
        const double shown = static_cast<double>(*primary) / std::pow(10.0, static_cast<double>(exponent));
        result += dd_tables::formatPattern(" %.*f %s", {digits, shown, (scalerOne ? "M" : "k") + unit});
    } else {
        switch (*scaler) {
        case 1:
            result += dd_tables::formatPattern(" %.1f %s", {value, unit});
            break;
        case 2:
            result += dd_tables::formatPattern(scalerOne ? " %.1f k%s" : " %.4f k%s", {value / 1000.0, unit});
            break;
        case 3:
            result += dd_tables::formatPattern(scalerOne ? " %.4f M%s" : " %.7f M%s", {value / 1000000.0, unit});
            break;
        default:
            break;
        }
    }
    const bool current = !monitored->IsEmpty() && (*monitored)[monitored->GetLength() - 1] == '2';
    return result + "\n\t" + dd_tables::stringTableText(current ? 2539 : 2540);
}

CString DD_Texts::getSecondaryValuesText(MorivaObject* object) const
{
    if (m_helper.isFamilyI() || object == nullptr)
        return CString();
    const std::optional<std::int64_t> secondary = m_parts.readNumber(object->getName() + ".SecondaryValues.0");
    if (secondary != std::int64_t{0} && secondary != std::int64_t{1})
        return CString();
    return "(" + dd_tables::stringTableText(*secondary == 0 ? 2611 : 2612) + ")";
}

CString DD_Texts::fillLogicalNamePlaceholders(const CString& text, const CString& logicalName, CString mask) const
{
    static constexpr const char* kLetters = "acmdt";
    CString result = text;
    if (result.FindOneOf(kLetters) < 0)
        return result;
    for (int round = 0; round < 5; ++round) {
        const int position = mask.FindOneOf(kLetters);
        if (position < 0 || result.FindOneOf(kLetters) < 0)
            break;
        const char letter = mask[position];
        const CString digits = logicalName.Mid(position, 2);
        if (result.Find(letter) >= 0)
            result.Replace(CString(letter),
                           uint8ToString(static_cast<std::uint8_t>(stringToUInt8("0x" + digits))));
        // The letter stands for two digits in the mask all the same, so that
        // the later letters keep their positions.
        mask.Replace(CString(letter), digits);
    }
    return result;
}
