#include "devicedescriptioncat/DD_CUConfigAnalyzer.h"

#include <array>

#include "base/AdvSubject.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Configuration.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"

namespace {

constexpr const char* kConfigurationParts =
    "CFG02.SoftwareVersion.0!CFG02.ConfigurationId.0!CFG02.HardwareId.0!CFG02.CommunicationProtocols.0!"
    "CFG02.DefValTypeOnFacePlate.0!CFG02.FirmwareVersion.0";

constexpr int kIdCount = DD_CUConfigAnalyzer::kMaxHardwareId + 1;

// Hardware id -> communication-unit kind.
constexpr std::array<int, kIdCount> kCuKinds = {
    1, 1, 0, 0, 1, 1, 0, 0, 1, 3, //  0 ..  9
    3, 0, 3, 4, 4, 4, 4, 4, 0, 5, // 10 .. 19
    0, 4, 4, 4, 3, 0, 0, 6, 6, 6, // 20 .. 29
    2, 0, 4, 4, 4, 4, 4, 4, 0, 1, // 30 .. 39
    10,                           // 40
};

// Hardware id -> the second classification.
constexpr std::array<int, kIdCount> kCuClasses = {
    7, 7, 0, 7, 0, 2, 2, 0, 2, 2, //  0 ..  9
    0, 0, 2, 2, 0, 1, 2, 1, 2, 0, // 10 .. 19
    0, 0, 8, 9, 0, 8, 9, 0, 8, 9, // 20 .. 29
    2, 0, 0, 8, 9, 0, 8, 9, 2, 2, // 30 .. 39
    2,                            // 40
};

// Hardware ids of the units that belong to one group of boards.
constexpr std::array<bool, kIdCount> kGroupIds = {
    false, false, false, false, false, false, false, false, false, true,  //  0 ..  9
    true,  false, true,  true,  true,  true,  true,  true,  false, false, // 10 .. 19
    false, true,  true,  true,  true,  true,  true,  false, false, false, // 20 .. 29
    false, false, true,  true,  true,  true,  true,  true,  false, false, // 30 .. 39
    false,                                                                // 40
};

bool isDCode(const CString& text)
{
    return text.GetLength() == 3 && text[0] == 'D';
}

bool hasCharAt(const CString& text, int position, char c)
{
    return text.GetLength() > position && text[position] == c;
}

} // namespace

DD_CUConfigAnalyzer::DD_CUConfigAnalyzer(DD_Helper* helper, AdvSubject* subject, bool doNotAttach)
    : m_helper(helper)
{
    if (!doNotAttach && subject != nullptr) {
        m_subject = subject;
        registerSubjectPointer(&m_subject);
        subject->attach(this, nullptr);
    }
    if (m_helper != nullptr)
        reload();
}

DD_CUConfigAnalyzer::~DD_CUConfigAnalyzer() = default;

void DD_CUConfigAnalyzer::updateWithHint(AdvSubject* source, const Hint*)
{
    if (source == nullptr || source != m_subject || m_helper == nullptr)
        return;
    if (m_helper->configuration().isCuArticle() != m_cuState)
        reload();
}

void DD_CUConfigAnalyzer::clearParts()
{
    m_softwareVersion = nullptr;
    m_configurationId = nullptr;
    m_hardwareId = nullptr;
    m_communicationProtocols = nullptr;
    m_facePlateType = nullptr;
    m_firmwareVersion = nullptr;
}

void DD_CUConfigAnalyzer::reload()
{
    if (m_helper == nullptr)
        return;
    m_cuState = m_helper->configuration().isCuArticle();
    clearParts();
    DeviceDescription* description = m_helper->getDeviceDescription();
    if (!m_cuState || description == nullptr)
        return;
    ModelInfo info(description);
    info.setReferences(kConfigurationParts, false, true);
    // What resolved before a missing part is kept; the rest stays null.
    m_softwareVersion = dynamic_cast<MorivaVisibleString*>(info.getPart(0));
    m_configurationId = dynamic_cast<MorivaVisibleString*>(info.getPart(1));
    m_hardwareId = dynamic_cast<MorivaNumValue*>(info.getPart(2));
    m_communicationProtocols = dynamic_cast<MorivaNumValue*>(info.getPart(3));
    m_facePlateType = dynamic_cast<MorivaVisibleString*>(info.getPart(4));
    m_firmwareVersion = dynamic_cast<MorivaNumValue*>(info.getPart(5));
}

CString DD_CUConfigAnalyzer::getConfigurationId() const
{
    return m_configurationId != nullptr ? m_configurationId->getValue() : CString();
}

CString DD_CUConfigAnalyzer::getFacePlateType() const
{
    return m_facePlateType != nullptr ? m_facePlateType->getValue() : CString();
}

int DD_CUConfigAnalyzer::getHardwareIdValue() const
{
    return m_hardwareId != nullptr ? static_cast<int>(m_hardwareId->getValue64()) : 0;
}

int DD_CUConfigAnalyzer::getFirmwareVersion() const
{
    return m_firmwareVersion != nullptr ? static_cast<int>(m_firmwareVersion->getValue64()) : -1;
}

bool DD_CUConfigAnalyzer::hasCommunicationProtocols() const
{
    return m_communicationProtocols != nullptr && m_communicationProtocols->getValue64() > 0;
}

bool DD_CUConfigAnalyzer::isCuVersionD(const CString& version, bool exact) const
{
    if (!isDCode(version) || m_softwareVersion == nullptr)
        return false;
    const CString own = m_softwareVersion->getValue();
    if (!isDCode(own))
        return false;
    const int wanted = stringToInt(version.Right(2));
    const int actual = stringToInt(own.Right(2));
    if (exact)
        return actual == wanted;
    // Versions from 90 on form a line of their own.
    if (wanted >= 90)
        return actual >= wanted;
    return actual >= wanted && actual < 90;
}

int DD_CUConfigAnalyzer::getCuKind(int table) const
{
    const std::int64_t id = m_hardwareId != nullptr ? m_hardwareId->getValue64() : 0;
    if (id < 0 || id > kMaxHardwareId)
        return 0;
    const auto index = static_cast<size_t>(id);
    if (table == 1)
        return kCuKinds[index];
    if (table == 2)
        return kCuClasses[index];
    return 0;
}

bool DD_CUConfigAnalyzer::isConfigIdD5() const
{
    return hasCharAt(getConfigurationId(), 5, 'D');
}

bool DD_CUConfigAnalyzer::isConfigIdM4() const
{
    return hasCharAt(getConfigurationId(), 4, 'M');
}

bool DD_CUConfigAnalyzer::isConfigIdT6(int argument) const
{
    return hasCharAt(getConfigurationId(), 6, 'T') && (argument == -1 || argument == 1);
}

bool DD_CUConfigAnalyzer::isHardwareId30() const
{
    return getHardwareIdValue() == 30;
}

bool DD_CUConfigAnalyzer::isHardwareId19() const
{
    return getHardwareIdValue() == 19;
}

bool DD_CUConfigAnalyzer::isHardwareIdInGroup() const
{
    const std::int64_t id = m_hardwareId != nullptr ? m_hardwareId->getValue64() : 0;
    return id >= 0 && id <= kMaxHardwareId && kGroupIds[static_cast<size_t>(id)];
}
