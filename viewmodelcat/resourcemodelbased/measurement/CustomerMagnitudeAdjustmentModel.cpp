#include "viewmodelcat/resourcemodelbased/measurement/CustomerMagnitudeAdjustmentModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/measurement/MeasurementParts.h"

namespace {
constexpr int kDefaultFactor = 8221;
}

CustomerMagnitudeAdjustmentModel::CustomerMagnitudeAdjustmentModel(const ModelInfo& references,
                                                                   const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    const ModelInfo* info = getModelInfo();
    if (!info || info->getObjectCount() != 2)
        return;
    const CString a = measurementParts::objectName(info, 0);
    const CString b = measurementParts::objectName(info, 1);
    const std::vector<MorivaPart*> parts = measurementParts::resolveAll(
        info->getDeviceDescription(), {a + ".CA.0", a + ".dCA1.0", a + ".dCA2.0", a + ".dCA3.0", b + ".sp_ca1.0",
                                       b + ".sp_ca2.0", b + ".sp_ca3.0"});
    if (parts.empty())
        return;
    for (int n = 0; n < 3; ++n) {
        m_derived[n] = dynamic_cast<MorivaVisibleString*>(parts[1 + n]);
        m_factors[n] = dynamic_cast<MorivaNumValue*>(parts[4 + n]);
    }
    m_ca = dynamic_cast<MorivaNumValue*>(parts[0]);
}

CustomerMagnitudeAdjustmentModel::~CustomerMagnitudeAdjustmentModel() = default;

CString CustomerMagnitudeAdjustmentModel::getValueString() const
{
    return int32ToString(measurementParts::low16(m_ca));
}

CString CustomerMagnitudeAdjustmentModel::printText() const
{
    CString text;
    text.Format("%s\tCA = %.2f %s", getTitleText().GetString(), measurementParts::low16(m_ca) / 100.0, "%");
    return text;
}

bool CustomerMagnitudeAdjustmentModel::isUnsupportedPQR() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !helper->isFamilyPQR())
        return false;
    return !((helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()) &&
             helper->configuration().hasVoltageQuality());
}

bool CustomerMagnitudeAdjustmentModel::evaluateAvailable() const
{
    return Res2ndGenModel::evaluateAvailable() && !isUnsupportedPQR();
}

void CustomerMagnitudeAdjustmentModel::clearWhenUnsupported()
{
    if (!isBound() || !Res2ndGenModel::evaluateAvailable() || !isUnsupportedPQR())
        return;
    if (m_ca->getValue64() != 0)
        m_ca->setValue64(0);
    updateAdjustmentFactors();
}

void CustomerMagnitudeAdjustmentModel::applyValueString(const CString& text)
{
    if (!isBound())
        return;
    const CString field = valueText::split(text)[0];
    const std::optional<double> value = measurementParts::finiteOf(field);
    const std::int64_t whole = stringToInt64(field);
    // A value outside 16 bits would wrap into another adjustment.
    if (!value || whole < INT16_MIN || whole > INT16_MAX)
        return;
    m_ca->setValue64(whole);
    updateAdjustmentFactors();
    clearWhenUnsupported();
}

void CustomerMagnitudeAdjustmentModel::onPrepare(bool /*flag*/)
{
    clearWhenUnsupported();
}

void CustomerMagnitudeAdjustmentModel::updateAdjustmentFactors()
{
    if (!isBound())
        return;
    const double ca = measurementParts::low16(m_ca);
    const DD_Helper* helper = getDDHelper();
    const bool pqr = helper && helper->isFamilyPQR();
    for (int n = 0; n < 3; ++n) {
        if (!m_derived[n])
            continue;
        double value = 1 + ca / 10000;
        if (!pqr) {
            const std::int16_t factor = measurementParts::low16(m_factors[n]);
            value = (factor != 0 ? factor : kDefaultFactor) * ca / 10000;
        }
        const CString text = measurementParts::fixed(value, 4);
        if (m_derived[n]->getValue() != text)
            m_derived[n]->setValue(text);
    }
}
