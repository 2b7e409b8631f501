#pragma once
// The rules that only judge values: a template keeps the texts of its keys,
// a clone builds its lists from them and always checks, whatever the text's
// update flag says.
#include <vector>

#include "rules/RuleKind.h"

class MorivaEnum;
class MorivaNumValue;
class MorivaOctetString;
class MorivaVisibleString;

// The value (a number, or a text read as a number) lies in one of the ranges.
class RangeRule : public RuleKind<RangeRule> {
public:
    static constexpr const char* kClassName = "RangeRule";
    static constexpr int kPartCount = 1;

    RangeRule();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    const CString& getRangeText() const { return m_rangeText; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    CString m_rangeText;
    std::vector<Range> m_ranges;
    MorivaNumValue* m_number = nullptr;
    MorivaOctetString* m_octets = nullptr;
    MorivaVisibleString* m_visible = nullptr;
};

// The value has the template's digits and blanks where the template has them.
class StringFormatRule : public RuleKind<StringFormatRule> {
public:
    static constexpr const char* kClassName = "StringFormatRule";
    static constexpr int kPartCount = 2;

    StringFormatRule();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    bool m_emptyAllowed = false;
    MorivaVisibleString* m_templateVisible = nullptr;
    MorivaOctetString* m_templateOctets = nullptr;
    MorivaVisibleString* m_valueVisible = nullptr;
    MorivaOctetString* m_valueOctets = nullptr;
};

// The low nibble of a number stays within a maximum.
class MaxDifferenceRule : public RuleKind<MaxDifferenceRule> {
public:
    static constexpr const char* kClassName = "MaxDifferenceRule";
    static constexpr int kPartCount = 1;

    MaxDifferenceRule();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    DWORD getMaxDifference() const { return m_maxDifference; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    DWORD m_maxDifference = 0;
    MorivaNumValue* m_number = nullptr;
};

// The length of a text or octet string lies within bounds.
class MinMaxSizeRule : public RuleKind<MinMaxSizeRule> {
public:
    static constexpr const char* kClassName = "MinMaxSizeRule";
    static constexpr int kPartCount = 1;

    MinMaxSizeRule();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    int m_minSize = 0;
    int m_maxSize = 0;
    bool m_emptyAllowed = false;
    MorivaOctetString* m_octets = nullptr;
    MorivaVisibleString* m_visible = nullptr;
};

// Every character of the value is in the set.
class CharSetRule : public RuleKind<CharSetRule> {
public:
    static constexpr const char* kClassName = "CharSetRule";
    static constexpr int kPartCount = 1;

    CharSetRule();
    RuleBase* createInstance() override;
    void read(StreamReader& reader) override;
    bool check() override;
    const CString& getCharSet() const { return m_charSet; }

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    CString m_charSetText;
    CString m_charSet;
    MorivaOctetString* m_octets = nullptr;
    MorivaVisibleString* m_visible = nullptr;
};

// A pair of enumeration values is allowed when a link pairs a range of the
// first list holding the first with a range of the second holding the second.
class EnumDependenciesRule : public RuleKind<EnumDependenciesRule> {
public:
    static constexpr const char* kClassName = "EnumDependenciesRule";
    static constexpr int kPartCount = 2;

    EnumDependenciesRule();
    RuleBase* createInstance() override;
    // A reference to a part that is no enumeration counts as unresolved.
    void bind(DeviceDescriptionBase* description) override;
    void read(StreamReader& reader) override;
    bool check() override;

protected:
    void takePointers() override;
    void writeKeys(std::ostream& out, int indent) override;

private:
    CString m_range1Text;
    CString m_range2Text;
    CString m_linkText;
    std::vector<UINT8Range> m_ranges1;
    std::vector<UINT8Range> m_ranges2;
    std::vector<RangesLink> m_links;
    MorivaEnum* m_first = nullptr;
    MorivaEnum* m_second = nullptr;
};
