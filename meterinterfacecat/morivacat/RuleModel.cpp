#include "meterinterfacecat/morivacat/RuleModel.h"

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "base/SaveStatusBar.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"

bool RuleModel::load(const ObjectInfo& info)
{
    const CString path = modelFile::completeModelPath(info.getName(), modelFile::kRuleKeyPrefix, kExtension);
    const bool opened = modelFile::readModelFile(m_fileInfo, path, [this](std::istream& in) {
        StreamReader reader(in);
        read(reader);
    });
    return opened && !m_countError;
}

bool RuleModel::store(const ObjectInfo& info, bool append)
{
    return modelFile::writeModelFile(
        m_fileInfo, modelFile::completeModelPath(info.getName(), modelFile::kRuleKeyPrefix, kExtension), append,
        [this](std::ostream& out) { write(out); });
}

CString RuleModel::getRuleFileName(const ObjectInfo* info)
{
    if (info == nullptr)
        return CString();
    const CString name = info->getName();
    CAppRegistry settings(HKEY_LOCAL_MACHINE, RegistryScope::Profile, CString(), true, CString());
    const CString extension =
        settings.readString(modelFile::kSettingsSection, modelFile::kRuleExtensionKey, kExtension);
    return name.Left(name.GetLength() > 3 ? name.GetLength() - 3 : 0) + extension;
}

void RuleModel::read(StreamReader& reader)
{
    if (reader.getToken() != kCountKeyword)
        return;
    reader.addQuotePair('(', ')');
    m_rules.removeAll();
    m_countError = false;
    m_readErrors.clear();

    std::int32_t count = 0;
    // A negative or garbled count would make billions of attempts past the
    // end of the input.
    if (!modelFile::parseCount(reader.getToken(), count) || count < 0) {
        m_countError = true;
        return;
    }

    std::unique_ptr<RuleFactoryBase> factory = RuleFactoryBase::make();
    if (!factory)
        return;
    SaveStatusBar status(modelFile::kLoadingRuleText);
    for (std::int32_t p = 0; p < count; ++p) {
        CString text;
        if (ResourceMgmt::formatString(text, modelFile::kLoadingRuleText, {static_cast<int>(p)}))
            status.setText(text);
        const std::int64_t before = reader.getPosition();
        if (RuleBase* rule = factory->createRule(reader)) {
            m_rules.add(rule);
            continue;
        }
        if (!factory->getLastError().IsEmpty())
            m_readErrors.push_back(factory->getLastError());
        // Nothing more can come: the input ended, or the factory took nothing.
        if (reader.isEof() || reader.getPosition() == before)
            break;
    }
}

void RuleModel::write(std::ostream& out)
{
    // A rule whose text is unusable writes nothing; the count says what
    // follows, so a reader never waits for a rule that is not there.
    std::vector<std::string> texts;
    for (int i = 0; i < m_rules.getCount(); ++i) {
        std::ostringstream text;
        m_rules.getAt(i)->writeText(text, 0);
        if (!text.str().empty())
            texts.push_back(text.str());
    }
    out << kCountKeyword << ' ' << texts.size() << " \n";
    for (const std::string& text : texts)
        out << text;
}

void RuleModel::instantiateRules(const CString& /*name*/, DeviceDescriptionBase* description, RuleList& target)
{
    for (int i = 0; i < m_rules.getCount(); ++i) {
        RuleBase* definition = m_rules.getAt(i);
        RuleBase* instance = definition->createInstance();
        if (instance == nullptr)
            continue;
        instance->setNumber(definition->getNumber());
        instance->bind(description);
        target.add(instance);
    }
}
