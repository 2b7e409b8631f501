#include "views/editors/TouSignals.h"

#include "devicedescriptioncat/DD_Helper.h"

namespace tou {

std::vector<std::uint32_t> signalWeights(const DD_Helper& dd)
{
    if (dd.isVariantLetterF() && dd.isVersionP05Plus())
        return {1, 2, 4, 8, 16, 64, 128, 256, 512, 1024, 4096, 8192, 16384, 32768};
    if (dd.isVariantLetterF() && dd.isVersionP50Plus())
        return {1, 2, 4, 8, 16, 32, 64, 128};
    if (dd.isVariantLetterF())
        return {1, 2, 4, 8, 64, 128, 256, 512, 4096, 8192, 16384, 32768};
    if (dd.isVersionTx0())
        return {1, 32};
    if (dd.isFamilyT() && dd.isVersionT04T05OrT23Plus())
        return {1, 2, 4, 8, 32, 128};
    if (dd.isFamilyT())
        return {1, 32, 128};
    int seasons = 0, dayProfiles = 0, specialDays = 0, switching = 0, total = 0, columns = 0;
    dd.getCalendarLimits(seasons, dayProfiles, specialDays, switching, total, columns);
    std::vector<std::uint32_t> weights;
    for (int c = 0; c < columns && c < 32; ++c)
        weights.push_back(std::uint32_t{1} << c);
    return weights;
}

std::uint32_t signalMask(const DD_Helper& dd)
{
    std::uint32_t mask = 0;
    for (std::uint32_t w : signalWeights(dd))
        mask |= w;
    return mask;
}

int totalSwitchingTimeLimit(const DD_Helper& dd)
{
    if (dd.isFamilyPQR()) {
        if (dd.isVersionP05Plus())
            return dd.isHardwareVariant(1) ? 192 : 144;
        return dd.isVersionP50Plus() ? 32 : 96;
    }
    if (dd.isVersionH04To79())
        return 112;
    if (dd.isVersionB22Plus())
        return 120;
    return 76;
}

} // namespace tou
