#include "lpmconvertercat/converters/MeasFactConv.h"

#include <array>
#include <cmath>

#include "lpmconvertercat/framework/ConverterValues.h"
#include "lpmconvertercat/strategies/OStrOperations.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {
constexpr const char* kMeasFactSource = "lpmconvertercat\\measfactconv";
constexpr int kMeasFactInputs = 9;
// Values of the optional inputs 0 to 6 when their strategy is bound to no part.
constexpr std::array<double, 7> kMeasFactDefaults{1, 1, 1, 0, 0, 0, 0};
} // namespace

bool MeasFactConv::updatePhysicalPart()
{
    if (m_left.getCount() != kMeasFactInputs) {
        strategyTrace::error(kMeasFactSource, __LINE__, "MeasFact: 9 logical parts expected");
        return false;
    }
    std::array<double, kMeasFactInputs> a{};
    bool allRead = true;
    for (int i = 0; i < kMeasFactInputs; ++i) {
        ElementAccessStrategy& strategy = *m_left.getAt(i);
        if (i < 7 && strategy.getPartAt(0) == nullptr) {
            a[i] = kMeasFactDefaults[i];
            continue;
        }
        bool ok = false;
        a[i] = static_cast<double>(strategy.getNumber(ok));
        allRead = allRead && ok;
    }
    if (!allRead) {
        strategyTrace::error(kMeasFactSource, __LINE__, "MeasFact: getting of at least one logical part failed");
        return false;
    }
    // A factor that cannot be computed is an input error: the meter keeps
    // its factor rather than receiving 0.
    const double product = a[0] * a[1];
    const double divisor = std::pow(std::sqrt(3.0) * 0.5, a[3]) * std::pow(10.0, 3 * (2 * a[6] + (a[5] + a[4])));
    if (product == 0 || divisor == 0) {
        strategyTrace::error(kMeasFactSource, __LINE__, "MeasFact: division by zero");
        return false;
    }
    const double v = std::pow(product, a[7]) * (a[8] * a[2]) / divisor;
    std::uint16_t mantissa = 0;
    std::int8_t exponent = 0;
    if (!OStrOperations::splitToMantissa16(v, mantissa, exponent, false, false)) {
        strategyTrace::error(kMeasFactSource, __LINE__, "MeasFact: couldn't calculate mantissa and exponent");
        return false;
    }
    const double packed = mantissa + 65536.0 * static_cast<std::uint8_t>(exponent);
    if (!converterValues::writeNumber(m_right, packed)) {
        strategyTrace::error(kMeasFactSource, __LINE__, "MeasFact: update of physical part faild");
        return false;
    }
    strategyTrace::info(kMeasFactSource, __LINE__, "MeasFact: update of physical part successfull");
    return true;
}

bool MeasFactConv::updateLogicalPart()
{
    // One direction only: nothing is read back, so that is not a success.
    strategyTrace::warning(kMeasFactSource, __LINE__, "MeasFact: update logical part not implemented");
    return false;
}
