#pragma once
// A named set of rule definitions of a meter type, kept by the logical model
// that loaded it. The definitions observe nothing; a description gets bound
// instances of them.
#include <iosfwd>
#include <vector>

#include "base/TByValueList.h"
#include "meterinterfacecat/morivacat/LoadSaveInfo.h"
#include "meterinterfacecat/morivacat/ModelFileInfo.h"
#include "meterinterfacecat/morivacat/ObjectInfo.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "platform/CString.h"

class DeviceDescriptionBase;
class LogicalModel;
class StreamReader;

class RuleFileInfo : public ModelFileInfo {
public:
    static constexpr const char* kFormatName = "Logical_Model_Rules_V_1_0";

    RuleFileInfo() : ModelFileInfo(kFormatName) {}
};

// A logical model loads a rule model when it is handed one of these.
class RuleObjectInfo : public ObjectInfo {
public:
    explicit RuleObjectInfo(const CString& name) : ObjectInfo(name, 1, false) {}
    ~RuleObjectInfo() override = default;
};

class RuleModel {
public:
    static constexpr const char* kCountKeyword = "RuleDefCount";
    static constexpr const char* kExtension = "rul";

    RuleModel() = default;
    RuleModel(const RuleModel&) = delete;
    RuleModel& operator=(const RuleModel&) = delete;
    virtual ~RuleModel() = default;

    // <data folder>/<name>.rul for a bare name. False when the file cannot
    // be opened or its rule count is not a number of 0 or more.
    virtual bool load(const ObjectInfo& info);
    virtual bool store(const ObjectInfo& info, bool append);
    // The request's name with its last three characters replaced by the
    // rule extension of the settings ("rul" without one); empty without a
    // request.
    virtual CString getRuleFileName(const ObjectInfo* info);
    // Does nothing unless the body starts with the count keyword. Stops at
    // the end of the input even when fewer rules than announced were read.
    virtual void read(StreamReader& reader);
    virtual void write(std::ostream& out);

    // Appends one bound instance of each definition that makes one, numbered
    // like the definition; the list owns them. The name is not used.
    void instantiateRules(const CString& name, DeviceDescriptionBase* description, RuleList& target);

    void setLogicalModel(LogicalModel* model) { m_logicalModel = model; }
    LogicalModel* getLogicalModel() const { return m_logicalModel; }
    int getRuleCount() const { return m_rules.getCount(); }
    RuleBase* getRule(int index) const { return m_rules.getAt(index); }
    // Takes ownership.
    void addRule(RuleBase* rule) { m_rules.add(rule); }
    // Set by read when the rule count was not a number of 0 or more.
    bool hasCountError() const { return m_countError; }
    // What the last read lost: each rule text the factory could not make,
    // with its line.
    const std::vector<CString>& getReadErrors() const { return m_readErrors; }
    RuleFileInfo& getFileInfo() { return m_fileInfo; }

private:
    RuleFileInfo m_fileInfo;
    TByValueList<RuleBase> m_rules;
    LogicalModel* m_logicalModel = nullptr;
    bool m_countError = false;
    std::vector<CString> m_readErrors;
};
