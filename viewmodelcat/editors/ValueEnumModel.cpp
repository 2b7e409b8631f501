#include "viewmodelcat/editors/ValueEnumModel.h"

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "viewmodelcat/framework/CountryDirectory.h"
#include "viewmodelcat/framework/SpecFields.h"

ValueEnumModel::ValueEnumModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    setResourceName(CString());
    const ModelInfo* info = getModelInfo();
    for (int i = 0; i < 3; ++i)
        m_parts[i] = info && i < info->getPartCount() ? dynamic_cast<MorivaNumValue*>(info->getPart(i)) : nullptr;
    for (const CString& item : splitSkippingEmpty(getTypeKeyword(), ',')) {
        m_checkCx = m_checkCx || item == "CHECK_CX";
        m_tm1 = m_tm1 || item == "TM1";
        m_tm2 = m_tm2 || item == "TM2";
        m_resetTo0 = m_resetTo0 || item == "RESET_TO_0";
        m_resetTo1 = m_resetTo1 || item == "RESET_TO_1";
        m_countryCode = m_countryCode || item == "COUNTRYCODE";
        m_angle = m_angle || item == "ANGLE";
    }
    if (m_checkCx || m_tm2 || m_resetTo0 || m_resetTo1)
        watchMeterConfiguration(1);
    if (m_tm1 || m_tm2) {
        m_availability = isAvailable();
        addWatchedSubject(m_parts[1], true);
    }
    if (m_countryCode) {
        const CountryDirectory* directory = getCountryDirectory();
        setEnumValues(directory ? directory->getCountryListText(",") : CString());
    }
}

ValueEnumModel::~ValueEnumModel() = default;

bool ValueEnumModel::isCoupled() const
{
    const DD_Helper* helper = getDDHelper();
    return helper && helper->hasUserConfiguration() && !helper->hasDemand();
}

CString ValueEnumModel::getValueString() const
{
    CString text;
    if (m_parts[0])
        text.Format("%lld", static_cast<long long>(m_parts[0]->getValue64()));
    return text;
}

void ValueEnumModel::setValueString(const CString& text)
{
    if (!m_parts[0])
        return;
    const std::int32_t value = stringToInt(text);
    if (m_parts[2] && m_parts[1] && isCoupled()) {
        const std::int64_t mode = m_parts[1]->getValue64();
        if ((mode == 0 && m_tm1) || (mode == 1 && m_tm2))
            m_parts[2]->setValue64(value);
    }
    m_parts[0]->setValue64(value);
}

CString ValueEnumModel::getDisplayText() const
{
    if (m_countryCode) {
        const CountryDirectory* directory = getCountryDirectory();
        CString name;
        if (directory && m_parts[0] && directory->findCountryName(static_cast<int>(m_parts[0]->getValue64()), name))
            return name;
        return CString();
    }
    const CString value = getValueString();
    if (getEnumValues().IsEmpty())
        return value;
    const std::vector<CString> items = splitSkippingEmpty(getEnumValues(), ',');
    const std::int64_t index = stringToInt64(value);
    return !value.IsEmpty() && index >= 0 && index < static_cast<std::int64_t>(items.size())
               ? items[static_cast<size_t>(index)]
               : CString();
}

CString ValueEnumModel::getOneLineText() const
{
    return getTitleText() + " = " + getDisplayText();
}

CString ValueEnumModel::printText() const
{
    return getTitleText() + "\t" + getDisplayText();
}

bool ValueEnumModel::isReadWrite(bool nodeOnly, int first, int last, bool force) const
{
    if (!NodeModel::isReadWrite(nodeOnly, first, last, force))
        return false;
    if (!m_tm1 && !m_tm2)
        return true;
    if (isCoupled())
        return true;
    const std::int64_t mode = m_parts[1] ? m_parts[1]->getValue64() : 0;
    return m_tm1 ? mode != 0 : mode == 0;
}

bool ValueEnumModel::isValid() const
{
    if (!evaluateAvailable())
        return true;
    if (m_checkCx || m_tm1 || m_tm2) {
        if (!Res2ndGenModel::isValid())
            return false;
    } else if (m_angle) {
        const DD_Helper* helper = getDDHelper();
        if (helper && helper->versions().isVersionP05(CString()) && m_parts[0] && m_parts[0]->getValue64() != 0)
            return false;
    }
    const CString value = getValueString();
    if (!getEnumText().IsEmpty()) {
        for (const CString& item : splitSkippingEmpty(getEnumText(), ','))
            if (item == value)
                return true;
        return false;
    }
    if (m_countryCode) {
        const CountryDirectory* directory = getCountryDirectory();
        CString name;
        return directory && m_parts[0] && directory->findCountryName(static_cast<int>(m_parts[0]->getValue64()), name);
    }
    const auto count = static_cast<std::int64_t>(splitSkippingEmpty(getEnumValues(), ',').size());
    return stringToInt64(value) < count;
}

void ValueEnumModel::writeDefaultValues(bool force)
{
    if (m_tm2 && m_parts[0] && m_parts[1] && force != m_availability) {
        const MorivaAttribute* attribute = m_parts[0]->getAttribute();
        const MorivaObject* object = attribute ? attribute->getObject() : nullptr;
        if (object) {
            CString path;
            path.Format("%s.%s.0", object->getName().GetString(), attribute->getName().GetString());
            CString present;
            present.Format("%llu", static_cast<unsigned long long>(m_parts[0]->getValue64()));
            writeDefaultValue(path, "NUM", "3", present, force, CString());
        }
    }
    if (!force) {
        if (m_resetTo0 && m_parts[0])
            m_parts[0]->setValue64(0);
        else if (m_resetTo1 && m_parts[0])
            m_parts[0]->setValue64(1);
    }
    m_availability = force;
    applyCheckCx();
}

bool ValueEnumModel::evaluateAvailable() const
{
    const bool base = Res2ndGenModel::evaluateAvailable();
    if (!base || (!m_tm1 && !m_tm2))
        return base;
    const DD_Helper* helper = getDDHelper();
    if (!helper)
        return base;
    if (helper->hasUserConfiguration()) {
        CString chosen;
        for (const CString& item : splitSkippingEmpty(getAvailableSpec(), ',')) {
            CString upper = item;
            upper.MakeUpper();
            if (upper.Find("LOADPROFILE") >= 0)
                chosen = item;
        }
        return helper->parameters().evaluateFeatureExpression(chosen);
    }
    if (helper->designation().isHardwareVariant(3))
        return helper->designation().hasLoadProfile() && helper->designation().hasSecondLoadProfile();
    return base;
}

void ValueEnumModel::applyCheckCx()
{
    const DD_Helper* helper = getDDHelper();
    if (!m_checkCx || !m_parts[0] || !helper || !evaluateAvailable())
        return;
    if (helper->configuration().isConfigClass7())
        m_parts[0]->setValue64(15);
    else if (helper->configuration().isConfigClass2() && helper->configuration().hasStom())
        m_parts[0]->setValue64(1);
}

void ValueEnumModel::onPrepare(bool /*flag*/)
{
    applyCheckCx();
}
