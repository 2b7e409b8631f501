#include "viewmodelcat/resourcemodelbased/timecontrol/ActiveControlSourcesModel.h"

#include <memory>
#include <utility>
#include <vector>

#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "devicedescriptioncat/meterquery/DD_Designation.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/ModelInfoStopNotify.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace {

constexpr int kElementCount = 8;

// The sources' texts of the detail text.
enum : unsigned {
    kControlInputs = 14659,
    kTimeOfUse = 14660,
    kVoltageAndPowerFactor = 14661,
    kDemandMonitoring = 14662,
    kCurrentMonitoring = 14663,
    kVoltageMonitoring = 14664,
    kFrequencyMonitoring = 14665,
    kPowerMonitoring = 14666,
    kStatusSignal = 14667,
    kRcr = 14668,
    kStatusAndMissingVoltages = 14669,
    kFraudDetection = 14963,
    kCommunicationInputs = 14964,
    kPowerFactorMonitoring = 14965,
    kAbtMonitors = 15104,
    kInternalControlSignals = 15308,
};

std::unique_ptr<ModelInfoStopNotify> holdOf(ModelInfo* info)
{
    return info ? std::make_unique<ModelInfoStopNotify>(*info) : nullptr;
}

CString digit(bool on)
{
    return on ? "1" : "0";
}

} // namespace

ActiveControlSourcesModel::ActiveControlSourcesModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false)
{
    m_helper = getDDHelper();
    const ModelInfo* info = getModelInfo();
    if (info && info->getPartCount() == 1)
        m_array = dynamic_cast<MorivaArray*>(info->getPart(0));
    if (m_helper && m_helper->hasUserConfiguration())
        m_family = Family::ConfigurationPair;
    else if (m_helper && m_helper->isFamilyPQR())
        m_family = Family::PQR;
    watchMeterConfiguration(1);
}

ActiveControlSourcesModel::~ActiveControlSourcesModel() = default;

// --- elements

std::uint64_t ActiveControlSourcesModel::element(int i) const
{
    if (!m_array || i < 0 || i >= m_array->getElementCount())
        return 0;
    const auto* part = dynamic_cast<const MorivaNumValue*>(m_array->getElement(i));
    return part ? static_cast<std::uint64_t>(part->getValue64()) : 0;
}

// An element the array lacks is created only for a value other than 0.
void ActiveControlSourcesModel::setElement(int i, std::uint64_t value)
{
    if (!m_array || element(i) == value || (value == 0 && i >= m_array->getElementCount()))
        return;
    if (auto* part = dynamic_cast<MorivaNumValue*>(m_array->getElement(i)))
        part->setValue64(static_cast<std::int64_t>(value));
}

const std::array<int, 8>& ActiveControlSourcesModel::fieldOrder(int& count) const
{
    static constexpr std::array<int, 8> kStandard = {7, 6, 1, 3, 0, 2, 4, 5};
    static constexpr std::array<int, 8> kPair = {6, 5, 0, 1, 2, 7, 0, 0};
    static constexpr std::array<int, 8> kPqr = {0, 1, 2, 3, 4, 5, 6, 7};
    count = m_family == Family::ConfigurationPair ? 6 : 8;
    return m_family == Family::ConfigurationPair ? kPair : m_family == Family::PQR ? kPqr : kStandard;
}

// --- value text

CString ActiveControlSourcesModel::getValueString() const
{
    if (!m_array)
        return CString();
    int count = 0;
    const std::array<int, 8>& order = fieldOrder(count);
    CString out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "|";
        CString field;
        field.Format("%i", static_cast<int>(element(order[static_cast<size_t>(i)])));
        out += field;
    }
    return out;
}

void ActiveControlSourcesModel::applyValueString(const CString& text)
{
    if (!m_array)
        return;
    const auto hold = holdOf(getModelInfo());
    const std::vector<CString> fields = splitKeepingEmpty(text, '|');
    int count = 0;
    const std::array<int, 8>& order = fieldOrder(count);
    for (int i = 0; i < count && i < static_cast<int>(fields.size()); ++i)
        setElement(order[static_cast<size_t>(i)], stringToUInt64(fields[static_cast<size_t>(i)]));
    applyCorrections();
}

// --- defaults, preparation and the check's repairs

void ActiveControlSourcesModel::writeDefaultValues(bool enabled)
{
    if (!m_array || !m_helper)
        return;
    if (!enabled)
        for (int i = 0; i < kElementCount; ++i)
            setElement(i, 0);
    // Written as the disabled values: they hold whether enabled or not.
    const auto write = [this](int i, const CString& value) {
        CString path;
        path.Format("ActiveControlSource.0.%i", i);
        writeDefaultValue(path, "NUM", value, value, false, CString());
    };
    const DD_Helper& h = *m_helper;
    if (h.isFamilyI()) {
        write(3, "1");
        write(4, digit(h.hasRcr()));
        write(5, digit(h.versions().isVersionI05Plus()));
        write(6, digit(h.hasTou()));
        write(7, "1");
    } else if (h.designation().isVariantLetterT()) {
        write(6, "0");
    } else if (h.isFamilyT()) {
        write(3, "1");
        write(4, "0");
        write(5, "1");
        write(6, digit(h.hasTou()));
        write(7, digit(h.designation().hasTariffs()));
        applyValueString(digit(h.designation().hasTariffs()) + "|" + digit(h.hasTou()) + "|0|1|0|0|0|1");
    }
}

void ActiveControlSourcesModel::onPrepare(bool /*flag*/)
{
    applyCorrections();
}

void ActiveControlSourcesModel::applyCorrections()
{
    if (!m_array || !m_helper || m_helper->isFamilyT())
        return;
    const auto hold = holdOf(getModelInfo());
    const DD_Helper& h = *m_helper;
    if (!h.designation().hasTariffs()) {
        // A P/Q/R meter keeps its time of use.
        setElement(controlInputs(), 0);
        if (m_family != Family::PQR)
            setElement(timeOfUse(), 0);
    } else {
        const bool x = h.designation().hasTouLetterX();
        const bool t = h.designation().hasTouLetterT();
        if ((!x && !t) || (x && element(controlInputs()) != 0 && element(timeOfUse()) != 0))
            setElement(timeOfUse(), 0);
    }
    switch (m_family) {
    case Family::Standard:
        if (!h.hasDemandMonitoring())
            setElement(0, 0);
        if (!h.hasInstantaneousValues())
            setElement(2, 0);
        if (!h.hasRcr() && !h.designation().isDesignationChar36L())
            setElement(4, 0);
        if (!h.versions().isVersionB23Plus() && !h.versions().isVersionI05Plus())
            setElement(5, 0);
        break;
    case Family::ConfigurationPair:
        if (!h.hasInstantaneousValues())
            setElement(0, 0);
        else if (h.configuration().isConfigClass7())
            setElement(0, 1);
        if (!h.configuration().hasFrequencyMonitoring())
            setElement(1, 0);
        else if (h.configuration().isConfigClass7())
            setElement(1, 1);
        if (!h.configuration().hasPowerMonitoring())
            setElement(2, 0);
        if (h.configuration().hasUserConfigA12())
            setElement(6, 0);
        break;
    case Family::PQR:
        if (!h.hasInstantaneousValues())
            setElement(1, 0);
        if (!h.hasDemandMonitoring())
            setElement(0, 0);
        if (!h.hasPowerFactor())
            setElement(7, 0);
        if (!h.designation().hasTamperMonitoring())
            setElement(2, 0);
        break;
    }
}

// --- availability and texts

bool ActiveControlSourcesModel::evaluateAvailable() const
{
    return m_helper && Res2ndGenModel::evaluateAvailable() && !m_helper->isFamilyI() && !m_helper->isFamilyT() &&
           m_helper->hasControlTable();
}

CString ActiveControlSourcesModel::printText() const
{
    if (!m_helper)
        return getTitleText();
    const DD_Helper& h = *m_helper;
    std::vector<std::pair<int, unsigned>> lines;
    switch (m_family) {
    case Family::Standard:
        lines = {{7, kControlInputs},
                 {6, kTimeOfUse},
                 {1, kVoltageAndPowerFactor},
                 {0, kDemandMonitoring},
                 {2, kCurrentMonitoring},
                 {3, h.versions().isVersionB21Plus() ? kStatusAndMissingVoltages : kStatusSignal},
                 {4, h.versions().isVersionB32Plus() ? kInternalControlSignals : kRcr}};
        if (h.versions().isVersionB23Plus())
            lines.emplace_back(5, kCommunicationInputs);
        break;
    case Family::ConfigurationPair:
        lines = {{6, kControlInputs},     {5, kTimeOfUse},
                 {0, h.configuration().isConfigClass7() ? kAbtMonitors : kVoltageMonitoring},
                 {1, kFrequencyMonitoring}, {2, kPowerMonitoring}, {7, kStatusSignal}};
        break;
    case Family::PQR:
        if (h.designation().isVariantLetterF())
            lines.emplace_back(6, kControlInputs);
        for (const auto& line : std::vector<std::pair<int, unsigned>>{{5, kTimeOfUse},
                                                                      {7, kPowerFactorMonitoring},
                                                                      {0, kDemandMonitoring},
                                                                      {2, kFraudDetection},
                                                                      {1, kVoltageMonitoring},
                                                                      {3, kStatusSignal},
                                                                      {4, kCommunicationInputs}})
            lines.push_back(line);
        break;
    }
    CString out = getTitleText();
    bool first = true;
    for (const auto& [index, text] : lines) {
        if (element(index) == 0)
            continue;
        if (!first)
            out += "\n";
        out += "\t" + getResourceText(text);
        first = false;
    }
    return out;
}
