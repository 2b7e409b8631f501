#pragma once
// The logical model of a meter type: the COSEM objects it has, each with its
// class key, name and object number, resolved against the class
// descriptors. It also keeps, by name, the rule models whose rules are
// attached to descriptions built from it. Loaded models are cached by name
// for the whole run; descriptions keep plain pointers to them.
#include <iosfwd>

#include "base/ErrorHandlerInterface.h"
#include "base/StringKey.h"
#include "base/TByValueList.h"
#include "base/TByValueMap.h"
#include "meterinterfacecat/morivacat/LoadSaveInfo.h"
#include "meterinterfacecat/morivacat/ModelEntry.h"
#include "meterinterfacecat/morivacat/ModelFileErrors.h"
#include "meterinterfacecat/morivacat/ModelFileInfo.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DeviceDescriptionBase;
class StreamReader;

class LogicalModel;
using LogicalError = ModelFileErrors<LogicalModel>;

class LogicalFileInfo : public ModelFileInfo {
public:
    static constexpr const char* kFormatName = "Logical_Model_Version_V_1_0";

    LogicalFileInfo() : ModelFileInfo(kFormatName) {}
};

// A load or store request for a logical model.
class LMObjectInfo : public ObjectInfo {
public:
    LMObjectInfo(const CString& name, BYTE kind, bool owns) : ObjectInfo(name, kind, owns) {}
    ~LMObjectInfo() override = default;

    // Cleared by the importer when the model's rule file exists already.
    bool getRulesFlag() const { return m_rulesFlag; }
    void setRulesFlag(bool value) { m_rulesFlag = value; }

private:
    bool m_rulesFlag = true;
};

class LogicalObjectModel : public ModelEntry {
public:
    LogicalObjectModel() : ModelEntry("undefined") {}
    LogicalObjectModel(const LogicalObjectModel&) = delete;
    LogicalObjectModel& operator=(const LogicalObjectModel&) = delete;
    virtual ~LogicalObjectModel() = default;

    // One object entry after its "MorivaObject" keyword line. False when the
    // input ended inside the entry.
    virtual bool read(StreamReader& reader);
    // Needs a class descriptor.
    virtual void write(std::ostream& out);
};

class LogicalModel : public ErrorHandlerInterface {
public:
    static constexpr const char* kExtension = "lmo";

    LogicalModel();
    ~LogicalModel() override;

    // The cached model of that name (any case), loaded from
    // <data folder>/<name>.lmo on first request; null when the name would
    // leave the data folder or the model cannot be loaded. A failed load
    // leaves the cache as it was.
    static LogicalModel* getCached(const CString& name);
    // Deletes every cached model; at application exit.
    static void deleteCache();
    static int getCachedCount();

    // A RuleObjectInfo loads that rule model into the rule-model map (once);
    // any other request loads the model file it names. True when the file
    // opened and the model holds no error.
    virtual bool load(const ObjectInfo& info);
    virtual bool store(const LMObjectInfo& info, bool append);
    virtual void read(StreamReader& reader);
    virtual void write(std::ostream& out);

    // Adds the bound rules of the named rule model (loaded on first request)
    // to the target list; false when there is no such rule model or the
    // name would leave the data folder.
    bool attachRules(const CString& ruleModelName, DeviceDescriptionBase* description, RuleList& target);
    // Null when not loaded (yet).
    RuleModel* findRuleModel(const CString& name) const;

    // Exact, case-sensitive name; false without model.
    static bool hasObject(const CString& name, const LogicalModel* model);

    TByValueList<LogicalObjectModel>& getObjects() { return m_objects; }
    const TByValueList<LogicalObjectModel>& getObjects() const { return m_objects; }
    LogicalFileInfo& getFileInfo() { return m_fileInfo; }
    CString getName() const { return m_name; }
    // Written in quotes when it is not one plain token.
    void setName(const CString& name) { m_name = name; }

private:
    CString m_name = "LogicalModel1";
    TByValueList<LogicalObjectModel> m_objects;
    LogicalFileInfo m_fileInfo;
    TByValueMap<StringKey, RuleModel, 1> m_ruleModels;
};
