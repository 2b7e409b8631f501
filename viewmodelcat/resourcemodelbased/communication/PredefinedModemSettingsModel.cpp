#include "viewmodelcat/resourcemodelbased/communication/PredefinedModemSettingsModel.h"

#include <algorithm>

#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/meterquery/DD_Families.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/SpecFields.h"

PredefinedModemSettingsModel::PredefinedModemSettingsModel(const ModelInfo& references,
                                                           const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_settings(std::make_unique<GroupSpec>("0~1~2", "0|1|2~0|1~1"))
{
    if (ModelInfo* info = getModelInfo(); info && info->getPartCount() <= 2) {
        m_selection = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_hardware = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        if (m_hardware)
            addWatchedSubject(m_hardware, true);
    }
    for (const CString& entry : splitSkippingEmpty(getEnumValues(), getEnumSplitter()[0]))
        m_names.push_back(entry.Find('@') >= 0 ? ResourceMgmt::resolveTextIdsSimple(entry) : entry);
    addGroupSpec(m_settings.get());
}

PredefinedModemSettingsModel::~PredefinedModemSettingsModel() = default;

std::int64_t PredefinedModemSettingsModel::selection() const
{
    return m_selection ? m_selection->getValue64() : 0;
}

std::int64_t PredefinedModemSettingsModel::getHardwareValue() const
{
    return m_hardware ? m_hardware->getValue64() : 0;
}

CString PredefinedModemSettingsModel::getValueString() const
{
    CString text;
    text.Format("%i|%i", static_cast<std::int32_t>(selection()), m_loadedFile);
    return text;
}

void PredefinedModemSettingsModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = splitSkippingEmpty(text, '|');
    if (m_selection)
        m_selection->setValue64(fields.empty() ? 0 : stringToInt(fields[0]));
    m_loadedFile = fields.size() > 1 ? stringToInt(fields[1]) : 0;
    correctSelection();
}

void PredefinedModemSettingsModel::correctSelection()
{
    const std::int64_t hardware = getHardwareValue();
    if (m_selection && evaluateAvailable() && (hardware == 1 || hardware == 4) && selection() != 1)
        m_selection->setValue64(1);
}

void PredefinedModemSettingsModel::onPrepare(bool /*flag*/)
{
    correctSelection();
}

void PredefinedModemSettingsModel::updateWithHint(AdvSubject* source, const Hint* hint)
{
    Res2ndGenModel::updateWithHint(source, hint);
    if (source == m_hardware)
        correctSelection();
}

int PredefinedModemSettingsModel::getOfferedGroup() const
{
    const DD_Helper* helper = getDDHelper();
    if (!helper || !(helper->versions().isVersionP05Plus() || helper->versions().isVersionP50Plus()))
        return 0;
    if (helper->fields().getComBoardCode() == "4")
        return 2;
    const std::int64_t hardware = getHardwareValue();
    return m_hardware && (hardware == 2 || hardware == 3) ? 2 : 0;
}

CString PredefinedModemSettingsModel::getOneLineText() const
{
    const std::int64_t chosen = std::max<std::int64_t>(selection(), 0);
    const CString name = chosen < static_cast<std::int64_t>(m_names.size()) ? m_names[static_cast<size_t>(chosen)]
                                                                              : CString();
    return getTitleText() + " = " + name;
}

CString PredefinedModemSettingsModel::printText() const
{
    CString text = getOneLineText();
    text.Replace(" = ", "\t");
    return text;
}

CString PredefinedModemSettingsModel::loadDefaultFile(const CString& name)
{
    if (name.IsEmpty())
        return CString();
    const bool bare = name.Find('/') < 0 && name.Find('\\') < 0 && name.Find("..") < 0;
    const CString path = bare ? CString(FileString(name, CString(), CString(), CString(), "def", CString(), true,
                                                   DefaultFolderKind::ProgramFolder))
                              : name;
    DD_Helper* helper = getDDHelper();
    if (bare && helper && helper->families().applyDefaultValues(path))
        return CString();
    CString message;
    ResourceMgmt::formatString(message, kFileFailedTextId, {path});
    return message;
}
