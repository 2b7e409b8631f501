#include "meterinterfacecat/morivacat/LogicalModel.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/ConfigKeys.h"
#include "base/ResourceMgmt.h"
#include "base/SaveStatusBar.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/ModelCache.h"
#include "meterinterfacecat/morivacat/ModelFileSupport.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "platform/DebugOutput.h"

namespace {

constexpr const char kObjectKeyword[] = "MorivaObject";
constexpr const char kCutOffText[] = "ERROR interpreting .LMO-File. EOF reached before all objects were read\n";

// Tokens of one entry; notes when the input ended where a token was due.
class EntryTokens {
public:
    explicit EntryTokens(StreamReader& reader) : m_reader(reader) {}

    CString next()
    {
        CString token = m_reader.getToken();
        if (token.IsEmpty() && m_reader.isEof())
            m_cut = true;
        return token;
    }
    void skip(int count)
    {
        for (int i = 0; i < count; ++i)
            next();
    }
    WORD nextWord() { return static_cast<WORD>(stringToUInt16(next())); }
    bool isCut() const { return m_cut; }

private:
    StreamReader& m_reader;
    bool m_cut = false;
};

} // namespace

// ---- LogicalObjectModel

bool LogicalObjectModel::read(StreamReader& reader)
{
    EntryTokens tokens(reader);
    tokens.next(); // "MorivaObject"
    if (tokens.isCut()) {
        platform::debugOutput(kCutOffText);
        return false;
    }
    tokens.skip(4); // "Nr", the index, "class", "name"
    m_classId = tokens.nextWord();
    tokens.skip(1);
    m_subType = tokens.nextWord();
    tokens.skip(1);
    m_version = tokens.nextWord();
    tokens.skip(1);
    m_manufacturer = stringToInt64(tokens.next()) != 0;
    // Files written before the own class version existed go straight on
    // with the "object" keyword.
    if (tokens.next() == keys::model::kOwnClassVersion) {
        m_ownClassVersion = tokens.nextWord();
        tokens.next();
    } else {
        m_ownClassVersion = 0;
    }
    resolveClass();
    tokens.skip(1);
    m_name = tokens.next();
    tokens.skip(1);
    m_objectNumber = tokens.nextWord();
    if (tokens.isCut())
        platform::debugOutput(kCutOffText);
    return !tokens.isCut();
}

void LogicalObjectModel::write(std::ostream& out)
{
    writeClassKey(out, " \n");
}

// ---- LogicalModel

LogicalModel::LogicalModel() : ErrorHandlerInterface(modelFile::kCategory) {}

LogicalModel::~LogicalModel() = default;

LogicalModel* LogicalModel::getCached(const CString& name)
{
    // Descriptions built earlier still point into the cache: a failed load
    // drops only the new model.
    return ModelCache<LogicalModel>::get(name, [&](LogicalModel& model) {
        return modelFile::isSafeModelName(name) && model.load(LMObjectInfo(name, 1, false));
    });
}

void LogicalModel::deleteCache()
{
    ModelCache<LogicalModel>::clear();
}

int LogicalModel::getCachedCount()
{
    return ModelCache<LogicalModel>::count();
}

bool LogicalModel::load(const ObjectInfo& info)
{
    if (dynamic_cast<const RuleObjectInfo*>(&info) != nullptr) {
        const StringKey key(info.getName());
        RuleModel* rules = nullptr;
        if (m_ruleModels.lookup(key, rules))
            return true;
        rules = new RuleModel();
        if (!rules->load(info)) {
            delete rules;
            return false;
        }
        rules->setLogicalModel(this);
        m_ruleModels.setAt(key, rules);
        return true;
    }

    const CString path = modelFile::completeModelPath(info.getName(), modelFile::kLogicalKeyPrefix, kExtension);
    const bool opened = modelFile::readModelFile(m_fileInfo, path, [this](std::istream& in) {
        StreamReader reader(in);
        read(reader);
    });
    return opened && !hasError();
}

bool LogicalModel::store(const LMObjectInfo& info, bool append)
{
    return modelFile::writeModelFile(
        m_fileInfo, modelFile::completeModelPath(info.getName(), modelFile::kLogicalKeyPrefix, kExtension), append,
        [this](std::ostream& out) { write(out); });
}

void LogicalModel::read(StreamReader& reader)
{
    MorivaDescrManager::getInstance();
    // Only a type-description file that was not read stops the reading; a
    // failed lookup elsewhere in the process says nothing about this file.
    bool notLoaded = false;
    MorivaDescrManager::hasError(notLoaded);
    if (notLoaded) {
        setErrorById(modelFile::kErrorTextBase + LogicalError::kClassDescriptionNotFound);
        return;
    }

    SaveStatusBar status(modelFile::kLoadingObjectText);
    reader.getToken(); // "ID"
    m_name = reader.getToken();
    if (!modelFile::readsBackQuoted(m_name, true)) {
        setError(LogicalError::kModelCorrupted, SEVERITY_ERROR, "ID " + m_name);
        return;
    }
    reader.getToken(); // "Object"
    reader.getToken(); // "Count"
    const CString countText = reader.getToken();
    m_objects.removeAll();
    std::int32_t parsed = 0;
    if (!modelFile::parseCount(countText, parsed) || parsed < 0 || parsed > 0xFFFF) {
        setError(LogicalError::kModelCorrupted, SEVERITY_ERROR, "Object Count " + countText);
        return;
    }
    const WORD count = static_cast<WORD>(parsed);

    for (WORD i = 0; i < count; ++i) {
        CString text;
        if (ResourceMgmt::formatString(text, modelFile::kLoadingObjectText, {static_cast<int>(i)}))
            status.setText(text);
        auto* entry = new LogicalObjectModel();
        if (!entry->read(reader)) {
            // An entry cut off has no class descriptor to build an object
            // from; the model is incomplete.
            delete entry;
            CString detail;
            detail.Format("%u of %u objects read", i, count);
            setError(LogicalError::kModelCorrupted, SEVERITY_ERROR, detail);
            return;
        }
        if (!modelFile::readsBackQuoted(entry->getName(), true)) {
            setError(LogicalError::kModelCorrupted, SEVERITY_ERROR, "object name " + entry->getName());
            delete entry;
            return;
        }
        if (entry->isClassMissing()) {
            setError(LogicalError::kClassDescriptionNotFound, SEVERITY_ERROR, entry->classMissingText());
            delete entry;
            continue;
        }
        m_objects.add(entry);
    }
}

void LogicalModel::write(std::ostream& out)
{
    out << "ID " << modelFile::nameToken(m_name).str() << " \n";
    out << "Object Count " << m_objects.getCount() << " \n";
    for (int i = 0; i < m_objects.getCount(); ++i) {
        out << kObjectKeyword << " Nr " << i << " \n";
        m_objects.getAt(i)->write(out);
    }
}

bool LogicalModel::attachRules(const CString& ruleModelName, DeviceDescriptionBase* description, RuleList& target)
{
    if (!modelFile::isSafeModelName(ruleModelName))
        return false;
    if (findRuleModel(ruleModelName) == nullptr)
        load(RuleObjectInfo(ruleModelName));
    RuleModel* rules = findRuleModel(ruleModelName);
    if (rules == nullptr)
        return false;
    rules->instantiateRules(ruleModelName, description, target);
    return true;
}

RuleModel* LogicalModel::findRuleModel(const CString& name) const
{
    RuleModel* rules = nullptr;
    return m_ruleModels.lookup(StringKey(name), rules) ? rules : nullptr;
}

bool LogicalModel::hasObject(const CString& name, const LogicalModel* model)
{
    if (model == nullptr)
        return false;
    for (int i = 0; i < model->m_objects.getCount(); ++i)
        if (model->m_objects.getAt(i)->getName() == name)
            return true;
    return false;
}
