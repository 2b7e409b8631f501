#include "views/editors/TouSignals.h"

#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Calendar.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"

namespace tou {

std::vector<std::uint32_t> signalWeights(const DD_Helper& dd)
{
    if (dd.designation().isVariantLetterF() && dd.versions().isVersionP05Plus())
        return {1, 2, 4, 8, 16, 64, 128, 256, 512, 1024, 4096, 8192, 16384, 32768};
    if (dd.designation().isVariantLetterF() && dd.versions().isVersionP50Plus())
        return {1, 2, 4, 8, 16, 32, 64, 128};
    if (dd.designation().isVariantLetterF())
        return {1, 2, 4, 8, 64, 128, 256, 512, 4096, 8192, 16384, 32768};
    if (dd.versions().isVersionTx0())
        return {1, 32};
    if (dd.isFamilyT() && dd.versions().isVersionT04T05OrT23Plus())
        return {1, 2, 4, 8, 32, 128};
    if (dd.isFamilyT())
        return {1, 32, 128};
    int seasons = 0, dayProfiles = 0, specialDays = 0, switching = 0, total = 0, columns = 0;
    dd.calendar().getCalendarLimits(seasons, dayProfiles, specialDays, switching, total, columns);
    std::vector<std::uint32_t> weights;
    for (int c = 0; c < columns && c < 32; ++c)
        weights.push_back(std::uint32_t{1} << c);
    return weights;
}

std::vector<std::uint32_t> signalWeightsOf(const DD_Helper* dd)
{
    return dd ? signalWeights(*dd) : std::vector<std::uint32_t>{};
}

std::uint32_t signalMask(const DD_Helper& dd)
{
    std::uint32_t mask = 0;
    for (std::uint32_t w : signalWeights(dd))
        mask |= w;
    return mask;
}

std::vector<CString> signalNames(const DD_Helper* dd, bool oka)
{
    std::vector<CString> names;
    auto range = [&names](const char* letter, int count) {
        for (int i = 1; i <= count; ++i) {
            CString name;
            name.Format("%s%d", letter, i);
            names.push_back(name);
        }
    };
    if (dd && dd->versions().isVersionTx0())
        return {"E1", "K1"};
    if (dd && dd->isFamilyT())
        return dd->versions().isVersionT04T05OrT23Plus() ? std::vector<CString>{"E1", "E2", "E3", "E4", "K1", "Spec."}
                                              : std::vector<CString>{"E1", "K1", "Spec."};
    if (dd && dd->designation().isVariantLetterT()) {
        range("E", 4);
        range("D", 4);
        return names;
    }
    if (oka)
        return {"E1", "E2", "E3", "E4", "P1", "K1", "K2", "Spec."};
    const bool f = dd && dd->designation().isVariantLetterF();
    if (f && !dd->versions().isVersionP05Plus() && dd->versions().isVersionP50Plus()) {
        range("E", 8);
        return names;
    }
    const int energy = f ? (dd->versions().isVersionP05Plus() ? 5 : 4) : 6;
    range("E", energy);
    range("P", energy);
    // Bit 11 of the other meter types is the tariff model's K6.
    if (!f)
        names.back() = "K6";
    range("K", 3);
    names.push_back("Spec.");
    return names;
}

std::uint32_t columnWeight(const std::vector<std::uint32_t>& weights, int column)
{
    if (column >= 0 && column < static_cast<int>(weights.size()))
        return weights[static_cast<size_t>(column)];
    return column >= 0 && column < 32 ? std::uint32_t{1} << column : 0;
}

int totalSwitchingTimeLimit(const DD_Helper& dd)
{
    if (dd.isFamilyPQR()) {
        if (dd.versions().isVersionP05Plus())
            return dd.designation().isHardwareVariant(1) ? 192 : 144;
        return dd.versions().isVersionP50Plus() ? 32 : 96;
    }
    if (dd.versions().isVersionH04To79())
        return 112;
    if (dd.versions().isVersionB22Plus())
        return 120;
    return 76;
}

} // namespace tou
