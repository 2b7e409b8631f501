#pragma once
// The algorithms of main rules. They belong to the rule template and are
// shared by all its bound states; what changes while rules run lives in the
// state, so these objects never change after reading.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "meterinterfacecat/morivacat/INT64Range.h"
#include "rules/CheckAlgorithm.h"

class MainRule;
class MorivaNumValue;

// Shared through the template, never copied into a clone.
class MainAlgorithm : public CheckAlgorithm {
public:
    std::unique_ptr<CheckAlgorithm> clone() const override { return nullptr; }

protected:
    // Reads the key keyPrefix + word; false (token given back) when another
    // key stands there.
    bool readKey(StreamReader& reader, const char* word, CString& token, CString& value) const;
    static void writeLine(std::ostream& out, int indent, const CString& line);
    // The update parts an update works on: all of them, or with a switch only
    // the one at currentIndex.
    static std::vector<MorivaPart*> selectedUpdateParts(MainRuleState& state);
};

class INT64Link {
public:
    INT64Link(std::int64_t first, std::int64_t second) : m_first(first), m_second(second) {}
    virtual ~INT64Link() = default;
    std::int64_t getFirst() const { return m_first; }
    std::int64_t getSecond() const { return m_second; }

private:
    std::int64_t m_first;
    std::int64_t m_second;
};

class Check_NumVal : public MainAlgorithm {
public:
    void readRanges(StreamReader& reader, MainRule& rule);
    void writeParameters(std::ostream& out, int indent) override;
    std::vector<INT64Range>& getRanges() { return m_ranges; }
    // The values of the range key as read.
    CString getRangesText() const;
    // Whether the number lies in one of the ranges (a range that is empty in
    // the part's signedness admits everything).
    bool isInRanges(const MorivaPart* part);

protected:
    template <class T>
    static T* createWithRanges(StreamReader& reader, const CString& keyPrefix, MainRule& rule)
    {
        auto algorithm = std::make_unique<T>();
        algorithm->setKeyPrefix(keyPrefix);
        algorithm->readRanges(reader, rule);
        return algorithm->m_ranges.empty() ? nullptr : algorithm.release();
    }

private:
    std::vector<INT64Range> m_ranges;
    CString m_keyLine;
};

class Cond_NumVal : public Check_NumVal {
public:
    static Cond_NumVal* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Test_NumVal : public Cond_NumVal {
public:
    static Test_NumVal* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Update_NumVal : public Check_NumVal {
public:
    static Update_NumVal* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Check_TwoNumVal : public MainAlgorithm {
public:
    void readLinks(StreamReader& reader, MainRule& rule);
    void writeParameters(std::ostream& out, int indent) override;
    // The second value of the first link from value.
    bool lookupLink(std::int64_t value, std::int64_t& mapped) const;
    const std::vector<INT64Link>& getLinks() const { return m_links; }
    static bool checkLinkIndices(size_t firstCount, size_t secondCount, const std::vector<INT64Link>& links);

private:
    std::vector<INT64Link> m_links;
    CString m_keyLine;
};

class Test_TwoNumVal : public Check_TwoNumVal {
public:
    static Test_TwoNumVal* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
    void writeParameters(std::ostream& out, int indent) override;

private:
    bool m_setHidden = false;
    CString m_releaseText;
    std::unique_ptr<Cond_NumVal> m_first;
    std::unique_ptr<Cond_NumVal> m_sec;
};

class Update_TwoNumVal : public Check_TwoNumVal {
public:
    static Update_TwoNumVal* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Test_RuleOperator : public MainAlgorithm {
public:
    enum Mode { kNone = 0, kAll = 1, kOne = 2, kCount = 3 };
    static Test_RuleOperator* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    void readOperator(StreamReader& reader, MainRule& rule);
    // An All operator needs at least two tested parts of this state.
    bool prepare(MainRuleState& state) const;
    int getMode() const { return m_operatorMode; }
    bool evaluate(MainRuleState& state) override;
    void writeParameters(std::ostream& out, int indent) override;

private:
    int m_operatorMode = kNone;
    CString m_operatorLine = "NoOp";
    int m_requiredCount = 0;
};

class Check_RuleSwitch : public Check_TwoNumVal {
public:
    static Check_RuleSwitch* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

// View codes given to update parts: withdraw, shown, hidden by a rule.
constexpr unsigned char kViewWithdraw = 0;
constexpr unsigned char kViewShown = 1;
constexpr unsigned char kViewHidden = 3;

class Update_ViewSetting : public MainAlgorithm {
public:
    static Update_ViewSetting* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    void readSetHidden(StreamReader& reader, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
    void writeParameters(std::ostream& out, int indent) override;
    bool isHidden() const { return m_hidden; }

private:
    bool m_hidden = false;
    CString m_settingLine;
};

// --- formulas: no precedence, chains associate to the right.

class MathTerm {
public:
    virtual ~MathTerm() = default;
    virtual long double evaluate(MainRuleState& state) = 0;
};

class MathConstant : public MathTerm {
public:
    explicit MathConstant(double value) : m_value(value) {}
    long double evaluate(MainRuleState& /*state*/) override { return m_value; }

private:
    double m_value;
};

class MathArgument : public MathTerm {
public:
    explicit MathArgument(int index) : m_index(index) {}
    long double evaluate(MainRuleState& state) override;

private:
    int m_index;
};

class MathOperation : public MathTerm {
public:
    MathOperation(std::unique_ptr<MathTerm> left, std::unique_ptr<MathTerm> right, double neutral);
    long double evaluate(MainRuleState& state) override;

protected:
    virtual double apply(double l, double r) const = 0;

private:
    std::unique_ptr<MathTerm> m_left;
    std::unique_ptr<MathTerm> m_right;
};

class Addition : public MathOperation {
public:
    Addition(std::unique_ptr<MathTerm> l, std::unique_ptr<MathTerm> r) : MathOperation(std::move(l), std::move(r), 0) {}

protected:
    double apply(double l, double r) const override;
};

class Subtraction : public MathOperation {
public:
    Subtraction(std::unique_ptr<MathTerm> l, std::unique_ptr<MathTerm> r)
        : MathOperation(std::move(l), std::move(r), 0)
    {
    }

protected:
    double apply(double l, double r) const override;
};

class Multiplication : public MathOperation {
public:
    Multiplication(std::unique_ptr<MathTerm> l, std::unique_ptr<MathTerm> r)
        : MathOperation(std::move(l), std::move(r), 1)
    {
    }

protected:
    double apply(double l, double r) const override;
};

class Division : public MathOperation {
public:
    Division(std::unique_ptr<MathTerm> l, std::unique_ptr<MathTerm> r) : MathOperation(std::move(l), std::move(r), 1) {}

protected:
    double apply(double l, double r) const override;
};

class Check_Formula : public MainAlgorithm {
public:
    static Check_Formula* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    void readFormula(StreamReader& reader, MainRule& rule);
    // The tree of a formula text; null when it does not parse.
    std::unique_ptr<MathTerm> parse(const CString& text);
    int getMax() const { return m_max; }
    // Puts the result into the state's test parts at getMax() + 1.
    bool evaluate(MainRuleState& state) override;
    void writeParameters(std::ostream& out, int indent) override;

private:
    std::unique_ptr<MathTerm> parseFrom(const std::string& text, int depth);

    std::unique_ptr<MathTerm> m_root;
    int m_max = -1;
    CString m_formulaLine;
};

// --- texts: ranges are spans of character or byte positions.

class Check_Str : public Check_NumVal {
public:
    void readString(StreamReader& reader, MainRule& rule);
    void writeParameters(std::ostream& out, int indent) override;
    // Equal at the positions of the ranges, or wholly without ranges.
    bool compareText(const CString& a, const CString& b);
    bool compareBytes(const ByteArray& a, const ByteArray& b);
    const CString& getStringValue() const { return m_stringValue; }

private:
    CString m_stringValue;
};

class Test_Str : public Check_Str {
public:
    static Test_Str* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Update_Str : public Check_Str {
public:
    static Update_Str* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
    CString mergeText(const CString& source, const CString& destination);
    void mergeBytes(const ByteArray& source, ByteArray& destination);
};

class Check_TwoStr : public Check_TwoNumVal {
public:
    void writeParameters(std::ostream& out, int indent) override;
    bool compareLinkedText(const CString& s, const CString& t);
    bool compareLinkedBytes(const ByteArray& a, const ByteArray& b);

protected:
    // The links index the ranges and join spans of equal length.
    bool checkLinkLengths();

    std::unique_ptr<Check_Str> m_first;
    std::unique_ptr<Check_Str> m_sec;
};

class Test_TwoStr : public Check_TwoStr {
public:
    static Test_TwoStr* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
};

class Update_TwoStr : public Check_TwoStr {
public:
    static Update_TwoStr* create(StreamReader& reader, const CString& keyPrefix, MainRule& rule);
    bool evaluate(MainRuleState& state) override;
    CString mergeLinkedText(const CString& s, const CString& t);
    void mergeLinkedBytes(const ByteArray& source, ByteArray& destination);
};
