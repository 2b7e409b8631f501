#pragma once
// The converter groups of one converter set: declared once from the
// definition file's "DEFINE_GROUPS" list (the group "*" always exists),
// each holding its converters in the order they were added. Names compare
// without case. Neither the table nor its groups own a converter.
#include <memory>
#include <vector>

#include "base/StringKey.h"
#include "base/TByValueMap.h"
#include "platform/CString.h"

class MorivaConverter;

class GroupElement {
public:
    void add(MorivaConverter* converter) { m_converters.push_back(converter); }
    const std::vector<MorivaConverter*>& getConverters() const { return m_converters; }

private:
    std::vector<MorivaConverter*> m_converters;
};

class ConverterGroupTable {
public:
    static constexpr std::uint32_t kBucketCount = 1009;
    static constexpr const char* kAllGroup = "*";

    ConverterGroupTable() : m_groups(kBucketCount) {}
    ConverterGroupTable(const ConverterGroupTable&) = delete;
    ConverterGroupTable& operator=(const ConverterGroupTable&) = delete;

    // The "|"-separated names plus "*"; a name may carry a "#" suffix that
    // is not part of it. False when a name was declared twice (the rest are
    // still declared).
    bool defineGroups(const CString& groups);
    // Appends the converter to the group and gives it the group's name
    // again; false (traced) for an undeclared group.
    bool addConverter(const CString& groupName, MorivaConverter* converter);
    // The group's converters, or null (traced) for an undeclared group.
    const std::vector<MorivaConverter*>* getConverters(const CString& groupName) const;
    bool isDefined(const CString& groupName) const;
    void removeAll() { m_groups.deleteAll(); }

private:
    TByValueMap<StringKey, GroupElement> m_groups;
};
