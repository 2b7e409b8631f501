#include "viewmodelcat/profiles/ProfileModel.h"

#include <string_view>
#include <vector>

#include "base/ExportFile.h"
#include "base/SafeFileName.h"
#include "base/StopSubject.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/SpecFields.h"
#include "viewmodelcat/framework/ViewModelTracer.h"
#include "viewmodelcat/generic/ElementModelSupport.h"

ProfileModel::ProfileModel(MorivaAttribute* attribute, DeviceDescription* description, const CString& specText,
                           ProfileModelStrategy* strategy)
    : m_strategy(strategy), m_specText(specText), m_attribute(attribute)
{
    setTitle(splitKeepingEmpty(specText, '|')[0]);
    if (m_attribute)
        m_attribute->attach(this, static_cast<InterThreadNotifyPost*>(nullptr));
    if (m_strategy)
        m_strategy->setDeviceDescription(description);
    getPrintShape().set(5, CString(), true, CString());
    if (m_strategy && m_strategy->getDeviceDescription())
        isGregorian(true);
}

ProfileModel::~ProfileModel() = default;

void ProfileModel::setStrategy(ProfileModelStrategy* strategy)
{
    m_strategy.reset(strategy);
}

CString ProfileModel::getValueText(bool withRows) const
{
    CString out;
    if (m_strategy)
        m_strategy->getValueString(out, m_attribute, m_specText, withRows);
    return out;
}

CString ProfileModel::getValueString() const
{
    return getValueText(true);
}

void ProfileModel::setValueString(const CString& value)
{
    if (!m_strategy)
        return;
    const StopSubject hold(m_attribute);
    m_strategy->setValueString(m_attribute, m_specText, value);
}

std::uint16_t ProfileModel::viewTypeCode() const
{
    return m_strategy ? m_strategy->viewTypeCode() : 0;
}

void ProfileModel::collectParts(ModelInfo& info) const
{
    if (m_attribute)
        info.addAttribute(m_attribute);
}

CString ProfileModel::printText() const
{
    CString out;
    const std::vector<CString> parts = splitSkippingEmpty(getValueString(), ';');
    for (size_t i = 1; i < parts.size(); ++i) {
        for (const CString& cell : splitSkippingEmpty(parts[i], '|'))
            out += "C=" + cell + "%";
        if (!out.IsEmpty())
            out.SetAt(out.GetLength() - 1, '|');
    }
    return out;
}

CString ProfileModel::specTail() const
{
    const CString value = getValueString();
    const int end = value.Find(';');
    if (end < 0)
        return CString();
    CString out;
    for (const CString& field : splitSkippingEmpty(value.Left(end), '|'))
        out += field + "|";
    if (!out.IsEmpty())
        out.SetAt(out.GetLength() - 1, ' ');
    return out;
}

CString ProfileModel::getFirmwareVersionText() const
{
    DeviceDescription* description = m_strategy ? m_strategy->getDeviceDescription() : nullptr;
    return description ? description->readFirmwareVersion(nullptr) : CString();
}

bool ProfileModel::isGregorian(bool refresh)
{
    DeviceDescription* description = m_strategy ? m_strategy->getDeviceDescription() : nullptr;
    if (refresh && description)
        m_gregorian = !elementModels::holdsJalaliDates(description);
    return m_gregorian;
}

ProfileModelStrategy* ProfileModel::createStrategy(const CString& kind, MorivaPart* firstPart,
                                                   DeviceDescription* description)
{
    ProfileModelStrategy* strategy = nullptr;
    if (kind == "GenericProfileModel") {
        auto* text = dynamic_cast<MorivaVisibleString*>(firstPart);
        if (text && text->getValue() == "1-0:P.1.0") {
            strategy = new LProfileModelStrategyGetText(true);
            strategy->setFilterOptions(true, 4);
        } else {
            strategy = new ProfileModelStrategyGetText(true);
            strategy->setFilterOptions(false, 4);
        }
    } else if (kind == "LoadProfileModel") {
        const bool i03 = description && description->readFirmwareVersion(nullptr) == "I03";
        strategy = new LProfileModelStrategyGetText(!i03);
        strategy->setFilterOptions(true, i03 ? 1 : 4);
    } else if (kind == "IECProfileModel" || kind == "IECProfileModelB") {
        strategy = new LProfileIECModelStrategyGetText(true, kind == "IECProfileModelB");
        strategy->setFilterOptions(false, 4);
    }
    return strategy;
}

CString defaultProfileExportName(const ProfileModel& model)
{
    CString title = model.parent() ? model.parent()->expandLinkText() : CString();
    if (!title.IsEmpty()) {
        const int bracket = title.Find(')');
        if (bracket >= 0)
            title = title.Mid(bracket + 1);
        title.Remove(' ');
        title.Replace(':', '.');
        return isSafeFileNameText(title) ? title : CString();
    }
    const std::vector<CString> words = splitSkippingEmpty(model.getSpecText(), ' ');
    const CString name = words.size() >= 3 ? words[1] + words[2] : CString();
    return isSafeFileNameText(name) ? name : CString();
}

bool exportProfileToFile(ProfileModel& model, const CString& path, CString& error)
{
    error.Empty();
    const int dot = path.ReverseFind('.');
    const int slash = path.ReverseFind('/');
    CString extension = dot > slash ? path.Mid(dot + 1) : CString();
    extension.MakeLower();
    std::unique_ptr<ProfileModelStrategy> strategy;
    if (extension == "xls")
        strategy = std::make_unique<ProfileModelStrategyExportExcel>(false);
    else if (extension != "qx")
        strategy = std::make_unique<ProfileModelStrategyExportRaw>(false);
    CString text;
    if (strategy) {
        if (model.getStrategy())
            strategy->setDeviceDescription(model.getStrategy()->getDeviceDescription());
        strategy->getValueString(text, model.getProfileAttribute(), model.getSpecText(), true);
        if (!strategy->getBuildError().IsEmpty())
            error = strategy->getBuildError();
    }
    // A failed write tells more than a build error.
    writeExportFile(platform::toFileSystemPath(path), text.str(), error);
    if (!error.IsEmpty())
        if (Tracer* tracer = ViewModelTracer::getInstance()->getTracer())
            tracer->traceError(error);
    return error.IsEmpty();
}
