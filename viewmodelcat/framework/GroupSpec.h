#pragma once
// An option table: the value texts of a parameter, separated by "~", and
// groups of them, separated by "~", each group a "|"-separated list of
// value indices. A model checks one parameter's value against the group
// that another selects; the views' group combo box lists the current
// group's values. Membership compares whole value texts.
#include <cstdint>
#include <vector>

#include "platform/CString.h"

class Tracer;

class GroupSpec {
public:
    GroupSpec(const CString& valuesText, const CString& groupsText);
    GroupSpec(const GroupSpec&) = default;
    GroupSpec& operator=(const GroupSpec&) = default;
    virtual ~GroupSpec() = default;

    // Failed tests asked to report trace through the tracer, behind the
    // prefix: the format with its "%i" (appended as " [%i]" when missing)
    // filled with the number.
    void setReporter(Tracer* tracer, const CString& prefixFormat, int number);

    // Whether the value text is one of group g's values. A group number
    // equal to the number of groups is an empty group.
    bool isInGroup(int group, const CString& value, bool report) const;
    // A member of group g whose index among the values goes to index (-1
    // when it is none).
    bool isValidInGroup(int group, const CString& value, int& index, bool report) const;

    // Value i; empty for an index outside the values.
    CString getValueText(int index) const;
    // The first value equal to the text; -1 when none.
    int indexOfValue(const CString& value) const;

    // Lookups in the groups text as written, empty fields skipped.
    CString getGroupEntry(int group, int k) const;
    int positionInGroup(int group, const CString& entry) const;
    int valueIndexInGroup(const CString& value, int group) const;

    CString getValuesText() const { return m_valuesText; }
    CString getGroupsText() const { return m_groupsText; }
    int getGroupCount() const { return static_cast<int>(m_groups.size()); }
    // The value texts of group g in its order; empty outside the groups.
    std::vector<CString> getGroupValues(int group) const;
    const CString& getReportPrefix() const { return m_reportPrefix; }

private:
    void parse(const CString& valuesText, const CString& groupsText);
    void reportFailure(const CString& value, int group) const;
    std::vector<CString> groupEntries(int group) const;

    Tracer* m_reporter = nullptr;
    // Per group, the texts of its values. Kept as lists, so that a value
    // text may hold any character.
    std::vector<std::vector<CString>> m_groups;
    std::vector<CString> m_values;
    CString m_valuesText;
    CString m_groupsText;
    CString m_reportPrefix;
};
