#pragma once
// Rules with condition parts, judged by a condition algorithm, and update
// parts that they write while the condition holds. Their own parts feed the
// check algorithm or the value written.
#include <memory>
#include <vector>

#include "rules/CheckAlgorithm.h"
#include "rules/Rule.h"

class MorivaEnum;
class MorivaNumValue;
class MorivaOctetString;
class MorivaUInt8;
class Check_TwoEnums;

class ConditionalUpdateRule : public Rule {
public:
    ConditionalUpdateRule();
    // Leaves its parts before its algorithms go.
    ~ConditionalUpdateRule() override;

    void update() override;
    void updateWithHint(AdvSubject* subject, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;
    void bind(DeviceDescriptionBase* description) override;
    void read(StreamReader& reader) override;
    void readCommon(StreamReader& reader) override;
    void writeCommon(std::ostream& out, const Rule* rule, int indent) const override;
    // A line feed, the common lines, the algorithms' keys, the class's keys.
    void writeText(std::ostream& out, int indent) override;
    bool check() override;

    virtual MorivaPart* getConditionPart(int index) const;
    virtual int getConditionPartCount() const { return static_cast<int>(m_conditionParts.size()); }
    // What an asking part is told; the condition is consulted.
    virtual bool acceptsNow();
    virtual MorivaPart* getUpdatePart(int index) const;
    virtual int getUpdatePartCount() const { return static_cast<int>(m_updateParts.size()); }
    // 0: the condition algorithm, 1: the check algorithm; null for none.
    virtual std::unique_ptr<CheckAlgorithm> createAlgorithm(int which) = 0;
    static void readRefList(StreamReader& reader, std::vector<CString>& list);
    static void writeRefList(std::ostream& out, const std::vector<CString>& list, const char* key, int indent);

    const std::vector<CString>& getConditionPartRefs() const { return m_conditionPartRefs; }
    const std::vector<CString>& getUpdatePartRefs() const { return m_updatePartRefs; }
    CheckAlgorithm* getConditionAlgorithm() const { return m_condition.get(); }
    CheckAlgorithm* getCheckAlgorithm() const { return m_check.get(); }

protected:
    // References, flags and algorithms into a clone.
    void copyConditionalTo(ConditionalUpdateRule& clone) const;
    // After the base binding: the class takes its pointers, then evaluates.
    void finishBind();
    virtual void bindAlgorithms();

private:
    bool m_conditionRule = false;
    std::vector<CString> m_conditionPartRefs;
    std::vector<MorivaPart*> m_conditionParts;
    std::vector<MorivaPart*> m_updateParts;
    std::vector<CString> m_updatePartRefs;
    std::unique_ptr<CheckAlgorithm> m_condition;
    std::unique_ptr<CheckAlgorithm> m_check;
};

// The class name and creator of a concrete conditional rule.
template <class Self, class Base>
class ConditionalKind : public Base {
public:
    static Rule* create() { return new Self(); }
    const char* getClassName() const override { return Self::kClassName; }
    // Conditional rules clone also without references.
    RuleBase* createInstance() override
    {
        auto* clone = new Self();
        this->copyConditionalTo(*clone);
        static_cast<const Self*>(this)->copyParameters(*clone);
        return clone;
    }
};

// Writes one byte of a logical name (update part 0) and an 8-bit part
// (update part 1).
class CondUpdateRule_LogicalName : public ConditionalUpdateRule {
public:
    static constexpr BYTE kMaxFieldNumber = 6;

    CondUpdateRule_LogicalName();
    void read(StreamReader& reader) override;
    std::unique_ptr<CheckAlgorithm> createAlgorithm(int which) override;
    void applyUpdate() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;
    void copyLogicalNameTo(CondUpdateRule_LogicalName& clone) const;
    // The byte the subclass writes; false when it has nothing to write.
    virtual bool computeValue(BYTE& value) = 0;
    virtual bool writesBytePart() const { return true; }

private:
    MorivaOctetString* m_lnTarget = nullptr;
    MorivaUInt8* m_byteTarget = nullptr;
    BYTE m_fieldNumber = 0;
};

class CondUpdateLNRule_CopyEnum : public ConditionalKind<CondUpdateLNRule_CopyEnum, CondUpdateRule_LogicalName> {
public:
    static constexpr const char* kClassName = "CondUpdateLNRule_CopyEnum";
    void read(StreamReader& reader) override;
    void copyParameters(CondUpdateLNRule_CopyEnum& clone) const;

protected:
    void writeKeys(std::ostream& out, int indent) override;
    bool computeValue(BYTE& value) override;

private:
    CString m_enumMap;
};

class CondUpdateLNRule_SetMeasInfo : public ConditionalKind<CondUpdateLNRule_SetMeasInfo, CondUpdateRule_LogicalName> {
public:
    static constexpr const char* kClassName = "CondUpdateLNRule_SetMeasInfo";
    void read(StreamReader& reader) override;
    void copyParameters(CondUpdateLNRule_SetMeasInfo& clone) const;

protected:
    void writeKeys(std::ostream& out, int indent) override;
    bool computeValue(BYTE& value) override;

private:
    CString m_enum1Map;
    CString m_enum23Map;
    BYTE m_enum3Size = 0;
};

class CondUpdateLNRule_CopyUInt8 : public ConditionalKind<CondUpdateLNRule_CopyUInt8, CondUpdateRule_LogicalName> {
public:
    static constexpr const char* kClassName = "CondUpdateLNRule_CopyUInt8";
    void copyParameters(CondUpdateLNRule_CopyUInt8& clone) const { copyLogicalNameTo(clone); }

protected:
    bool computeValue(BYTE& value) override;
    // The source stands where the 8-bit update part would.
    bool writesBytePart() const override { return false; }
};

class CondUpdateLNRule_SetUInt8 : public ConditionalKind<CondUpdateLNRule_SetUInt8, CondUpdateRule_LogicalName> {
public:
    static constexpr const char* kClassName = "CondUpdateLNRule_SetUInt8";
    void read(StreamReader& reader) override;
    void copyParameters(CondUpdateLNRule_SetUInt8& clone) const;

protected:
    void writeKeys(std::ostream& out, int indent) override;
    bool computeValue(BYTE& value) override;

private:
    BYTE m_value = 0;
};

// Sets update part 0 to a fixed number.
class CondUpdateRule_EnumCondSetInt : public ConditionalKind<CondUpdateRule_EnumCondSetInt, ConditionalUpdateRule> {
public:
    static constexpr const char* kClassName = "CondUpdateRule_EnumCondSetInt";
    CondUpdateRule_EnumCondSetInt();
    void read(StreamReader& reader) override;
    std::unique_ptr<CheckAlgorithm> createAlgorithm(int which) override;
    void applyUpdate() override;
    void copyParameters(CondUpdateRule_EnumCondSetInt& clone) const { clone.m_intValue = m_intValue; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    std::uint64_t m_intValue = 0;
    MorivaNumValue* m_target = nullptr;
};

// Sets the second enumeration (update part 0) to what the first link of
// the first (own part 0) names.
class CondUpdateRule_EnumCondHandleTwoEnums
    : public ConditionalKind<CondUpdateRule_EnumCondHandleTwoEnums, ConditionalUpdateRule> {
public:
    static constexpr const char* kClassName = "CondUpdateRule_EnumCondHandleTwoEnums";
    CondUpdateRule_EnumCondHandleTwoEnums();
    ~CondUpdateRule_EnumCondHandleTwoEnums() override;
    void read(StreamReader& reader) override;
    std::unique_ptr<CheckAlgorithm> createAlgorithm(int which) override;
    void applyUpdate() override;
    void subjectGone(AdvSubject* subject) override;
    void copyParameters(CondUpdateRule_EnumCondHandleTwoEnums& clone) const;

protected:
    void bindAlgorithms() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    std::unique_ptr<Check_TwoEnums> m_updateAlgorithm;
};
