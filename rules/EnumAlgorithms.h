#pragma once
// The enumeration tests of the conditional rules: one enumeration against a
// list of allowed ranges, or two against pairs of ranges. Their keys carry
// the role prefix ("Condition_ValidRange", "Check_Range1" …).
#include <vector>

#include "rules/CheckAlgorithm.h"
#include "rules/Rule.h"

class MorivaEnum;

class Check_Enum : public CheckAlgorithm {
public:
    Check_Enum() = default;
    // Parameters only: ranges and part stay empty until the copy is bound.
    Check_Enum(const Check_Enum& other);
    ~Check_Enum() override = default;

    bool evaluateForRule(Rule& rule) override;
    // The key is compared without case.
    void readParameters(StreamReader& reader, int role) override;
    void writeParameters(std::ostream& out, int indent) override;
    // The part at the position of the role's list; a position past the list
    // is recorded as the rule's error.
    void bind(Rule& rule, int role) override;
    std::unique_ptr<CheckAlgorithm> clone() const override { return std::make_unique<Check_Enum>(*this); }
    void forgetPart(const AdvSubject* part) override;

    void setPartIndex(BYTE index) { m_partIndex = index; }
    void setKeySuffix(const CString& suffix) { m_keySuffix = suffix; }
    MorivaEnum* getPart() const { return m_part; }
    const std::vector<UINT8Range>& getRanges() const { return m_ranges; }
    const CString& getRangeText() const { return m_rangeText; }
    void parseRanges() { m_ranges = ruleText::parseByteRanges(m_rangeText); }

private:
    CString getKey() const { return getRolePrefix(getRole()) + m_keySuffix; }

    std::vector<UINT8Range> m_ranges;
    MorivaEnum* m_part = nullptr;
    CString m_rangeText;
    BYTE m_partIndex = 0;
    CString m_keySuffix = "ValidRange";
};

class Check_TwoEnums : public CheckAlgorithm {
public:
    Check_TwoEnums();
    Check_TwoEnums(const Check_TwoEnums& other);
    ~Check_TwoEnums() override = default;

    bool evaluateForRule(Rule& rule) override;
    void readParameters(StreamReader& reader, int role) override;
    void writeParameters(std::ostream& out, int indent) override;
    // In the update role the first part is one of the rule's own, the
    // second update part 0.
    void bind(Rule& rule, int role) override;
    std::unique_ptr<CheckAlgorithm> clone() const override { return std::make_unique<Check_TwoEnums>(*this); }
    void forgetPart(const AdvSubject* part) override;

    void parseLinks() { m_links = ruleText::parseLinks(m_linkText); }
    const Check_Enum& getFirst() const { return *m_first; }
    const Check_Enum& getSecond() const { return *m_second; }
    const std::vector<RangesLink>& getLinks() const { return m_links; }

private:
    std::unique_ptr<Check_Enum> m_first;
    std::unique_ptr<Check_Enum> m_second;
    std::vector<RangesLink> m_links;
    CString m_linkText;
};
